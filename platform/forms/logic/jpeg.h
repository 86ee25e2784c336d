// JPEG decoding through libjpeg, in both builds: the form run time's pictures decode JPEG
// this way (GDI+ takes the other formats), and tools and tests read JPEG files with it.
#pragma once

#include <string_view>
#include <vector>

namespace bn::forms {

// Decodes a baseline or progressive JPEG into top-down BGRA rows (alpha 255), 4 bytes
// a pixel. False, with `pixels` empty and the sizes 0, on any decoding error or an empty
// image; libjpeg's warnings are dropped.
bool decode_jpeg_bgra(std::string_view bytes, std::vector<unsigned char>& pixels, int& width, int& height);

}  // namespace bn::forms
