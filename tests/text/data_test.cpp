// Settings files, text sets, random numbers, the in-memory file, pinyin and traditional forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/files.h"
#include "platform/text/ini.h"
#include "platform/text/memory_file.h"
#include "platform/text/pinyin.h"
#include "platform/text/random.h"
#include "platform/text/text_set.h"
#include "tests/support/scratch.h"

namespace bn::text {
namespace {

class IniTest : public ::testing::Test {
 protected:
  std::string content() {
    std::string s;
    read_file(path_, s);
    return s;
  }
  bn::test::ScratchDir dir_{"ini"};
  const std::string folder_ = dir_.text();
  const std::string path_ = folder_ + "\\设置.ini";
};

TEST_F(IniTest, MissingFileSectionOrKeyGivesEmptyText) {
  EXPECT_EQ(ini_read(path_, "编辑框", "编辑框_姓1"), "");
  ASSERT_TRUE(ini_write(path_, "编辑框", "编辑框_姓1", "李"));
  EXPECT_EQ(ini_read(path_, "编辑框", "编辑框_姓1"), "李");
  EXPECT_EQ(ini_read(path_, "年月日", "编辑框_姓1"), "");
  EXPECT_EQ(ini_read(path_, "编辑框", "年"), "");
  EXPECT_EQ(content(), "[编辑框]\r\n编辑框_姓1=李\r\n");
}

TEST_F(IniTest, WritesKeepTheRestOfTheFile) {
  ASSERT_TRUE(write_file(path_, "; settings\r\n[Software]\r\nSkinID = 3 \r\nSkinLx=0\r\n\r\n[CONF]\nName=\"蓝色\"\n"));
  EXPECT_EQ(ini_read(path_, "software", "skinid"), "3");  // letter case of names is ignored
  EXPECT_EQ(ini_read(path_, "conf", "Name"), "蓝色");      // one pair of quotes is dropped
  ASSERT_TRUE(ini_write(path_, "SOFTWARE", "SkinColor", "16777215"));  // new key after the last one
  ASSERT_TRUE(ini_write(path_, "Software", "skinid", "4"));            // key keeps its spelling
  ASSERT_TRUE(ini_write(path_, "年月日", "月", "02"));                 // new section at the end
  EXPECT_EQ(content(),
            "; settings\r\n[Software]\r\nSkinID=4\r\nSkinLx=0\r\nSkinColor=16777215\r\n\r\n"
            "[CONF]\r\nName=\"蓝色\"\r\n\r\n[年月日]\r\n月=02\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);  // no temporary or lock file
}

TEST_F(IniTest, MarksBeforeTheFirstLineReadAndWriteAlike) {
  // Editors add a UTF-8 mark; a file that gathered two must not read one way before a write
  // and another after it, nor change again at a write that changes nothing.
  ASSERT_TRUE(write_file(path_, "\xEF\xBB\xBF\xEF\xBB\xBF[s]\r\nk=v\r\n"));
  EXPECT_EQ(ini_read(path_, "s", "k"), "v");
  ASSERT_TRUE(ini_write(path_, "s", "k2", "w"));
  EXPECT_EQ(ini_read(path_, "s", "k"), "v");
  EXPECT_EQ(ini_read(path_, "s", "k2"), "w");
  const std::string once = content();
  ASSERT_TRUE(ini_write(path_, "s", "k2", "w"));
  EXPECT_EQ(content(), once);
}

TEST_F(IniTest, GbkNamesFoldOnlyAsciiLetters) {
  // "癆" (B0 41) and "盿" (B1 61)... two characters whose trail bytes are 'A' and 'a'
  // must stay different section names.
  ASSERT_TRUE(ini_write(path_, "\x81" "A", "k", "upper"));
  ASSERT_TRUE(ini_write(path_, "\x81" "a", "k", "lower"));
  EXPECT_EQ(ini_read(path_, "\x81" "A", "k"), "upper");
  EXPECT_EQ(ini_read(path_, "\x81" "a", "k"), "lower");
}

TEST_F(IniTest, BracketByteInsideACharacterBelongsToTheName) {
  // 0x81 0x5D is one character whose second byte is ']'; Windows reads the name whole.
  const std::string section = "\x81\x5D" "s";
  ASSERT_TRUE(ini_write(path_, section, "k", "ours"));
  EXPECT_EQ(ini_read(path_, section, "k"), "ours");
  EXPECT_EQ(ini_read(path_, "\x81", "k"), "");
  ASSERT_TRUE(write_file(path_, "[\x81\x5D" "s]\r\nk=theirs\r\n[a]b]\r\nk=2\r\n"));
  EXPECT_EQ(ini_read(path_, section, "k"), "theirs");
  EXPECT_EQ(ini_read(path_, "a", "k"), "2");  // a real ']' still ends the name
}

TEST_F(IniTest, RefusesTextsThatWouldGarbleTheFile) {
  ASSERT_TRUE(ini_write(path_, "s", "k", "v"));
  const std::string before = content();
  struct Case {
    const char* what;
    std::string section, key, value;
  };
  const Case refused[] = {
      {"line break in the value", "s", "k", "two\r\nlines"},
      {"'=' in the key", "s", "a=b", "v"},
      {"']' in the section", "s]", "k", "v"},
      {"empty key", "s", "", "v"},
      {"key starting with '['", "s", "[k", "v"},
      {"key starting with '[' after blanks", "s", " [k", "v"},
      {"lone lead byte ending the section", "\x81", "k", "v"},
      {"lone lead byte after a character", "名\xB0", "k", "v"},
      {"lone lead byte before blanks", "s\xFE  ", "k", "v"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(ini_write(path_, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(content(), before) << c.what;
  }
  // Near misses are names like any other, and read back.
  const Case accepted[] = {{"whole character last", "s\x81\x40", "k", "1"}, {"'[' inside a key", "s", "k[", "2"}};
  for (const Case& c : accepted) {
    EXPECT_TRUE(ini_write(path_, c.section, c.key, c.value)) << c.what;
    EXPECT_EQ(ini_read(path_, c.section, c.key), c.value) << c.what;
  }
  EXPECT_EQ(ini_read(path_, "s", "k"), "v");

  EXPECT_FALSE(ini_write(folder_ + "\\missing\\x.ini", "s", "k", "v"));
  // A file that cannot be read or replaced (here a folder in its place) is left as it is,
  // with no temporary file beside it.
  const std::string blocked = folder_ + "\\blocked.ini";
  std::filesystem::create_directories(native_path(blocked + "\\inside"));
  EXPECT_EQ(ini_read(blocked, "s", "k"), "");  // a folder reads as a missing file
  EXPECT_FALSE(ini_write(blocked, "s", "k", "v"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

TEST(TextSet, RefusesDuplicatesAcrossThreads) {
  TextSet set;
  EXPECT_TRUE(set.add("文浩宇"));
  EXPECT_FALSE(set.add("文浩宇"));
  EXPECT_TRUE(set.contains("文浩宇"));
  EXPECT_TRUE(set.remove("文浩宇"));
  EXPECT_FALSE(set.remove("文浩宇"));

  // Four threads offer the same 2000 texts: each text is taken exactly once.
  std::vector<std::thread> threads;
  std::vector<int> taken(4, 0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) taken[t] += set.add(std::to_string(i));
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(taken[0] + taken[1] + taken[2] + taken[3], 2000);
  EXPECT_EQ(set.size(), 2000u);
  set.clear();
  EXPECT_EQ(set.size(), 0u);
}

TEST(Random, RuntimeSequence) {
  // The first values of the Windows C runtime after srand(1), the same as rand() without srand.
  const int expected[10] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  srand_compat(1);
  for (int v : expected) EXPECT_EQ(rand_compat(), v);
  RandomGenerator fresh;  // a generator starts seeded with 1
  for (int v : expected) EXPECT_EQ(fresh.next(), v);
  // A new thread starts with seed 1 whatever this thread did.
  srand_compat(77);
  int first = -1;
  std::thread([&] { first = rand_compat(); }).join();
  EXPECT_EQ(first, 41);
}

TEST(Random, BetweenStaysInRangeAndReachesEveryValue) {
  RandomGenerator g(12345);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = g.between(1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(g.between(5, 5), 5);
  EXPECT_EQ(g.between(5, 1), 5);
  for (int i = 0; i < 200; ++i) {
    int v = g.between(1, 100000);  // wider than one draw of 15 bits
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 100000);
    int w = g.between(-2147483647 - 1, 2147483647);
    (void)w;
  }
  for (int i = 0; i < 100; ++i) {
    int v = random_between(1, 1307);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 1307);
  }
}

TEST(Random, ReseedsWithinOneTickDiffer) {
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 1000; ++i) seeds.insert(reseed_from_clock());
  EXPECT_EQ(seeds.size(), 1000u);
}

TEST(MemoryFile, FieldsInOrderRewindAndClear) {
  MemoryFile f;
  f.write_text("request");
  f.write_text("http://h/a.asp");
  f.write_text("");
  f.write_bytes({0, 1, 2, 255});
  f.write_int(-90);
  std::string s;
  std::vector<std::uint8_t> b;
  std::int64_t n = 0;
  ASSERT_TRUE(f.read_text(s));
  EXPECT_EQ(s, "request");
  ASSERT_TRUE(f.read_text(s));
  EXPECT_EQ(s, "http://h/a.asp");
  ASSERT_TRUE(f.read_text(s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(f.read_text(s));  // the next field holds bytes, not text
  ASSERT_TRUE(f.read_bytes(b));
  EXPECT_EQ(b, (std::vector<std::uint8_t>{0, 1, 2, 255}));
  ASSERT_TRUE(f.read_int(n));
  EXPECT_EQ(n, -90);
  EXPECT_FALSE(f.read_text(s));  // past the end

  // Emptied and rewritten at the start: the reader sees only the new record.
  f.clear();
  EXPECT_TRUE(f.empty());
  EXPECT_FALSE(f.read_text(s));
  f.write_text("answer");
  f.rewind();
  ASSERT_TRUE(f.read_text(s));
  EXPECT_EQ(s, "answer");
  // Rewriting at the start overwrites the first field in place.
  f.rewind();
  f.write_text("ANSWER");
  f.rewind();
  ASSERT_TRUE(f.read_text(s));
  EXPECT_EQ(s, "ANSWER");
}

TEST(Pinyin, ReadingsCountAndTraditionalForms) {
  EXPECT_EQ(pinyin_first("中"), "zhong");
  EXPECT_EQ(pinyin_readings("长"), (std::vector<std::string>{"chang", "zhang"}));
  EXPECT_EQ(pinyin_count("长"), 2);
  EXPECT_EQ(pinyin_first("啊"), "a");
  EXPECT_EQ(pinyin_first("吕"), "lv");  // ü is written v
  EXPECT_EQ(pinyin_first("中文"), "zhong");  // the first character counts
  for (const char* none : {"a", "", "\xB0", "，", "\x81\x40"}) {  // ASCII, empty, cut, punctuation, non-GB2312
    EXPECT_EQ(pinyin_count(none), 0) << none;
    EXPECT_EQ(pinyin_first(none), "") << none;
  }
  EXPECT_LE(pinyin_count("和"), 3);

  EXPECT_EQ(to_traditional("书"), "書");
  EXPECT_EQ(to_traditional("学习a"), "學習a");
  EXPECT_EQ(to_traditional("文"), "文");  // no traditional variant
  EXPECT_EQ(to_traditional("a\xB0"), "a\xB0");
}

}  // namespace
}  // namespace bn::text
