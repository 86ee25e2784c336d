/*
 * Works out the parts of an HTTP exchange that need no network: it splits a URL into host, port
 * and path, completes the header text, and packs requests and answers into a MemoryFile. The URL
 * functions share host_start(), so they agree on where the host begins. Each record opens with a
 * tag that its reader checks before it takes the fields in the order the writer put them. Nothing
 * is kept between calls; what the two sides exchange lies in the file.
 */
#include "shell/http_logic.h"

#include "platform/text/gbk.h"

namespace bn::shell {
namespace {

constexpr std::string_view kScheme = "http://";

// Where the host part starts: after the first "http://", else at the start.
std::size_t host_start(std::string_view url) {
  const std::size_t at = url.find(kScheme);
  return at == std::string_view::npos ? 0 : at + kScheme.size();
}

std::string_view host_with_port(std::string_view url) {
  const std::size_t start = host_start(url);
  const std::size_t end = url.find('/', start);
  return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool is_blank_byte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string url_host(std::string_view url, bool keep_port) {
  std::string_view host = host_with_port(url);
  if (!keep_port) host = host.substr(0, host.find(':'));
  return bn::text::to_lower_ascii(host);
}

std::string url_object_path(std::string_view url) {
  const std::size_t slash = url.find('/', host_start(url));
  return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

int url_port(std::string_view url) {
  const std::string_view host = host_with_port(url);
  const std::size_t colon = host.find(':');
  if (colon == std::string_view::npos) return 80;
  const std::string_view digits = host.substr(colon + 1);
  // At most five digits keep the sum well within int; 99999 still passes here and turns into 0 at
  // the range check below.
  if (digits.empty() || digits.size() > 5) return 0;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

HttpMethod method_kind(std::string_view method) {
  const std::string upper = bn::text::to_upper_ascii(method);
  if (upper.empty() || upper == "GET") return HttpMethod::get;
  if (upper == "POST") return HttpMethod::post;
  return HttpMethod::unsupported;
}

bool has_header_line(std::string_view lines, std::string_view name) {
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find("\r\n", start);
    if (end == std::string_view::npos) end = lines.size();
    std::string_view line = lines.substr(start, end - start);
    // The line must be longer than the name because a ":" has to follow. Looking at what comes
    // after the name keeps "Accept" from matching "Accept-Language: zh-cn", where the next
    // character is "-".
    if (line.size() > name.size() && bn::text::equal_ignoring_case(line.substr(0, name.size()), name)) {
      std::size_t i = name.size();
      while (i < line.size() && is_blank_byte(line[i])) ++i;
      if (i < line.size() && line[i] == ':') return true;
    }
    // Skips the CR LF; after a last line without one, start lands beyond the size and the loop
    // ends.
    start = end + 2;
  }
  return false;
}

std::string complete_request_headers(std::string_view extra, std::string_view url, std::string_view method,
                                     std::size_t body_bytes) {
  std::string headers(extra);
  // Without the line end, the next header added would run on in the caller's last line.
  if (!headers.empty() && !headers.ends_with("\r\n")) headers += "\r\n";
  if (!has_header_line(extra, "Accept")) headers += kAcceptHeader;
  if (!has_header_line(extra, "Referer")) headers += "Referer: " + std::string(url) + "\r\n";
  if (!has_header_line(extra, "Accept-Language")) headers += kAcceptLanguageHeader;
  if (method_kind(method) == HttpMethod::post && body_bytes > 0) {
    if (!has_header_line(extra, "Content-Type")) headers += kFormContentType;
    headers += "Content-Length: " + std::to_string(body_bytes) + "\r\n";
  }
  return headers;
}

void write_request_record(bn::text::MemoryFile& file, const HttpRequest& request) {
  file.clear();
  file.write_text(kRequestTag);
  // read_request_record() takes the fields by position, so a new field must go into both lists at
  // the same place.
  for (const std::string* field : {&request.url, &request.method, &request.proxy, &request.user, &request.password,
                                   &request.extra_headers, &request.body})
    file.write_text(*field);
}

bool read_request_record(bn::text::MemoryFile& file, HttpRequest& request) {
  request = {};
  file.rewind();
  std::string tag;
  if (!file.read_text(tag) || tag != kRequestTag) return false;
  // Filled apart and moved over only once every field was read, so a record that breaks off leaves
  // the request default, not half filled.
  HttpRequest r;
  for (std::string* field : {&r.url, &r.method, &r.proxy, &r.user, &r.password, &r.extra_headers, &r.body})
    if (!file.read_text(*field)) return false;
  request = std::move(r);
  return true;
}

void write_answer_record(bn::text::MemoryFile& file, const HttpAnswer& answer) {
  file.clear();
  file.write_text(kAnswerTag);
  file.write_text(answer.raw_headers);
  file.write_bytes({answer.body.begin(), answer.body.end()});
}

bool read_answer_record(bn::text::MemoryFile& file, HttpAnswer& answer) {
  answer = {};
  file.rewind();
  std::string tag;
  if (!file.read_text(tag) || tag != kAnswerTag) return false;
  HttpAnswer a;
  std::vector<std::uint8_t> body;
  if (!file.read_text(a.raw_headers) || !file.read_bytes(body)) return false;
  a.body.assign(body.begin(), body.end());
  answer = std::move(a);
  return true;
}

// Negative values count as not given too: -5 yields 90, as 0 does.
int wait_seconds_or_default(int seconds) { return seconds > 0 ? seconds : kDefaultWaitSeconds; }

}  // namespace bn::shell
