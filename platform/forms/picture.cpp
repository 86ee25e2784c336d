// Pictures of components: JPEG through libjpeg, PNG, BMP and GIF through GDI+, all into a
// top-down 32-bpp DIB section with premultiplied alpha, drawn with AlphaBlend.
//
// GDI+ has one owner, the program: its entry starts GDI+ (bn::gdiplus::gdiplus_startup)
// before any form shows a picture and shuts it down after the message loop. The run time
// never starts or stops it; a picture that needs GDI+ while it is not running does not
// decode (false, and a line in the "forms" trace).
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "gdiplus/object.h"
#include "platform/forms/internal.h"
#include "platform/forms/logic/definitions.h"
#include "platform/forms/logic/jpeg.h"
#include "platform/text/trace.h"
#include "platform/win32/gdi.h"

namespace bn::forms::detail {
namespace {

HBITMAP make_dib(int w, int h, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP decode_jpeg(std::string_view bytes) {
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  if (!decode_jpeg_bgra(bytes, pixels, w, h)) return nullptr;
  void* bits = nullptr;
  HBITMAP bmp = make_dib(w, h, &bits);
  if (bmp) memcpy(bits, pixels.data(), pixels.size());
  return bmp;
}

HBITMAP decode_with_gdiplus(std::string_view bytes) {
  using namespace Gdiplus::DllExports;
  if (gdiplus::gdiplus_token() == 0) {
    text::trace("forms", "a PNG, BMP or GIF picture while GDI+ is not running: the program starts GDI+ first");
    return nullptr;
  }
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!mem) return nullptr;
  void* p = GlobalLock(mem);
  if (!p) {
    GlobalFree(mem);
    return nullptr;
  }
  memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(mem);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(mem, TRUE, &stream) != S_OK) {
    GlobalFree(mem);
    return nullptr;
  }
  HBITMAP result = nullptr;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    Gdiplus::Rect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData data{};
    if (w > 0 && h > 0 &&
        GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
      void* bits = nullptr;
      result = make_dib(static_cast<int>(w), static_cast<int>(h), &bits);
      if (result) {
        for (UINT y = 0; y < h; ++y)
          memcpy(static_cast<unsigned char*>(bits) + static_cast<size_t>(y) * w * 4,
                 static_cast<unsigned char*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride, w * 4);
      }
      GdipBitmapUnlockBits(bitmap, &data);
    }
    GdipDisposeImage(bitmap);  // the image goes before the stream it reads from
  }
  stream->Release();
  return result;
}

}  // namespace

HBITMAP decode_picture(std::string_view bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  HBITMAP bmp = nullptr;
  if (bytes.size() >= 4) bmp = (b[0] == 0xFF && b[1] == 0xD8) ? decode_jpeg(bytes) : decode_with_gdiplus(bytes);
  if (!bmp) text::trace("forms", "a picture of " + std::to_string(bytes.size()) + " bytes did not decode");
  return bmp;
}

SIZE bitmap_size(HBITMAP bmp) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return {0, 0};
  return {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight};
}

void draw_picture(HDC dc, HBITMAP bmp, const RECT& area, bool stretch, bool centre) {
  const SIZE sz = bitmap_size(bmp);
  if (sz.cx <= 0 || sz.cy <= 0) return;
  win32::MemoryDc mem(dc);
  win32::Selection keep(mem, bmp);
  const logic::Placement p = logic::place_picture(area.left, area.top, area.right - area.left, area.bottom - area.top,
                                                  sz.cx, sz.cy, stretch, centre);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, p.x, p.y, p.w, p.h, mem, 0, 0, sz.cx, sz.cy, blend);
}

}  // namespace bn::forms::detail
