/*
 * Maps each built-in title-button picture to a view of its embedded PNG bytes, without copying
 * them.
 */
#include "skin/pictures.h"

namespace bn::skin {
namespace {

#include "skin/generated/title_buttons.inc"

// Takes the length from the array type, because PNG data contains zero bytes that would end a C
// string early.
template <std::size_t N>
std::string_view bytes(const unsigned char (&data)[N]) {
  return {reinterpret_cast<const char*>(data), N};
}

}  // namespace

std::string_view embedded_picture(EmbeddedPicture which) {
  switch (which) {
    case EmbeddedPicture::help: return bytes(kHelpPng);
    case EmbeddedPicture::main_menu: return bytes(kMainMenuPng);
    case EmbeddedPicture::minimise: return bytes(kMinimisePng);
    case EmbeddedPicture::maximise: return bytes(kMaximisePng);
    case EmbeddedPicture::restore: return bytes(kRestorePng);
    case EmbeddedPicture::close: return bytes(kClosePng);
  }
  return {};
}

}  // namespace bn::skin
