// Colour and message-parameter arithmetic of the skin engine. Portable (no windows.h).
//
// Colours the engine stores or passes around are COLORREFs (red in bits 0-7, green 8-15,
// blue 16-23); a colour becomes a GDI+ ARGB value (alpha 24-31, red 16-23, green 8-15,
// blue 0-7) only at a GDI+ call, through argb. Every function here is total: any input
// gives a defined result, none fails.
#pragma once

#include <cstdint>

namespace bn::skin {

using Colorref = std::uint32_t;
using ArgbValue = std::uint32_t;

inline constexpr int kOpaque = 255;

// The colour with the low byte of `alpha` on top; the colour's own top byte is dropped.
constexpr ArgbValue argb(Colorref colour, int alpha = kOpaque) {
  return (static_cast<std::uint32_t>(alpha) & 0xFFu) << 24 | (colour & 0xFFu) << 16 | (colour & 0xFF00u) |
         ((colour >> 16) & 0xFFu);
}

// The COLORREF of the colour part; the alpha byte goes into the lowest byte of `alpha`
// (its other bytes are left as they were).
constexpr Colorref argb_to_colorref(ArgbValue value, std::uint32_t& alpha) {
  alpha = (alpha & ~0xFFu) | ((value >> 24) & 0xFFu);
  return ((value >> 16) & 0xFFu) | (value & 0xFF00u) | (value & 0xFFu) << 16;
}
constexpr Colorref argb_to_colorref(ArgbValue value) {
  std::uint32_t ignored = 0;
  return argb_to_colorref(value, ignored);
}

// The low half of a message parameter, 0..65535.
constexpr std::int32_t loword(std::int32_t value) { return value & 0xFFFF; }
// The high half with the sign kept (an arithmetic shift).
constexpr std::int32_t hiword(std::int32_t value) { return value >> 16; }

// The COLORREF's channels.
constexpr int red_of(Colorref colour) { return static_cast<int>(colour & 0xFFu); }
constexpr int green_of(Colorref colour) { return static_cast<int>((colour >> 8) & 0xFFu); }
constexpr int blue_of(Colorref colour) { return static_cast<int>((colour >> 16) & 0xFFu); }

}  // namespace bn::skin
