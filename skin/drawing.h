// The drawing primitives every painter of the engine and of the controls shares, over the
// GDI+ object layer: the mean colour of a picture, the skin picture with faded edges, the
// two path outlines, geometry records and the two text renderers (over a soft glow, or
// over a one-pixel outline). Their geometry is decided in skin/geometry.h and
// skin/sampling.h; here it is carried out.
//
//   const Colorref mean = bn::skin::mean_colour(bytes);                  // 0xFF000000 when unreadable
//   const Bytes png = bn::skin::build_skin_picture(bytes, std::nullopt, mean);
//   bn::skin::draw_text_glow(graphics, "标题", bn::skin::make_rect(8, 4, 200, 20), 0xFFFFFF, 0x808080);
//
// Each routine makes its own GDI+ objects and releases them before it returns; nothing is
// cached (SkinSource hands its faded picture's pixels to its caller, which may keep them). A failure is a result (empty
// bytes, 0xFF000000, false); the status of the failing GDI+ call stays in gdip_last_status. Colours are COLORREFs.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdiplus/gdiplus.h"
#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/picture_cache.h"
#include "skin/sampling.h"
#include "skin/theme.h"

namespace bn::skin {

inline constexpr const char* kDefaultFont = "宋体";

// The mean colour of `samples` pixels (see skin/sampling.h) of the picture in `file`
// (when not empty) or in `bytes`, with 255 in the top byte; 0xFF000000 when the picture
// cannot be read.
Colorref mean_colour(const Bytes& bytes, int samples = kMeanColourSamples, const std::string& file = {});

// PNG bytes of a 32-bit copy of the picture with two edge bands faded into `colour`
// (skin/geometry.h plan_fade_bands); empty when the picture cannot be read or saved.
Bytes build_skin_picture(const Bytes& bytes, std::optional<int> band, Colorref colour, int side = kFadeRightAndBottom,
                         const std::string& file = {});

// One decode of a picture for both of set_skin's uses of it: the mean colour, then the
// faded copy. The two give what mean_colour and build_skin_picture give for the same
// picture.
class SkinSource {
 public:
  SkinSource(const Bytes& bytes, const std::string& file = {});
  SkinSource(const SkinSource&) = delete;
  SkinSource& operator=(const SkinSource&) = delete;

  Colorref mean_colour(int samples = kMeanColourSamples);
  // With `kept`, the faded copy's pixels go there (when its bytes are not empty).
  Bytes faded_picture(std::optional<int> band, Colorref colour, int side, DecodedPicture* kept = nullptr);
  // The faded copy's pixels alone (what its PNG bytes decode to); false when the picture
  // cannot be read or drawn.
  bool faded_pixels(std::optional<int> band, Colorref colour, int side, DecodedPicture& faded);

 private:
  bool read_pixels();

  bn::gdiplus::GdipBitmap bitmap_;
  bn::gdiplus::GdipImage image_;  // what GDI+ loads only as an image
  bool loaded_ = false, bitmap_loaded_ = false;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;  // ARGB, once read
};

// One closed rounded rectangle (corner size clamped to 1..100).
bool add_round_rect(bn::gdiplus::GdipPath& path, float x, float y, float width, float height, int corner);
// An open outline with two rounded top corners.
bool add_tab_outline_top(bn::gdiplus::GdipPath& path, int x, int y, int width, int height, int corner);

inline bn::gdiplus::PointF make_point(float x, float y) { return {x, y}; }
inline bn::gdiplus::RectF make_rect(float x, float y, float width, float height) { return {x, y, width, height}; }

// Text over a soft glow (the text in the glow colour, shrunk by `scale` and enlarged back,
// drawn at the layout's corner), a faint halo at alpha 60 and the text at (1, 1). It may
// touch pixels up to two pixels right of and below the layout. A scale below 1 draws
// nothing; false when a GDI+ call failed.
bool draw_text_glow(bn::gdiplus::GdipGraphics& graphics, const std::string& text, const bn::gdiplus::RectF& layout,
                    Colorref text_colour, Colorref glow_colour, int scale = kGlowScale,
                    const std::string& font = kDefaultFont, int style = 0, float size = 12, int alignment = 0,
                    int line_alignment = 0, int wrap = 1, int ellipsis = 0);

// Text over a four-direction outline at alpha 150, `outline` pixels out; false when a
// GDI+ call failed.
bool draw_text_plain(bn::gdiplus::GdipGraphics& graphics, const std::string& text, const bn::gdiplus::RectF& layout,
                     Colorref text_colour, Colorref outline_colour, int outline = 1,
                     const std::string& font = kDefaultFont, int style = 0, float size = 13, int alignment = 0,
                     int line_alignment = 0, int wrap = 1, int ellipsis = 0);

}  // namespace bn::skin
