// What a costly drawing step left in a rectangle of a 32-bit canvas, remembered with the
// pixels it found there, so that the same step over the same pixels is replayed by a copy.
// The step's own inputs (text, font, colours, places) make the key; the pixels under it
// are compared in full, so a replay gives exactly what drawing would.
//
//   PaintMemo& memo = caption_memo();
//   std::vector<std::uint32_t> before;
//   if (!memo.replay(canvas, area, key, before)) {
//     ... draw, clipped to area, and flush ...
//     memo.remember(canvas, area, key, std::move(before));
//   }
//
// Memory only (no GDI or GDI+ object), at most a fixed number of entries and, when given,
// of pixels remembered, the least recently used going first. Windows build only;
// user-interface thread.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "skin/geometry.h"

namespace bn::skin {

// The area's pixels of the 32-bit DIB section selected into `dc`, top-down rows; false
// (nothing read) when the DC holds no such bitmap or the area is not inside it.
bool read_dib_area(HDC dc, const Box& area, std::vector<std::uint32_t>& pixels);
// Writes the area's pixels back (as read_dib_area gives them).
bool write_dib_area(HDC dc, const Box& area, const std::vector<std::uint32_t>& pixels);

// Appends a value's bytes to a memo key (plain values only: numbers, colours, rectangles).
template <class T>
void append_key_bytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

class PaintMemo {
 public:
  explicit PaintMemo(std::size_t capacity, std::size_t pixel_budget = SIZE_MAX)
      : capacity_(capacity), pixel_budget_(pixel_budget) {}
  // Reads the area into `before`; when a remembered step with this key found these very
  // pixels, its result is written there and true returned. False also when the area
  // cannot be read (`before` then empty: draw, and remember nothing).
  bool replay(HDC dc, const Box& area, const std::string& key, std::vector<std::uint32_t>& before);
  // Remembers what the step just drawn left in the area over `before`.
  void remember(HDC dc, const Box& area, const std::string& key, std::vector<std::uint32_t> before);
  void clear() {
    entries_.clear();
    pixels_ = 0;
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Box area;
    std::string key;
    std::vector<std::uint32_t> before, after;
  };
  std::size_t capacity_, pixel_budget_;
  std::size_t pixels_ = 0;    // the areas' pixels over all entries
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace bn::skin
