/*
 * Decodes a JPEG from memory through libjpeg and widens its rows to four bytes a pixel.
 * decode_jpeg_bgra resets the outputs and turns away empty input; decode_rows makes the library
 * calls in the order libjpeg needs. A libjpeg error goes through jpeg_fail, which jumps back into
 * decode_rows, and comes out as false.
 */
#include "platform/forms/logic/jpeg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace bn::forms {
namespace {

// mgr must stay the first member: libjpeg only knows its address, and jpeg_fail casts that back to
// reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void jpeg_fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void jpeg_quiet(j_common_ptr, int) {}

// The decoding proper. No C++ object with a destructor lives across setjmp here: the
// pixel buffer is the caller's and only written between the jumps' reach.
bool decode_rows(const unsigned char* data, unsigned long size, std::vector<unsigned char>* pixels, int* w, int* h) {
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
  // Set after the header, which picks a default, and before the start, which fixes it; the
  // three-byte rows below rely on it.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  *w = static_cast<int>(cinfo.output_width);
  *h = static_cast<int>(cinfo.output_height);
  pixels->assign(static_cast<std::size_t>(*w) * *h * 4, 255);
  // The row comes from libjpeg's own pool, so jpeg_destroy_decompress frees it on the error path
  // too.
  unsigned char* row = static_cast<unsigned char*>(
      (*cinfo.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 3));
  while (cinfo.output_scanline < cinfo.output_height) {
    const unsigned y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
    unsigned char* out = pixels->data() + static_cast<std::size_t>(y) * *w * 4;
    for (int x = 0; x < *w; ++x) {
      out[x * 4 + 0] = row[x * 3 + 2];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 0];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool decode_jpeg_bgra(std::string_view bytes, std::vector<unsigned char>& pixels, int& width, int& height) {
  width = height = 0;
  pixels.clear();
  int w = 0, h = 0;
  if (bytes.empty() ||
      !decode_rows(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                   &pixels, &w, &h) ||
      w <= 0 || h <= 0) {
    // An error halfway leaves rows already written, hence the second clear.
    pixels.clear();
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace bn::forms
