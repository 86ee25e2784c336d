// Pictures of components: JPEG through libjpeg, PNG, BMP and GIF through GDI+, all into a
// top-down 32-bpp DIB section with premultiplied alpha, drawn with AlphaBlend.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "platform/forms/internal.h"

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

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpeg_fail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void jpeg_quiet(j_common_ptr, int) {}

// Decodes into `pixels` (BGRA rows); false on any decoding error. No C++ object with a
// destructor lives across setjmp here.
bool decode_jpeg_rows(const unsigned char* data, unsigned long size, std::vector<unsigned char>* pixels, int* w,
                      int* h) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_quiet;
  jpeg_create_decompress(&cinfo);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  *w = static_cast<int>(cinfo.output_width);
  *h = static_cast<int>(cinfo.output_height);
  pixels->assign(static_cast<size_t>(*w) * *h * 4, 255);
  unsigned char* row = static_cast<unsigned char*>(
      (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3));
  while (cinfo.output_scanline < cinfo.output_height) {
    unsigned y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
    unsigned char* out = pixels->data() + static_cast<size_t>(y) * *w * 4;
    for (int x = 0; x < *w; ++x) {
      out[x * 4 + 0] = row[x * 3 + 2];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 0];
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

HBITMAP decode_jpeg(std::string_view bytes) {
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
  if (!decode_jpeg_rows(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                        &pixels, &w, &h) ||
      w <= 0 || h <= 0)
    return nullptr;
  void* bits = nullptr;
  HBITMAP bmp = make_dib(w, h, &bits);
  if (bmp) memcpy(bits, pixels.data(), pixels.size());
  return bmp;
}

ULONG_PTR g_gdiplus_token = 0;

bool gdiplus_ready() {
  if (g_gdiplus_token) return true;
  Gdiplus::GdiplusStartupInput in;
  return Gdiplus::GdiplusStartup(&g_gdiplus_token, &in, nullptr) == Gdiplus::Ok;
}

HBITMAP decode_with_gdiplus(std::string_view bytes) {
  using namespace Gdiplus::DllExports;
  if (!gdiplus_ready()) return nullptr;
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
  if (bytes.size() < 4) return nullptr;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (b[0] == 0xFF && b[1] == 0xD8) return decode_jpeg(bytes);
  return decode_with_gdiplus(bytes);
}

SIZE bitmap_size(HBITMAP bmp) {
  BITMAP bm{};
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return {0, 0};
  return {bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight};
}

void draw_picture(HDC dc, HBITMAP bmp, const RECT& area, bool stretch, bool centre) {
  SIZE sz = bitmap_size(bmp);
  if (sz.cx <= 0 || sz.cy <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  int x = area.left, y = area.top, w = sz.cx, h = sz.cy;
  if (stretch) {
    w = area.right - area.left;
    h = area.bottom - area.top;
  } else if (centre) {
    x += (area.right - area.left - w) / 2;
    y += (area.bottom - area.top - h) / 2;
  }
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, w, h, mem, 0, 0, sz.cx, sz.cy, blend);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void picture_shutdown() {
  if (g_gdiplus_token) {
    Gdiplus::GdiplusShutdown(g_gdiplus_token);
    g_gdiplus_token = 0;
  }
}

}  // namespace bn::forms::detail
