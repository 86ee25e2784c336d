#include "shell/http_client.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/text/gbk.h"
#include "platform/text/system.h"
#include "platform/text/trace.h"
#include "platform/win32/worker.h"

namespace bn::shell {
namespace {

// The live exchanges and their workers. One worker per request, ending with it; a worker
// whose body has returned is joined at the next request's start or at the close. Never
// destroyed: a worker that closing could not break off (Wine's WinINet) may still end
// while the program's statics go.
struct HttpPool {
  struct Entry {
    bn::win32::Worker worker;  // started, joined and let go on the user-interface thread
    std::shared_ptr<bool> ended;  // set, under the lock, as the body returns
  };
  std::mutex lock;
  std::vector<std::shared_ptr<HttpExchange>> live;
  std::vector<Entry> threads;
};
HttpPool& pool() {
  static HttpPool* const all = new HttpPool;
  return *all;
}

// How long the program's close waits for a worker still in an exchange (its caller gave
// the exchange up already) before it lets the worker go.
constexpr int kThreadCloseCapMs = 2000;

void trace_failure(const char* step, const HttpRequest& r) {
  if (bn::text::trace_on("shell"))
    bn::text::trace("shell", std::string("http: ") + step + " failed (" + std::to_string(GetLastError()) + ") for " +
                                 r.url);
}

// Takes the handles out under the lock and closes them outside it, the request first.
void close_handles(HttpExchange& ex) {
  HINTERNET handles[3];
  {
    std::lock_guard hold(ex.lock);
    handles[0] = std::exchange(ex.request, nullptr);
    handles[1] = std::exchange(ex.connection, nullptr);
    handles[2] = std::exchange(ex.internet, nullptr);
  }
  for (HINTERNET h : handles)
    if (h) InternetCloseHandle(h);
}

// Keeps a handle the worker just opened where the caller can close it; false (the handle
// closed again) when the request was abandoned meanwhile.
bool keep(HttpExchange& ex, HINTERNET HttpExchange::*slot, HINTERNET h) {
  {
    std::lock_guard hold(ex.lock);
    if (!ex.cancelled) {
      ex.*slot = h;
      return true;
    }
  }
  InternetCloseHandle(h);
  return false;
}

void set_timeouts(HINTERNET internet, DWORD ms) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
    InternetSetOptionA(internet, option, &ms, sizeof ms);
}

DWORD status_code(HINTERNET request) {
  DWORD code = 0, size = sizeof code;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr)) return 0;
  return code;
}

// The raw headers at their length, up to the cap.
std::string raw_headers(HINTERNET request) {
  std::string buffer(1024, '\0');
  for (int round = 0; round < 2; ++round) {
    DWORD size = static_cast<DWORD>(buffer.size());
    if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, buffer.data(), &size, nullptr)) {
      buffer.resize(size);
      return buffer;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size > kMaxRawHeaderBytes) break;
    buffer.assign(size + 1, '\0');
  }
  return {};
}

// Reads the body in 512-byte reads until one returns nothing; a body that ends early is
// kept as far as it came; false when it grows past the cap.
bool read_body(HttpExchange& ex, HINTERNET request, std::string& body) {
  char chunk[kReadChunkBytes];
  for (;;) {
    DWORD got = 0;
    if (ex.cancelled || !InternetReadFile(request, chunk, sizeof chunk, &got) || got == 0) return true;
    if (body.size() + got > kMaxBodyBytes) return false;
    body.append(chunk, got);
  }
}

// Joins the threads that have ended, outside the lock.
void join_ended_threads() {
  std::vector<HttpPool::Entry> ended;
  {
    std::lock_guard hold(pool().lock);
    for (auto it = pool().threads.begin(); it != pool().threads.end();) {
      if (*it->ended) {
        ended.push_back(std::move(*it));
        it = pool().threads.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (HttpPool::Entry& e : ended) e.worker.stop_and_join();
}

bool quit_pending() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

bool is_input(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_INPUT;
}

// Counts the input messages this thread takes from its queue while a wait runs: the
// events the wait lets run take them, so the queue alone cannot tell that input came.
thread_local unsigned g_input_taken = 0;

LRESULT CALLBACK count_input(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_REMOVE && is_input(reinterpret_cast<const MSG*>(message)->message))
    ++g_input_taken;
  return CallNextHookEx(nullptr, code, removal, message);
}

class InputCounter {
 public:
  InputCounter() : hook_(SetWindowsHookExA(WH_GETMESSAGE, count_input, nullptr, GetCurrentThreadId())) {}
  ~InputCounter() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  InputCounter(const InputCounter&) = delete;
  InputCounter& operator=(const InputCounter&) = delete;
  unsigned taken() const { return g_input_taken; }

 private:
  HHOOK hook_;
};

// Waits for the worker while pending events run; true when it ended in time. The wait
// restarts at user input only; a WM_QUIT ends it at once and stays queued.
bool wait_for_worker(HttpExchange& ex, DWORD wait_ms) {
  const InputCounter input;
  RequestWait wait(wait_ms, bn::text::clock_milliseconds());
  for (;;) {
    const std::uint64_t now = bn::text::clock_milliseconds();
    if (wait.expired(now)) return WaitForSingleObject(ex.done, 0) == WAIT_OBJECT_0;
    const DWORD r = MsgWaitForMultipleObjectsEx(1, &ex.done, static_cast<DWORD>(wait.remaining(now)), QS_ALLINPUT,
                                                MWMO_INPUTAVAILABLE);
    if (r == WAIT_OBJECT_0) return true;
    if (r != WAIT_OBJECT_0 + 1) continue;
    const unsigned before = input.taken();
    bn::forms::process_pending_events();
    if (quit_pending()) return false;
    if (input.taken() != before) wait.restart(bn::text::clock_milliseconds());
  }
}

}  // namespace

HttpExchange::HttpExchange() : done(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

HttpExchange::~HttpExchange() {
  for (HINTERNET h : {request, connection, internet})
    if (h) InternetCloseHandle(h);
  if (done) CloseHandle(done);
}

bool http_worker(HttpExchange& ex) {
  HttpRequest r;
  if (!read_request_record(ex.file, r)) return false;
  ex.file.clear();
  const HttpMethod method = method_kind(r.method);
  const int port = url_port(r.url);
  if (method == HttpMethod::unsupported || port == 0) return false;

  const bool proxied = !bn::text::is_blank(r.proxy);
  const std::string proxy_list = "http=" + r.proxy;
  const HINTERNET internet = InternetOpenA(kUserAgent, proxied ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT,
                                           proxied ? proxy_list.c_str() : nullptr, proxied ? "" : nullptr, 0);
  if (!internet) return trace_failure("InternetOpenA", r), false;
  if (!keep(ex, &HttpExchange::internet, internet)) return false;
  set_timeouts(internet, ex.timeout_ms);

  const std::string host = url_host(r.url, false);
  const HINTERNET connection =
      InternetConnectA(internet, host.c_str(), static_cast<INTERNET_PORT>(port), r.user.c_str(), r.password.c_str(),
                       INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) return trace_failure("InternetConnectA", r), close_handles(ex), false;
  if (!keep(ex, &HttpExchange::connection, connection)) return close_handles(ex), false;

  const std::string verb = method == HttpMethod::get ? "GET" : "POST";
  const std::string object = url_object_path(r.url);
  const HINTERNET request = HttpOpenRequestA(connection, verb.c_str(), object.c_str(), kHttpVersion, nullptr, nullptr,
                                             INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_AUTO_REDIRECT, 0);
  if (!request) return trace_failure("HttpOpenRequestA", r), close_handles(ex), false;
  if (!keep(ex, &HttpExchange::request, request)) return close_handles(ex), false;
  set_timeouts(request, ex.timeout_ms);

  const std::string headers = complete_request_headers(r.extra_headers, r.url, r.method, r.body.size());
  const bool with_body = method == HttpMethod::post && !r.body.empty();
  HttpAnswer answer;
  bool ok = HttpSendRequestA(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                             with_body ? r.body.data() : nullptr, with_body ? static_cast<DWORD>(r.body.size()) : 0);
  if (!ok) trace_failure("HttpSendRequestA", r);
  if (ok && status_code(request) != 200) {
    ok = false;
    if (bn::text::trace_on("shell"))
      bn::text::trace("shell", "http: status " + std::to_string(status_code(request)) + " from " + r.url);
  }
  if (ok && !read_body(ex, request, answer.body)) {
    ok = false;
    bn::text::trace("shell", "http: answer above the size cap from " + r.url);
  }
  if (ok) answer.raw_headers = raw_headers(request);
  {
    std::lock_guard hold(ex.lock);
    ok = ok && !ex.cancelled;
    if (ok) write_answer_record(ex.file, answer);
  }
  close_handles(ex);
  return ok;
}

void abandon_http_exchange(HttpExchange& ex) {
  ex.cancelled = true;
  close_handles(ex);
}

bool start_http_worker(const std::shared_ptr<HttpExchange>& ex) {
  join_ended_threads();
  HttpPool& p = pool();
  {
    std::lock_guard hold(p.lock);
    p.live.push_back(ex);
  }
  HttpPool::Entry entry;
  entry.ended = std::make_shared<bool>(false);
  // The worker's own exchange: run to its end, taken off the live list, then the caller
  // woken. The done event is set last, so a caller that sees it finds the list updated.
  const auto body = [ex, ended = entry.ended](const bn::win32::StopSignal&) {
    http_worker(*ex);
    {
      std::lock_guard hold(pool().lock);
      std::erase(pool().live, ex);
      *ended = true;
    }
    SetEvent(ex->done);
  };
  std::lock_guard hold(p.lock);
  if (!entry.worker.start("http client", body, kThreadCloseCapMs)) {
    std::erase(p.live, ex);
    return false;
  }
  p.threads.push_back(std::move(entry));
  return true;
}

std::optional<HttpAnswer> run_http_request(const HttpRequest& request, int wait_seconds) {
  auto ex = std::make_shared<HttpExchange>();
  if (!ex->done) return std::nullopt;
  const DWORD wait_ms = static_cast<DWORD>(wait_seconds_or_default(wait_seconds)) * 1000;
  ex->timeout_ms = wait_ms;
  write_request_record(ex->file, request);
  if (!start_http_worker(ex)) return std::nullopt;
  if (!wait_for_worker(*ex, wait_ms)) {
    abandon_http_exchange(*ex);
    return std::nullopt;
  }
  HttpAnswer answer;
  if (!read_answer_record(ex->file, answer)) return std::nullopt;
  return answer;
}

std::string http_post_bytes(std::string_view url, std::string_view body, const HttpPostOptions& o) {
  const HttpRequest request{.url = std::string(url),
                            .method = "POST",
                            .proxy = o.proxy,
                            .user = o.user,
                            .password = o.password,
                            .extra_headers = o.extra_headers,
                            .body = std::string(body)};
  std::optional<HttpAnswer> answer = run_http_request(request, o.wait_seconds);
  if (o.raw_headers) *o.raw_headers = answer ? answer->raw_headers : std::string();
  return answer ? std::move(answer->body) : std::string();
}

std::string http_post_text(std::string_view url, std::string_view body) { return http_post_bytes(url, body); }

int live_http_exchanges() {
  std::lock_guard hold(pool().lock);
  return static_cast<int>(pool().live.size());
}

}  // namespace bn::shell
