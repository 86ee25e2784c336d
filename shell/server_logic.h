// The server link's rules, apart from any window or connection: the settings that name the
// server, the request scrambler agreed with the server page, the request bodies with their
// clock stamp, the query's SQL and answer, the clock answer's reading, the clock that runs
// on from it, and the update check's version comparison. Portable; shell/server_link.h
// carries them out over the HTTP client.
//
//   const ServerSettings s = read_server_settings(folder, kServerAddress, kServerKeys);
//   const std::string base = server_base_address(s.address);         // "" : no link
//   const auto keys = parse_scramble_keys(s.keys);                     // nullopt: no link
//   post(base + kServerPage, server_time_body(*keys));
//   if (auto t = parse_server_time_text(answer)) clock.set(*t, now_ms);
//   post(base + kServerPage, query_body(*keys, clock.at(now_ms), build_select_sql("sys", "zhuangtai", "...")));
//   if (is_latest_version(remote_value_of(answer), own_version_text(version, 2))) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/datetime.h"

namespace bn::shell {

inline constexpr const char* kServerPage = "rvkt.asp";
// Request codes.
inline constexpr const char* kClockRequest = "3";
inline constexpr const char* kQueryRequest = "2";
// Ends a stamp; separates a query answer's fields.
inline constexpr const char* kStampEnd = "☆々☆";
inline constexpr const char* kAnswerSeparator = "々☆";

// --- Settings -------------------------------------------------------------------------
// program folder + "\server.ini", section "Server": "Address" and "Keys". A value there
// (not empty) replaces the product's; the program never writes the file.
struct ServerSettings {
  std::string address;
  std::string keys;
};
std::string server_settings_file(std::string_view program_folder);
ServerSettings read_server_settings(std::string_view program_folder, std::string_view product_address,
                                    std::string_view product_keys);

// The base address requests go under, "/" appended when missing; the empty text when the
// text is not an address the link talks to: "http://" (any case, written back lower case),
// a host of letters, digits, "-" and ".", an optional port 1-65535, no user part, and a
// path of printable ASCII without "?" or "#".
std::string server_base_address(std::string_view text);

// --- The request scrambler ------------------------------------------------------------
// An obfuscation agreed with the server page, not a secret: each byte of the field is
// XORed with the key list's numbers in turn (repeating) and written as two upper-case hex
// digits, so the field needs no further encoding in a form body.
// The key list: decimal numbers 0-255 separated by "," (blanks allowed around them); at
// least one. nullopt when the text is not such a list.
std::optional<std::vector<std::uint8_t>> parse_scramble_keys(std::string_view text);
std::string scramble_request_text(std::string_view text, const std::vector<std::uint8_t>& keys);
// The inverse (what the server page does); nullopt for a text that is not pairs of hex
// digits.
std::optional<std::string> unscramble_request_text(std::string_view hex, const std::vector<std::uint8_t>& keys);

// --- Requests -------------------------------------------------------------------------
// The clock's hour, minute and second without leading zeros joined by ":", then "☆々☆".
std::string server_time_stamp(bn::text::DateTime clock);
// "AC=" + scrambled "3".
std::string server_time_body(const std::vector<std::uint8_t>& keys);
// "AC=" + scrambled "2" + "&SQL=" + scrambled (stamp + SQL).
std::string query_body(const std::vector<std::uint8_t>& keys, bn::text::DateTime clock, std::string_view sql);
// "select <field or *> from <table>[ where <condition>]". The program passes only its own
// literals here: nothing from outside goes into the SQL.
std::string build_select_sql(std::string_view table, std::string_view field, std::string_view condition);
// The second of the answer's fields (split at the separator on whole GBK characters); the
// empty text when there are fewer than two.
std::string remote_value_of(std::string_view answer, std::string_view separator = kAnswerSeparator);

// --- The server's clock ---------------------------------------------------------------
// The clock answer: a date-time (or a time alone) as the text facility reads it, optionally
// with "上午" or "下午" before the time: 上午 12 is hour 0, 下午 12 stays 12, 下午 1-11 add 12,
// and a marked hour of 0 or above 12 is a bad answer. nullopt for a bad answer, one whose
// leading integer is -1 (the server's error) included.
std::optional<bn::text::DateTime> parse_server_time_text(std::string_view text);

// The server's clock as it runs on: the time of the answer plus the time since, read on a
// monotonic millisecond clock, so ticks that came late or were merged lose nothing.
class ServerClock {
 public:
  void set(bn::text::DateTime answer, std::uint64_t now_ms);
  bool is_set() const { return set_; }
  // The zero date-time until set.
  bn::text::DateTime at(std::uint64_t now_ms) const;

 private:
  bool set_ = false;
  std::int64_t seconds_ = 0;  // the answer on the linear scale
  std::uint64_t set_ms_ = 0;
};

// --- The update check -----------------------------------------------------------------
// The program's file version (four numbers joined by "."): kind 0 its first 3 characters,
// 1 its last 3, 2 the whole text; the empty text for another kind.
std::string own_version_text(std::string_view file_version, int kind);
// Whether the program is up to date against the version the server names: both are 1-4
// numbers joined by "." (parts missing count 0), compared part by part as numbers, and the
// program's is not lower. A malformed or empty version on either side: false.
bool is_latest_version(std::string_view server_version, std::string_view own_version);

}  // namespace bn::shell
