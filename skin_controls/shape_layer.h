// What a fixed drawing step does to each pixel of a small image, learned once and laid over
// other images by arithmetic instead of drawing. Under Wine every GDI+ step costs a few
// tenths of a millisecond, and a group of hundreds of check boxes draws the same box shapes
// hundreds of times over backgrounds that all differ.
//
//   ShapeLayer layer;
//   if (!layer.learned()) layer.learn(w, h, alpha, [&](HDC dc) { ... the GDI+ steps ... });
//   if (!layer.lay(image)) { ... the GDI+ steps on the image ... }
//
// Learning draws the step over uniform backgrounds (every pixel the same value, all with
// one alpha) and describes each colour channel of each pixel as a blend over what lies
// there: out = (in * (255 - a) + k) / 255, rounded down, which holds for a pixel left as
// it was (a = 0), set (a = 255) or blended over. The probes pin k down far enough that
// the formula gives one result for every input value; a pixel whose results fit no such
// blend, or whose alpha comes out differently over different colours, makes the step
// unlearnable, and its callers keep drawing it. Windows build only; no GDI object is kept.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace bn::skin_controls {

class ShapeLayer {
 public:
  // Draws `draw` over w x h images whose pixels all have alpha `alpha` and learns it;
  // false (nothing learned) when some pixel does not follow the blend above.
  bool learn(int width, int height, std::uint8_t alpha, const std::function<void(HDC)>& draw);
  bool learned() const { return !channels_.empty(); }
  // Lays the learned step over the 32-bit DIB section selected into `image`, whole; false
  // (the image untouched) when nothing is learned, the image is not of the learned size,
  // or one of its pixels has another alpha than the backgrounds learned over.
  bool lay(HDC image) const;

 private:
  struct Channel {
    std::uint8_t keep = 0;  // 255 - a
    std::uint16_t bias = 0;  // k
  };
  int width_ = 0, height_ = 0;
  std::uint8_t alpha_in_ = 0;
  std::vector<Channel> channels_;      // blue, green, red of each pixel
  std::vector<std::uint8_t> alpha_out_;  // each pixel's alpha after the step
};

}  // namespace bn::skin_controls
