/*
 * Serves the picture's bytes from static storage, so the view stays valid.
 */
#include "calendar_tool/clock_window.h"

namespace bn::calendar_tool {

std::string_view clock_face_jpeg() {
  static constexpr char kBytes[] = {
#include "clock_face.inc"
  };
  return {kBytes, sizeof kBytes};
}

}  // namespace bn::calendar_tool
