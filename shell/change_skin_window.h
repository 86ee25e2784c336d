// The skin window "更换皮肤": picture skins in a paged gallery on its first page, a colour
// skin from a palette and three channel sliders on its second, the header strip the only
// way between them. A thumbnail or its caption pressed makes that skin's picture the skin
// of every open window and records it in the skin settings; "确定" does the same with the
// preview's colour. Four colour pickers below the window's edge (unseen) keep the current
// picture skin's colours in its conf.ini. The rules (ids, files, pages, cells, palette)
// are skin_choice.h's; this file reads and writes the controls.
//
//   shell_actions().open_skin_window = [] { open_skin_window(main_window().form); };
//
// Every skin path starts at globals().skin_base_folder (the program folder and "\"), the
// settings at globals().skin_settings_path under it. Only the page shown has clones (at
// most 18 thumbnails and captions); the program-wide clone lists are emptied when the
// window goes. Windows build; user-interface thread.
#pragma once

#include <string>

#include "platform/forms/forms.h"
#include "shell/skin_choice.h"

namespace bn::shell {

namespace skin_form {
inline constexpr const char* kPages = "选择夹1";
inline constexpr const char* kHeaderStrip = "标签1";
// Page 0: the gallery.
inline constexpr const char* kGallery = "图片框3";
inline constexpr const char* kThumbTemplate = "图片框1";
inline constexpr const char* kCaptionTemplate = "透明标签1";
inline constexpr const char* kTick = "图形按钮1";
inline constexpr const char* kNextPage = "标签4";
inline constexpr const char* kPreviousPage = "标签5";
inline constexpr const char* kPageLabel = "标签6";
// Page 1: the colour skin.
inline constexpr const char* kTone = "组合框1";
inline constexpr const char* kToneTemplate = "标签7";
inline constexpr const char* kPaletteTemplate = "标签8";
inline constexpr const char* kFineTune = "分组框1";
inline constexpr const char* kPreview = "图片框2";
inline constexpr const char* kSliders[3] = {"滑块条1", "滑块条2", "滑块条3"};
inline constexpr const char* kChannelLabels[3] = {"标签9", "标签10", "标签11"};
inline constexpr const char* kApply = "按钮1";
// Below the window's edge: the current picture skin's colours, in the keys' order.
inline constexpr const char* kPickers[4] = {"颜色选择器1", "颜色选择器2", "颜色选择器3", "颜色选择器4"};
inline constexpr const char* kPickerLabels[4] = {"标签2", "标签3", "标签12", "标签13"};
inline constexpr int kWidth = 620, kHeight = 354;
}  // namespace skin_form

const bn::forms::FormDef& change_skin_form_def();
// The one skin window.
bn::forms::Form& change_skin_form();

// Opens it modal over `main` and returns when it is closed; nothing while it is open.
void open_skin_window(bn::forms::Form& main);

// Its handlers and steps, by the names the window's behaviour is told in.
// `skinned` false leaves out every skinning call (the window, its containers and controls,
// the header strip, the custom labels) and builds the rest alike: the timing program's
// comparison.
void init_skin_window(bn::forms::Form& window, bool skinned = true);
void skin_tab_callback(int tab);
void select_skin_page(int tab);
void load_skin_colours();
void write_skin_colour(int picker);
void build_skin_gallery();
void next_gallery_page();
void previous_gallery_page();
// A thumbnail or caption pressed: the skin of that id (the clone's tag). Nothing changes
// when its bk.jpg does not decode: the user is told so.
void apply_picture_skin(const std::string& id);
void build_palette();
void fill_tone_strip();
void fill_palette(int tone, int level);
void pick_tone_level(bn::forms::Component& cell);
void pick_palette_colour(bn::forms::Component& cell);
void preview_slider_changed();
void apply_colour_skin();

// What the window shows now (for tests and the leak loop): the gallery's plan, the skins
// listed, the current picture skin ("" when none passes), and the tone cells.
const GalleryPlan& skin_gallery_plan();
const std::vector<std::string>& shown_skin_ids();
const std::string& current_picture_skin();
const std::vector<bn::forms::Component*>& tone_cells();

}  // namespace bn::shell
