// The HTTP client over real WinINet, against a server of the test's own on 127.0.0.1: what
// a POST carries, the answers that count and those that do not, the wait (restarted by
// input only, ended by a quit), requests nested in a wait, workers that always end, and a
// run of mixed requests that leaves no threads, handles or memory behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/forms/forms.h"
#include "platform/win32/worker.h"
#include "shell/http_client.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;

class FormsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(bn::forms::init());
    set_message_pump([] { bn::forms::process_pending_events(); });
    add_census_counter("threads", [] { return process_threads(); });
    add_census_counter("handles", [] { return live_kernel_handles(); });
    add_census_counter("live exchanges", [] { return static_cast<long>(live_http_exchanges()); });
  }
  void TearDown() override {
    set_message_pump({});
    bn::forms::shutdown();
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

std::string every_high_byte() {
  std::string s;
  for (int b = 0x80; b <= 0xFF; ++b) s += static_cast<char>(b);
  return s;
}

// Index of the first header line of that name, -1 when none.
int line_of(const RecordedRequest& r, std::string_view name) {
  for (std::size_t i = 0; i < r.header_lines.size(); ++i) {
    const std::string& line = r.header_lines[i];
    if (line.size() > name.size() && line[name.size()] == ':' &&
        _strnicmp(line.c_str(), std::string(name).c_str(), name.size()) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

bool workers_ended() {
  return pump_until([] { return live_http_exchanges() == 0; }, 15000);
}

HttpPostOptions waiting(int seconds) {
  HttpPostOptions o;
  o.wait_seconds = seconds;
  return o;
}

// A timer of this thread that runs `action` every `period_ms` while the test waits.
class Ticker {
 public:
  Ticker(UINT period_ms, std::function<void()> action) {
    current() = std::move(action);
    id_ = SetTimer(nullptr, 0, period_ms, [](HWND, UINT, UINT_PTR, DWORD) {
      if (current()) current()();
    });
  }
  ~Ticker() {
    KillTimer(nullptr, id_);
    current() = nullptr;
  }

 private:
  static std::function<void()>& current() {
    static std::function<void()> action;
    return action;
  }
  UINT_PTR id_;
};

TEST(HttpPost, CarriesItsHeadersInOrderAndItsBodyByteForByte) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  const std::string answer_bytes = "ok" + every_high_byte();
  server.reply_with({.body = answer_bytes});
  const std::string body = "AC=" + every_high_byte() + std::string("\0x", 2);
  std::string raw;
  HttpPostOptions o = waiting(20);
  o.raw_headers = &raw;
  const std::string url = server.url("/a/rvkt.asp");
  EXPECT_EQ(http_post_bytes(url, body, o), answer_bytes);
  EXPECT_EQ(raw.rfind("HTTP/1.1 200", 0), 0u) << raw;

  ASSERT_EQ(server.requests().size(), 1u);
  const RecordedRequest r = server.requests()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/a/rvkt.asp");
  EXPECT_EQ(r.body, body);
  EXPECT_EQ(r.header("User-Agent"), std::vector<std::string>{kUserAgent});
  EXPECT_EQ(r.header("Referer"), std::vector<std::string>{url});
  EXPECT_EQ(r.header("Accept-Language"), std::vector<std::string>{"zh-cn"});
  EXPECT_EQ(r.header("Content-Type"), std::vector<std::string>{"application/x-www-form-urlencoded"});
  EXPECT_EQ(r.header("Content-Length"), std::vector<std::string>{std::to_string(body.size())});
  const int order[] = {line_of(r, "Accept"), line_of(r, "Referer"), line_of(r, "Accept-Language"),
                       line_of(r, "Content-Type"), line_of(r, "Content-Length")};
  for (int i = 1; i < 5; ++i) EXPECT_LT(order[i - 1], order[i]) << "header " << i;
  for (const std::string& line : r.header_lines) std::printf("  sent: %s\n", line.c_str());

  // An empty body: no content lines of ours (WinINet may state a length of 0 itself).
  EXPECT_EQ(http_post_text(url, ""), answer_bytes);
  ASSERT_EQ(server.requests().size(), 2u);
  const RecordedRequest empty = server.requests()[1];
  EXPECT_TRUE(empty.header("Content-Type").empty());
  const std::vector<std::string> lengths = empty.header("Content-Length");
  std::printf("  an empty body's Content-Length lines: %zu%s\n", lengths.size(), lengths.empty() ? "" : (" (" + lengths[0] + ")").c_str());
  EXPECT_TRUE(lengths.empty() || lengths == std::vector<std::string>{"0"});
  EXPECT_TRUE(empty.body.empty());
  EXPECT_TRUE(workers_ended());
}

TEST(HttpPost, OnlyAPlainAnswerCounts) {
  LoopbackHttpServer server, target, closed;
  ASSERT_TRUE(server.listening() && target.listening() && closed.listening());
  closed.stop();
  target.reply_with({.body = "moved here"});
  struct Case {
    const char* what;
    HttpReply reply;
    int wait_seconds;
  };
  const Case cases[] = {
      {"404", {.status = 404, .reason = "Not Found", .body = "no such page"}, 20},
      {"500", {.status = 500, .reason = "Server Error", .body = "broken"}, 20},
      {"302", {.status = 302, .reason = "Found", .headers = {"Location: " + target.url("/x")}, .body = "see there"}, 20},
      {"endless", {.endless = true}, 20},
      {"after 2 s, waited 1 s", {.body = "late", .delay_ms = 2000}, 1},
  };
  for (const Case& c : cases) {
    server.reply_with(c.reply);
    const std::size_t before = server.requests().size();
    EXPECT_EQ(http_post_bytes(server.url("/rvkt.asp"), "AC=32", waiting(c.wait_seconds)), "") << c.what;
    EXPECT_EQ(server.requests().size(), before + 1) << c.what;
    EXPECT_TRUE(workers_ended()) << c.what;
  }
  EXPECT_TRUE(target.requests().empty()) << "a redirect is not followed";
  EXPECT_EQ(http_post_bytes(closed.url("/rvkt.asp"), "AC=32", waiting(5)), "");
  EXPECT_TRUE(workers_ended());
  // A body cut short is kept as far as it came; the Part's rule.
  server.reply_with({.body = "0123456789", .close_mid_body = true});
  EXPECT_EQ(http_post_bytes(server.url("/"), "AC=32", waiting(5)), "01234");
  EXPECT_TRUE(workers_ended());
}

TEST(HttpPost, AnAbandonedWorkerWritesNothingAndEnds) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  struct Case {
    const char* where;
    HttpReply reply;
  };
  // Blocked waiting for the answer's head, and blocked inside the body's reads; the server
  // answers only when the test is done. The worker ends by its handles closing or, where
  // that does not break the call off, by its own timeouts (two seconds here).
  const Case cases[] = {{"send", {.hold = true}}, {"read", {.body = "abc", .drip_ms = 600000}}};
  for (const Case& c : cases) {
    server.reply_with(c.reply);
    const std::size_t before = server.requests().size();
    auto ex = std::make_shared<HttpExchange>();
    ex->timeout_ms = 2000;
    write_request_record(ex->file, {.url = server.url("/rvkt.asp"), .body = "AC=32"});
    ASSERT_TRUE(start_http_worker(ex));
    ASSERT_TRUE(pump_until([&] { return server.requests().size() > before; })) << c.where;
    abandon_http_exchange(*ex);
    // A probe of what closing does, printed for the record.
    const bool by_closing = pump_until([] { return live_http_exchanges() == 0; }, 500);
    std::printf("  blocked in %s: %s\n", c.where, by_closing ? "ended by closing its handles" : "still blocked after closing");
    EXPECT_TRUE(pump_until([] { return live_http_exchanges() == 0; }, 15000)) << c.where << ": the worker never ended";
    EXPECT_EQ(ex->file.size(), 0u) << c.where;
  }
  server.stop();
  EXPECT_TRUE(workers_ended());
}

TEST(HttpPost, TheMethodRule) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  server.reply_with({.body = "got"});
  const auto get = run_http_request({.url = server.url("/g"), .method = "", .body = "ignored"}, 5);
  ASSERT_TRUE(get);
  EXPECT_EQ(get->body, "got");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_TRUE(server.requests()[0].body.empty());
  EXPECT_FALSE(run_http_request({.url = server.url("/p"), .method = "PUT", .body = "x"}, 5));
  EXPECT_EQ(server.requests().size(), 1u) << "an unsupported method sends nothing";
  EXPECT_TRUE(workers_ended());
}

TEST(HttpThreads, EachRequestHasAWorkerThatEndsWithIt) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  server.reply_with({.body = "ok"});
  const std::string url = server.url("/rvkt.asp");
  bn::win32::run_closing_hooks();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(http_post_text(url, "AC=32"), "ok") << i;
    EXPECT_TRUE(pump_until([] { return bn::win32::live_workers() == 0; })) << "the worker ends with its request " << i;
  }
  EXPECT_EQ(http_post_text(url, "AC=32"), "ok");
  bn::win32::run_closing_hooks();
  EXPECT_EQ(bn::win32::live_workers(), 0);
  EXPECT_EQ(http_post_text(url, "AC=32"), "ok") << "after the close";
  EXPECT_TRUE(workers_ended());
}

// A window of ours under the cursor, so that the moves the ticker makes reach this thread.
class InputTarget {
 public:
  InputTarget() {
    hwnd_ = CreateWindowExA(WS_EX_TOPMOST, "EDIT", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                            nullptr, nullptr);
    move_mouse_to(hwnd_, 50, 50);
  }
  ~InputTarget() { DestroyWindow(hwnd_); }
  void nudge() {
    step_ = !step_;
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = step_ ? 5 : -5;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
  bool step_ = false;
};

TEST(HttpWait, RestartsAtInputButNotAtTimers) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  // The head at once, then one byte every 300 ms: three seconds in all, against a wait of
  // one second (the worker's reads never wait a second).
  server.reply_with({.body = "0123456789", .drip_ms = 300});
  InputTarget target;
  int ticks = 0;
  {
    Ticker mover(250, [&] {
      ++ticks;
      target.nudge();
    });
    EXPECT_EQ(http_post_bytes(server.url("/"), "AC=32", waiting(1)), "0123456789") << "moved every 250 ms";
  }
  EXPECT_GT(ticks, 4);
  ticks = 0;
  {
    Ticker timer(200, [&] { ++ticks; });
    EXPECT_EQ(http_post_bytes(server.url("/"), "AC=32", waiting(1)), "") << "a ticking timer, no input";
  }
  EXPECT_GT(ticks, 0) << "timers run during the wait";
  EXPECT_TRUE(workers_ended());
}

TEST(HttpWait, AQuitEndsTheWaitAndIsPassedOn) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  server.reply_with({.silent = true});
  bool posted = false;
  std::string answer = "unset";
  {
    Ticker quit(100, [&] {
      if (!posted) PostQuitMessage(7);
      posted = true;
    });
    // Ten minutes of waiting: only the quit can end it.
    answer = http_post_bytes(server.url("/"), "AC=32", waiting(600));
  }
  EXPECT_EQ(answer, "");
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit stays for the outer loop";
  EXPECT_EQ(msg.wParam, 7u);
  server.stop();
  EXPECT_TRUE(workers_ended());
}

TEST(HttpWait, ARequestStartedDuringAnothersWaitIsAnsweredAndSoIsTheFirst) {
  LoopbackHttpServer slow, fast;
  ASSERT_TRUE(slow.listening() && fast.listening());
  slow.reply_with({.body = "first", .hold = true});
  fast.reply_with({.body = "second"});
  std::string second;
  bool started = false;
  std::string first;
  {
    Ticker nested(50, [&] {
      if (started || slow.held() == 0) return;
      started = true;
      second = http_post_text(fast.url("/"), "AC=33");
      slow.release();
    });
    first = http_post_bytes(slow.url("/"), "AC=32", waiting(30));
  }
  EXPECT_EQ(second, "second");
  EXPECT_EQ(first, "first");
  EXPECT_TRUE(workers_ended());
}

TEST(HttpLeaks, MixedRequestsLeaveNothingBehind) {
  LoopbackHttpServer server, closed;
  ASSERT_TRUE(server.listening() && closed.listening());
  closed.stop();
  server.reply_by([](const RecordedRequest& r) -> HttpReply {
    if (r.path == "/404") return {.status = 404, .reason = "Not Found"};
    if (r.path == "/302") return {.status = 302, .reason = "Found", .headers = {"Location: /ok"}};
    return {.body = "2026-12-17 下午 03:04:05"};
  });
  int answered = 0;
  auto round = [&](int i) {
    static const char* const kPaths[] = {"/ok", "/404", "/302", "closed"};
    const std::string path = kPaths[i % 4];
    const std::string url = path == "closed" ? closed.url("/") : server.url(path);
    if (!http_post_bytes(url, "AC=32", waiting(5)).empty()) ++answered;
    pump_until([&] { return server.open_connections() == 0; });
    server.forget_requests();
  };
  // WinINet makes a few objects of its own once, in the first rounds.
  for (int i = 0; i < 40; ++i) round(i);
  ASSERT_TRUE(workers_ended());
  // WinINet's own threads end when it has nothing to do.
  const long threads = process_threads();
  LeakCheck check;
  const int rounds = leak_rounds("BN_HTTP_LEAK_ROUNDS");
  answered = 0;
  for (int i = 0; i < rounds; ++i) round(i);
  ASSERT_TRUE(workers_ended());
  EXPECT_EQ(answered, (rounds + 3) / 4);
  EXPECT_TRUE(pump_until([&] { return process_threads() <= threads; }, 60000)) << process_threads() << " threads";
  if (check.finish(rounds)) return;
  // WinINet may make one object of its own late: a count that grew must hold still over a
  // second batch.
  LeakCheck again;
  for (int i = 0; i < rounds; ++i) round(i);
  ASSERT_TRUE(workers_ended());
  EXPECT_TRUE(pump_until([&] { return process_threads() <= threads; }, 60000)) << process_threads() << " threads";
  EXPECT_TRUE(again.finish(rounds));
}

}  // namespace
}  // namespace bn::shell
