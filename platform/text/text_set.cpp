/*
 * Each operation holds the one mutex from start to finish, so no other thread can slip between a
 * lookup and the change based on it.
 */
#include "platform/text/text_set.h"

namespace bn::text {

bool TextSet::add(std::string_view text) {
  std::lock_guard lock(mutex_);
  // Searching with the view first means a duplicate builds no std::string.
  if (items_.find(text) != items_.end()) return false;
  items_.emplace(text);
  return true;
}

bool TextSet::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return items_.find(text) != items_.end();
}

bool TextSet::remove(std::string_view text) {
  std::lock_guard lock(mutex_);
  auto it = items_.find(text);
  if (it == items_.end()) return false;
  items_.erase(it);
  return true;
}

void TextSet::clear() {
  std::lock_guard lock(mutex_);
  items_.clear();
}

std::size_t TextSet::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace bn::text
