/*
 * Exercises XmlTree by loading documents from memory or from a scratch folder and then querying
 * them by path. Path steps are separated by slashes and are either an element name or "@n", a
 * position counted from 1. Expected text is compared with this file's GBK literals, so every
 * successful load has to yield GBK whatever the input's encoding. Failed loads and paths that
 * match nothing must give empty text and a count of 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/xml/xml_reader.h"
#include "tests/support/scratch.h"

using bn::xml::XmlTree;

namespace {

const char* const kSkinIds[] = {"blue",   "green", "红色", "粉红",   "sky",    "夜空",  "海洋",
                                "forest", "金秋",  "雪",   "flower", "水墨",   "山水",  "童趣",
                                "星空",   "candy", "晚霞", "草原",   "default"};

// The prolog must come first, since an XML declaration is only valid at the very start. The indent
// goes before each child and before the closing tag, so the root's own text is whitespace only.
std::string skin_list(const char* prolog, const char* indent) {
  std::string xml = std::string(prolog) + "<DSKIN>";
  for (const char* id : kSkinIds) xml += std::string(indent) + "<skin>" + id + "</skin>";
  return xml + indent + "</DSKIN>\r\n";
}

TEST(XmlTree, ReadsTheSkinListFromAGbkFile) {
  const bn::test::ScratchDir dir("xml");
  // The non-ASCII folder name makes load_file open a path holding GBK bytes.
  const std::string folder = dir.file("皮肤");
  std::filesystem::create_directory(bn::test::fs_path(folder));
  ASSERT_TRUE(dir.write("皮肤/Dskin.xml", skin_list("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n", "\r\n  ")));

  XmlTree tree;
  ASSERT_TRUE(tree.load_file(folder + "/Dskin.xml"));
  // 19 is the length of kSkinIds, so a new id means changing it here and in the loop. Positions
  // start at 1: "@1/@3" is compared with kSkinIds[2].
  ASSERT_EQ(tree.child_count("@1/"), 19);
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(tree.text("@1/@" + std::to_string(i)), kSkinIds[i - 1]) << i;
  EXPECT_EQ(tree.child_count("@1"), 19);
  EXPECT_EQ(tree.child_count(""), 1);
  // A name step takes the first match, here "blue" out of 19 skin elements.
  EXPECT_EQ(tree.text("DSKIN/skin"), "blue");
  EXPECT_EQ(tree.text("DSKIN/@3"), "红色");
  EXPECT_EQ(tree.child_count("@1/@1"), 0);
  EXPECT_EQ(tree.text("@1"), "");  // only blanks and line breaks between the children

  // Paths that lead nowhere.
  for (const char* path : {"@1/@20", "@1/@0", "@1/@-1", "@1/@x", "@1/@", "@2", "skin", "DSKIN/nothing/@1", "@1/@1/@1"}) {
    EXPECT_EQ(tree.text(path), "") << path;
    EXPECT_EQ(tree.child_count(path), 0) << path;
  }

  tree.release();
  EXPECT_EQ(tree.child_count("@1/"), 0);
}

TEST(XmlTree, ReadsEveryEncodingAsGbk) {
  // All cases hold the same two values; the ampersand arrives as an entity, as CDATA or as
  // character code 38.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no declaration: GBK", "<a><b>中文</b><b>x&amp;y</b></a>"},
      {"declared GBK", "<?xml version='1.0' encoding='GBK'?><a><b>中文</b><b><![CDATA[x&y]]></b></a>"},
      // "中文" in UTF-8 (the narrow literals of this file are GBK).
      {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>\xE4\xB8\xAD\xE6\x96\x87</b><b>x&#38;y</b></a>"},
      {"UTF-8 mark", "\xEF\xBB\xBF<a><b>\xE4\xB8\xAD\xE6\x96\x87</b><b>x&amp;y</b></a>"},
      {"GBK element names", "<?xml version='1.0' encoding='GBK'?><根><项>中文</项><项>x&amp;y</项></根>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XmlTree tree;
    ASSERT_TRUE(tree.load_bytes(c.bytes));
    EXPECT_EQ(tree.child_count("@1/"), 2);
    EXPECT_EQ(tree.text("@1/@1"), "中文");
    EXPECT_EQ(tree.text("@1/@2"), "x&y");
  }
  // The loop above queries by position only, so this load checks that GBK names match in a path.
  XmlTree tree;
  ASSERT_TRUE(tree.load_bytes("<?xml version='1.0' encoding='GBK'?><根><项>甲</项><项>乙</项></根>"));
  EXPECT_EQ(tree.text("根/项"), "甲");
}

TEST(XmlTree, UnreadableOrMalformedInputGivesAnEmptyTree) {
  const std::string good = "<DSKIN><skin>blue</skin></DSKIN>";
  // In GBK, 0x81 opens a two-byte character and 0x20 is too low to complete it. The lone 0x81
  // follows a complete root, so trailing bytes count too.
  const std::pair<const char*, std::string> bad[] = {
      {"empty", ""},
      {"blanks", "  \r\n"},
      {"unclosed element", "<DSKIN><skin>blue</DSKIN>"},
      {"unclosed root", "<DSKIN><skin>blue</skin>"},
      {"two roots", "<DSKIN/><DSKIN/>"},
      {"text only", "just words"},
      {"bad byte after a lead byte", "<DSKIN><skin>\x81\x20</skin></DSKIN>"},
      {"lone lead byte", "<DSKIN><skin>a</skin></DSKIN>\x81"},
      {"unknown encoding", "<?xml version='1.0' encoding='KOI9-X'?><DSKIN/>"},
      {"undefined entity", "<DSKIN><skin>&nope;</skin></DSKIN>"},
  };
  for (const auto& [what, bytes] : bad) {
    SCOPED_TRACE(what);
    XmlTree tree;
    ASSERT_TRUE(tree.load_bytes(good));  // a failed load also drops what was loaded before
    EXPECT_FALSE(tree.load_bytes(bytes));
    EXPECT_FALSE(tree.loaded());
    EXPECT_EQ(tree.child_count("@1/"), 0);
    EXPECT_EQ(tree.text("@1/@1"), "");
  }
  XmlTree tree;
  EXPECT_FALSE(tree.load_file("no such folder/no such file.xml"));
  EXPECT_EQ(tree.child_count("@1/"), 0);
}

TEST(XmlTree, AFolderInPlaceOfTheFileFailsTheLoad) {
  const bn::test::ScratchDir dir("xml");
  // The path exists but is a folder, unlike the missing file tested above.
  std::filesystem::create_directory(dir.path() / "Dskin.xml");
  XmlTree tree;
  ASSERT_TRUE(tree.load_bytes("<DSKIN><skin>blue</skin></DSKIN>"));
  EXPECT_FALSE(tree.load_file(dir.file("Dskin.xml")));
  EXPECT_FALSE(tree.loaded());
}

}  // namespace
