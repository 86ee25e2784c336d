// Where mean_colour reads a picture and how it averages what it reads. Portable: the
// pixel source is any function, so both builds test the positions and the mean; the
// Windows part (skin/drawing.h) reads the pixels through GDI+.
//
// The positions are a fixed function of the sample count and the picture's size: for
// sample i = 1..n, x = (first value after seeding 3i) mod width and y = (first value after
// seeding i) mod height, on the C runtime's generator. They are drawn from a generator of
// their own (bn::text::RandomGenerator), never from the thread's generator that the naming
// modes draw from, so sampling a picture leaves the names a user is offered unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "skin/colour.h"

namespace bn::skin {

inline constexpr int kMeanColourSamples = 2000;

struct SamplePoint {
  int x = 0, y = 0;
  bool operator==(const SamplePoint&) const = default;
};

// The n sample positions in a width x height picture; none when a side or n is not
// positive.
std::vector<SamplePoint> mean_colour_samples(int width, int height, int n = kMeanColourSamples);

// The truncated mean of the COLORREFs that `colour_at` gives at the n positions, with 255
// in the top byte (the pixels' own top bytes are ignored). A picture with a side of 0, or
// n not positive, reads nothing and gives 0xFF000000.
Colorref mean_of_samples(int width, int height, const std::function<Colorref(int x, int y)>& colour_at,
                         int n = kMeanColourSamples);

}  // namespace bn::skin
