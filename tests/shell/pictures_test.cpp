// The main window's pictures the program carries: each decodes, in its format, at its size.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "gdiplus/image.h"
#include "gdiplus/object.h"
#include "resources/resource_ids.h"

namespace {

// Looks up each picture in the running executable's resources, checks its leading bytes, then
// decodes it through GDI+ and compares its size. The view returned here points straight into the
// loaded module, so nothing is copied or freed, and an absent resource gives an empty view.
std::string_view resource_bytes(int id) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!found) return {};
  return {static_cast<const char*>(LockResource(LoadResource(nullptr, found))), SizeofResource(nullptr, found)};
}

TEST(MainWindowPictures, DecodeAtTheirSizes) {
  // GDI+ has to be running before a bitmap is created.
  ASSERT_NE(bn::gdiplus::gdiplus_startup(), 0u);
  const std::string_view png("\x89PNG", 4), jpeg("\xFF\xD8\xFF", 3);
  const struct {
    int id, size_x, size_y;
    std::string_view magic;
  } cases[] = {
      {IDR_MAIN_SKIN_PICTURE, 1024, 768, jpeg}, {IDR_SKIN_BUTTON_PICTURE, 26, 18, png},
      {IDR_NAV_PICTURE_1, 128, 128, png},       {IDR_NAV_PICTURE_2, 128, 128, png},
      {IDR_NAV_PICTURE_3, 256, 256, png},       {IDR_NAV_PICTURE_4, 128, 128, png},
      {IDR_NAV_PICTURE_5, 128, 128, png},       {IDR_NAV_PICTURE_6, 128, 128, png},
      {IDR_NAV_PICTURE_7, 128, 128, png},       {IDR_NAV_PICTURE_8, 128, 128, png},
      {IDR_NAV_PICTURE_9, 256, 256, png},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string_view bytes = resource_bytes(c.id);
    // An absent resource stops the test here, before its bytes reach the decoder.
    ASSERT_GT(bytes.size(), c.magic.size());
    // GDI+ detects the format itself, so a picture stored in the wrong format could still decode
    // at the right size.
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
    bn::gdiplus::GdipBitmap picture;
    ASSERT_TRUE(picture.create_from_bytes(bn::gdiplus::Bytes(bytes.begin(), bytes.end())));
    EXPECT_EQ(picture.get_width(), c.size_x);
    EXPECT_EQ(picture.get_height(), c.size_y);
    // The PNGs carry alpha: transparent corners around their tiles or glyphs.
    if (c.magic == png) {
      EXPECT_TRUE(picture.get_flags() & 0x2 /* ImageFlagsHasAlpha */);
    }
  }
  // Each bitmap ends with its loop pass, so no GDI+ object may remain.
  EXPECT_EQ(bn::gdiplus::gdip_live_objects(), 0);
}

}  // namespace
