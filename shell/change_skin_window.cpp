/*
 * Runs the skin window, where the user picks a picture skin from a paged gallery or mixes a plain
 * colour. open_skin_window binds the handlers and shows the form modally; its Created event runs
 * init_skin_window, which reads the settings and the skin list into the one WindowState and builds
 * gallery, palette and tone strip from cloned templates. Thumbnails, captions and palette cells
 * are also listed in globals(), and those lists are emptied when the window goes. A press on a
 * thumbnail leads to apply_picture_skin; on the colour page everything ends in the preview, whose
 * colour apply_colour_skin takes.
 */
#include "shell/change_skin_window.h"

#include <commctrl.h>

#include <array>
#include <span>

#include "custom_controls/controls.h"
#include "platform/text/files.h"
#include "shell/globals.h"
#include "shell/pictures.h"
#include "skin/message_box.h"
#include "skin/properties.h"
#include "skin/skinning.h"
#include "skin/subclass.h"
#include "skin_controls/services.h"

namespace bn::shell {
namespace {

using bn::forms::Component;
using bn::forms::Event;
using bn::forms::EventArgs;
using bn::forms::Form;
using namespace skin_form;

constexpr int kHeaderHeight = 60;
constexpr bn::skin::Colorref kWhite = 0xFFFFFF;
constexpr int kWindowAlpha = 250;
constexpr int kTabWidth = 80;

// What one opening of the window holds.
struct WindowState {
  GalleryPlan plan = GalleryPlan(0);
  std::vector<std::string> skins;  // the skins listed, refused ids passed over
  std::string current;             // the current picture skin; "" when none passes
  bool picture_chosen = false;     // "SkinLx" is "0" (or a picture skin was applied)
  std::vector<Component*> tone_cells;
  std::vector<std::string> pictures;  // the pictures of the skins shown
};

// One object for the whole program. init_skin_window replaces it at each opening; closing clears
// only the tone cells, so the plan, the skin ids and the current skin can still be read
// afterwards.
WindowState& state() {
  static WindowState s;
  return s;
}

Form& window() { return change_skin_form(); }
Component& part(const char* name) { return window()[name]; }

// Put together anew at each call, so a change to the globals takes effect at once. An empty base
// folder falls back to the program's folder with a closing backslash; an empty settings path
// leaves the default of SkinFiles.
SkinFiles files() {
  const ProgramGlobals& g = globals();
  SkinFiles f;
  f.base = g.skin_base_folder.empty() ? bn::forms::program_folder() + "\\" : g.skin_base_folder;
  if (!g.skin_settings_path.empty()) f.settings = g.skin_settings_path;
  return f;
}

CellRect rect_of(const Component& c) { return {c.left(), c.top(), c.width(), c.height()}; }
void place(Component& c, const CellRect& r) { c.move(r.x, r.y, r.w, r.h); }

// The page control's own tab row is gone: it reports no tabs, so the skin paints none, and
// neither a press nor a key turns its pages. The header strip turns them.
LRESULT CALLBACK no_tab_row_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case TCM_GETITEMRECT:
      // The rectangle is emptied as well, so a caller that ignores the FALSE does not go on with
      // old coordinates.
      if (lparam) *reinterpret_cast<RECT*>(lparam) = RECT{};
      return FALSE;
    case TCM_GETROWCOUNT: return 0;
    case TCM_HITTEST: return -1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN: return 0;
    // The last message a window receives: the procedure takes itself off and still passes the
    // message on below.
    case WM_NCDESTROY:
      bn::skin::unsubclass(hwnd, no_tab_row_proc, bn::skin::kTabRowHiddenProcProperty);
      break;
    default: break;
  }
  return bn::skin::call_replaced(hwnd, bn::skin::kTabRowHiddenProcProperty, no_tab_row_proc, message, wparam, lparam);
}

void hide_tab_row(Component& pages) {
  const HWND hwnd = pages.hwnd();
  if (!hwnd) return;
  // Without WS_TABSTOP the Tab key passes over the page control, which would ignore the keys
  // pressed in it.
  SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP));
  bn::skin::subclass(hwnd, no_tab_row_proc, bn::skin::kTabRowHiddenProcProperty);
}

// The pictures of the skins shown are made ahead once the window has painted (a timer's
// message comes after every paint): the work would slow the window's own drawing.
constexpr UINT_PTR kAheadTimer = 0x5A1;

void CALLBACK start_skins_ahead(HWND hwnd, UINT, UINT_PTR timer, DWORD) {
  // A Win32 timer repeats until it is killed, and the pictures need preparing only once for each
  // page shown.
  KillTimer(hwnd, timer);
  bn::skin::prepare_skins_ahead(state().pictures, std::nullopt, bn::skin::kPictureTopLeft);
}

// Destroys the clones and empties the list in one go, so that no entry outlives its clone. Entries
// with a null form or control are passed over.
void destroy_clones(std::vector<FormControl>& clones) {
  for (auto& [form, control] : clones)
    if (form && control) form->destroy_clone(*control);
  clones.clear();
}

// The tick on the current picture skin's thumbnail when the page shows it; hidden else.
void place_tick() {
  Component& tick = part(kTick);
  // Hidden first, so that each early return and a search without a match leave no tick behind.
  tick.set_visible(false);
  const WindowState& s = state();
  if (!s.picture_chosen || s.current.empty()) return;
  const auto& thumbs = globals().skin_thumb_boxes;
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    // Thumbnails carry their skin's id as tag. The list starts at 0 and the cells at 1, so the
    // entry at index 0 takes the rectangle of cell 1.
    if (!thumbs[i].second || thumbs[i].second->tag() != s.current) continue;
    place(tick, tick_rect(static_cast<int>(i) + 1));
    tick.set_visible(true);
    // Changes only the stacking order: the tick has to lie above the gallery panel, its sibling,
    // to be seen.
    SetWindowPos(tick.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

// Thumbnails, captions and colour cells have their handlers on the templates; e.component tells
// which clone was pressed, and its tag which skin or cell that is.
void bind_handlers(Form& w) {
  w.on(Event::Created, [](EventArgs& e) { init_skin_window(e.form); });
  w.on(Event::WillDestroy, [](EventArgs&) {
    // The clones go with the window; the lists must not name them afterwards.
    ProgramGlobals& g = globals();
    g.skin_thumb_boxes.clear();
    g.skin_name_labels.clear();
    g.palette_cells.clear();
    g.skin_list_xml.release();
    state().tone_cells.clear();
    // A timer still waiting would otherwise start preparing pictures for a window that is closing.
    KillTimer(window().hwnd(), kAheadTimer);
    bn::skin::drop_skins_prepared_ahead();
  });
  w.on(kNextPage, Event::Clicked, [](EventArgs&) { next_gallery_page(); });
  w.on(kPreviousPage, Event::Clicked, [](EventArgs&) { previous_gallery_page(); });
  // A press on a thumbnail or caption: the skin changes after the press's own message.
  const auto press = [](EventArgs& e) {
    if (e.button != 1 || !e.component) return;
    // The id is copied into the posted call, because the clone pressed may be gone by the time the
    // call runs.
    bn::forms::post_to_ui(e.form.token(), [id = e.component->tag()](Form&) { apply_picture_skin(id); });
  };
  w.on(kThumbTemplate, Event::MouseDown, press);
  w.on(kCaptionTemplate, Event::MouseDown, press);
  for (int picker = 1; picker <= 4; ++picker)
    w.on(kPickers[picker - 1], Event::ColourChosen, [picker](EventArgs&) { write_skin_colour(picker); });
  w.on(kTone, Event::ItemChosen, [](EventArgs&) { fill_tone_strip(); });
  w.on(kToneTemplate, Event::MouseUp, [](EventArgs& e) {
    if (e.button == 1 && e.component) pick_tone_level(*e.component);
  });
  w.on(kPaletteTemplate, Event::MouseUp, [](EventArgs& e) {
    if (e.button == 1 && e.component) pick_palette_colour(*e.component);
  });
  for (const char* slider : kSliders) w.on(slider, Event::SliderMoved, [](EventArgs&) { preview_slider_changed(); });
  w.on(kApply, Event::Clicked, [](EventArgs&) { apply_colour_skin(); });
}

void show_channels(const std::array<int, 3>& channels) {
  for (int i = 0; i < 3; ++i) part(kChannelLabels[i]).set_text(channel_caption(i, channels[static_cast<std::size_t>(i)]));
}

}  // namespace

// Does nothing while the window is already open. The form object outlives each opening, so the
// handlers are bound just once, before the first one.
void open_skin_window(Form& main) {
  Form& w = window();
  if (w.exists()) return;
  static bool bound = false;
  if (!bound) {
    bound = true;
    bind_handlers(w);
  }
  w.show_modal(&main);
}

// Sets the window up at each opening. With skinned false the custom frame, the header strip's tabs
// and the custom labels are left out, while the gallery, palette, sliders and preview are still
// filled.
void init_skin_window(Form& w, bool skinned) {
  WindowState& s = state();
  s = WindowState{};
  const SkinFiles f = files();
  const SkinSettings settings = read_skin_settings(f.settings_file());
  s.skins = read_skin_list(f.skin_list());
  // The list has to be read before this, as the remembered skin is checked against it.
  s.current = current_skin(settings, s.skins);
  s.picture_chosen = settings.picture_chosen();

  bn::skin::SkinWindowOptions options;
  options.custom_frame = 1;
  options.resizable = 0;
  options.help_button = 0;
  options.main_menu_button = 0;
  options.show_caption = 1;
  options.header_wash = 1;
  options.own_picture_mode = 0;
  options.window_colour = kWhite;
  options.window_alpha = kWindowAlpha;
  if (skinned) bn::skin::skin_window(w.hwnd(), kHeaderHeight, options);

  Component& pages = part(kPages);
  pages.move(8, 63, 604, 288);
  part(kHeaderStrip).move(16, 32, 576, 32);
  hide_tab_row(pages);

  if (skinned) {
    bn::skin::skin_container(pages.hwnd(), 1, kWhite, 255);
    for (const char* slider : kSliders) bn::skin::skin_control(part(slider).hwnd(), kWhite);
    bn::skin::skin_control(part(kApply).hwnd());

    bn::custom_controls::TabStrip& strip = bn::custom_controls::tab_strip_object;
    strip.attach(part(kHeaderStrip).hwnd(), kTabWidth, 3, 1, 1, kWhite, 255, 0, 255, 0, 1, 1);
    // Only two tabs are added, so the strip offers no way to the page control's third page.
    strip.add_tab("推荐皮肤");
    strip.add_tab("颜色换肤");
    strip.set_selection_handler([](std::span<const std::int32_t> args) {
      if (!args.empty()) skin_tab_callback(args[0]);
      return 0;
    });
    strip.redraw();

    bn::skin_controls::add_custom_label(part(kPickerLabels[0]).hwnd());
  }
  // Takes the skin from state().current, which must therefore be set by now.
  load_skin_colours();

  Component& gallery = part(kGallery);
  gallery.move(6, 6, 591, 250);
  // The tick, a sibling above the panel, stays drawn over the thumbnails.
  SetWindowLongPtrA(gallery.hwnd(), GWL_STYLE, GetWindowLongPtrA(gallery.hwnd(), GWL_STYLE) | WS_CLIPSIBLINGS);
  part(kNextPage).move(550, 264, 40, 16);
  part(kPreviousPage).move(505, 264, 40, 16);
  part(kPageLabel).move(460, 264, 40, 16);
  if (skinned)
    for (const char* label : {kNextPage, kPreviousPage, kPageLabel, kPickerLabels[2], kPickerLabels[3]})
      bn::skin_controls::add_custom_label(part(label).hwnd());

  ProgramGlobals& g = globals();
  // build_skin_gallery and build_palette append to these lists, so they have to start empty.
  g.skin_thumb_boxes.clear();
  g.skin_name_labels.clear();
  g.palette_cells.clear();
  const bn::skin::Bytes tick = skin_tick_png();
  part(kTick).set_picture(std::string_view(reinterpret_cast<const char*>(tick.data()), tick.size()));
  build_skin_gallery();

  part(kFineTune).move(329, 7, 267, 274);
  build_palette();
  // Comes after build_palette, because it colours the tone cells and palette cells made there.
  fill_tone_strip();

  // Preview, sliders and captions all start from the saved colour, so they agree before the user
  // touches anything.
  const std::array<int, 3> channels = colour_channels(settings.colour);
  part(kPreview).set_back_colour(settings.colour);
  for (int i = 0; i < 3; ++i) part(kSliders[i]).set_position(channels[static_cast<std::size_t>(i)]);
  show_channels(channels);
}

void skin_tab_callback(int tab) { select_skin_page(tab); }

void select_skin_page(int tab) {
  // The third page is never shown.
  if (tab == 1 || tab == 2) part(kPages).set_page(tab - 1);
}

// Without a current skin the pickers get the colours of a default SkinConf.
void load_skin_colours() {
  const std::string& id = state().current;
  const SkinConf conf = id.empty() ? SkinConf{} : read_skin_conf(files().skin_file(id, "conf.ini"));
  for (int i = 0; i < 4; ++i) part(kPickers[i]).set_colour(conf.colours[static_cast<std::size_t>(i)]);
}

// Saves one picker's colour, counted from 1, to the current skin's conf.ini. Without a current
// skin, or for a number outside 1 to 4, nothing is written. The mask keeps the three colour bytes.
void write_skin_colour(int picker) {
  const std::string& id = state().current;
  if (id.empty() || picker < 1 || picker > 4) return;
  save_skin_colour(files().skin_file(id, "conf.ini"), picker, part(kPickers[picker - 1]).colour() & 0xFFFFFF);
}

// Reads the skin list again and builds the page the plan stands on. The clones of an earlier page
// must be destroyed before the call, because the new ones are appended to the same lists.
void build_skin_gallery() {
  WindowState& s = state();
  Form& w = window();
  ProgramGlobals& g = globals();
  const SkinFiles f = files();
  part(kTick).set_visible(false);
  g.skin_list_xml.release();
  g.skin_list_xml.load_file(f.skin_list());
  s.skins = listed_skins(g.skin_list_xml);
  const int page = s.plan.page();
  s.plan = GalleryPlan(static_cast<int>(s.skins.size()));
  // The new plan is stepped forward to the page shown before. next() fails at the last page, so if
  // three pages have shrunk to two while the third was shown, the second is shown now.
  while (s.plan.page() < page && s.plan.next()) {
  }
  part(kPageLabel).set_text(s.plan.label());

  // Only the page shown is cloned.
  Component& thumb_template = part(kThumbTemplate);
  Component& caption_template = part(kCaptionTemplate);
  bn::skin::drop_skins_prepared_ahead();
  s.pictures.clear();
  for (int cell = 1; cell <= kGalleryCells; ++cell) {
    const int skin = s.plan.skin_at(cell);
    // A negative index means the skins have run out; the cells are filled in order, so the rest
    // stay empty too.
    if (skin < 0) break;
    const std::string& id = s.skins[static_cast<std::size_t>(skin)];
    Component* thumb = w.clone(thumb_template);
    // Thumbnail and caption exist only as a pair. If the caption cannot be cloned its thumbnail is
    // destroyed again, which keeps the two lists equally long.
    Component* caption = thumb ? w.clone(caption_template) : nullptr;
    if (!caption) {
      if (thumb) w.destroy_clone(*thumb);
      break;
    }
    std::string picture;
    // A small.jpg that cannot be read only leaves the picture unset; the skin keeps its cell and
    // its caption.
    if (bn::text::read_file(f.skin_file(id, "small.jpg"), picture)) thumb->set_picture(picture);
    thumb->set_tag(id);
    caption->set_text(read_skin_conf(f.skin_file(id, "conf.ini")).name);
    caption->set_tag(id);
    g.skin_thumb_boxes.emplace_back(&w, thumb);
    g.skin_name_labels.emplace_back(&w, caption);
    place(*thumb, thumbnail_rect(cell));
    place(*caption, caption_rect(cell));
    // Shown only when placed and filled, so that no clone appears at the template's position
    // first.
    thumb->set_visible(true);
    caption->set_visible(true);
    s.pictures.push_back(f.skin_file(id, "bk.jpg"));
  }
  // Looks for the current skin among the thumbnails, so it has to wait until the list is complete.
  place_tick();
  g.skin_list_xml.release();
  // Made ahead while the user looks them over, a press then repaints without decoding first.
  SetTimer(w.hwnd(), kAheadTimer, 0, start_skins_ahead);
}

void next_gallery_page() {
  WindowState& s = state();
  // On the last page nothing changes. Otherwise the old clones are destroyed between moving the
  // plan and building, since the build reads its page from the plan and appends its clones.
  if (!s.plan.next()) return;
  destroy_clones(globals().skin_thumb_boxes);
  destroy_clones(globals().skin_name_labels);
  build_skin_gallery();
}

void previous_gallery_page() {
  WindowState& s = state();
  // The same steps backwards; on the first page the clones stay.
  if (!s.plan.previous()) return;
  destroy_clones(globals().skin_thumb_boxes);
  destroy_clones(globals().skin_name_labels);
  build_skin_gallery();
}

// Reached through a posted call, so the window may have closed since the press and is checked
// again. The picture has to prove readable before the settings, the state or the skin change.
void apply_picture_skin(const std::string& id) {
  if (!window().exists() || !is_skin_id(id)) return;
  const SkinFiles f = files();
  // A picture that does not decode would paint every window black: nothing changes.
  std::string bytes;
  const bool read = bn::text::read_file(f.skin_file(id, "bk.jpg"), bytes);
  const bn::skin::Bytes picture(bytes.begin(), bytes.end());
  // The skin's picture is made first (on the engine's worker, whose result set_skin takes)
  // and nothing changes unless it could be.
  if (read) bn::skin::prepare_skin(picture, std::nullopt, bn::skin::kPictureTopLeft);
  if (!read || !bn::skin::prepared_skin_readable()) {
    // Drops the failed preparation, so that no later set_skin comes upon it.
    bn::skin::drop_prepared_skin();
    bn::skin::show_message_box(window().hwnd(),
                               "皮肤图片无法读取：" + SkinFiles::relative(id, "bk.jpg") + "，皮肤未更换。",
                               MB_OK | MB_ICONWARNING);
    return;
  }
  // A settings file that cannot be written leaves the choice unremembered, quietly.
  save_picture_skin(f.settings_file(), id);
  WindowState& s = state();
  // Set before the colours are loaded and written, because both steps find the conf.ini through
  // it. place_tick needs it too, together with picture_chosen.
  s.current = id;
  s.picture_chosen = true;
  load_skin_colours();
  for (int picker = 1; picker <= 4; ++picker) write_skin_colour(picker);
  bn::skin::set_skin("", picture, std::nullopt, std::nullopt, bn::skin::kPictureTopLeft);
  if (window().exists()) place_tick();
}

// Makes the palette and the tone strip. The template itself is palette cell 1 and the clones are
// the cells from 2 on, so a cell's index in the list is its number less one, as fill_palette
// expects.
void build_palette() {
  Form& w = window();
  auto& cells = globals().palette_cells;
  Component& palette_template = part(kPaletteTemplate);
  const CellRect first = rect_of(palette_template);
  cells.emplace_back(&w, &palette_template);
  for (int number = 2; number <= kPaletteSide * kPaletteSide; ++number) {
    Component* cell = w.clone(palette_template);
    // Stopping at the first failure leaves no gap in the list, so index and position still match.
    if (!cell) break;
    // Number kPaletteSide is the last cell of row 0, and kPaletteSide + 1 gives row 1, column 0.
    place(*cell, palette_cell_rect(first, (number - 1) / kPaletteSide, (number - 1) % kPaletteSide));
    cell->set_tag(std::to_string(number));
    cell->set_visible(true);
    cells.emplace_back(&w, cell);
  }
  Component& tone_template = part(kToneTemplate);
  const CellRect top = rect_of(tone_template);
  auto& tones = state().tone_cells;
  tones.clear();
  for (int e = 1; e <= kToneCells; ++e) {
    Component* cell = w.clone(tone_template);
    if (!cell) break;
    place(*cell, tone_cell_rect(top, e));
    // A starting colour in the red tone; fill_tone_strip sets the colours of the tone chosen.
    cell->set_back_colour(*tone_cell_colour(static_cast<int>(Tone::red), e));
    cell->set_text("");
    // pick_tone_level works out the level from this tag and the cell's text.
    cell->set_tag(tone_cell_tag(e));
    cell->set_visible(true);
    tones.push_back(cell);
  }
}

// Colours the strip for the chosen tone and resets the palette to level 0. A cell for which the
// tone has no colour keeps its old one.
void fill_tone_strip() {
  const int tone = part(kTone).selected();
  const auto& tones = state().tone_cells;
  for (std::size_t i = 0; i < tones.size(); ++i)
    if (const auto colour = tone_cell_colour(tone, static_cast<int>(i) + 1)) tones[i]->set_back_colour(*colour);
  fill_palette(tone, 0);
}

// Index i is row i / kPaletteSide and column i % kPaletteSide. A tone or level without a colour
// ends the loop, and the cells from there on keep theirs.
void fill_palette(int tone, int level) {
  const auto& cells = globals().palette_cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int number = static_cast<int>(i);
    const auto colour = palette_colour(tone, level, number / kPaletteSide, number % kPaletteSide);
    if (!colour) return;
    if (cells[i].second) cells[i].second->set_back_colour(*colour);
  }
}

void pick_tone_level(Component& cell) {
  // When tag and text give no level, the palette stays as it is.
  if (const auto level = tone_level_of(cell.tag(), cell.text())) fill_palette(part(kTone).selected(), *level);
}

void pick_palette_colour(Component& cell) {
  // The cell's own colour, not the screen's pixel under the mouse: a tooltip over the cell
  // or a display of fewer colours would make the sliders disagree with the preview.
  const SkinColour colour = cell.back_colour() & 0xFFFFFF;
  part(kPreview).set_back_colour(colour);
  const std::array<int, 3> channels = colour_channels(colour);
  for (int i = 0; i < 3; ++i) part(kSliders[i]).set_position(channels[static_cast<std::size_t>(i)]);
  show_channels(channels);
}

// The reverse of pick_palette_colour: here the sliders set the preview. Slider i holds channel i,
// in the order colour_channels returns them.
void preview_slider_changed() {
  std::array<int, 3> channels{};
  for (int i = 0; i < 3; ++i) channels[static_cast<std::size_t>(i)] = part(kSliders[i]).position();
  part(kPreview).set_back_colour(skin_rgb(channels[0], channels[1], channels[2]));
  show_channels(channels);
}

// Takes the colour from the preview alone, which both the palette and the sliders keep up to date.
// The current picture skin stays remembered, but with picture_chosen false place_tick shows no
// tick when the gallery is built again.
void apply_colour_skin() {
  part(kTick).set_visible(false);
  const SkinColour colour = part(kPreview).back_colour() & 0xFFFFFF;
  bn::skin::set_skin("", {}, colour);
  save_colour_skin(files().settings_file(), colour);
  state().picture_chosen = false;
}

// These return references into the one WindowState, so what they refer to changes when the gallery
// is rebuilt or the window opened again.
const GalleryPlan& skin_gallery_plan() { return state().plan; }
const std::vector<std::string>& shown_skin_ids() { return state().skins; }
const std::string& current_picture_skin() { return state().current; }
const std::vector<Component*>& tone_cells() { return state().tone_cells; }

}  // namespace bn::shell
