/*
 * Keeps one server session and one running clock for the whole program and sends the requests that
 * need them. start_server_link reads the settings, stores the keys and then starts the session,
 * which asks for the time once and sets the clock going. Later queries are stamped with that
 * clock, posted and cut down to one value. Since windows keep running while a request waits, code
 * after a wait checks again that its window still exists.
 */
#include "shell/server_link.h"

#include "platform/text/gbk.h"
#include "platform/text/random.h"
#include "platform/text/system.h"
#include "platform/text/trace.h"
#include "shell/http_client.h"
#include "shell/main_window.h"
#include "shell/program_info.h"
#include "skin/message_box.h"

namespace bn::shell {
namespace {

// g_clock holds the server's answer and its starting point; g_server_clock is the value worked out
// at the last tick, which server_clock() hands out.
ServerClock g_clock;
bn::text::DateTime g_server_clock = bn::text::kZeroDateTime;
HWND g_clock_window = nullptr;
// True while the update check waits for its answer.
bool g_checking = false;

std::string page_url() { return server_session().base_address + server_session().page; }

void trace(const std::string& line) { bn::text::trace("shell", "server: " + line); }

}  // namespace

ServerSession& server_session() {
  static ServerSession session;
  return session;
}

bool set_scramble_keys(std::string_view key_list) {
  const auto keys = parse_scramble_keys(key_list);
  // A rejected list also clears any keys stored earlier.
  server_session().keys = keys ? *keys : std::vector<std::uint8_t>{};
  return keys.has_value();
}

std::string scramble_request_text(std::string_view text) {
  return scramble_request_text(text, server_session().keys);
}

std::string request_server_time() {
  if (server_session().base_address.empty()) return {};
  return http_post_text(page_url(), server_time_body(server_session().keys));
}

std::optional<bn::text::DateTime> parse_server_time(std::string_view answer) { return parse_server_time_text(answer); }

bool start_server_session(std::string_view base_address, std::string_view page, HWND hwnd) {
  ServerSession& session = server_session();
  // Recorded before the request because page_url() reads the address and page from the session.
  session.base_address = server_base_address(base_address);
  session.page = std::string(page);
  if (session.base_address.empty()) {
    trace("no link: \"" + std::string(base_address) + "\" is not an address");
    return false;
  }
  const std::string answer = request_server_time();
  const auto time = parse_server_time(answer);
  if (!time) {
    trace("no clock from the server");
    return false;
  }
  // The events run during the wait may have closed the window.
  if (!IsWindow(hwnd)) return false;
  bn::text::reseed_from_clock();
  // Setting the same id on the same window again replaces the timer, so a second start does not
  // add another one.
  if (SetTimer(hwnd, kServerClockTimerId, 1000, server_clock_timer_proc) != kServerClockTimerId) return false;
  g_clock_window = hwnd;
  g_clock.set(*time, bn::text::clock_milliseconds());
  // The first tick is made by hand, so server_clock() is right at once and not a second later.
  tick_server_clock();
  return true;
}

void CALLBACK server_clock_timer_proc(HWND, UINT, UINT_PTR, DWORD) { tick_server_clock(); }

void tick_server_clock() { g_server_clock = g_clock.at(bn::text::clock_milliseconds()); }

bn::text::DateTime server_clock() { return g_server_clock; }

std::string post_sql(std::string_view sql) {
  if (server_session().base_address.empty()) return {};
  // Brings the stamp up to the moment of sending, as timer messages can arrive late.
  tick_server_clock();
  return http_post_text(page_url(), query_body(server_session().keys, server_clock(), sql));
}

std::string query_remote_value(std::string_view table, std::string_view field, std::string_view condition,
                               std::string_view separator) {
  return remote_value_of(post_sql(build_select_sql(table, field, condition)), separator);
}

std::string own_version_text(int kind) { return own_version_text(program_file_version(), kind); }

void check_latest_version() {
  if (g_checking || server_session().base_address.empty()) return;
  // Set before the wait, during which the user can choose the menu item again; that nested call
  // then returns at the test above.
  g_checking = true;
  const std::string value = query_remote_value("sys", "zhuangtai", "gongneng='gonggao3'");
  g_checking = false;
  bn::forms::Form& form = main_window().form;
  // The main window may have been closed during the wait.
  if (!form.exists()) return;
  if (is_latest_version(value, own_version_text(2)))
    bn::skin::show_message_box(form.hwnd(), "软件已经是最新版，不需要升级", MB_OK);
}

bool start_server_link(HWND hwnd) {
  const ServerSettings s = read_server_settings(bn::text::program_folder(), kServerAddress, kServerKeys);
  if (bn::text::is_blank(s.address)) return false;
  // Keys go in before the session starts, because its clock request is already scrambled with
  // them.
  if (!set_scramble_keys(s.keys)) {
    trace("no link: the key list is not one");
    return false;
  }
  return start_server_session(s.address, kServerPage, hwnd);
}

void reset_server_link() {
  // A window that is gone took its timer with it, so only a living one needs KillTimer.
  if (g_clock_window && IsWindow(g_clock_window)) KillTimer(g_clock_window, kServerClockTimerId);
  g_clock_window = nullptr;
  server_session() = {};
  g_clock = {};
  g_server_clock = bn::text::kZeroDateTime;
  g_checking = false;
}

}  // namespace bn::shell
