/*
 * Checks ZIP extraction and packed blocks through the calls their users make. The extraction tests
 * build an archive in memory with make_zip, hand it to extract_zip with a folder, then compare
 * both the result and the files on disk with what is expected. A refusal is judged by two things
 * together: the call returns false, and the folder gains nothing. The packed block tests work on
 * strings alone, apart from one that forks a child to cap its memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/text/files.h"
#include "platform/archive/packed_block.h"
#include "platform/archive/zip.h"
#include "platform/text/byte_order.h"
#include "tests/support/zip_builder.h"

namespace fs = std::filesystem;
using bn::text::native_path;
using bn::test::make_zip;
using bn::test::ZipEntry;

namespace {

// Gives each test a folder of its own. The target folder out sits one level below base_, so an
// entry that climbs up with a single "../" lands in base_, where a test can see it and TearDown
// removes it.
class ZipExtract : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("bn-zip-" + std::to_string(std::random_device{}()));
    fs::create_directories(base_ / "out");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // The extraction folder as the GBK text callers pass.
  std::string out() const { return (base_ / "out").string(); }
  fs::path at(const std::string& gbk_relative) const { return base_ / "out" / native_path(gbk_relative); }
  // A file that cannot be opened reads as an empty string, just like an empty file, so a test that
  // expects "" needs a listing as well to know that the file exists.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every path under `dir`, relative, sorted.
  static std::vector<fs::path> listing(const fs::path& dir) {
    std::vector<fs::path> all;
    for (auto& e : fs::recursive_directory_iterator(dir)) all.push_back(fs::relative(e.path(), dir));
    std::sort(all.begin(), all.end());
    return all;
  }
  fs::path base_;
};

// The 12 paths counted at the end are four folders (Dskin and three below it) and eight files,
// seven from the archive and keep.txt. The three inner folders have no entry of their own and must
// be made from the file paths.
TEST_F(ZipExtract, WritesNormalNestedAndGbkNamedEntries) {
  const std::string big(300000, 'x');
  std::string zip = make_zip({
      {"Dskin/", ""},
      {"Dskin/Dskin.xml", "<DSKIN><skin>blue</skin></DSKIN>"},
      {"Dskin/blue/conf.ini", "[CONF]\r\nName=蓝色\r\n", false},
      {"Dskin/blue/bk.jpg", big},
      {"Dskin/皮肤/说明.txt", "中文内容"},
      {"Dskin\\back\\slash.txt", "windows style"},
      {"\x95\x5C.txt", "trail byte 0x5C is not a separator"},
      {"empty.txt", ""},
  });
  {
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before extraction starts.
    std::ofstream(at("empty.txt"), std::ios::binary) << "old content to be replaced";
    std::ofstream(at("keep.txt"), std::ios::binary) << "not in the archive";
  }
  ASSERT_TRUE(bn::archive::extract_zip(zip, out()));

  EXPECT_EQ(read(at("Dskin/Dskin.xml")), "<DSKIN><skin>blue</skin></DSKIN>");
  EXPECT_EQ(read(at("Dskin/blue/conf.ini")), "[CONF]\r\nName=蓝色\r\n");
  EXPECT_EQ(read(at("Dskin/blue/bk.jpg")), big);
  EXPECT_EQ(read(at("Dskin/皮肤/说明.txt")), "中文内容");
  EXPECT_EQ(read(at("Dskin/back/slash.txt")), "windows style");
  EXPECT_EQ(read(at("\x95\x5C.txt")), "trail byte 0x5C is not a separator");
  EXPECT_EQ(read(at("empty.txt")), "");
  EXPECT_EQ(read(at("keep.txt")), "not in the archive");
  // Nothing else is left behind (no staging folder).
  EXPECT_EQ(listing(base_ / "out").size(), 12u);
}

TEST_F(ZipExtract, NamesMarkedAsUtf8AreWrittenAsTheirGbkNames) {
  // Archivers of today store a non-ASCII name as UTF-8 and say so in bit 11 of the flags;
  // unmarked names are GBK. Both kinds meet in one archive.
  std::string zip = make_zip({
      {"Dskin/\xE7\xBA\xA2\xE8\x89\xB2/bk.jpg", "utf-8 named", true, 0x800},
      {"Dskin/\xE7\x9A\xAE\xE8\x82\xA4/", "", true, 0x800},
      {"Dskin/粉红/bk.jpg", "gbk named"},
  });
  ASSERT_TRUE(bn::archive::extract_zip(zip, out()));
  EXPECT_EQ(read(at("Dskin/红色/bk.jpg")), "utf-8 named");
  EXPECT_TRUE(fs::is_directory(at("Dskin/皮肤")));
  EXPECT_EQ(read(at("Dskin/粉红/bk.jpg")), "gbk named");
  EXPECT_EQ(listing(base_ / "out").size(), 6u);

  // A hostile name is judged after its conversion too.
  EXPECT_FALSE(bn::archive::extract_zip(make_zip({{"\xE7\xBA\xA2/../../evil.txt", "x", true, 0x800}}), out()));
}

TEST_F(ZipExtract, CreatesAMissingFolderAndMergesIntoAnExistingOne) {
  const std::string folder = out() + "/new/deeper";
  ASSERT_TRUE(bn::archive::extract_zip(make_zip({{"a/one.txt", "1"}}), folder));
  ASSERT_TRUE(bn::archive::extract_zip(make_zip({{"a/two.txt", "2"}, {"a/one.txt", "1b"}}), folder));
  EXPECT_EQ(read(at("new/deeper/a/one.txt")), "1b");
  EXPECT_EQ(read(at("new/deeper/a/two.txt")), "2");
}

TEST_F(ZipExtract, RefusesHostileArchivesWithoutWritingAnything) {
  // Some names go down before they climb: "a/b/../../../evil.txt" goes down two levels and up
  // three, which ends one above the folder. Others matter through Windows rules, such as a drive
  // without a slash or a device name, but are expected to fail on every platform.
  const char* hostile[] = {
      "../evil.txt",         "..\\evil.txt",   "/tmp/evil.txt", "\\evil.txt",      "C:/evil.txt",
      "c:evil.txt",          "a/../../evil.txt", "a\\..\\..\\evil.txt", "a/b/../../../evil.txt",
      "a/.. /evil.txt",      "a/.../evil.txt", "evil.txt:stream", "..",
      "CON",                 "dir/aux.txt",    "lpt1/x.txt",    "dir./x.txt",      "x.txt ",
  };
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    // A harmless entry before the hostile one must not be written either.
    std::string zip = make_zip({{"good.txt", "fine"}, {name, "payload"}});
    EXPECT_FALSE(bn::archive::extract_zip(zip, out()));
    // The listing is recursive, so a size of 1 for base_ means that out is all it holds: nothing
    // landed beside the folder either.
    EXPECT_TRUE(listing(base_).size() == 1 && listing(base_ / "out").empty());
  }
}

TEST_F(ZipExtract, RefusesEntriesSharingLocalDataBeforeWritingAnything) {
  // Eight central records all pointing at one stream: each would unpack it in full.
  const std::string shared(1 << 20, 'z');
  std::vector<ZipEntry> repeated = {{"f0.bin", shared}};
  // With f0 this makes eight records. Offset 0 is where f0's local record starts, so the 1 MiB of
  // data would come out eight times from one copy.
  for (int i = 1; i < 8; ++i) {
    ZipEntry e{"f" + std::to_string(i) + ".bin", shared};
    e.local_offset = 0;
    repeated.push_back(e);
  }
  // A record planted inside a stored entry's data, and a central record pointing at it.
  ZipEntry inner{"inner.txt", "hidden inside the outer entry", false};
  ZipEntry outer{"outer.txt", "head " + bn::test::local_record(inner) + " tail", false};
  // The planted record follows the outer entry's 30-byte fixed header, its 9-byte name and the 5
  // bytes of "head ", so it starts at 30 + 9 + 5 = 44. This holds because outer is stored, not
  // deflated, and comes first in the archive.
  inner.local_offset = static_cast<std::uint32_t>(30 + outer.name.size() + 5);
  // A record whose header starts inside the data of the entry before it.
  ZipEntry first{"first.txt", std::string(100, 'a'), false};
  ZipEntry second{"secnd.txt", std::string(100, 'b'), false};
  ZipEntry late = first;
  late.local_offset = 10;

  const std::pair<const char*, std::vector<ZipEntry>> cases[] = {
      {"repeated", repeated}, {"planted inside", {outer, inner}}, {"overlapping header", {first, second, late}}};
  for (const auto& [what, entries] : cases) {
    SCOPED_TRACE(what);
    // The overlapping entries alone unpack well: only their sharing is at fault.
    EXPECT_FALSE(bn::archive::extract_zip(make_zip(entries), out()));
    EXPECT_TRUE(listing(base_ / "out").empty());
  }
}

TEST_F(ZipExtract, AnEmptyArchiveSucceedsAndWritesNothing) {
  const std::string empty = make_zip({});
  ASSERT_EQ(empty.size(), 22u);  // the end record alone
  EXPECT_TRUE(bn::archive::extract_zip(empty, out()));
  EXPECT_TRUE(listing(base_ / "out").empty());
}

// A stored entry with a descriptor is the hard case: unlike a deflate stream, its data has no end
// mark of its own. The 5000 bytes of wide would fit 32-bit fields, so only the flag asks for
// ZIP64.
TEST_F(ZipExtract, DescriptorsAndZip64SizesExtract) {
  ZipEntry described{"described.txt", std::string(70000, 'd')};
  described.descriptor = true;
  ZipEntry stored_described{"stored.txt", "stored, sizes after the data", false};
  stored_described.descriptor = true;
  ZipEntry wide{"wide.txt", std::string(5000, 'w')};
  wide.zip64 = true;
  ASSERT_TRUE(bn::archive::extract_zip(make_zip({described, stored_described, wide, {"plain.txt", "p"}}), out()));
  EXPECT_EQ(read(at("described.txt")), described.data);
  EXPECT_EQ(read(at("stored.txt")), stored_described.data);
  EXPECT_EQ(read(at("wide.txt")), wide.data);
  EXPECT_EQ(read(at("plain.txt")), "p");
}

TEST_F(ZipExtract, RefusesAnArchiveLargerThanTheFreeSpace) {
  // Stated sizes far beyond any volume; the second pair together overflows 64 bits.
  ZipEntry huge{"huge.bin", "small"};
  huge.zip64 = true;
  huge.stated_size = std::uint64_t{1} << 62;
  ZipEntry huge2 = huge;
  huge2.name = "huge2.bin";
  // In 64 bits 2^62 + (2^64 - 6) wraps round to 2^62 - 6, so a plain sum of the pair is smaller
  // than this size alone.
  huge2.stated_size = ~std::uint64_t{0} - 5;
  for (const auto& entries : {std::vector<ZipEntry>{{"good.txt", "fine"}, huge}, {huge, huge2}}) {
    EXPECT_FALSE(bn::archive::extract_zip(make_zip(entries), out()));
    EXPECT_TRUE(listing(base_ / "out").empty());
  }
}

// The second byte of a GBK character may be 0x5C, the code of a backslash, so a name has to be
// walked character by character before it is cut into segments. One bad segment makes the whole
// name unsafe, whether it comes first ("LPT5/a.txt") or last ("a/b/prn").
TEST(ZipEntryName, SafetyFollowsGbkCharacters) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"a.txt", true},          {"dir/sub/a.txt", true},     {"dir/", true},
      {"./a.txt", true},        {"a..b.txt", true},          {"..a", true},
      {"\x95\\CON", true},     // 0x955C is one character: the name has no segment "CON"
      {"x\x95\\..\\y", false},  // and its first segment here ends in a dot
      {"", false},              {"/a", false},               {"a/../b", false},
      {"D:\\a", false},         {"a/ ..", false},
      // Segments that Windows shortens: the file would land under another name.
      {"a.", false},            {"dir./a", false},           {"a ", false},             {"dir /a", false},
      {"a. .", false},          {" a", true},                {"a.b", true},
      // Devices, in any case, with any extension, trailing dots or blanks.
      {"CON", false},           {"con.txt", false},          {"dir/Nul", false},        {"aux.tar.gz", false},
      {"PRN .txt", false},      {"COM1", false},             {"com9.log", false},       {"LPT5/a.txt", false},
      {"lpt9", false},          {"CONIN$", false},           {"conout$.x", false},      {"NUL...", false},
      {"CON  ", false},         {"a/b/prn", false},
      {"CONSOLE.txt", true},    {"COM0", true},              {"COM10", true},           {"LPT", true},
      {"xCON", true},           {"CON_1", true},             {"CONIN", true},           {"COMA", true},
      {"\xA1\xA1" "CON", true},  // a full-width blank is not a blank
  };
  for (const Case& c : cases) EXPECT_EQ(bn::archive::is_safe_entry_name(c.name), c.safe) << c.name;
}

TEST_F(ZipExtract, DamagedArchivesFailAndLeaveTheFolderUntouched) {
  std::string good = make_zip({{"one.txt", std::string(5000, 'a')}, {"two.txt", std::string(5000, 'b')}});
  std::string truncated = good.substr(0, good.size() / 2);
  std::string bad_data = good;
  // The first local header takes 30 bytes and "one.txt" another 7, so the packed data starts at 37
  // and this is its fourth byte.
  bad_data[40] ^= 0x55;  // inside the first entry's packed data
  std::string stored = make_zip({{"s.txt", "stored content", false}});
  std::string bad_crc = stored;
  // The entry is stored, so its text can be found in the archive as it is. The headers stay well
  // formed, and only the CRC of the old text no longer fits.
  bad_crc[stored.find("stored content")] = 'S';
  // Drops just the 22-byte end record. The central directory is still there, but nothing says
  // where it starts.
  std::string no_directory = good.substr(0, good.size() - 22);

  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},          {"garbage", std::string(1000, '\x07')}, {"truncated", truncated},
      {"bad data", bad_data}, {"bad crc", bad_crc},                   {"no end record", no_directory},
  };
  for (const auto& [what, zip] : damaged) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(bn::archive::extract_zip(zip, out()));
    EXPECT_TRUE(listing(base_ / "out").empty());
  }
  // Cut inside the end record (or its comment): only a whole end record ends an archive.
  const std::string commented = good.substr(0, good.size() - 2) + std::string("\x05\x00", 2) + "notes";
  // Goes into a folder of its own, since the loop below expects out to stay empty.
  ASSERT_TRUE(bn::archive::extract_zip(commented, (base_ / "commented").string()));
  // The cast gives both pointers one type, which the braced list needs. Cuts of 1 to 21 leave at
  // least one byte of the plain end record; in the commented archive, 1 to 5 shorten only the
  // comment and 6 to 21 reach the record before it.
  for (const std::string* zip : {static_cast<const std::string*>(&good), &commented})
    for (std::size_t cut = 1; cut < 22; ++cut) {
      SCOPED_TRACE(cut);
      EXPECT_FALSE(bn::archive::extract_zip(zip->substr(0, zip->size() - cut), out()));
      EXPECT_TRUE(listing(base_ / "out").empty());
    }
}

TEST_F(ZipExtract, AFolderInTheWayOfAFileIsAFailure) {
  fs::create_directories(at("taken.txt"));
  EXPECT_FALSE(bn::archive::extract_zip(make_zip({{"taken.txt", "x"}}), out()));
  EXPECT_TRUE(fs::is_directory(at("taken.txt")));
  EXPECT_EQ(listing(base_ / "out").size(), 1u);
}

TEST_F(ZipExtract, NeverWritesThroughLinksInTheFolder) {
  const fs::path outside = base_ / "outside";
  fs::create_directories(outside);
  std::error_code ec;
  fs::create_directory_symlink(outside, at("Dskin"), ec);
  // Made only if the first link worked, so that ec keeps the first error. The target does not
  // exist, so a write that followed this link would create outside/f.txt, and the is_empty check
  // would see it.
  if (!ec) fs::create_symlink(outside / "f.txt", at("f.txt"), ec);
  if (ec) GTEST_SKIP() << "links cannot be made here: " << ec.message();
  EXPECT_FALSE(bn::archive::extract_zip(make_zip({{"Dskin/x.txt", "x"}}), out()));
  EXPECT_FALSE(bn::archive::extract_zip(make_zip({{"f.txt", "x"}}), out()));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(fs::is_symlink(at("Dskin")) && fs::is_symlink(at("f.txt")));
}

TEST(PackedBlock, RoundTripsAndKeepsTheHeaderLayout) {
  std::string database(98304, '\0');
  std::memcpy(database.data() + 4, "Standard Jet DB", 15);
  for (std::size_t i = 2048; i < database.size(); i += 7) database[i] = static_cast<char>(i * 31);
  for (const std::string& data : {std::string(), std::string("a"), database}) {
    auto block = bn::archive::pack_block(data);
    ASSERT_TRUE(block);
    ASSERT_GE(block->size(), 8u);
    // The literal bytes pin the stored layout, and the next line ties the constant to them: read
    // low byte first, they are 0x033E0F0D. If the constant and the packing changed together, only
    // the literal would notice.
    EXPECT_EQ(block->substr(0, 4), std::string("\x0D\x0F\x3E\x03", 4));
    EXPECT_EQ(bn::text::get_le32(*block, 0), bn::archive::kPackedBlockMagic);
    EXPECT_EQ(bn::text::get_le32(*block, 4), data.size());
    auto back = bn::archive::unpack_block(*block);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
  }
}

TEST(PackedBlock, BrokenBlocksFail) {
  const std::string data(20000, 'q');
  const std::string good = *bn::archive::pack_block(data);
  // Overwrites the length at offset 4 and leaves the stream alone, so 20001 and 19999 contradict a
  // stream that still yields 20000 bytes.
  auto with_size = [&](std::uint32_t n) {
    std::string b = good;
    bn::text::store_le32(b.data() + 4, n);
    return b;
  };
  std::string wrong_magic = good;
  wrong_magic[0] = 0x0C;
  std::string damaged = good;
  damaged[good.size() / 2] ^= 0x7F;

  const std::pair<const char*, std::string> broken[] = {
      {"wrong magic", wrong_magic},
      {"shorter than the header", good.substr(0, 7)},
      {"header only", good.substr(0, 8)},
      {"truncated stream", good.substr(0, good.size() - 5)},
      {"size one too large", with_size(20001)},
      {"size one too small", with_size(19999)},
      {"absurd size", with_size(0xFFFFFFFF)},
      {"bytes after the stream", good + "xx"},
      {"damaged stream", damaged},
  };
  for (const auto& [what, block] : broken) EXPECT_FALSE(bn::archive::unpack_block(block)) << what;
  EXPECT_TRUE(bn::archive::unpack_block(good));
}

TEST(PackedBlock, ADamagedBlockClaimingGigabytesCostsOnlyWhatItHolds) {
#if defined(_WIN32)
  GTEST_SKIP() << "the address-space limit is set in a forked child";
#elif defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: RLIMIT_AS cannot apply";
#else
  // About 4.2 MB of incompressible data, so the header's 4 GiB passes the ratio check.
  std::mt19937 rng(3);
  std::string data(4200000, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  std::string block = *bn::archive::pack_block(data);
  bn::text::store_le32(block.data() + 4, 0xFFFFFFFF);
  block[block.size() / 2] ^= 0x55;

  // The limit is set in a child because it applies to a whole process and would otherwise hold for
  // the tests that follow.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{std::size_t{1} << 30, std::size_t{1} << 30};  // 1 GiB of address space
    setrlimit(RLIMIT_AS, &limit);
    // Starts as false so that an exception, such as bad_alloc from asking for the stated 4 GiB,
    // counts as a failure: the block has to be refused by an empty result.
    bool refused = false;
    try {
      refused = !bn::archive::unpack_block(block);
    } catch (...) {
    }
    // _exit skips the exit handlers and stream buffers copied from the parent, so the child
    // neither runs the parent's cleanup nor prints its pending output.
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

}  // namespace
