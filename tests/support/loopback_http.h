// A small HTTP server of the test's own on 127.0.0.1 (Windows build only): it listens on a
// free port on a thread of its own, answers every request with a scripted reply, and
// records each request as it came (method, path, header lines, body bytes). It runs no SQL
// and knows nothing of the program: a test decides what a request means.
//
//   LoopbackHttpServer server;                                  // listening from here on
//   server.reply_with({.body = "2026-12-17 下午 03:04:05"});
//   const std::string answer = http_post_text(server.url("/rvkt.asp"), "AC=32");
//   ASSERT_EQ(server.requests().size(), 1u);
//   EXPECT_EQ(server.requests()[0].body, "AC=32");
//
// Replies can be slow (a delay before anything is sent, a body that drips), broken (closed
// mid-body, never answered, endless) or a redirect; a reply can also be held until the test
// releases it. Each connection is served on a thread of its own, so a held request never
// holds another. Every wait of the server ends when it stops (at the latest in its
// destructor): nothing outlives the test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bn::test {

struct HttpReply {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::string> headers{};  // extra header lines without CR LF ("Location: ...")
  std::string body{};
  int delay_ms = 0;   // before the status line
  int drip_ms = 0;    // when > 0: the body one byte at a time, one every drip_ms
  bool close_mid_body = false;  // announces the whole length, sends half, closes
  bool silent = false;          // reads the request and never answers
  bool endless = false;         // no length; body bytes until the client goes away
  bool hold = false;            // waits for the next release() before answering
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::string> header_lines;  // as sent, without CR LF, in order
  std::string body;
  // The values of the header lines of that name (any case), in order.
  std::vector<std::string> header(std::string_view name) const;
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Whether it listens (a test asserts it first); the port it listens on.
  bool listening() const;
  int port() const;
  // "http://127.0.0.1:<port>" + path.
  std::string url(std::string_view path = "/") const;

  // The reply to every request from now on, or a reply chosen per request.
  void reply_with(HttpReply reply);
  void reply_by(std::function<HttpReply(const RecordedRequest&)> choose);

  // The replies held now go out; later ones are held again until the next release.
  void release();
  // Requests whose reply is held right now.
  int held() const;

  // Every complete request received so far, in order of arrival.
  std::vector<RecordedRequest> requests() const;
  // Forgets them, and joins the threads of connections already served (a long run keeps
  // neither).
  void forget_requests();
  // Connections whose thread has not ended.
  int open_connections() const;

  // Closes the port and every connection, ends every thread; the destructor does it too.
  void stop();

 private:
  struct State;
  std::shared_ptr<State> s_;
};

}  // namespace bn::test
