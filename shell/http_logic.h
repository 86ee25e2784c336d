// The HTTP client's rules, apart from WinINet: the parts of a URL as the connection takes
// them, the header lines a request carries, the request and answer records that the caller
// and the worker exchange through one in-memory file, and the wait's clock. Portable; the
// Windows client (shell/http_client.h) carries them out.
//
//   MemoryFile file;
//   write_request_record(file, {.url = url, .body = "AC=..."});      // the caller
//   HttpRequest r;  read_request_record(file, r);                      // the worker
//   const std::string headers = complete_request_headers(r.extra_headers, r.url, r.method, r.body.size());
//   write_answer_record(file, {.raw_headers = raw, .body = body});     // the worker, when done
//   HttpAnswer a;  if (!read_answer_record(file, a)) ...               // the caller: no answer
//
//   RequestWait wait(wait_ms, now_ms);     // restarts at user input only
//   while (!done && !wait.expired(now_ms())) { ...; if (input_seen) wait.restart(now_ms()); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/memory_file.h"

namespace bn::shell {

// --- Fixed values of every request ----------------------------------------------------
inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
inline constexpr const char* kHttpVersion = "HTTP/1.1";
inline constexpr const char* kAcceptHeader =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
inline constexpr const char* kAcceptLanguageHeader = "Accept-Language: zh-cn\r\n";
inline constexpr const char* kFormContentType = "Content-Type: application/x-www-form-urlencoded\r\n";
inline constexpr std::size_t kReadChunkBytes = 512;
inline constexpr int kDefaultWaitSeconds = 90;
// An answer's body above this size fails the request (reading stops there).
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Raw response headers are read at their length up to this size.
inline constexpr std::size_t kMaxRawHeaderBytes = 64 * 1024;

// --- URL parts ------------------------------------------------------------------------
// The host part: after the first "http://" (case-sensitive) or from the first character,
// up to the next "/" or the end; cut before its first ":" unless `keep_port`; lower-cased.
std::string url_host(std::string_view url, bool keep_port);
// From the first "/" after the host to the end; "/" when there is none.
std::string url_object_path(std::string_view url);
// The number after the host part's ":"; 80 when it has none; 0 when that is no number.
int url_port(std::string_view url);

// --- Headers --------------------------------------------------------------------------
enum class HttpMethod { get, post, unsupported };
// Empty or "GET" (any case): get; "POST" (any case): post; anything else: unsupported.
HttpMethod method_kind(std::string_view method);

// Whether one of the header lines (CR LF ended) starts with `name` ("Accept"), any case,
// followed by ":" (blanks allowed before it).
bool has_header_line(std::string_view lines, std::string_view name);

// The header lines sent: the extra lines, then Accept, Referer (the URL) and
// Accept-Language, each only when the extra lines have none of that name; then, for a
// POST with a body, Content-Type unless given and always Content-Length (the body's bytes).
std::string complete_request_headers(std::string_view extra, std::string_view url, std::string_view method,
                                     std::size_t body_bytes);

// --- The records the caller and the worker exchange ----------------------------------
inline constexpr const char* kRequestTag = "bn-http-request/1";
inline constexpr const char* kAnswerTag = "bn-http-answer/1";

struct HttpRequest {
  std::string url{};
  std::string method = "POST";
  std::string proxy{};
  std::string user{};
  std::string password{};
  std::string extra_headers{};  // lines ended by CR LF
  std::string body{};           // bytes
};

struct HttpAnswer {
  std::string raw_headers{};  // as WinINet gives them, CR LF line ends
  std::string body{};         // bytes
};

// Writes the request record at the start of an empty file.
void write_request_record(bn::text::MemoryFile& file, const HttpRequest& request);
// Reads it from the start; false (request left default) when the file holds none.
bool read_request_record(bn::text::MemoryFile& file, HttpRequest& request);
// Replaces the file's content by the answer record.
void write_answer_record(bn::text::MemoryFile& file, const HttpAnswer& answer);
// Reads it from the start; false (answer left empty) when the file holds none.
bool read_answer_record(bn::text::MemoryFile& file, HttpAnswer& answer);

// --- The caller's wait ----------------------------------------------------------------
// How long a request is waited for: the given seconds when not 0, else the default.
int wait_seconds_or_default(int seconds);

// The wait's deadline on a monotonic millisecond clock. It restarts only when the user
// gives input (so a window that keeps ticking never keeps a request alive).
class RequestWait {
 public:
  RequestWait(std::uint64_t wait_ms, std::uint64_t now_ms) : wait_ms_(wait_ms), start_ms_(now_ms) {}
  void restart(std::uint64_t now_ms) { start_ms_ = now_ms; }
  bool expired(std::uint64_t now_ms) const { return now_ms - start_ms_ >= wait_ms_; }
  // What is left of the wait, 0 once it has run out.
  std::uint64_t remaining(std::uint64_t now_ms) const {
    return expired(now_ms) ? 0 : wait_ms_ - (now_ms - start_ms_);
  }

 private:
  std::uint64_t wait_ms_;
  std::uint64_t start_ms_;
};

}  // namespace bn::shell
