// objidl.h and gdiplus.h want windows.h before them.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstring>
#include <cwchar>

#include "gdiplus/object.h"
#include "platform/text/encoding.h"
#include "platform/win32/gdi.h"
#include "tests/support/scratch.h"
#include "tests/support/ui.h"

namespace bn::test {
namespace {

// The header of a top-down 32-bit DIB.
BITMAPINFO top_down_32(int w, int h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A top-down 32-bit DIB section selected into a memory DC.
struct Dib {
  bn::win32::MemoryDc dc;
  bn::win32::GdiObject<HBITMAP> bitmap;
  void* bits = nullptr;
  int width, height;

  Dib(int w, int h) : width(w), height(h) {
    const BITMAPINFO info = top_down_32(w, h);
    bitmap.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  Image image() const {
    Image out(width, height);
    if (bits) std::memcpy(out.pixels.data(), bits, out.pixels.size() * sizeof(Argb));
    return out;
  }
};

}  // namespace

Image capture_dc(HDC dc, int x, int y, int width, int height) {
  if (!dc || width <= 0 || height <= 0) return {};
  Dib dib(width, height);
  if (!dib.bits) return {};
  {
    bn::win32::Selection keep(dib.dc, dib.bitmap.get());
    if (!BitBlt(dib.dc, 0, 0, width, height, dc, x, y, SRCCOPY)) return {};
    GdiFlush();
  }
  return dib.image();
}

Image capture_bitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
  Image out(info.bmWidth, info.bmHeight);
  BITMAPINFO want = top_down_32(info.bmWidth, info.bmHeight);
  bn::win32::WindowDc screen;
  // A bitmap selected into a DC cannot be read by GetDIBits; the caller deselects first.
  if (GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), out.pixels.data(), &want, DIB_RGB_COLORS) !=
      info.bmHeight)
    return {};
  return out;
}

Image capture_screen(const RECT& r) {
  bn::win32::WindowDc screen;
  Image shot = capture_dc(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
  // The screen shows no alpha, but a window's surface keeps whatever its painters left in
  // the fourth byte (0 where GDI drew, coverage where GDI+ did): what shows is opaque.
  for (Argb& p : shot.pixels) p |= 0xFF000000u;
  return shot;
}

Image capture_window(HWND hwnd) {
  RECT rc{};
  if (!IsWindow(hwnd) || !GetClientRect(hwnd, &rc)) return {};
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return capture_screen({origin.x, origin.y, origin.x + rc.right, origin.y + rc.bottom});
}

Argb pixel_of(HDC dc, int x, int y) {
  const COLORREF c = GetPixel(dc, x, y);
  if (c == CLR_INVALID) return 0;
  return rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

std::string save_png(const Image& image, const std::string& name) {
  using namespace Gdiplus;
  using namespace Gdiplus::DllExports;
  if (image.empty() || name.empty()) return {};
  // The layer's start-up: it gives the running session when the test has one, and this
  // call then leaves it running.
  const bool started_here = bn::gdiplus::gdiplus_token() == 0;
  if (bn::gdiplus::gdiplus_startup() == 0) return {};
  std::string written;
  UINT count = 0, size = 0;
  GetImageEncodersSize(&count, &size);
  std::vector<std::uint8_t> block(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.data());
  const CLSID* png = nullptr;
  if (size && GetImageEncoders(count, size, codecs) == Ok)
    for (UINT i = 0; i < count; ++i)
      if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, L"image/png") == 0) png = &codecs[i].Clsid;
  // Snapshots of GDI surfaces carry no alpha: keep them opaque so the file shows them.
  std::vector<Argb> pixels = image.pixels;
  bool any_alpha = false;
  for (Argb p : pixels) any_alpha = any_alpha || (p >> 24) != 0;
  if (!any_alpha)
    for (Argb& p : pixels) p |= 0xFF000000u;
  GpBitmap* bitmap = nullptr;
  if (png && GdipCreateBitmapFromScan0(image.width, image.height, image.width * 4, PixelFormat32bppARGB,
                                       reinterpret_cast<BYTE*>(pixels.data()), &bitmap) == Ok) {
    const std::filesystem::path path = std::filesystem::current_path() / fs_path(name + ".png");
    if (GdipSaveImageToFile(bitmap, path.wstring().c_str(), png, nullptr) == Ok) written = gbk_path(path);
    GdipDisposeImage(bitmap);
  }
  if (started_here) bn::gdiplus::gdiplus_shutdown();
  return written;
}

}  // namespace bn::test
