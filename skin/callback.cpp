/*
 * A standard exception is traced with its message, anything else with a fixed text, and both then
 * reach the same 0 that an empty handler gives.
 */
#include "skin/callback.h"

#include <exception>
#include <string>

#include "platform/text/trace.h"

namespace bn::skin {

std::int32_t invoke_callback(const StoredHandler& handler, std::span<const std::int32_t> arguments) {
  if (!handler) return 0;
  try {
    return handler(arguments);
  } catch (const std::exception& e) {
    bn::text::trace("skin", std::string("a stored handler threw: ") + e.what());
  } catch (...) {
    bn::text::trace("skin", "a stored handler threw");
  }
  return 0;
}

}  // namespace bn::skin
