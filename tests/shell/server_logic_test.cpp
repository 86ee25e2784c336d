// The server link's rules: settings and the base address, the scrambler, the request
// bodies with their stamp, the query's SQL and answer, the clock answer and the clock that
// runs on from it, the update check's versions.
#include <gtest/gtest.h>

#include "platform/text/datetime.h"
#include "platform/text/ini.h"
#include "shell/server_logic.h"
#include "tests/support/scratch.h"

namespace bn::shell {
namespace {
namespace text = bn::text;

using Keys = std::vector<std::uint8_t>;

// An accepted address comes back as one normal form: outer spaces cut, the scheme in lower case,
// the host's own spelling kept, and exactly one slash at the end, so that a page name can be
// appended directly. An empty result stands for every refusal.
TEST(ServerAddress, OnlyPlainHttpWithAHostAndAPortInRange) {
  struct Case {
    const char* text;
    const char* base;  // "" : no link
  };
  // The port's edges are 1 and 65535: 0, 70000 and a colon with no digits are refused. A query, a
  // fragment, user details or a space inside refuses the whole address; nothing is cut off to save
  // the rest.
  const Case cases[] = {
      {"http://MyServer:8080/a", "http://MyServer:8080/a/"},
      {"http://host", "http://host/"},
      {"http://host/", "http://host/"},
      {"  http://127.0.0.1:1/x/  ", "http://127.0.0.1:1/x/"},
      {"HTTP://host/x/", "http://host/x/"},
      {"http://host:65535", "http://host:65535/"},
      {"http://host:", ""},
      {"http://host:0/", ""},
      {"http://host:70000/", ""},
      {"http://u:p@host/", ""},
      {"http://@host/", ""},
      {"https://host/", ""},
      {"host/", ""},
      {"http://", ""},
      {"http:///x", ""},
      {"", ""},
      {"http://host/a b", ""},
      {"http://host/?q=1", ""},
      {"http://host/#x", ""},
      {"http://ho_st/", ""},
      {"http://host/\xB0\xA1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(server_base_address(c.text), c.base) << c.text;
}

// The second and third arguments are fallbacks, used while the settings file does not exist.
TEST(ServerAddress, TheFileBesideTheProgramReplacesTheProductValues) {
  bn::test::ScratchDir dir("server");
  const ServerSettings product = read_server_settings(dir.text(), "", "1,2");
  EXPECT_EQ(product.address, "");
  EXPECT_EQ(product.keys, "1,2");

  // Only Address is written here, so Keys must still come from the fallback: each value is
  // replaced by itself, not the pair together.
  ASSERT_TRUE(text::ini_write(server_settings_file(dir.text()), "Server", "Address", "http://127.0.0.1:9/"));
  const ServerSettings one = read_server_settings(dir.text(), "", "1,2");
  EXPECT_EQ(one.address, "http://127.0.0.1:9/");
  EXPECT_EQ(one.keys, "1,2");

  ASSERT_TRUE(text::ini_write(server_settings_file(dir.text()), "Server", "Keys", "7"));
  EXPECT_EQ(read_server_settings(dir.text(), "", "1,2").keys, "7");
}

// Each item must fit one byte, with spaces around it allowed. A single bad or empty item refuses
// the whole list, because dropping it would shift every later key to another byte of the text.
TEST(Scrambler, KeyLists) {
  EXPECT_EQ(parse_scramble_keys("1,2,3"), (Keys{1, 2, 3}));
  EXPECT_EQ(parse_scramble_keys(" 0 , 255 "), (Keys{0, 255}));
  for (const char* bad : {"", "1,,2", "256", "1,a", "-1", "1;2", "1,"}) EXPECT_FALSE(parse_scramble_keys(bad)) << bad;
}

// Worked out by hand: 'A' 0x41 ^ 1 = 0x40, 'C' 0x43 ^ 2 = 0x41, '=' 0x3D ^ 3 = 0x3E, then
// the keys repeat: '3' 0x33 ^ 1 = 0x32. "☆" is A1 EE in GBK: A1 ^ 0F = AE, EE ^ F0 = 1E.
TEST(Scrambler, VectorsWorkedOutByHand) {
  EXPECT_EQ(scramble_request_text("AC=3", {1, 2, 3}), "40413E32");
  EXPECT_EQ(scramble_request_text("3", {0x5A}), "69");
  EXPECT_EQ(scramble_request_text("☆", {0x0F, 0xF0}), "AE1E");
  EXPECT_EQ(scramble_request_text("", {1}), "");
  // Hex digits are read in either case, although scrambling writes capitals. A refusal is an empty
  // optional, so it differs from an empty text; "4" fails for its odd length, "0x" because x is no
  // hex digit.
  EXPECT_EQ(unscramble_request_text("40413e32", {1, 2, 3}), "AC=3");
  for (const char* bad : {"4", "4G", "40 41", "0x"}) EXPECT_FALSE(unscramble_request_text(bad, {1})) << bad;
}

// The text of all 256 byte values includes zero, so neither direction may treat the text as ending
// at a zero byte. Its 256 bytes become 512 digits.
TEST(Scrambler, RoundTripsAnyBytesAsHexDigitsOnly) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  const Keys keys{83, 121, 7, 240, 19};
  for (const std::string& plain : {std::string("9:5:0☆々☆select zhuangtai from sys where gongneng='gonggao3'"),
                                   std::string("\"引号\" '单引号' ☆々☆☆"), every}) {
    const std::string hex = scramble_request_text(plain, keys);
    EXPECT_EQ(hex.size(), plain.size() * 2);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    EXPECT_EQ(unscramble_request_text(hex, keys), plain);
  }
}

// The stamp's hour, minute and second carry no leading zeros, so 09:05:00 gives "9:5:0". The date
// is left out.
TEST(Requests, StampsAndBodies) {
  EXPECT_EQ(server_time_stamp(text::make_date_time(2026, 12, 17, 9, 5, 0)), "9:5:0☆々☆");
  EXPECT_EQ(server_time_stamp(text::make_date_time(2026, 12, 17, 23, 59, 59)), "23:59:59☆々☆");
  EXPECT_EQ(server_time_stamp(text::kZeroDateTime), "0:0:0☆々☆");

  const Keys keys{1, 2, 3};
  EXPECT_EQ(server_time_body(keys), "AC=32");
  const std::string body = query_body(keys, text::make_date_time(2026, 1, 2, 3, 4, 5), "select 1");
  // The prefix up to "SQL=" is 10 characters long, hence the substr(10) below. The field
  // unscrambles by itself, which shows that the keys start again at the first one for each field
  // instead of running on from the code.
  ASSERT_EQ(body.rfind("AC=33&SQL=", 0), 0u) << body;
  EXPECT_EQ(unscramble_request_text(body.substr(10), keys), "3:4:5☆々☆select 1");
}

// An empty field list becomes *, and an empty condition drops the word "where" as well, which
// would otherwise leave a broken statement.
TEST(Requests, SelectSqlRows) {
  EXPECT_EQ(build_select_sql("sys", "zhuangtai", "gongneng='gonggao3'"),
            "select zhuangtai from sys where gongneng='gonggao3'");
  EXPECT_EQ(build_select_sql("sys", "zhuangtai", ""), "select zhuangtai from sys");
  EXPECT_EQ(build_select_sql("sys", "", "a=1"), "select * from sys where a=1");
  EXPECT_EQ(build_select_sql("sys", "", ""), "select * from sys");
}

TEST(Requests, TheAnswersSecondField) {
  EXPECT_EQ(remote_value_of("a々☆1.2.1.6々☆c"), "1.2.1.6");
  EXPECT_EQ(remote_value_of("a々☆b"), "b");
  EXPECT_EQ(remote_value_of("a々☆"), "");
  EXPECT_EQ(remote_value_of("1.2.1.6"), "");
  EXPECT_EQ(remote_value_of(""), "");
  // "啊" B0 A1 then A9 A1, EE A1: the bytes A1 A9 A1 EE ("々☆") start inside 啊.
  EXPECT_EQ(remote_value_of("x\xB0\xA1\xA9\xA1\xEE\xA1y"), "");
  EXPECT_EQ(remote_value_of("a|b|c", "|"), "b");
}

TEST(Clock, AnswersAndTheirTimeOfDay) {
  struct Case {
    const char* answer;
    int hour, minute, second;  // -1: a bad answer
  };
  // With a 上午 or 下午 marker the hour must be 1 to 12: 下午 adds 12 except to 12 itself, and 上午 12
  // becomes 0. Without a marker the hour is read on the 24-hour clock. The date and the seconds
  // may be absent.
  const Case cases[] = {
      {"2026-12-17 下午 03:04:05", 15, 4, 5},
      {"2026-12-17 上午 03:04:05", 3, 4, 5},
      {"2026/12/17 下午 3:04:05", 15, 4, 5},
      {"2026-12-17 上午 12:30:00", 0, 30, 0},
      {"2026-12-17 下午 12:30:00", 12, 30, 0},
      {"2026-12-17 下午 11:59:59", 23, 59, 59},
      {"2026-12-17 15:04:05", 15, 4, 5},
      {"下午 03:04:05", 15, 4, 5},
      {"2026-12-17 下午03:04", 15, 4, 0},
      {"2026-12-17 下午 13:00:00", -1, 0, 0},
      {"2026-12-17 上午 0:30:00", -1, 0, 0},
      {"-1", -1, 0, 0},
      {" -1|服务器错误", -1, 0, 0},
      {"garbage", -1, 0, 0},
      {"", -1, 0, 0},
      {"2026-12-17 25:00:00", -1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto t = parse_server_time_text(c.answer);
    // A bad answer has no time to look at, so the loop goes on before the optional is
    // dereferenced.
    if (c.hour < 0) {
      EXPECT_FALSE(t) << c.answer;
      continue;
    }
    ASSERT_TRUE(t) << c.answer;
    EXPECT_EQ(text::hour_of(*t), c.hour) << c.answer;
    EXPECT_EQ(text::minute_of(*t), c.minute) << c.answer;
    EXPECT_EQ(text::second_of(*t), c.second) << c.answer;
  }
  EXPECT_EQ(text::day_of(*parse_server_time_text("2026-12-17 上午 12:30:00")), 17);
}

// The time is worked out from the milliseconds passed since the answer was set, not by counting
// ticks. Parts of a second are cut off: 999 ms adds nothing, 1000 ms adds one second and here also
// turns the day.
TEST(Clock, RunsOnFromTheAnswerWhateverTheTicks) {
  ServerClock clock;
  EXPECT_EQ(clock.at(5000), text::kZeroDateTime);
  clock.set(text::make_date_time(2026, 12, 17, 23, 59, 59), 100'000);
  EXPECT_EQ(server_time_stamp(clock.at(100'999)), "23:59:59☆々☆");
  EXPECT_EQ(server_time_stamp(clock.at(101'000)), "0:0:0☆々☆");
  EXPECT_EQ(text::day_of(clock.at(101'000)), 18);
  // Four ticks lost or merged: the clock is still right when the next one comes.
  EXPECT_EQ(server_time_stamp(clock.at(106'000)), "0:0:5☆々☆");
  // A reading from before the moment of setting gives the time that was set; the clock does not
  // run backwards.
  EXPECT_EQ(server_time_stamp(clock.at(99'000)), "23:59:59☆々☆");
}

TEST(Versions, OwnVersionKinds) {
  EXPECT_EQ(own_version_text("1.2.1.6", 0), "1.2");
  EXPECT_EQ(own_version_text("1.2.1.6", 1), "1.6");
  EXPECT_EQ(own_version_text("1.2.1.6", 2), "1.2.1.6");
  EXPECT_EQ(own_version_text("1.2.1.6", 3), "");
  EXPECT_EQ(own_version_text("", 1), "");
}

// Parts are compared as numbers, so 10 is above 9 and "06" equals "6". A malformed or empty
// version is never the latest, even when both sides are empty: the user must not be told so on no
// evidence.
TEST(Versions, LatestOnlyAgainstAWholeVersionNotAbove) {
  struct Case {
    const char* server;
    const char* own;
    bool latest;
  };
  const Case cases[] = {
      {"1.2.1.6", "1.2.1.6", true},  {"1.2.1.06", "1.2.1.6", true}, {"1.2.1.5", "1.2.1.6", true},
      {"1.2", "1.2.0.0", true},      {"1.2.1.6", "1.2.1.10", true}, {"1.2.1.7", "1.2.1.6", false},
      {"1.6", "1.2.1.6", false},     {"1.2.1.10", "1.2.1.9", false}, {"", "", false},
      {"", "1.2.1.6", false},        {"1.2.1.6", "", false},        {"1.2.1.6 ", "1.2.1.6", false},
      {"1..1.6", "1.2.1.6", false},  {"1.2.1.6.1", "1.2.1.6", false}, {"v1", "1.2.1.6", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_latest_version(c.server, c.own), c.latest) << c.server << " / " << c.own;
}

}  // namespace
}  // namespace bn::shell
