// The bookkeeping of the memory-DC registry over any handle types, so that both builds
// test it: one entry per device context (its key), holding the bitmap selected into it
// when it was registered and the object that selection replaced. Registering a DC that
// has an entry replaces that entry's bitmap and object; taking a DC removes its entry
// (later entries move up) and hands it back for the caller to release. A null DC is never
// entered: nothing could ever take it out again. Searches run from the first entry.
// The Windows registry (skin/memory_dc.h) is this over HDC, HBITMAP and HGDIOBJ.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace bn::skin {

template <class Dc, class Bitmap, class Object>
class MemoryDcRegistry {
 public:
  struct Entry {
    Dc hdc{};
    Bitmap bitmap{};
    Object previous{};
  };

  // Enters the DC, or updates its entry; false (nothing entered) for a null DC.
  bool enter(Dc dc, Bitmap bitmap, Object previous) {
    if (!dc) return false;
    if (Entry* entry = find(dc)) {
      entry->bitmap = bitmap;
      entry->previous = previous;
    } else {
      entries_.push_back({dc, bitmap, previous});
    }
    return true;
  }

  // Removes the DC's entry and returns it; nothing for a null or unknown DC.
  std::optional<Entry> take(Dc dc) {
    if (!dc) return std::nullopt;
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.hdc == dc; });
    if (it == entries_.end()) return std::nullopt;
    Entry entry = *it;
    entries_.erase(it);
    return entry;
  }

  const Entry* lookup(Dc dc) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.hdc == dc; });
    return it == entries_.end() ? nullptr : &*it;
  }
  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  Entry* find(Dc dc) { return const_cast<Entry*>(lookup(dc)); }
  std::vector<Entry> entries_;
};

}  // namespace bn::skin
