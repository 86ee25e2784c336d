/*
 * Holds the parsing, formatting and arithmetic behind the server link, without sending anything
 * itself. Settings pass through the address and key readers, which reject malformed text as a
 * whole. The keys then scramble each request value, and the query body also carries a stamp from
 * the clock. Answers come back through the field splitter, the time reader or the version
 * comparison. The number readers share plain_number, whose digit limit keeps values within range.
 */
#include "shell/server_logic.h"

#include "platform/text/gbk.h"
#include "platform/text/ini.h"

namespace bn::shell {
namespace text = bn::text;
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at most `max_digits`: the number; nullopt otherwise.
std::optional<unsigned long> plain_number(std::string_view s, std::size_t max_digits) {
  // The callers' limits, at most 9 digits, keep the sum below 1,000,000,000, which fits a 32-bit
  // unsigned long.
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  unsigned long n = 0;
  for (char c : s) {
    if (!is_digit(c)) return std::nullopt;
    n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  return n;
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool is_host_byte(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
}

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "H:M" or "H:M:S" alone, as the time of day of the zero date.
std::optional<text::DateTime> parse_time_alone(std::string_view s) {
  int fields[3] = {0, 0, 0};
  int count = 0;
  for (std::size_t start = 0; count < 3;) {
    const std::size_t colon = s.find(':', start);
    const auto n = plain_number(s.substr(start, colon == std::string_view::npos ? colon : colon - start), 2);
    if (!n) return std::nullopt;
    fields[count++] = static_cast<int>(*n);
    if (colon == std::string_view::npos) break;
    start = colon + 1;
    // A colon after the third field means a fourth one follows, so "1:2:3:4" is refused.
    if (count == 3) return std::nullopt;
  }
  if (count < 2 || fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  // A time of day is a fraction of a day: "6:00" gives 21600 / 86400 = 0.25.
  return (fields[0] * 3600 + fields[1] * 60 + fields[2]) / 86400.0;
}

std::optional<text::DateTime> parse_clock(std::string_view s) {
  const text::DateTime t = text::parse_date_time(s);
  // The zero date-time is taken as "not read", so the text gets a second try as a bare time.
  if (t != text::kZeroDateTime) return t;
  return parse_time_alone(trim_blanks(s));
}

// The version's numbers; nullopt unless it is 1-4 numbers of at most 9 digits joined by ".".
std::optional<std::vector<unsigned long>> version_numbers(std::string_view v) {
  std::vector<unsigned long> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = v.find('.', start);
    const auto n = plain_number(v.substr(start, dot == std::string_view::npos ? dot : dot - start), 9);
    // Refuses an empty part, as in "1..2", and a fifth number.
    if (!n || parts.size() == 4) return std::nullopt;
    parts.push_back(*n);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  parts.resize(4, 0);
  return parts;
}

}  // namespace

std::string server_settings_file(std::string_view program_folder) {
  return std::string(program_folder) + "\\server.ini";
}

ServerSettings read_server_settings(std::string_view program_folder, std::string_view product_address,
                                    std::string_view product_keys) {
  const std::string file = server_settings_file(program_folder);
  ServerSettings s{std::string(product_address), std::string(product_keys)};
  if (std::string v = text::ini_read(file, "Server", "Address"); !v.empty()) s.address = std::move(v);
  if (std::string v = text::ini_read(file, "Server", "Keys"); !v.empty()) s.keys = std::move(v);
  return s;
}

std::string server_base_address(std::string_view address) {
  std::string_view s = trim_blanks(address);
  constexpr std::string_view kScheme = "http://";
  if (s.size() <= kScheme.size() || !text::equal_ignoring_case(s.substr(0, kScheme.size()), kScheme)) return {};
  s.remove_prefix(kScheme.size());
  const std::size_t slash = s.find('/');
  const std::string_view authority = s.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view{} : s.substr(slash);
  const std::size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty()) return {};
  for (char c : host)
    if (!is_host_byte(c)) return {};
  if (colon != std::string_view::npos) {
    // A user part fails here or in the host test: in "user:pw@host" the text after the colon is
    // not a number, and "@" is no host byte. Five digits still allow 99999, hence the range test
    // below.
    const auto port = plain_number(authority.substr(colon + 1), 5);
    if (!port || *port < 1 || *port > 65535) return {};
  }
  for (char c : path)
    if (c <= ' ' || c > '~' || c == '?' || c == '#') return {};
  std::string base = std::string(kScheme) + std::string(s);
  if (!base.ends_with('/')) base += '/';
  return base;
}

std::optional<std::vector<std::uint8_t>> parse_scramble_keys(std::string_view list) {
  std::vector<std::uint8_t> keys;
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    // Three digits suffice for 255. An empty item, such as the one after a trailing comma, makes
    // the whole list invalid.
    const auto n = plain_number(trim_blanks(list.substr(start, comma == std::string_view::npos ? comma : comma - start)), 3);
    if (!n || *n > 255) return std::nullopt;
    keys.push_back(static_cast<std::uint8_t>(*n));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return keys;
}

std::string scramble_request_text(std::string_view plain, const std::vector<std::uint8_t>& keys) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(plain.size() * 2);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Read as unsigned so that GBK bytes above 127 stay in 0-255; a negative value would index
    // outside kHex.
    unsigned b = static_cast<unsigned char>(plain[i]);
    // With the single key 5, "3" (hex 33) becomes hex 36, written "36". With no keys the bytes are
    // written as plain hex.
    if (!keys.empty()) b ^= keys[i % keys.size()];
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::optional<std::string> unscramble_request_text(std::string_view hex, const std::vector<std::uint8_t>& keys) {
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hex_value(hex[i]), lo = hex_value(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    unsigned b = static_cast<unsigned>(hi * 16 + lo);
    // Two digits make one byte, so i / 2 is the byte's position and picks the same key as when
    // scrambling.
    if (!keys.empty()) b ^= keys[(i / 2) % keys.size()];
    out += static_cast<char>(b);
  }
  return out;
}

std::string server_time_stamp(text::DateTime clock) {
  const text::DateTimeParts p = text::date_time_parts(clock);
  // 08:05:09 gives "8:5:9" before the end mark.
  return std::to_string(p.hour) + ":" + std::to_string(p.minute) + ":" + std::to_string(p.second) + kStampEnd;
}

std::string server_time_body(const std::vector<std::uint8_t>& keys) {
  return "AC=" + scramble_request_text(kClockRequest, keys);
}

std::string query_body(const std::vector<std::uint8_t>& keys, text::DateTime clock, std::string_view sql) {
  // Stamp and SQL are scrambled as one text, so the keys run on across the join; the field names
  // stay readable.
  return "AC=" + scramble_request_text(kQueryRequest, keys) + "&SQL=" +
         scramble_request_text(server_time_stamp(clock) + std::string(sql), keys);
}

std::string build_select_sql(std::string_view table, std::string_view field, std::string_view condition) {
  std::string sql = "select " + std::string(field.empty() ? "*" : field) + " from " + std::string(table);
  if (!condition.empty()) sql += " where " + std::string(condition);
  return sql;
}

std::string remote_value_of(std::string_view answer, std::string_view separator) {
  // The value lies between the first two separators, or after the only one; what precedes the
  // first is ignored.
  const std::vector<std::string> pieces = text::split_text(answer, separator);
  return pieces.size() >= 2 ? pieces[1] : std::string();
}

std::optional<text::DateTime> parse_server_time_text(std::string_view answer) {
  const std::string_view s = trim_blanks(answer);
  // Catches "-1" alone or followed by a non-digit, but lets a number such as "-12" go on to the
  // ordinary parsing.
  if (s.starts_with("-1") && (s.size() == 2 || !is_digit(s[2]))) return std::nullopt;
  enum class Marker { none, morning, afternoon } marker = Marker::none;
  std::string rest(s);
  for (const auto& [word, kind] : {std::pair{"上午", Marker::morning}, std::pair{"下午", Marker::afternoon}}) {
    // The position counts from 1, with 0 for not found, hence the at - 1 below.
    const std::size_t at = text::find_text(rest, word);
    if (!at) continue;
    std::size_t end = at - 1 + std::string_view(word).size();
    while (end < rest.size() && rest[end] == ' ') ++end;
    // Removes the marker and the blanks after it: "2024-5-1 下午 3:20:00" becomes "2024-5-1
    // 3:20:00", and the hour 3 is raised to 15 further down.
    rest.erase(at - 1, end - (at - 1));
    marker = kind;
    break;
  }
  const auto t = parse_clock(rest);
  if (!t) return std::nullopt;
  if (marker == Marker::none) return t;
  const int hour = text::hour_of(*t);
  // A marker belongs to a 12-hour time, so 0 or 13 beside one is refused.
  if (hour < 1 || hour > 12) return std::nullopt;
  if (marker == Marker::morning && hour == 12) return text::add_hours(*t, -12);
  if (marker == Marker::afternoon && hour < 12) return text::add_hours(*t, 12);
  return t;
}

void ServerClock::set(text::DateTime answer, std::uint64_t now_ms) {
  std::int64_t seconds = 0;
  // When the answer cannot be converted, set_ becomes false and at() returns the zero date-time,
  // even if the clock ran before.
  set_ = text::linear_seconds_of(answer, seconds);
  seconds_ = seconds;
  set_ms_ = now_ms;
}

text::DateTime ServerClock::at(std::uint64_t now_ms) const {
  if (!set_) return text::kZeroDateTime;
  // A reading earlier than the starting point counts as no time passed; the unsigned subtraction
  // would otherwise wrap to a huge value.
  const std::uint64_t since = now_ms >= set_ms_ ? now_ms - set_ms_ : 0;
  // Part seconds are dropped, so 2999 ms adds 2. Each call counts from the starting point, so
  // these losses do not add up.
  return text::date_time_of_linear_seconds(seconds_ + static_cast<std::int64_t>(since / 1000));
}

std::string own_version_text(std::string_view file_version, int kind) {
  switch (kind) {
    case 0: return text::left_chars(file_version, 3);
    case 1: return text::right_chars(file_version, 3);
    case 2: return std::string(file_version);
    default: return {};
  }
}

bool is_latest_version(std::string_view server_version, std::string_view own_version) {
  const auto server = version_numbers(server_version);
  const auto own = version_numbers(own_version);
  // Vectors compare from the first part on, as numbers: 1.2.10 is newer than 1.2.9, which a text
  // comparison would reverse.
  return server && own && *own >= *server;
}

}  // namespace bn::shell
