// Narrow literals of our UTF-8 sources must be GBK bytes in both builds.
#include <gtest/gtest.h>

#include <string>

TEST(Charset, NarrowLiteralsAreGbk) {
  EXPECT_EQ(std::string("宋体"), std::string("\xCB\xCE\xCC\xE5"));
  EXPECT_EQ(std::string("澜禾谷"), std::string("\xC0\xBD\xBA\xCC\xB9\xC8"));
  EXPECT_EQ(sizeof("黑体") - 1, 4u);
  // A trail byte that equals '\\' in ASCII (抃 is 92 5C) stays data, not an escape.
  EXPECT_EQ(std::string("抃a"), std::string("\x92\x5C" "a"));
}

TEST(Charset, WideLiteralsStayUnicode) {
  const wchar_t* w = L"宋体";
  EXPECT_EQ(static_cast<unsigned>(w[0]), 0x5B8Bu);
  EXPECT_EQ(static_cast<unsigned>(w[1]), 0x4F53u);
}
