// The HTTP client's rules: URL parts, the header lines a request carries, the records the
// caller and the worker exchange, the wait's clock.
#include <gtest/gtest.h>

#include "shell/http_logic.h"

namespace bn::shell {
namespace {

TEST(Url, PartsAsTheConnectionTakesThem) {
  struct Case {
    const char* url;
    const char* host;
    const char* host_port;
    int port;
    const char* object;
  };
  const Case cases[] = {
      {"http://MyServer:8080/a/b.asp", "myserver", "myserver:8080", 8080, "/a/b.asp"},
      {"http://host", "host", "host", 80, "/"},
      {"http://host/", "host", "host", 80, "/"},
      {"host:81/x/rvkt.asp", "host", "host:81", 81, "/x/rvkt.asp"},
      {"http://h:/x", "h", "h:", 0, "/x"},
      {"http://h:99999/x", "h", "h:99999", 0, "/x"},
      {"http://h:8o/x", "h", "h:8o", 0, "/x"},
      {"", "", "", 80, "/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(url_host(c.url, false), c.host) << c.url;
    EXPECT_EQ(url_host(c.url, true), c.host_port) << c.url;
    EXPECT_EQ(url_port(c.url), c.port) << c.url;
    EXPECT_EQ(url_object_path(c.url), c.object) << c.url;
  }
}

TEST(Headers, DefaultsFollowTheExtraLinesInOrder) {
  const std::string url = "http://127.0.0.1:8080/rvkt.asp";
  const std::string defaults = std::string(kAcceptHeader) + "Referer: " + url + "\r\n" + kAcceptLanguageHeader;
  struct Case {
    const char* extra;
    const char* method;
    std::size_t body;
    std::string expected;
  };
  const Case cases[] = {
      // An empty body: no content lines at all.
      {"", "POST", 0, defaults},
      {"", "POST", 5, defaults + kFormContentType + "Content-Length: 5\r\n"},
      // A name given in any case is not sent twice; a longer name is another header.
      {"accept-language: x\r\n", "POST", 0,
       "accept-language: x\r\n" + std::string(kAcceptHeader) + "Referer: " + url + "\r\n"},
      {"Accept-Encoding: gzip\r\n", "POST", 0, "Accept-Encoding: gzip\r\n" + defaults},
      {"ACCEPT : */*\r\nreferer: r\r\n", "POST", 0, "ACCEPT : */*\r\nreferer: r\r\n" + std::string(kAcceptLanguageHeader)},
      // A given Content-Type is kept; the length is added.
      {"Content-Type: text/plain\r\n", "POST", 12, "Content-Type: text/plain\r\n" + defaults + "Content-Length: 12\r\n"},
      // A last line without its CR LF gets one.
      {"X-A: 1", "post", 1, "X-A: 1\r\n" + defaults + kFormContentType + "Content-Length: 1\r\n"},
      // Only a POST carries its body's lines.
      {"", "GET", 7, defaults},
  };
  for (const Case& c : cases) EXPECT_EQ(complete_request_headers(c.extra, url, c.method, c.body), c.expected) << c.extra;
}

TEST(Headers, MethodKinds) {
  EXPECT_EQ(method_kind(""), HttpMethod::get);
  EXPECT_EQ(method_kind("get"), HttpMethod::get);
  EXPECT_EQ(method_kind("Post"), HttpMethod::post);
  EXPECT_EQ(method_kind("PUT"), HttpMethod::unsupported);
  EXPECT_EQ(method_kind("POST "), HttpMethod::unsupported);
}

TEST(Records, RequestAndAnswerRoundTripThroughOneFile) {
  bn::text::MemoryFile file;
  const HttpRequest sent{.url = "http://h/p",
                         .method = "POST",
                         .proxy = "p:1",
                         .user = "u",
                         .password = "pw",
                         .extra_headers = "A: b\r\n",
                         .body = std::string("AC=\0\x80\xFF", 6)};
  write_request_record(file, sent);
  HttpAnswer none;
  EXPECT_FALSE(read_answer_record(file, none)) << "a request is no answer";

  HttpRequest got;
  ASSERT_TRUE(read_request_record(file, got));
  EXPECT_EQ(got.url, sent.url);
  EXPECT_EQ(got.method, sent.method);
  EXPECT_EQ(got.proxy, sent.proxy);
  EXPECT_EQ(got.user, sent.user);
  EXPECT_EQ(got.password, sent.password);
  EXPECT_EQ(got.extra_headers, sent.extra_headers);
  EXPECT_EQ(got.body, sent.body);

  // The worker empties the file once it has the request: the caller then finds nothing.
  file.clear();
  EXPECT_FALSE(read_answer_record(file, none));
  EXPECT_TRUE(none.body.empty());

  const HttpAnswer answer{.raw_headers = "HTTP/1.1 200 OK\r\n\r\n", .body = std::string("\x00\xA1\xEE", 3)};
  write_answer_record(file, answer);
  EXPECT_FALSE(read_request_record(file, got));
  HttpAnswer read;
  ASSERT_TRUE(read_answer_record(file, read));
  EXPECT_EQ(read.raw_headers, answer.raw_headers);
  EXPECT_EQ(read.body, answer.body);
}

TEST(Wait, RestartsOnlyWhenAskedAndRunsOutAtItsLength) {
  EXPECT_EQ(wait_seconds_or_default(0), 90);
  EXPECT_EQ(wait_seconds_or_default(-3), 90);
  EXPECT_EQ(wait_seconds_or_default(2), 2);

  RequestWait wait(2000, 10'000);
  EXPECT_FALSE(wait.expired(11'999));
  EXPECT_EQ(wait.remaining(11'500), 500u);
  wait.restart(11'500);
  EXPECT_FALSE(wait.expired(13'499));
  EXPECT_TRUE(wait.expired(13'500));
  EXPECT_EQ(wait.remaining(20'000), 0u);
}

}  // namespace
}  // namespace bn::shell
