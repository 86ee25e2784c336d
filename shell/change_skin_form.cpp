// The skin window's form "更换皮肤", 620 x 354, without minimise or maximise box. Its page
// control shows no tab row of its own (the header strip 标签1 turns its pages); components on
// a page are placed in the page control's coordinates. The gallery's and the palette's
// templates are hidden: their clones are what the user sees. The colour pickers and their
// captions lie below the window's edge.
#include "shell/change_skin_window.h"

namespace bn::shell {
namespace {

using bn::forms::ComponentDef;
using bn::forms::FormDef;
using bn::forms::Kind;
namespace style = bn::forms::style;
using namespace skin_form;

// Puts c on a page of the page control, counted from 0. c comes in by value, so a braced
// definition can be completed and returned in one expression.
ComponentDef on_page(int page, ComponentDef c) {
  c.parent = kPages;
  c.page = page;
  return c;
}

ComponentDef in(const char* parent, ComponentDef c) {
  c.parent = parent;
  return c;
}

// Both templates sit inside the gallery panel; build_skin_gallery clones them and moves the clones
// to their cells. The tick belongs to the page instead, as a sibling of the panel, so that it can
// lie above the thumbnails.
void gallery_page(std::vector<ComponentDef>& c) {
  c.push_back(on_page(0, {.name = kGallery, .kind = Kind::PictureBox, .x = 6, .y = 6, .w = 591, .h = 250}));
  c.push_back(in(kGallery, {.name = kThumbTemplate, .kind = Kind::PictureBox, .x = 0, .y = 0, .w = kThumbWidth,
                            .h = kThumbHeight, .style = style::hidden | style::stretch}));
  c.push_back(in(kGallery, {.name = kCaptionTemplate, .kind = Kind::TransparentLabel, .x = 0, .y = 62,
                            .w = kThumbWidth, .h = kCaptionHeight, .style = style::hidden | style::centre}));
  c.push_back(on_page(0, {.name = kTick, .kind = Kind::PictureButton, .x = 79, .y = 44, .w = kTickSize,
                          .h = kTickSize, .style = style::hidden}));
  c.push_back(on_page(0, {.name = kPageLabel, .kind = Kind::Label, .x = 460, .y = 264, .w = 40, .h = 16}));
  c.push_back(on_page(0, {.name = kPreviousPage, .kind = Kind::Label, .x = 505, .y = 264, .w = 40, .h = 16,
                          .text = "上一页"}));
  c.push_back(on_page(0, {.name = kNextPage, .kind = Kind::Label, .x = 550, .y = 264, .w = 40, .h = 16,
                          .text = "下一页"}));
}

void colour_page(std::vector<ComponentDef>& c) {
  // The tone strip's template lies under tone cell 1, the palette's is its first cell.
  c.push_back(on_page(1, {.name = kToneTemplate, .kind = Kind::Label, .x = 8, .y = 8, .w = 30, .h = 16,
                          .style = style::hidden}));
  // Not hidden, unlike the tone template: build_palette uses this label itself as the first cell
  // and clones the others from it.
  c.push_back(on_page(1, {.name = kPaletteTemplate, .kind = Kind::Label, .x = 48, .y = 8, .w = 16, .h = 16}));
  c.push_back(on_page(1, {.name = kFineTune, .kind = Kind::GroupBox, .x = 329, .y = 7, .w = 267, .h = 274,
                          .text = "颜色微调"}));
  // The order of the items counts, because fill_tone_strip passes the selection on as the tone
  // number. The preset text is the first item.
  c.push_back(in(kFineTune, {.name = kTone, .kind = Kind::ComboBox, .x = 14, .y = 24, .w = 100, .h = 20,
                             .text = "红色调", .style = style::drop_list, .items = "红色调\n绿色调\n蓝色调\n灰色调"}));
  c.push_back(in(kFineTune, {.name = kPreview, .kind = Kind::PictureBox, .x = 14, .y = 60, .w = 100, .h = 100,
                             .style = style::border, .back_colour = 0}));
  // One row per colour channel, 44 apart: the captions are at 56, 100 and 144, each slider 16
  // below its caption at 72, 116 and 160.
  for (int i = 0; i < 3; ++i) {
    const int top = 56 + 44 * i;
    c.push_back(in(kFineTune, {.name = kChannelLabels[i], .kind = Kind::Label, .x = 128, .y = top, .w = 120,
                               .h = 16}));
    c.push_back(in(kFineTune, {.name = kSliders[i], .kind = Kind::Slider, .x = 122, .y = top + 16, .w = 136,
                               .h = 24, .range_min = 0, .range_max = 255}));
  }
  c.push_back(in(kFineTune, {.name = kApply, .kind = Kind::Button, .x = 90, .y = 226, .w = 86, .h = 28,
                             .text = "确定"}));
}

// Although out of sight, these pickers are in use: load_skin_colours puts a skin's four colours
// into them and write_skin_colour reads them back from there.
void pickers(std::vector<ComponentDef>& c) {
  constexpr const char* kCaptions[4] = {"标题颜色：", "歌名颜色：", "时间颜色：", "列表颜色："};
  constexpr int kPickerLeft[4] = {80, 221, 359, 495};
  constexpr int kLabelLeft[4] = {16, 160, 296, 432};
  for (int i = 0; i < 4; ++i) {
    c.push_back({.name = kPickerLabels[i], .kind = Kind::Label, .x = kLabelLeft[i], .y = 363, .w = 64, .h = 16,
                 .text = kCaptions[i]});
    c.push_back({.name = kPickers[i], .kind = Kind::ColourPicker, .x = kPickerLeft[i], .y = 359, .w = 56, .h = 24});
  }
}

// Parents are listed ahead of the components that name them: the page control before its pages'
// contents, the gallery and the group box before what they hold.
FormDef build() {
  FormDef f{.name = "更换皮肤", .caption = "更换皮肤", .width = kWidth, .height = kHeight, .components = {}};
  auto& c = f.components;
  // The items make three pages, but only pages 0 and 1 are given components.
  c.push_back({.name = kPages, .kind = Kind::PageControl, .x = 8, .y = 63, .w = 604, .h = 288,
               .items = "推荐皮肤\n颜色换肤\n皮肤库"});
  c.push_back({.name = kHeaderStrip, .kind = Kind::Label, .x = 16, .y = 32, .w = 576, .h = 32});
  gallery_page(c);
  colour_page(c);
  pickers(c);
  return f;
}

}  // namespace

// The definition is built on the first call and lives as long as the program, so the reference
// stays valid.
const FormDef& change_skin_form_def() {
  static const FormDef def = build();
  return def;
}

// The one form object, reused for each opening of the window; exists() on it tells whether the
// window is open at the moment.
bn::forms::Form& change_skin_form() {
  static bn::forms::Form form(change_skin_form_def());
  return form;
}

}  // namespace bn::shell
