/*
 * Serves scripted HTTP replies on a loopback socket. One thread accepts connections, and a thread
 * per connection reads a single request, records it, asks the chooser for a reply and plays that
 * reply out. They share State, whose mutex guards the bookkeeping; delays wait on an event and
 * held replies on a condition variable. Shutdown first wakes the waits and closes the sockets,
 * then joins the threads, because a thread blocked in a socket call would not end otherwise.
 * winsock2.h has to precede windows.h, which could otherwise pull in the older, clashing
 * winsock.h.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "tests/support/loopback_http.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/text/gbk.h"

namespace bn::test {

struct LoopbackHttpServer::State {
  bool wsa = false;
  SOCKET listener = INVALID_SOCKET;
  int port = 0;
  HANDLE stop_event = nullptr;     // manual reset: every wait ends
  std::thread acceptor;

  // Guards the members from connections down to stopped. It is not recursive, so code holding it
  // must not call the server's locking methods.
  mutable std::mutex lock;
  struct Connection {
    std::thread thread;
    // Shared with the thread, which can then set it without knowing where its Connection sits in a
    // vector that moves its elements.
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::vector<Connection> connections;
  std::vector<SOCKET> sockets;
  std::vector<RecordedRequest> requests;
  std::function<HttpReply(const RecordedRequest&)> choose = [](const RecordedRequest&) { return HttpReply{}; };
  int open = 0;
  int held = 0;
  int releases = 0;  // held replies wait for the next release
  std::condition_variable released;
  bool stopped = false;

  bool stopping() const { return WaitForSingleObject(stop_event, 0) == WAIT_OBJECT_0; }
  // Waits `ms` (INFINITE: until stopped); false when the server stops meanwhile.
  bool pause(DWORD ms) const { return WaitForSingleObject(stop_event, ms) == WAIT_TIMEOUT; }

  void serve(SOCKET s);
  // Joins the threads of connections served already (under the lock), so a long run holds
  // no thread handles.
  void join_ended() {
    std::erase_if(connections, [](Connection& c) {
      if (!*c.ended) return false;
      // The flag is set after serve has returned, so this thread no longer needs the lock held
      // here and the join cannot deadlock.
      c.thread.join();
      return true;
    });
  }
  void accept_loop();
};

// Lines without a colon are skipped. Spaces before the value are dropped, those after it kept:
// "AC:  32" yields "32".
std::vector<std::string> RecordedRequest::header(std::string_view name) const {
  std::vector<std::string> values;
  for (const std::string& line : header_lines) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !bn::text::equal_ignoring_case(std::string_view(line).substr(0, colon), name))
      continue;
    std::size_t start = colon + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    values.push_back(line.substr(start));
  }
  return values;
}

namespace {

// send may take only part of what it is given, so the loop continues from the first unsent byte.
// Pieces of at most 64 KiB keep the length within an int. False means the connection failed or was
// closed.
bool send_all(SOCKET s, std::string_view bytes) {
  while (!bytes.empty()) {
    const int n = send(s, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 16)), 0);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads one request: the head up to the blank line, then Content-Length bytes of body.
bool read_request(SOCKET s, RecordedRequest& r) {
  std::string data;
  char buffer[4096];
  std::size_t head_end;
  // The search covers all the data again after each read, so a blank line split between two reads
  // is still found.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = recv(s, buffer, sizeof buffer, 0);
    // Zero is the client closing early, a negative value an error or a socket closed by stop. The
    // size test keeps a head that never ends from growing without limit.
    if (n <= 0 || data.size() > (1u << 20)) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = 0;
  bool first = true;
  while (start < head_end) {
    std::size_t end = data.find("\r\n", start);
    std::string line = data.substr(start, end - start);
    start = end + 2;
    if (first) {
      // For "POST /rvkt.asp HTTP/1.1" the spaces are at 4 and 14, so the path is the 9 characters
      // from 5.
      const std::size_t a = line.find(' '), b = line.find(' ', a + 1);
      if (a == std::string::npos || b == std::string::npos) return false;
      r.method = line.substr(0, a);
      r.path = line.substr(a + 1, b - a - 1);
      first = false;
    } else {
      r.header_lines.push_back(std::move(line));
    }
  }
  const std::vector<std::string> lengths = r.header("Content-Length");
  // The last Content-Length wins; without one, or with text that is no number, the body is empty.
  const std::size_t length = lengths.empty() ? 0 : std::strtoul(lengths.back().c_str(), nullptr, 10);
  // The read that completed the head may have brought body bytes along; they count towards the
  // length, and any beyond it are cut off below.
  r.body = data.substr(head_end + 4);
  while (r.body.size() < length) {
    const int n = recv(s, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    r.body.append(buffer, static_cast<std::size_t>(n));
  }
  r.body.resize(length);
  return true;
}

}  // namespace

// Once `ok` turns false the remaining reply steps are skipped, but control still reaches the end,
// where the socket is closed and the connection counted out.
void LoopbackHttpServer::State::serve(SOCKET s) {
  RecordedRequest request;
  HttpReply reply;
  bool ok = read_request(s, request);
  if (ok) {
    std::lock_guard hold(lock);
    requests.push_back(request);
    // The chooser runs under the lock, so calls to it do not overlap, and it must not call
    // requests(), release() or other locking methods of this server. The request is already
    // recorded by then.
    reply = choose(request);
  }
  if (ok && reply.hold) {
    std::unique_lock hold(lock);
    ++held;
    // Remembering the count ties the wait to the next release: a reply held at count 3 goes out at
    // 4, while one arriving afterwards remembers 4 and waits for 5.
    const int release = releases;
    released.wait(hold, [&] { return releases != release || stopped; });
    ok = !stopped;
    --held;
  }
  if (ok && reply.delay_ms > 0) ok = pause(static_cast<DWORD>(reply.delay_ms));
  // An infinite wait cannot time out, so pause returns false here and nothing is sent.
  if (ok && reply.silent) ok = pause(INFINITE);
  if (ok) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const std::string& line : reply.headers) head += line + "\r\n";
    // The full length is announced even when only half the body will follow, which lets the client
    // notice the cut. An endless body has no length and runs until the connection closes.
    if (!reply.endless) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    ok = send_all(s, head);
  }
  if (ok && reply.endless) {
    const std::string block(4096, 'x');
    while (!stopping() && send_all(s, block)) {
    }
  } else if (ok && reply.close_mid_body) {
    send_all(s, std::string_view(reply.body).substr(0, reply.body.size() / 2));
  } else if (ok && reply.drip_ms > 0) {
    // The pause precedes each byte: 5 bytes at 100 ms take about half a second.
    for (std::size_t i = 0; i < reply.body.size() && ok; ++i)
      ok = pause(static_cast<DWORD>(reply.drip_ms)) && send_all(s, std::string_view(reply.body).substr(i, 1));
  } else if (ok) {
    send_all(s, reply.body);
  }
  shutdown(s, SD_SEND);
  {
    std::lock_guard hold(lock);
    // If stop has already closed the socket, the list no longer holds it. Closing it again could
    // hit a new socket that was given the same handle.
    if (std::erase(sockets, s)) closesocket(s);
    --open;
  }
}

void LoopbackHttpServer::State::accept_loop() {
  for (;;) {
    const SOCKET s = accept(listener, nullptr, nullptr);
    // Closing the listener in stop makes accept fail, which is how this loop ends.
    if (s == INVALID_SOCKET) return;
    std::lock_guard hold(lock);
    // A connection accepted while stop was running is missing from the list stop walked, so it has
    // to be closed here.
    if (stopped) {
      closesocket(s);
      return;
    }
    join_ended();
    sockets.push_back(s);
    ++open;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    connections.push_back({std::thread([this, s, ended] {
                             serve(s);
                             *ended = true;
                           }),
                           ended});
  }
}

// Any failure leaves the port at 0, which is what listening() reports; it is set only after bind,
// listen and getsockname have all succeeded.
LoopbackHttpServer::LoopbackHttpServer() : s_(std::make_shared<State>()) {
  WSADATA data;
  s_->wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  s_->stop_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!s_->wsa) return;
  s_->listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s_->listener == INVALID_SOCKET) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname then tells which.
  address.sin_port = 0;
  int size = sizeof address;
  if (bind(s_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s_->listener, SOMAXCONN) != 0 ||
      getsockname(s_->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    closesocket(s_->listener);
    s_->listener = INVALID_SOCKET;
    return;
  }
  s_->port = ntohs(address.sin_port);
  // The thread borrows State by raw pointer, so it must be joined before State is destroyed; stop
  // does that from the destructor.
  s_->acceptor = std::thread([state = s_.get()] { state->accept_loop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The threads wait on the event and use the sockets, so they must have ended before either is
  // torn down.
  stop();
  if (s_->stop_event) CloseHandle(s_->stop_event);
  if (s_->wsa) WSACleanup();
}

bool LoopbackHttpServer::listening() const { return s_->port != 0; }
int LoopbackHttpServer::port() const { return s_->port; }

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(s_->port) + std::string(path);
}

void LoopbackHttpServer::reply_with(HttpReply reply) {
  reply_by([reply](const RecordedRequest&) { return reply; });
}

// Applies to requests not yet given a reply; one already held or delayed keeps the reply chosen
// for it.
void LoopbackHttpServer::reply_by(std::function<HttpReply(const RecordedRequest&)> choose) {
  std::lock_guard hold(s_->lock);
  s_->choose = std::move(choose);
}

void LoopbackHttpServer::release() {
  std::lock_guard hold(s_->lock);
  ++s_->releases;
  s_->released.notify_all();
}

int LoopbackHttpServer::held() const {
  std::lock_guard hold(s_->lock);
  return s_->held;
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
  std::lock_guard hold(s_->lock);
  return s_->requests;
}

void LoopbackHttpServer::forget_requests() {
  std::lock_guard hold(s_->lock);
  s_->requests.clear();
  s_->join_ended();
}

int LoopbackHttpServer::open_connections() const {
  std::lock_guard hold(s_->lock);
  return s_->open;
}

void LoopbackHttpServer::stop() {
  std::vector<State::Connection> threads;
  {
    std::lock_guard hold(s_->lock);
    // A second call, such as the destructor's after an explicit stop, finds the work done.
    if (s_->stopped) return;
    s_->stopped = true;
    s_->released.notify_all();
    if (s_->stop_event) SetEvent(s_->stop_event);
    if (s_->listener != INVALID_SOCKET) closesocket(s_->listener);
    s_->listener = INVALID_SOCKET;
    for (SOCKET s : s_->sockets) {
      // Ends the recv or send a connection thread may be blocked in.
      shutdown(s, SD_BOTH);
      closesocket(s);
    }
    s_->sockets.clear();
  }
  // Joined without the lock, because accept_loop may need it to finish.
  if (s_->acceptor.joinable()) s_->acceptor.join();
  {
    std::lock_guard hold(s_->lock);
    // Taken once the acceptor has ended, so no connection can be added afterwards. The joins below
    // also run unlocked, as serve takes the lock at its end.
    threads.swap(s_->connections);
  }
  for (State::Connection& c : threads) c.thread.join();
}

}  // namespace bn::test
