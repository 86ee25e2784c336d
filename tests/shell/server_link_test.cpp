// The server link in the test's own process, on the main window as the program builds it,
// against a loopback server that reads the requests with code of its own: no address, no
// request; the clock answer sets the server clock, which then runs on; the update check's
// query and its answers; the window closed during a check.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "platform/text/datetime.h"
#include "shell/globals.h"
#include "shell/http_client.h"
#include "shell/main_window.h"
#include "shell/server_link.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "tests/shell/shell_environment.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;
namespace text = bn::text;

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

constexpr const char* kKeys = "83,121,7,240,19";
constexpr const char* kLatest = "软件已经是最新版，不需要升级";

// The server page's side, written apart from the program's scrambler: hex pairs, each
// byte XORed with the keys in turn.
std::string server_unscramble(const std::string& hex) {
  const int keys[] = {83, 121, 7, 240, 19};
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16) ^ keys[(i / 2) % 5]);
  return out;
}

// "AC=<hex>[&SQL=<hex>]" read back: the request code and the SQL field.
struct ServerRequest {
  std::string code, sql;
};
ServerRequest read_request(const RecordedRequest& r) {
  ServerRequest out;
  const std::size_t amp = r.body.find("&SQL=");
  if (r.body.rfind("AC=", 0) != 0) return out;
  out.code = server_unscramble(r.body.substr(3, amp == std::string::npos ? std::string::npos : amp - 3));
  if (amp != std::string::npos) out.sql = server_unscramble(r.body.substr(amp + 5));
  return out;
}

// The message boxes the program shows: their texts, each box answered at once.
std::vector<std::string> boxes_seen;
BOOL CALLBACK answer_box(HWND hwnd, LPARAM) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::string(cls) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
  std::string texts;
  EnumChildWindows(
      hwnd,
      [](HWND child, LPARAM all) {
        char t[256] = {};
        GetWindowTextA(child, t, sizeof t);
        *reinterpret_cast<std::string*>(all) += t;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  boxes_seen.push_back(texts);
  PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
  return TRUE;
}
void CALLBACK answer_boxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), answer_box, 0); }

class ServerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listening());
    if (!main().exists()) {
      ASSERT_TRUE(load_main_window(false));
      // The data files and the link's start belong to the real program's tests.
      main().on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
      ASSERT_TRUE(pump_until([] { return IsWindowVisible(main().hwnd()); }));
    }
    reset_server_link();
    boxes_seen.clear();
    box_timer = SetTimer(nullptr, 0, 50, answer_boxes);
    server.reply_by([this](const RecordedRequest& r) -> HttpReply {
      const ServerRequest q = read_request(r);
      if (q.code == "3") return {.body = clock_answer};
      if (q.code == "2") return {.body = query_answer, .hold = hold_query};
      return {.status = 400, .reason = "Bad Request"};
    });
  }
  void TearDown() override {
    KillTimer(nullptr, box_timer);
    reset_server_link();
    server.release();
    EXPECT_TRUE(pump_until([] { return live_http_exchanges() == 0; }, 15000));
  }

  static bn::forms::Form& main() { return main_window().form; }
  bool start() {
    set_scramble_keys(kKeys);
    return start_server_session(server.url("/app"), "rvkt.asp", main().hwnd());
  }
  // Runs the check; whether a box said the program is up to date. The box is modal: it
  // has been shown and answered once the check returns.
  static bool check_says_latest() {
    check_latest_version();
    return !boxes_seen.empty() && boxes_seen[0].find(kLatest) != std::string::npos;
  }

  LoopbackHttpServer server;
  std::string clock_answer = "2026-12-17 下午 03:04:05";
  std::string query_answer = "ok々☆1.2.1.6々☆end";
  bool hold_query = false;
  UINT_PTR box_timer = 0;
};

TEST_F(ServerLinkTest, NoAddressNoRequest) {
  EXPECT_FALSE(start_server_link(main().hwnd())) << "the test's folder names no server";
  check_latest_version();
  pump_pending();
  EXPECT_TRUE(boxes_seen.empty());
  set_scramble_keys(kKeys);
  for (const char* bad : {"", "ftp://127.0.0.1/", "http://u:p@127.0.0.1/", "http://127.0.0.1:0/"})
    EXPECT_FALSE(start_server_session(bad, "rvkt.asp", main().hwnd())) << bad;
  check_latest_version();
  pump_pending();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(boxes_seen.empty());
  EXPECT_EQ(server_clock(), text::kZeroDateTime);
}

TEST_F(ServerLinkTest, TheClockAnswerSetsTheServerClockWhichRunsOn) {
  ASSERT_TRUE(start());
  ASSERT_EQ(server.requests().size(), 1u) << "one clock request";
  EXPECT_EQ(server.requests()[0].path, "/app/rvkt.asp");
  EXPECT_EQ(read_request(server.requests()[0]).code, "3");
  const text::DateTime first = server_clock();
  EXPECT_EQ(text::hour_of(first), 15);
  EXPECT_EQ(text::minute_of(first), 4);
  EXPECT_LE(text::second_of(first), 6);
  EXPECT_TRUE(pump_until([&] { return text::seconds_between(first, server_clock()) >= 1; }))
      << "the clock's timer ticks on the main window";
}

TEST_F(ServerLinkTest, BadClockAnswersStartNoLink) {
  for (const char* answer : {"", "-1", "garbage", "2026-12-17 下午 13:00:00"}) {
    clock_answer = answer;
    EXPECT_FALSE(start()) << answer;
    EXPECT_EQ(server_clock(), text::kZeroDateTime) << answer;
  }
  server.reply_with({.status = 500, .reason = "Server Error", .body = "2026-12-17 03:04:05"});
  EXPECT_FALSE(start());
}

TEST_F(ServerLinkTest, TheUpdateChecksQueryAndItsAnswers) {
  ASSERT_TRUE(start());
  EXPECT_TRUE(check_says_latest());
  ASSERT_EQ(server.requests().size(), 2u);
  const ServerRequest q = read_request(server.requests()[1]);
  EXPECT_EQ(q.code, "2");
  const std::size_t end = q.sql.find("☆々☆");
  ASSERT_NE(end, std::string::npos) << q.sql;
  EXPECT_EQ(q.sql.substr(0, 3), "15:") << "the stamp is the server's clock";
  EXPECT_EQ(q.sql.substr(end + std::string("☆々☆").size()), "select zhuangtai from sys where gongneng='gonggao3'");

  for (const char* answer : {"ok々☆1.6々☆end", "ok々☆々☆", "1.2.1.6", "ok々☆1.2.1.7"}) {
    query_answer = answer;
    boxes_seen.clear();
    EXPECT_FALSE(check_says_latest()) << answer;
    EXPECT_TRUE(boxes_seen.empty()) << answer;
  }
  server.stop();
  boxes_seen.clear();
  EXPECT_FALSE(check_says_latest()) << "server down";
  EXPECT_TRUE(boxes_seen.empty());
}

// Runs `action` from a thread timer while a test waits.
std::function<void()> on_tick;
void CALLBACK run_on_tick(HWND, UINT, UINT_PTR, DWORD) {
  if (on_tick) on_tick();
}

TEST_F(ServerLinkTest, ASecondCheckDuringTheFirstDoesNothing) {
  ASSERT_TRUE(start());
  hold_query = true;
  int nested = 0;
  // The second check from inside the first's wait; then the reply goes out.
  on_tick = [&] {
    if (server.held() != 1 || nested) return;
    ++nested;
    check_latest_version();
    EXPECT_EQ(server.requests().size(), 2u) << "no second query";
    server.release();
  };
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, run_on_tick);
  EXPECT_TRUE(check_says_latest());
  KillTimer(nullptr, timer);
  on_tick = nullptr;
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(boxes_seen.size(), 1u);
}

TEST_F(ServerLinkTest, TheWindowClosedDuringTheCheckGetsNoBox) {
  ASSERT_TRUE(start());
  hold_query = true;
  on_tick = [&] {
    if (server.held() != 1 || !main().exists()) return;
    main().destroy();
    server.release();
  };
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, run_on_tick);
  check_latest_version();
  KillTimer(nullptr, timer);
  on_tick = nullptr;
  EXPECT_FALSE(main().exists());
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_TRUE(boxes_seen.empty());
}

}  // namespace
}  // namespace bn::shell
