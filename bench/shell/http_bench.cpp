// Timing of the HTTP client (run by hand under Wine) against a loopback server of the test
// support: round trips through http_post_text (a worker thread, the caller waiting with its
// events running) against the same POST through bare synchronous WinINet on this thread,
// in alternating blocks in one run; medians and worst. The client's cost over the bare
// call bounds the time from the worker's end to the caller's return.
//
//   wine build/windows/bench/shell/http_bench.exe [round trips, 500 by default]
#include <windows.h>

#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/win_timing.h"
#include "shell/http_client.h"
#include "tests/support/loopback_http.h"

namespace {

using bn::bench::Figures;
using bn::bench::figures;
using bn::bench::report;

// The same POST as the client makes, on this thread, with no worker and no wait.
std::string bare_post(int port, const std::string& body) {
  std::string answer;
  const HINTERNET internet = InternetOpenA("bench", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  const HINTERNET connection =
      internet ? InternetConnectA(internet, "127.0.0.1", static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                                  INTERNET_SERVICE_HTTP, 0, 0)
               : nullptr;
  const HINTERNET request =
      connection ? HttpOpenRequestA(connection, "POST", "/rvkt.asp", "HTTP/1.1", nullptr, nullptr,
                                    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT, 0)
                 : nullptr;
  static const char kHeaders[] = "Content-Type: application/x-www-form-urlencoded\r\n";
  if (request && HttpSendRequestA(request, kHeaders, static_cast<DWORD>(sizeof kHeaders - 1),
                                  const_cast<char*>(body.data()), static_cast<DWORD>(body.size()))) {
    char buffer[512];
    DWORD got = 0;
    while (InternetReadFile(request, buffer, sizeof buffer, &got) && got > 0) answer.append(buffer, got);
  }
  for (HINTERNET h : {request, connection, internet})
    if (h) InternetCloseHandle(h);
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  const int trips = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
  bn::test::LoopbackHttpServer server;
  if (!server.listening()) return 1;
  server.reply_with({.body = "2026-12-17 下午 03:04:05"});
  const std::string url = server.url("/rvkt.asp"), body = "AC=32";
  std::vector<double> client, bare;
  constexpr int kBlock = 50;
  // One of each, untimed, then blocks in turn.
  bn::shell::http_post_text(url, body);
  bare_post(server.port(), body);
  for (int done = 0; done < trips; done += kBlock) {
    for (int i = 0; i < kBlock; ++i) {
      const double start = bn::bench::now_ms();
      if (bn::shell::http_post_text(url, body).empty()) {
        std::printf("the client got no answer\n");
        return 1;
      }
      client.push_back(bn::bench::now_ms() - start);
    }
    for (int i = 0; i < kBlock; ++i) {
      const double start = bn::bench::now_ms();
      if (bare_post(server.port(), body).empty()) {
        std::printf("the bare call got no answer\n");
        return 1;
      }
      bare.push_back(bn::bench::now_ms() - start);
    }
    server.forget_requests();
  }
  const Figures c = figures(client), b = figures(bare);
  std::printf("%zu round trips each\n", client.size());
  report("http_post_text", c);
  report("bare synchronous WinINet", b);
  std::printf("ratio %.2f (goal <= 1.2); the client's cost over the bare call %.3f ms (goal < 50)\n",
              c.median / b.median, c.median - b.median);
  return 0;
}
