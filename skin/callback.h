// Stored handlers: the routines a record keeps to be called later with 32-bit integers
// (a menu's handler gets the item number, a custom title button's handler nothing, a
// bottom-bar handler the item number). Portable.
//
//   StoredHandler on_item = [](std::span<const std::int32_t> args) { return pick(args[0]); };
//   const std::int32_t result = invoke_callback(on_item, {3});
//
// A handler reads its arguments from the span, first argument first; an empty handler
// (none stored) gives 0, and so does a handler that throws: nothing escapes to the
// window procedure that called it (the exception is traced on the "skin" channel).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace bn::skin {

using StoredHandler = std::function<std::int32_t(std::span<const std::int32_t>)>;

// Calls the handler with the integers as its arguments, in order, and returns its result.
std::int32_t invoke_callback(const StoredHandler& handler, std::span<const std::int32_t> arguments);
inline std::int32_t invoke_callback(const StoredHandler& handler, std::initializer_list<std::int32_t> arguments) {
  return invoke_callback(handler, std::span<const std::int32_t>(arguments.begin(), arguments.size()));
}

}  // namespace bn::skin
