// The navigation bar's pictures: from bytes, picture files and icon files, and their grey
// versions over one pixel rule (custom_controls/nav_bar_logic.h grey_pixel), which also
// rebuilds transparency from a composite over white.
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "custom_controls/nav_bar.h"
#include "platform/win32/worker.h"
#include "skin/canvas.h"
#include "skin/memory_dc.h"

namespace bn::custom_controls {

namespace {

namespace gp = bn::gdiplus;
using bn::skin::argb;
using bn::skin::argb_to_colorref;

#include "custom_controls/generated/nav_arrow.inc"

bool has_icon_header(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char header[4] = {};
  return in.read(header, 4) && header[0] == 0 && header[1] == 0 && header[2] == 1 && header[3] == 0;
}

// `picture` drawn over opaque white into a new 32-bit ARGB bitmap of its size.
bool composite_over_white(const gp::GdipBitmap& picture, int w, int h, gp::GdipBitmap& composite) {
  if (!composite.create_blank(w, h)) return false;
  gp::GdipGraphics g;
  if (!g.create_from_image(composite)) return false;
  g.clear(argb(0xFFFFFF));
  return g.draw_image_rect(picture, 0, 0, static_cast<float>(w), static_cast<float>(h));
}

// The rule applied to every pixel: composite from `composite`, own colour from `own`,
// results into `target`.
void apply_rule(const gp::GdipBitmap& composite, const gp::GdipBitmap& own, gp::GdipBitmap& target, int w, int h,
                GreyRule rule, bool greying) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const GreyPixel out =
          grey_pixel(argb_to_colorref(composite.get_pixel(x, y)), argb_to_colorref(own.get_pixel(x, y)), rule, greying);
      target.set_pixel(x, y, argb(out.colour, out.alpha));
    }
}

// One item's bytes, decoded once.
struct DecodedBytes {
  gp::GdipBitmap bitmap;
};

std::shared_ptr<DecodedBytes> decoded_now(const Bytes& bytes) {
  auto decoded = std::make_shared<DecodedBytes>();
  decoded->bitmap.create_from_bytes(bytes);
  return decoded;
}

// Pictures decoded ahead by a worker, each handed over once to the first item that brings
// the same bytes. Read only after the worker has been joined; one not done within the cap
// is let go, and the items decode their pictures themselves.
struct Ahead {
  std::vector<Bytes> bytes;
  std::vector<std::shared_ptr<DecodedBytes>> decoded;
};
constexpr int kAheadJoinCapMs = 30000;
bn::win32::Worker decoding_ahead;
std::shared_ptr<Ahead> ahead;

std::shared_ptr<DecodedBytes> take_decoded_ahead(const Bytes& bytes) {
  if (decoding_ahead.started() && !decoding_ahead.join(kAheadJoinCapMs)) {
    decoding_ahead.stop_and_join();
    ahead.reset();
  }
  if (!ahead) return nullptr;
  std::shared_ptr<DecodedBytes> found;
  bool left = false;
  for (std::size_t i = 0; i < ahead->bytes.size(); ++i) {
    if (!found && ahead->decoded[i] && ahead->bytes[i] == bytes) found = std::move(ahead->decoded[i]);
    left = left || ahead->decoded[i];
  }
  if (!left) ahead.reset();
  return found;
}

}  // namespace

void decode_item_bytes_ahead(std::vector<Bytes> pictures) {
  if (decoding_ahead.started()) decoding_ahead.stop_and_join();
  auto work = std::make_shared<Ahead>();
  work->bytes = std::move(pictures);
  work->decoded.resize(work->bytes.size());
  ahead = work;
  // No thread: the items decode their pictures themselves.
  if (!decoding_ahead.start("navigation pictures",
                            [work](const bn::win32::StopSignal& stop) {
                              for (std::size_t i = 0; i < work->bytes.size() && !stop.requested(); ++i)
                                if (!work->bytes[i].empty()) work->decoded[i] = decoded_now(work->bytes[i]);
                            },
                            kAheadJoinCapMs)) {
    ahead.reset();
    return;
  }
  // The pictures not handed over go before GDI+ shuts down.
  bn::win32::add_closing_hook("navigation pictures decoded ahead", [] {
    decoding_ahead.stop_and_join();
    ahead.reset();
  });
}

std::shared_ptr<const void> decode_item_bytes(const Bytes& bytes) {
  if (bytes.empty()) return nullptr;
  if (auto decoded = take_decoded_ahead(bytes)) return decoded;
  return decoded_now(bytes);
}

const gp::GdipBitmap* decoded_picture(const NavItem& item) {
  if (!item.image_file.empty() || !item.decoded_bytes) return nullptr;
  return &static_cast<const DecodedBytes*>(item.decoded_bytes.get())->bitmap;
}

const Bytes& nav_arrow_png() {
  static const Bytes bytes(std::begin(kNavArrowPng), std::end(kNavArrowPng));
  return bytes;
}

HICON load_icon_file(const std::string& file) {
  return static_cast<HICON>(LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

bool is_icon_file(const std::string& file) {
  gp::GdipImage image;
  if (image.load_from_file(file) && image.get_raw_format() == kIconFormat) return true;
  return has_icon_header(file);
}

Bytes icon_to_png_bytes(HICON icon, int grey) {
  gp::GdipBitmap own;
  if (!icon || !own.create_from_hicon(icon)) return {};
  const int w = own.get_width(), h = own.get_height();
  if (w <= 0 || h <= 0) return {};
  const bn::skin::RegisteredDc dc(w, h);
  if (!dc) return {};
  const RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const GreyPixel out =
          grey_pixel(GetPixel(dc, x, y), argb_to_colorref(own.get_pixel(x, y)), GreyRule::icon, grey != 0);
      own.set_pixel(x, y, argb(out.colour, out.alpha));
    }
  return own.save_to_bytes(gp::kFormatPng);
}

bool grey_bitmap(gp::GdipBitmap& bitmap) {
  const int w = bitmap.get_width(), h = bitmap.get_height();
  gp::GdipBitmap composite;
  if (w <= 0 || h <= 0 || !composite_over_white(bitmap, w, h, composite)) return false;
  apply_rule(composite, bitmap, bitmap, w, h, GreyRule::picture, true);
  return true;
}

Bytes grey_image_bytes(const Bytes& bytes) {
  gp::GdipBitmap own, composite;
  if (bytes.empty() || !own.create_from_bytes(bytes)) return {};
  const int w = own.get_width(), h = own.get_height();
  if (w <= 0 || h <= 0 || !composite_over_white(own, w, h, composite)) return {};
  apply_rule(composite, own, composite, w, h, GreyRule::picture, true);
  return composite.save_to_bytes(gp::kFormatPng);
}

void load_item_picture(const NavItem& item, ItemPicture& picture) {
  if (!item.image_file.empty()) {
    const bool decoded = picture.bitmap.create_from_file(item.image_file);
    if ((decoded && picture.bitmap.get_raw_format() == kIconFormat) || has_icon_header(item.image_file)) {
      picture.bitmap.dispose();
      const HICON icon = load_icon_file(item.image_file);
      if (!icon) return;
      if (!item.disabled) {
        picture.icon = icon;
        return;
      }
      picture.bitmap.create_from_bytes(icon_to_png_bytes(icon, 1));
      DestroyIcon(icon);
      return;
    }
    if (decoded && item.disabled) grey_bitmap(picture.bitmap);
    return;
  }
  if (item.image_bytes.empty()) return;
  if (item.disabled)
    picture.bitmap.create_from_bytes(grey_image_bytes(item.image_bytes));
  else
    picture.bitmap.create_from_bytes(item.image_bytes);
}

}  // namespace bn::custom_controls
