// The link to the maker's server: its base address, page and scrambling keys, the server's
// clock kept running from one clock answer, the remote query and the help menu's update
// check. Requests go through the HTTP client (shell/http_client.h), whose wait keeps the
// windows running.
//
//   start_server_link(main_hwnd);   // reads the settings; no address: no link, no request
//   check_latest_version();         // 软件升级
//
// The address and the key list are settings: the product's (shell/program_info.h),
// replaced by "server.ini" beside the program (section "Server", "Address" and "Keys"),
// read when the link starts and never written. Without an address, or with one that is not
// an address, no link starts and nothing is ever sent.
// Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/datetime.h"
#include "shell/server_logic.h"

namespace bn::shell {

struct ServerSession {
  std::string base_address;        // ends with "/"; empty: no link
  std::string page;                // "rvkt.asp"
  std::vector<std::uint8_t> keys;  // the scrambler's key list
};
ServerSession& server_session();

// The server clock's timer: on the main window, a fixed id outside the form run time's
// timer ids, ended with the window.
inline constexpr UINT_PTR kServerClockTimerId = 24001;

// Stores the key list; false (keys left empty) when the text is not a key list.
bool set_scramble_keys(std::string_view key_list);
// One request field scrambled with the session's keys.
std::string scramble_request_text(std::string_view text);

// Records the base address and page, asks the server for its clock once and starts the
// clock's timer on the window; false (no timer, the clock unset) when the address is not
// one, the server gave no clock, or the timer did not start.
bool start_server_session(std::string_view base_address, std::string_view page, HWND hwnd);
// The clock answer, empty on any failure.
std::string request_server_time();
// The clock answer read (12-hour markers included); nullopt for a bad answer.
std::optional<bn::text::DateTime> parse_server_time(std::string_view answer);
void CALLBACK server_clock_timer_proc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
void tick_server_clock();
// The server's clock as last ticked (the zero date-time before the link started).
bn::text::DateTime server_clock();

std::string post_sql(std::string_view sql);
std::string query_remote_value(std::string_view table, std::string_view field, std::string_view condition,
                               std::string_view separator = kAnswerSeparator);

// The program's file version: kind 0 its first 3 characters, 1 its last 3, 2 the whole.
std::string own_version_text(int kind);

// 软件升级: asks the server for the current version; when the program is up to date, the
// skinned box "软件已经是最新版，不需要升级" on the main window; otherwise, and on any
// failure, nothing. A second check while one waits does nothing.
void check_latest_version();

// The program's start of the link (bound to ShellActions::start_server_link): reads the
// settings beside the program and starts the session on the window; false when no link
// starts. The page is "rvkt.asp".
bool start_server_link(HWND hwnd);

// Back to no link: the session emptied, the clock unset, its timer killed (tests).
void reset_server_link();

}  // namespace bn::shell
