// A set of texts that refuses a text it already holds. Safe to use from several threads
// at once (the program-wide seen_names is shared by the UI thread and workers).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace bn::text {

class TextSet {
 public:
  // Adds the text; false when the set already holds it (the set is then unchanged).
  bool add(std::string_view text);
  bool contains(std::string_view text) const;
  bool remove(std::string_view text);
  void clear();
  std::size_t size() const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  mutable std::mutex mutex_;
  std::unordered_set<std::string, Hash, std::equal_to<>> items_;
};

}  // namespace bn::text
