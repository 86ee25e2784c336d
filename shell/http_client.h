// The HTTP client over WinINet: a POST sent by a worker thread while the caller, on the
// user-interface thread, waits and keeps the windows running.
//
//   const std::string answer = http_post_text("http://127.0.0.1:8080/rvkt.asp", "AC=32");
//   HttpPostOptions o;  o.wait_seconds = 5;  o.raw_headers = &headers;
//   const std::string bytes = http_post_bytes(url, body, o);
//
// Caller and worker share one reference-counted exchange: the record file, a cancel flag,
// the internet handles (under a lock) and a done event. The caller waits on the done event
// while it lets pending events run; the wait restarts only at user input (a ticking timer
// never keeps a request alive), and a WM_QUIT met in the wait ends it at once (the quit is
// passed on to the outer loop). A wait that runs out abandons the request: the caller sets
// the flag and closes the handles, and the worker, seeing the flag, writes nothing. The
// worker's connect, send and receive timeouts equal the wait, so it ends by itself even
// where closing does not break a call off (Wine's WinINet does not: a worker blocked in a
// send or a read ends at its timeout, or when the server goes).
// Each request has a worker of its own (bn::win32::Worker) that ends with it; the
// program's close gives one still busy with a request its caller gave up a short while to
// end before letting it go.
// Only an answer with status 200 counts; redirects are not followed; a body above
// kMaxBodyBytes fails the request. Any failure gives the empty text; nothing is reported
// (BN_DEBUG=shell traces it).
//
// After an abandoned wait the caller must look its window up again before using it: the
// events run during the wait may have closed it.
// Windows build; callers on the user-interface thread.
#pragma once

#include <windows.h>

#include <wininet.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/memory_file.h"
#include "shell/http_logic.h"

namespace bn::shell {

struct HttpPostOptions {
  std::string proxy;          // "host:port"; blank: a direct connection
  std::string user;
  std::string password;
  std::string extra_headers;  // lines ended by CR LF
  int wait_seconds = 0;       // 0: the default 90 seconds
  std::string* raw_headers = nullptr;  // when given: the answer's raw headers
};

// The answer's body (bytes); empty on any failure.
std::string http_post_bytes(std::string_view url, std::string_view body, const HttpPostOptions& options = {});
// The same with the URL and body only; the answer as GBK text.
std::string http_post_text(std::string_view url, std::string_view body);

// What the caller and the worker of one request share. The caller writes the request
// record before the worker starts and reads the answer record once the done event is set;
// the worker writes the answer only while `cancelled` is not set, under the lock.
struct HttpExchange {
  HttpExchange();
  ~HttpExchange();
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  bn::text::MemoryFile file;
  DWORD timeout_ms = 90'000;  // the worker's connect, send and receive timeouts
  HANDLE done = nullptr;      // manual-reset; set when the worker ends
  std::atomic<bool> cancelled{false};
  std::mutex lock;
  HINTERNET internet = nullptr, connection = nullptr, request = nullptr;  // under the lock
};

// The worker's side: reads the request record from the file, empties it, runs the
// exchange and writes the answer record; false when the file held no request, the method
// is neither GET (or empty) nor POST, or the exchange failed (no answer written).
bool http_worker(HttpExchange& exchange);
// Registers the exchange as live and starts its worker (a bn::win32::Worker, joined at a
// later request's start or at the close); false when none could be started. The done
// event is set once the worker is through with it.
bool start_http_worker(const std::shared_ptr<HttpExchange>& exchange);
// The caller gives the request up: sets the flag and closes the handles, so the worker's
// network call ends and it writes nothing.
void abandon_http_exchange(HttpExchange& exchange);

// Runs a request record through a worker and waits as http_post_bytes does (the method
// rule included); the answer record, or nullopt when there is none.
std::optional<HttpAnswer> run_http_request(const HttpRequest& request, int wait_seconds);

// Exchanges whose worker has not ended yet.
int live_http_exchanges();

}  // namespace bn::shell
