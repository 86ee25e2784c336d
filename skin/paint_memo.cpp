/*
 * Copies rectangles between a 32-bit DIB section and plain pixel vectors, and uses those copies to
 * replay drawing steps. A caller first tries replay, which fills `before`; if that fails it draws
 * and hands the same `before` to remember, which reads the result from the canvas. Both go through
 * dib_rows, which checks the bitmap and hides its row order.
 */
#include "skin/paint_memo.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace bn::skin {

namespace {

// The first pixel of the area's top row and the step from one row to the next, in pixels.
struct DibRows {
  std::uint32_t* top = nullptr;
  std::ptrdiff_t step = 0;
};

// Refuses whatever the row copies could not address directly: a bitmap that is no DIB section,
// rows that are not exactly four bytes per pixel, or an area reaching outside it. `rows` is set
// only on success.
bool dib_rows(HDC dc, const Box& area, DibRows& rows) {
  if (!dc || area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) return false;
  DIBSECTION dib{};
  const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  if (!bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 32 ||
      !dib.dsBm.bmBits || dib.dsBm.bmWidthBytes != dib.dsBm.bmWidth * 4 || area.x + area.width > dib.dsBm.bmWidth ||
      area.y + area.height > dib.dsBm.bmHeight)
    return false;
  // GDI batches its drawing, so pending calls must finish before the bits are touched directly.
  GdiFlush();
  auto* bits = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
  const std::ptrdiff_t width = dib.dsBm.bmWidth;
  // A positive height in the bitmap's header means its rows run bottom-up.
  if (dib.dsBmih.biHeight > 0) {
    // In a bottom-up bitmap 10 rows high, area row 2 is stored as row 7, and the next row down
    // lies one width earlier in memory.
    rows.top = bits + (dib.dsBm.bmHeight - 1 - area.y) * width + area.x;
    rows.step = -width;
  } else {
    rows.top = bits + static_cast<std::ptrdiff_t>(area.y) * width + area.x;
    rows.step = width;
  }
  return true;
}

}  // namespace

bool read_dib_area(HDC dc, const Box& area, std::vector<std::uint32_t>& pixels) {
  DibRows rows;
  if (!dib_rows(dc, area, rows)) return false;
  pixels.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = 0; y < area.height; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * area.width, rows.top + y * rows.step,
                static_cast<std::size_t>(area.width) * 4);
  return true;
}

bool write_dib_area(HDC dc, const Box& area, const std::vector<std::uint32_t>& pixels) {
  DibRows rows;
  // The size test comes first, so the copy below cannot read past the end of `pixels`.
  if (pixels.size() != static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) ||
      !dib_rows(dc, area, rows))
    return false;
  for (int y = 0; y < area.height; ++y)
    std::memcpy(rows.top + y * rows.step, pixels.data() + static_cast<std::size_t>(y) * area.width,
                static_cast<std::size_t>(area.width) * 4);
  return true;
}

bool PaintMemo::replay(HDC dc, const Box& area, const std::string& key, std::vector<std::uint32_t>& before) {
  before.clear();
  if (!read_dib_area(dc, area, before)) return false;
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.area == area && e.key == key && e.before == before;
  });
  if (it == entries_.end() || !write_dib_area(dc, area, it->after)) return false;
  // Splicing relinks the node without copying its pixels and marks it as most recently used.
  entries_.splice(entries_.begin(), entries_, it);
  return true;
}

void PaintMemo::remember(HDC dc, const Box& area, const std::string& key, std::vector<std::uint32_t> before) {
  // An empty `before` means replay could not read the area. A step larger than the whole budget is
  // refused here, so the eviction below never has to drop the entry just added.
  if (capacity_ == 0 || before.empty() || before.size() > pixel_budget_) return;
  Entry entry{area, key, std::move(before), {}};
  if (!read_dib_area(dc, area, entry.after)) return;
  pixels_ += entry.before.size();
  entries_.push_front(std::move(entry));
  // Only the `before` pixels are counted; `after` has the same size, so each counted pixel costs
  // eight bytes.
  while (entries_.size() > capacity_ || pixels_ > pixel_budget_) {
    pixels_ -= entries_.back().before.size();
    entries_.pop_back();
  }
}

}  // namespace bn::skin
