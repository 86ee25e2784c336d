#include "skin/skinning.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gdiplus/gdiplus.h"
#include "platform/win32/window.h"
#include "platform/text/files.h"
#include "platform/win32/worker.h"
#include "skin/drawing.h"
#include "skin/frame.h"
#include "skin/layout.h"
#include "skin/picture_cache.h"
#include "skin/pictures.h"
#include "skin/png_writer.h"
#include "skin/services.h"
#include "skin/subclass.h"
#include "skin/teardown.h"
#include "skin/window_logic.h"
#include "skin/window_proc.h"

namespace bn::skin {

namespace {

constexpr int kMinHeaderHeight = 25;
constexpr int kStripGap = 2;
constexpr int kDefaultFontSize = 12;
constexpr Colorref kBarGlowColour = 0xFFFFFF;

// The picture a skin or a window's own picture is drawn from, prepared for its mode; a
// faded picture's pixels go to `faded`, for the first paint to draw without decoding.
// The sides a faded picture step fades towards.
int fade_side_of(PictureStep step) {
  return step == PictureStep::faded_right ? kFadeRightAndBottom : kFadeLeftAndBottom;
}

Bytes prepared_picture(PictureStep step, const std::string& file, const Bytes& bytes, Colorref colour,
                       SkinSource& source, DecodedPicture& faded) {
  switch (step) {
    case PictureStep::faded_right:
    case PictureStep::faded_left:
      return source.faded_picture(std::nullopt, colour, fade_side_of(step), &faded);
    case PictureStep::png_from_file: {
      bn::gdiplus::GdipImage image;
      image.load_from_file(file);
      return image.save_to_bytes(bn::gdiplus::kFormatPng);
    }
    case PictureStep::copy_bytes:
      return bytes;
    case PictureStep::keep:
    case PictureStep::clear:
      break;
  }
  return {};
}

// The same, its faded pixels kept for the picture (user-interface thread).
Bytes prepared_and_kept(PictureStep step, const std::string& file, const Bytes& bytes, Colorref colour,
                        SkinSource& source) {
  DecodedPicture faded;
  Bytes picture = prepared_picture(step, file, bytes, colour, source, faded);
  keep_decoded_picture(picture, std::move(faded));
  return picture;
}

PictureStep picture_step_for_mode(int mode) {
  if (mode == kPictureTopLeft) return PictureStep::faded_right;
  if (mode == kPictureRightAligned) return PictureStep::faded_left;
  return PictureStep::copy_bytes;
}

// The picture work of a set_skin call done ahead by prepare_skin: its arguments, then
// what the worker made of them.
struct PreparedSkin {
  Bytes bytes;
  std::optional<Colorref> background;
  std::optional<int> mode;
  Colorref mean = 0;
  Bytes picture;
  DecodedPicture decoded;  // the faded copy's pixels
  PictureRef shared;       // or those pixels, kept by the skins prepared ahead too
  bool first = false;      // made before any set_skin
  std::vector<std::pair<Bytes, DecodedPicture>> title_pictures;

  bool made_for(const std::string& file, const Bytes& b, std::optional<Colorref> back,
                std::optional<int> m) const {
    return file.empty() && b == bytes && back == background && m == mode;
  }
};

// The worker and its result; the result is read only after the worker has been joined.
// A worker not done within the cap is let go with its own share of the work, which is
// then dropped here: set_skin does the work itself.
constexpr int kPrepareJoinCapMs = 30000;
bn::win32::Worker preparing;
std::shared_ptr<PreparedSkin> prepared;
// The work of a program's first start beside the picture, done by the worker of a
// preparation made before the first set_skin, which joins it before anything skinned is
// drawn. GDI+ sets up its list of the system's fonts when a process makes its first font
// (30 to 70 ms under Wine, which the first skinned control would otherwise spend on the
// user-interface thread; nothing of the engine draws text before set_skin); and the
// pictures of the frame's own title buttons, decoded at the first full repaint otherwise,
// are decoded for the picture cache.
bool skin_set_once = false;  // user-interface thread
constexpr EmbeddedPicture kFirstFramePictures[] = {EmbeddedPicture::minimise, EmbeddedPicture::maximise,
                                                   EmbeddedPicture::close};

void first_start_work(PreparedSkin& work) {
  {
    bn::gdiplus::GdipFont font;
    font.create_from_name(kDefaultFont, static_cast<float>(kDefaultFontSize));
  }
  for (const EmbeddedPicture kind : kFirstFramePictures) {
    const std::string_view png = embedded_picture(kind);
    Bytes bytes(png.begin(), png.end());
    if (std::optional<DecodedPicture> decoded = decode_for_keeping(bytes))
      work.title_pictures.emplace_back(std::move(bytes), std::move(*decoded));
  }
}

std::shared_ptr<PreparedSkin> take_prepared_skin() {
  if (preparing.started() && !preparing.join(kPrepareJoinCapMs)) {
    preparing.stop_and_join();
    prepared.reset();
  }
  return std::move(prepared);
}

// The plan of a set_skin call with a picture after the first, for work done ahead of it.
SkinPlan plan_ahead(std::optional<Colorref> background, std::optional<int> mode, Colorref mean) {
  return plan_skin({false, true, background, std::nullopt, mode}, {}, mean);
}

void prepare_ahead(PreparedSkin& work) {
  SkinSource source(work.bytes);
  work.mean = source.mean_colour(kMeanColourSamples);
  const SkinPlan plan = plan_ahead(work.background, work.mode, work.mean);
  work.picture = prepared_picture(plan.picture, {}, work.bytes, plan.after.background_colour, source, work.decoded);
  if (work.first) first_start_work(work);
}

// Skins prepared ahead by prepare_skins_ahead: each file's bytes, then its mean colour and
// faded pixels (its PNG is made when a prepare_skin takes it, so each picture is held once).
// The worker reads every file first, then works through them in order; the user-interface
// thread reads an entry only under the lock.
struct AheadSkin {
  enum class State { waiting, working, done };
  std::string file;
  Bytes bytes;  // read by the worker before any work starts
  bool read = false;
  State state = State::waiting;
  Colorref mean = 0;
  PictureRef faded;  // null: the picture cannot be read, or its plan fades nothing
};

struct AheadSkins {
  std::optional<Colorref> background;
  std::optional<int> mode;
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE done = CONDITION_VARIABLE_INIT;  // an entry became done
  std::vector<AheadSkin> skins;
};

class AheadLock {
 public:
  explicit AheadLock(AheadSkins& store) : store_(store) { AcquireSRWLockExclusive(&store_.lock); }
  ~AheadLock() { unlock(); }
  AheadLock(const AheadLock&) = delete;
  AheadLock& operator=(const AheadLock&) = delete;
  void unlock() {
    if (held_) ReleaseSRWLockExclusive(&store_.lock);
    held_ = false;
  }
  // Waits (the lock let go meanwhile) until `ready` holds; false when the cap came first.
  template <typename Ready>
  bool wait_until(Ready ready, DWORD cap_ms) {
    const ULONGLONG end = GetTickCount64() + cap_ms;
    while (!ready()) {
      const ULONGLONG now = GetTickCount64();
      if (now >= end ||
          (!SleepConditionVariableSRW(&store_.done, &store_.lock, static_cast<DWORD>(end - now), 0) && !ready()))
        return ready();
    }
    return true;
  }

 private:
  AheadSkins& store_;
  bool held_ = true;
};

bn::win32::Worker preparing_ahead;
std::shared_ptr<AheadSkins> ahead;

void prepare_all_ahead(AheadSkins& store, const bn::win32::StopSignal& stop) {
  for (AheadSkin& skin : store.skins) {
    if (stop.requested()) return;
    std::string text;
    const bool read = bn::text::read_file(skin.file, text) && !text.empty();
    const AheadLock lock(store);
    skin.bytes.assign(text.begin(), text.end());
    skin.read = read;
  }
  for (AheadSkin& skin : store.skins) {
    if (stop.requested()) return;
    {
      const AheadLock lock(store);
      if (!skin.read || skin.state != AheadSkin::State::waiting) continue;
      skin.state = AheadSkin::State::working;
    }
    // The very work of prepare_ahead (bytes, background and mode alike), its PNG left out.
    SkinSource source(skin.bytes);
    const Colorref mean = source.mean_colour(kMeanColourSamples);
    const SkinPlan plan = plan_ahead(store.background, store.mode, mean);
    PictureRef faded;
    if (plan.picture == PictureStep::faded_right || plan.picture == PictureStep::faded_left) {
      DecodedPicture pixels;
      if (source.faded_pixels(std::nullopt, plan.after.background_colour, fade_side_of(plan.picture), pixels))
        faded = std::make_shared<const DecodedPicture>(std::move(pixels));
    }
    {
      const AheadLock lock(store);
      skin.mean = mean;
      skin.faded = std::move(faded);
      skin.state = AheadSkin::State::done;
    }
    WakeAllConditionVariable(&store.done);
  }
}

// What was prepared ahead for these arguments, waiting for it when it is being made; null
// when nothing was (or is) made for them.
std::shared_ptr<PreparedSkin> take_ahead(const Bytes& bytes, std::optional<Colorref> background,
                                         std::optional<int> mode) {
  if (!ahead || ahead->background != background || ahead->mode != mode) return nullptr;
  AheadSkins& store = *ahead;
  AheadLock lock(store);
  const auto it = std::find_if(store.skins.begin(), store.skins.end(),
                               [&](const AheadSkin& skin) { return skin.read && skin.bytes == bytes; });
  if (it == store.skins.end() || it->state == AheadSkin::State::waiting) return nullptr;
  if (!lock.wait_until([&] { return it->state == AheadSkin::State::done; }, kPrepareJoinCapMs) || !it->faded)
    return nullptr;
  auto work = std::make_shared<PreparedSkin>();
  work->bytes = bytes;
  work->background = background;
  work->mode = mode;
  work->mean = it->mean;
  work->shared = it->faded;
  lock.unlock();
  work->picture = png_of_argb(work->shared->pixels.data(), work->shared->width, work->shared->height);
  return work;
}

}  // namespace

void prepare_skins_ahead(const std::vector<std::string>& files, std::optional<Colorref> background,
                         std::optional<int> mode) {
  drop_skins_prepared_ahead();
  if (files.empty()) return;
  auto store = std::make_shared<AheadSkins>();
  store->background = background;
  store->mode = mode;
  store->skins.resize(std::min(files.size(), kSkinsPreparedAhead));
  for (std::size_t i = 0; i < store->skins.size(); ++i) store->skins[i].file = files[i];
  ahead = store;
  if (!preparing_ahead.start(
          "skins prepared ahead", [store](const bn::win32::StopSignal& stop) { prepare_all_ahead(*store, stop); },
          kPrepareJoinCapMs))
    ahead.reset();
}

void drop_skins_prepared_ahead() {
  preparing_ahead.stop_and_join();
  ahead.reset();
}

void prepare_skin(const Bytes& bytes, std::optional<Colorref> background, std::optional<int> mode) {
  take_prepared_skin();
  if (bytes.empty()) return;
  if (skin_set_once) {
    prepared = take_ahead(bytes, background, mode);
    if (prepared) return;
  }
  auto work = std::make_shared<PreparedSkin>();
  work->bytes = bytes;
  work->background = background;
  work->mode = mode;
  work->first = !skin_set_once;
  prepared = work;
  // No thread: set_skin does the work itself.
  if (!preparing.start("skin preparation", [work](const bn::win32::StopSignal&) { prepare_ahead(*work); },
                       kPrepareJoinCapMs))
    prepared.reset();
}

void drop_prepared_skin() { take_prepared_skin(); }

bool prepared_skin_readable() {
  // Joined (or dropped when not done within the cap), and kept for set_skin.
  prepared = take_prepared_skin();
  return prepared && !prepared->picture.empty();
}

void set_skin(const std::string& file, const Bytes& bytes, std::optional<Colorref> background,
              std::optional<std::int32_t> theme, std::optional<int> mode) {
  const SkinArguments arguments{!file.empty(), !bytes.empty(), background, theme, mode};
  const bool picture = arguments.file || arguments.bytes;
  std::shared_ptr<PreparedSkin> ready = take_prepared_skin();
  skin_set_once = true;
  if (ready)
    for (auto& [title_bytes, decoded] : ready->title_pictures) keep_decoded_picture(title_bytes, std::move(decoded));
  if (ready && !(picture && ready->made_for(file, bytes, background, mode))) ready.reset();
  std::optional<SkinSource> source;
  if (picture && !ready) source.emplace(bytes, file);
  const Colorref mean = !picture ? 0 : ready ? ready->mean : source->mean_colour(kMeanColourSamples);
  const SkinPlan plan = plan_skin(arguments, {theme_colour, skin_background_colour, skin_picture_mode}, mean);
  theme_colour = plan.after.theme_colour;
  skin_background_colour = plan.after.background_colour;
  skin_picture_mode = plan.after.picture_mode;
  if (plan.picture != PictureStep::keep) {
    // Work prepared for these arguments made this very plan's picture.
    if (ready) {
      if (ready->shared)
        keep_decoded_picture(ready->picture, std::move(ready->shared));
      else
        keep_decoded_picture(ready->picture, std::move(ready->decoded));
      skin_picture = std::move(ready->picture);
    } else {
      skin_picture = source ? prepared_and_kept(plan.picture, file, bytes, skin_background_colour, *source) : Bytes{};
    }
  }
  if (!plan.repaint) return;
  for (int i = 1; const SkinWindowRecord* record = window_record(i); ++i) {
    const HWND hwnd = record->hwnd;
    if (!IsWindowVisible(hwnd)) continue;
    repaint_skinned_window(i, nullptr, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    mark_window_controls_dirty(hwnd);
    invalidate_visible_children(hwnd);
  }
}

void skin_window(HWND hwnd, int header_height, const SkinWindowOptions& options) {
  if (!hwnd || find_window_record(hwnd)) return;
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  SetWindowLongPtrA(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  const SIZE client = bn::win32::client_size(hwnd);
  frame_border_width = kFrameBorderWidth;

  SkinWindowRecord record;
  record.hwnd = hwnd;
  record.header_height = header_height < kMinHeaderHeight ? kMinHeaderHeight : header_height;
  record.help_button = options.help_button;
  record.main_menu_button = options.main_menu_button;
  record.has_minimise_box = (style & WS_MINIMIZEBOX) ? 1 : 0;
  record.has_maximise_box = (style & WS_MAXIMIZEBOX) ? 1 : 0;
  record.custom_frame = options.custom_frame.value_or(1);
  record.has_close_button = options.no_close_button ? 0 : (record.custom_frame ? 1 : 0);
  record.resizable = options.resizable;
  record.show_caption = options.show_caption;
  record.header_wash = options.header_wash;
  record.own_picture_mode = options.own_picture_mode.value_or(skin_picture_mode);
  record.window_colour = options.window_colour;
  record.window_alpha = options.window_alpha;
  record.max_track_width = GetSystemMetrics(SM_CXSCREEN);
  record.max_track_height = GetSystemMetrics(SM_CYSCREEN);
  if (!options.own_picture.empty()) {
    SkinSource source(options.own_picture);
    record.own_picture_colour = source.mean_colour();
    record.own_picture = prepared_and_kept(picture_step_for_mode(record.own_picture_mode), {}, options.own_picture,
                                          record.own_picture_colour, source);
  }
  record.title_buttons = builtin_title_buttons(record.help_button, record.main_menu_button, record.has_minimise_box,
                                               record.has_maximise_box, record.has_close_button);
  std::vector<int> widths;
  for (const TitleButtonRecord& button : record.title_buttons) widths.push_back(button.width);
  record.title_strip_width = title_strip_width(widths);
  record.title_strip_height = kTitleStripHeight;
  record.title_strip_y = 0;
  record.title_strip_x = client.cx - frame_border_width - record.title_strip_width - kStripGap;
  SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | WS_SYSMENU);
  record.client_width = client.cx;
  record.client_height = client.cy;

  auto& table = skin_window_table();
  table.push_back(std::move(record));
  const int i = static_cast<int>(table.size());
  SkinWindowRecord& added = table.back();
  // Only a custom frame asked for in so many words gets tips.
  if (options.custom_frame.value_or(0) != 0) added.tooltip.create(hwnd);
  for (std::size_t g = 0; g < added.title_buttons.size(); ++g)
    added.tooltip.add_tool(RECT{}, added.title_buttons[g].tooltip_text, g + 1);
  layout_title_buttons(i);
  if (options.bar_height > 0) {
    build_status_bar(i, options.bar_height, options.bar_items.value_or(std::vector<StatusBarItem>{}),
                     options.bar_items.has_value());
    added.bar_text_colour = 0;
    added.bar_glow_colour = kBarGlowColour;
    added.bar_font = kDefaultFont;
    added.bar_font_size = kDefaultFontSize;
  }
  layout_status_bar(i);

  // The controls' installers, in their one order (no statics installer for a window).
  control_services().install_children(i, hwnd, nullptr);

  if (SkinWindowRecord* skinned = window_record(i)) skinned->needs_full_repaint = 1;
  // The properties first, so the procedure finds them from its very first message.
  set_position_property(hwnd, kRecordIndexProperty, i);
  subclass(hwnd, skinned_form_wnd_proc, kReplacedProcProperty);
}

bool add_title_button(HWND hwnd, const Bytes& picture, const std::string& tooltip, StoredHandler handler) {
  const int i = window_index_of(hwnd);
  SkinWindowRecord* record = window_record(i);
  if (!record) return false;
  record->title_strip_width += kTitleButtonPitch;
  TitleButtonRecord button;
  button.width = kTitleButtonWidth;
  button.height = kTitleButtonHeight;
  button.kind = TitleButtonKind::custom;
  button.image = picture;
  button.tooltip_text = tooltip;
  button.handler = std::move(handler);
  record->title_buttons.insert(record->title_buttons.begin(), std::move(button));
  record->tooltip.add_tool(RECT{}, tooltip, record->title_buttons.size());
  layout_title_buttons(i);
  return true;
}

bool set_close_animation(HWND hwnd, CloseAnimationKind kind) {
  SkinWindowRecord* record = window_record(window_index_of(hwnd));
  if (!record) return false;
  record->close_animation = kind;
  return true;
}

bool set_caption_style(HWND hwnd, const CaptionStyle& style) {
  const int i = window_index_of(hwnd);
  SkinWindowRecord* record = window_record(i);
  if (!record) return false;
  if (style.font) record->caption_font = *style.font;
  if (style.size) record->caption_font_size = *style.size;
  if (style.colour) record->caption_colour = *style.colour;
  if (style.glow_colour) record->caption_glow_colour = *style.glow_colour;
  if (style.bold) record->caption_bold = *style.bold;
  if (style.blur_glow) record->caption_blur_glow = *style.blur_glow;
  paint_caption(i, nullptr, false, bn::win32::window_text(hwnd));
  return true;
}

bool set_status_bar_style(HWND hwnd, int auto_text_colour, int glow, Colorref text_colour, Colorref glow_colour,
                          std::optional<std::string> font, std::optional<int> font_size) {
  SkinWindowRecord* record = window_record(window_index_of(hwnd));
  if (!record) return false;
  record->bar_auto_text_colour = auto_text_colour;
  record->bar_glow = glow;
  record->bar_text_colour = text_colour;
  record->bar_glow_colour = glow_colour;
  if (font) record->bar_font = *font;
  if (font_size) record->bar_font_size = *font_size;
  return true;
}

void skin_container(HWND container, int custom_painting, Colorref background_colour, int alpha, int option) {
  const ControlServices& services = control_services();
  const int owner = services.owner_window_index(container);
  if (owner < 1 || find_container_record(owner, container)) return;
  services.install_container(container, custom_painting, background_colour, alpha, option);
}

void skin_control(HWND control, std::optional<Colorref> background, Colorref container_colour, int container_alpha) {
  const ControlServices& services = control_services();
  const int owner = services.owner_window_index(control);
  SkinWindowRecord* record = window_record(owner);
  if (!record || !IsWindow(control)) return;
  ControlFont font = services.control_font(control);
  auto& generic = record->generic_records;
  std::size_t p = 0;
  while (p < generic.size() && generic[p].hwnd != control) ++p;
  if (p == generic.size()) generic.push_back({});
  auto& entry = generic[p];
  entry.hwnd = control;
  entry.background_colour = background.value_or(GetSysColor(COLOR_BTNFACE));
  entry.font_name = font.name.empty() ? kDefaultFont : font.name;
  entry.font_size = font.size ? font.size : kDefaultFontSize;
  entry.font_style = font.style;
  set_position_property(control, kGenericIndexProperty, static_cast<int>(p) + 1);
  set_position_property(control, kGenericOwnerProperty, owner);
  // Subclassed once: a second time would make the procedure forward to itself.
  if (services.generic_control_proc && current_procedure(control) != services.generic_control_proc)
    entry.replaced_proc = subclass(control, services.generic_control_proc, kGenericProcProperty);
  else if (!entry.replaced_proc)
    entry.replaced_proc = replaced_procedure(control, kGenericProcProperty);
  if (GetWindow(control, GW_CHILD)) skin_container(control, 0, container_colour, container_alpha);
}

void set_container_alpha(HWND container, int alpha) {
  const int owner = position_property(container, kOwnerIndexProperty);
  const int p = position_property(container, kRecordIndexProperty);
  SkinWindowRecord* record = window_record(owner);
  if (!record || p < 1 || p > static_cast<int>(record->container_records.size())) return;
  auto& entry = record->container_records[static_cast<std::size_t>(p) - 1];
  if (entry.background_colour == 0) return;
  entry.background_alpha = alpha & 0xFF;
  entry.needs_full_repaint = 1;
  InvalidateRect(container, nullptr, FALSE);
}

}  // namespace bn::skin
