// Skinned Edits, ComboBoxes, painted scrollbar covers, list-type controls and headers under
// Wine, on a form of the run time with a single-line and a multi-line Edit, drop-down,
// drop-down list and simple ComboBoxes, a list box, a report list view, a tree view, a
// date box, an IP field and a button-style header: the records the installers make, the
// looks read back from the screen and the control canvas, the controls' own behaviour
// kept under the mouse and the keyboard, input that names nothing, and a thousand rounds
// without leaks.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "gdiplus/object.h"
#include "platform/win32/gdi.h"
#include "platform/forms/forms.h"
#include "skin/memory_dc.h"
#include "skin/properties.h"
#include "skin/services.h"
#include "skin/skinning.h"
#include "skin/teardown.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/composition.h"
#include "skin_controls/edits_lists.h"
#include "skin_controls/list_logic.h"
#include "skin_controls/services.h"
#include "tests/skin/support.h"
#include "tests/skin_controls/forms_fixture.h"

namespace bn::skin_controls {
namespace {

using namespace bn::test;
using bn::forms::Kind;
using bn::skin::SkinWindowRecord;
namespace fs = bn::forms::style;

using testing::blend;
const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testing::FormsEnvironment(ICC_INTERNET_CLASSES));

constexpr Colorref kLight = 0xE0E0E0;  // the skin body: light, so black text shows
constexpr Colorref kWhiteRef = 0xFFFFFF;
Colorref lerp_colour(Colorref a, Colorref b, double t) {
  const auto mix = [t](unsigned x, unsigned y) {
    return static_cast<unsigned>(x + (static_cast<double>(y) - x) * t + 0.5);
  };
  return mix(a & 0xFF, b & 0xFF) | mix((a >> 8) & 0xFF, (b >> 8) & 0xFF) << 8 |
         mix((a >> 16) & 0xFF, (b >> 16) & 0xFF) << 16;
}
int lerp(int a, int b, double t) { return static_cast<int>(a + (b - a) * t + 0.5); }

std::string long_lines() {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "第" + std::to_string(i) + "行\r\n";
  return text;
}
const std::string kLongText = long_lines();
const char* const kListItems = "一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n十一\n十二\n十三\n十四\n十五\n十六";

const bn::forms::FormDef kForm{
    .name = "编辑与列表",
    .caption = "编辑与列表",
    .width = 640,
    .height = 460,
    .style = bn::forms::form_style::hidden,
    .x = 40,
    .y = 40,
    .components = {
        {.name = "单行", .kind = Kind::Edit, .x = 20, .y = 50, .w = 150, .h = 24, .text = "短文"},
        {.name = "选择",
         .kind = Kind::ComboBox,
         .x = 190,
         .y = 90,
         .w = 140,
         .h = 160,
         .style = fs::drop_list,
         .items = "甲\n乙\n丙\n丁"},
        {.name = "列表框", .kind = Kind::ListBox, .x = 20, .y = 220, .w = 150, .h = 100, .items = kListItems},
        {.name = "多行",
         .kind = Kind::Edit,
         .x = 20,
         .y = 90,
         .w = 150,
         .h = 110,
         .text = kLongText.c_str(),
         .style = fs::multi_line | fs::vscroll | fs::hscroll},
        {.name = "输入", .kind = Kind::ComboBox, .x = 190, .y = 50, .w = 140, .h = 160, .items = "子\n丑\n寅"},
        {.name = "报表", .kind = Kind::ListView, .x = 190, .y = 220, .w = 260, .h = 120, .items = "名字:80\n分数:60"},
        {.name = "树", .kind = Kind::Custom, .x = 470, .y = 220, .w = 150, .h = 120, .class_name = WC_TREEVIEWA},
        {.name = "日期", .kind = Kind::DateBox, .x = 350, .y = 50, .w = 130, .h = 24},
        {.name = "地址", .kind = Kind::Custom, .x = 350, .y = 90, .w = 130, .h = 24, .class_name = WC_IPADDRESSA},
    }};

// The form, built once for the suite: the run time's components, a simple ComboBox and a
// button-style header made beside them, skinned in the creation handler, shown.
struct TestForm {
  bn::forms::Form form{kForm};
  HWND simple = nullptr, header = nullptr;
  HWND hwnd() const { return form.hwnd(); }
  HWND operator[](const char* name) const { return form[name].hwnd(); }
  SkinWindowRecord& record() const { return *bn::skin::window_record(bn::skin::find_window_record(hwnd())); }
};
std::unique_ptr<TestForm> shared;

HWND raw_child(HWND parent, const char* cls, DWORD style, int x, int y, int w, int h, DWORD ex = 0) {
  return CreateWindowExA(ex, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void add_header_item(HWND header, int i, const char* text, int width) {
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.pszText = const_cast<char*>(text);
  item.cxy = width;
  item.fmt = HDF_LEFT | HDF_STRING;
  SendMessageA(header, HDM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}

void add_tree_item(HWND tree, const char* text) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text);
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
}

TestForm& test_form() {
  if (shared) return *shared;
  bn::skin::theme_colour = bn::skin::kDefaultThemeColour;
  bn::skin::skin_background_colour = kLight;
  bn::skin::skin_picture.clear();
  bn::skin::set_engine_options(1, 0);
  shared = std::make_unique<TestForm>();
  TestForm& t = *shared;
  t.form.on(bn::forms::Event::Created, [&t](bn::forms::EventArgs& e) {
    const HWND hwnd = e.form.hwnd();
    t.simple = raw_child(hwnd, "ComboBox", CBS_SIMPLE | WS_TABSTOP, 490, 50, 130, 150);
    for (const char* item : {"春", "夏", "秋"}) SendMessageA(t.simple, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(t.simple, CB_SETCURSEL, 0, 0);
    SendMessageA(e.form["输入"].hwnd(), CB_SETCURSEL, 1, 0);
    t.header = raw_child(hwnd, WC_HEADERA, HDS_BUTTONS | HDS_HORZ, 20, 360, 300, 24);
    add_header_item(t.header, 0, "名称", 100);
    add_header_item(t.header, 1, "分数", 100);
    add_header_item(t.header, 2, "备注", 100);
    for (const char* item : {"根", "枝", "叶"}) add_tree_item(e.form["树"].hwnd(), item);
    auto& list = e.form["报表"];
    for (int row = 0; row < 30; ++row) {
      list.add_item("行" + std::to_string(row));
      list.set_cell(row, 1, std::to_string(row * 3));
    }
    bn::skin::skin_window(hwnd, 30);
  });
  if (!t.form.load()) return t;
  testing::show_skinned(t.hwnd());
  return t;
}

class EditsListsTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    if (shared) shared->form.destroy();
    shared.reset();
    pump_pending();
  }
  void SetUp() override {
    t = &test_form();
    ASSERT_TRUE(IsWindow(t->hwnd()));
    move_mouse(1270, 1010);  // away from the form
    SetFocus(t->hwnd());
    settle();
  }
  // The mouse has left whatever it hovered.
  void settle() {
    pump_until([&] { return t->record().hover_painted_index == 0; }, 1000);
    pump_pending();
  }

  SkinWindowRecord& rec() const { return t->record(); }
  // Pixels of the control canvas, the window canvas (what lies behind) and the screen, in
  // the form's client coordinates (the form has no frame of its own).
  Argb canvas(int x, int y) const { return pixel_of(rec().control_canvas_dc, x, y); }
  Argb behind(int x, int y) const { return pixel_of(rec().canvas_dc, x, y); }
  static RECT place(HWND control) { return rect_in_window(control); }
  static void redraw(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    pump_pending();
  }
  // The canvas pixel at (x, y) is `colour` at `alpha` over what lies behind.
  ::testing::AssertionResult line_at(int x, int y, Colorref colour, int alpha, int tolerance = 10) const {
    return colour_near(canvas(x, y), blend(behind(x, y), colour, alpha), tolerance);
  }
  template <class Record>
  Record& record_of(std::vector<Record> SkinWindowRecord::*list, HWND control) const {
    return (rec().*list)[static_cast<std::size_t>(record_position_of(control)) - 1];
  }
  // Hovers the control with the real mouse until its class is painted hovered.
  void hover(HWND control, ControlHoverKind kind, int x = 6, int y = 6) {
    move_mouse_to(control, x, y);
    ASSERT_TRUE(pump_until([&] {
      return rec().hovered_control_kind == kind && rec().hover_painted_index == record_position_of(control);
    }));
    pump_pending();
  }

  TestForm* t = nullptr;
};

int position(HWND hwnd, const char* name) { return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(hwnd, name))); }

TEST_F(EditsListsTest, InstallersRecordEachControlOnce) {
  SkinWindowRecord& r = rec();
  const int i = bn::skin::find_window_record(t->hwnd());
  // List-type controls in the installer's pass order: list box, the simple ComboBox's
  // list, list view, tree view, IP field, date box.
  const HWND simple_list = FindWindowExA(t->simple, nullptr, "ComboLBox", nullptr);
  const HWND order[] = {(*t)["列表框"], simple_list, (*t)["报表"], (*t)["树"], (*t)["地址"], (*t)["日期"]};
  ASSERT_EQ(r.list_records.size(), std::size(order));
  for (std::size_t p = 0; p < std::size(order); ++p) {
    EXPECT_EQ(r.list_records[p].hwnd, order[p]) << p;
    EXPECT_EQ(position(order[p], bn::skin::kRecordIndexProperty), static_cast<int>(p) + 1);
    EXPECT_EQ(position(order[p], bn::skin::kOwnerIndexProperty), i);
  }
  // Covers over the bars of list boxes, list views and trees only.
  EXPECT_TRUE(r.list_records[0].vscroll_overlay);
  EXPECT_FALSE(r.list_records[4].vscroll_overlay || r.list_records[5].vscroll_overlay);

  // The Edits, the drop-down's and the simple ComboBox's Edits (transparency is on), each once.
  const HWND edits[] = {(*t)["单行"], (*t)["多行"], FindWindowExA((*t)["输入"], nullptr, "Edit", nullptr),
                        FindWindowExA(t->simple, nullptr, "Edit", nullptr)};
  EXPECT_EQ(r.edit_records.size(), std::size(edits));
  for (const HWND edit : edits) {
    const int p = find_edit_record(i, edit);
    ASSERT_GT(p, 0);
    EXPECT_EQ(position(edit, bn::skin::kRecordIndexProperty), p);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(edit_proc));
  }
  const EditSkinRecord& multi = record_of(&SkinWindowRecord::edit_records, (*t)["多行"]);
  EXPECT_TRUE(multi.vscroll_overlay && multi.hscroll_overlay);
  EXPECT_EQ(GetPropA(multi.vscroll_overlay, bn::skin::kCoveredControlProperty), (*t)["多行"]);
  EXPECT_FALSE(record_of(&SkinWindowRecord::edit_records, edits[2]).vscroll_overlay);

  EXPECT_EQ(r.combo_records.size(), 3u);
  EXPECT_EQ(r.header_records.size(), 2u);  // the standalone header and the list view's
  EXPECT_TRUE(record_of(&SkinWindowRecord::header_records, t->header).buttons);

  // Running the installers again takes nothing twice.
  install_edits_and_combos(i, t->hwnd());
  install_list_controls(i, t->hwnd());
  install_headers(i, t->hwnd());
  EXPECT_EQ(rec().edit_records.size(), std::size(edits));
  EXPECT_EQ(rec().list_records.size(), std::size(order));
  EXPECT_EQ(rec().combo_records.size(), 3u);
  EXPECT_EQ(rec().header_records.size(), 2u);
}

TEST_F(EditsListsTest, EditRingNormalHotFocusedAndDisabled) {
  const HWND edit = (*t)["单行"];
  const RECT r = place(edit);
  const int y = (r.top + r.bottom) / 2;
  const Colorref theme = bn::skin::theme_colour;
  redraw(edit);
  EXPECT_TRUE(line_at(r.left, y, 0, 80));

  hover(edit, ControlHoverKind::edit);
  EXPECT_TRUE(colour_near(canvas(r.left, y), blend(blend(behind(r.left, y), kWhiteRef, 60), theme, 90), 10));
  EXPECT_TRUE(line_at(r.left + 1, y, theme, 180));
  const Image hot = capture_window(t->hwnd());
  EXPECT_TRUE(colour_near(hot.at(r.left + 1, y), blend(behind(r.left + 1, y), theme, 180), 10));

  move_mouse(1270, 1010);
  SetFocus(edit);
  redraw(edit);
  EXPECT_TRUE(line_at(r.left, y, theme, 180));

  SetFocus(t->hwnd());
  EnableWindow(edit, FALSE);
  redraw(edit);
  EXPECT_TRUE(line_at(r.left, y, 0, 80));
  const Image shot = capture_window(t->hwnd());
  EXPECT_TRUE(flat_near(shot, r.right - 8, y, behind(r.right - 8, y)));  // the client shows the skin
  EnableWindow(edit, TRUE);
  redraw(edit);
}

TEST_F(EditsListsTest, ComboFrameAndButtonNormalHotFocusedDisabled) {
  const HWND combo = (*t)["选择"];
  const RECT r = place(combo);
  const int y = (r.top + r.bottom) / 2;
  const Colorref theme = bn::skin::theme_colour;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // Left of the arrow, below the outline's corner.
  const int bx = r.left + info.rcButton.left + 2, by = r.top + info.rcButton.top + 4;
  const double t_at = 4.5 / (info.rcButton.bottom - info.rcButton.top - 2);
  const auto button = [&](bool hot) {
    return hot ? blend(behind(bx, by), lerp_colour(kWhiteRef, theme, t_at), lerp(100, 150, t_at))
               : blend(behind(bx, by), theme, lerp(30, 100, t_at));
  };

  redraw(combo);
  EXPECT_TRUE(line_at(r.left, y, 0, 80));
  EXPECT_TRUE(colour_near(canvas(bx, by), button(false), 16));

  hover(combo, ControlHoverKind::combo_box);
  EXPECT_TRUE(line_at(r.left, y, theme, 200));
  EXPECT_TRUE(colour_near(canvas(bx, by), button(true), 16));

  move_mouse(1270, 1010);
  SetFocus(combo);
  pump_pending();
  EXPECT_TRUE(line_at(r.left, y, theme, 200));
  EXPECT_TRUE(colour_near(canvas(bx, by), button(false), 16));  // focus does not light the button

  SetFocus(t->hwnd());
  EnableWindow(combo, FALSE);
  redraw(combo);
  EXPECT_TRUE(line_at(r.left, y, 0, 80));
  EXPECT_TRUE(colour_near(canvas(bx, by), button(false), 16));
  EnableWindow(combo, TRUE);
  redraw(combo);
}

TEST_F(EditsListsTest, ScrollbarCoverTrackThumbHotArrowAndUnavailableBar) {
  const HWND edit = (*t)["多行"];
  const EditSkinRecord& e = record_of(&SkinWindowRecord::edit_records, edit);
  const HWND cover = e.vscroll_overlay;
  ASSERT_TRUE(IsWindowVisible(cover));
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_VSCROLL, &info));
  RECT bar = info.rcScrollBar, screen{};
  GetWindowRect(cover, &screen);
  EXPECT_EQ(screen.left, bar.left);
  EXPECT_EQ(screen.top, bar.top);
  EXPECT_EQ(screen.bottom - screen.top, bar.bottom - bar.top);

  redraw(edit);
  paint_vscrollbar(edit, 0);
  const RECT c = place(cover);
  const int h = c.bottom - c.top;
  // The track: painted over the skin, the same down the bar; the thumb stands out of it.
  const int track_y = c.top + (info.xyThumbBottom + h - 17) / 2;
  const Argb track = canvas(c.left + 8, track_y);
  EXPECT_FALSE(colour_close(track, behind(c.left + 8, track_y), 4));
  EXPECT_TRUE(colour_near(canvas(c.left + 8, track_y + 3), track, 3));
  const int thumb_y = c.top + (info.xyThumbTop + info.xyThumbBottom) / 2;
  EXPECT_FALSE(colour_close(canvas(c.left + 8, thumb_y), track, 16));
  EXPECT_EQ(e.vscroll_parts.thumb.top, info.xyThumbTop);

  // A non-client move over the first arrow lights it; a plain paint takes it away.
  const Argb plain = canvas(c.left + 4, c.top + 11);  // inside the arrow button, left of its picture
  SendMessageA(edit, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(screen.left + 8, screen.top + 8));
  const double t3 = 3.5 / (info.dxyLineButton - 3);
  EXPECT_TRUE(colour_near(canvas(c.left + 4, c.top + 11),
                          blend(plain, lerp_colour(kWhiteRef, bn::skin::theme_colour, t3), lerp(100, 150, t3)), 16));
  paint_vscrollbar(edit, 0);
  EXPECT_TRUE(colour_near(canvas(c.left + 4, c.top + 11), plain, 4));

  // The horizontal bar: the lines are short, so the system reports it unavailable: no thumb.
  SCROLLBARINFO hinfo{};
  hinfo.cbSize = sizeof hinfo;
  ASSERT_TRUE(GetScrollBarInfo(edit, OBJID_HSCROLL, &hinfo));
  ASSERT_EQ(hinfo.rgstate[0], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
  paint_hscrollbar(edit, 1);
  const RECT hc = place(e.hscroll_overlay);
  const int mid_y = hc.top + 8;
  const Argb hot_track = canvas(hc.left + 20, mid_y);
  EXPECT_FALSE(colour_close(hot_track, behind(hc.left + 20, mid_y), 4));
  for (int x = hc.left + 20; x < hc.right - 20; x += 4) EXPECT_TRUE(colour_near(canvas(x, mid_y), hot_track, 3)) << x;
}

TEST_F(EditsListsTest, ListFrameNormalHotFocusedDisabled) {
  const HWND list = (*t)["列表框"];
  const RECT r = place(list);
  const int y = (r.top + r.bottom) / 2;
  const Colorref theme = bn::skin::theme_colour;
  redraw(list);
  EXPECT_TRUE(line_at(r.left, y, 0, 90));

  hover(list, ControlHoverKind::list, 20, 20);
  EXPECT_TRUE(line_at(r.left, y, theme, 200));
  EXPECT_TRUE(line_at(r.left + 1, y, theme, 200));  // two pixels with the hover frame on

  move_mouse(1270, 1010);
  ASSERT_TRUE(pump_until([&] { return !record_of(&SkinWindowRecord::list_records, list).hovered; }));
  SetFocus(list);
  pump_pending();
  EXPECT_TRUE(line_at(r.left, y, theme, 200));
  EXPECT_TRUE(colour_near(canvas(r.left + 1, y), behind(r.left + 1, y), 6));  // one pixel when focused

  SetFocus(t->hwnd());
  EnableWindow(list, FALSE);
  redraw(list);
  EXPECT_TRUE(line_at(r.left, y, 0, 90));
  EnableWindow(list, TRUE);
  redraw(list);
}

// A frame or bar drawn again over the pixels it was drawn over before is copied from that
// drawing: a theme or a background changed in between still shows, and going back gives
// the first picture exactly.
TEST_F(EditsListsTest, FramesAndBarsDrawnAgainFollowTheThemeAndWhatLiesBehind) {
  const HWND edit = (*t)["单行"], multi = (*t)["多行"];
  const RECT e = place(edit), c = place(record_of(&SkinWindowRecord::edit_records, multi).vscroll_overlay);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(multi, OBJID_VSCROLL, &bar));
  const int y = (e.top + e.bottom) / 2, track_y = c.top + (bar.xyThumbBottom + c.bottom - c.top - 17) / 2;
  const Colorref theme = bn::skin::theme_colour, other = theme ^ 0xC0C0C0;
  SetFocus(edit);
  const auto draw = [&] {
    redraw(edit);
    paint_vscrollbar(multi, 0);
    return std::pair{canvas(e.left, y), canvas(c.left + 8, track_y)};
  };
  const auto first = draw();
  ASSERT_TRUE(line_at(e.left, y, theme, 180));
  bn::skin::theme_colour = other;
  const auto changed = draw();
  bn::skin::theme_colour = theme;
  EXPECT_TRUE(line_at(e.left, y, other, 180));
  EXPECT_FALSE(colour_close(changed.second, first.second, 2));
  EXPECT_EQ(draw(), first);

  // Another background behind the edit, then the old one back.
  const int w = e.right - e.left, h = e.bottom - e.top;
  const bn::win32::MemoryDc saved(rec().canvas_dc);
  const bn::win32::GdiObject<HBITMAP> picture(CreateCompatibleBitmap(rec().canvas_dc, w, h));
  const bn::win32::Selection held(saved, picture.get());
  BitBlt(saved, 0, 0, w, h, rec().canvas_dc, e.left, e.top, SRCCOPY);
  const bn::win32::GdiObject<HBRUSH> dark(CreateSolidBrush(0x403020));
  FillRect(rec().canvas_dc, &e, dark.get());
  draw();
  EXPECT_TRUE(line_at(e.left, y, theme, 180));
  EXPECT_FALSE(colour_close(canvas(e.left, y), first.first, 16));
  BitBlt(rec().canvas_dc, e.left, e.top, w, h, saved, 0, 0, SRCCOPY);
  EXPECT_EQ(draw(), first);
  SetFocus(t->hwnd());
  redraw(edit);
}

TEST_F(EditsListsTest, ContentsLieOnTheSkinWithoutKeyColour) {
  for (const char* name : {"列表框", "报表", "树"}) redraw((*t)[name]);
  const Image shot = capture_window(t->hwnd());
  // Beside the items of the list box and the tree, and beside a list-view row.
  for (const char* name : {"列表框", "报表", "树"}) {
    const RECT r = place((*t)[name]);
    const int x = r.right - 30, y = r.bottom - 30;
    EXPECT_TRUE(flat_near(shot, x, y, behind(x, y))) << name;
  }
  int keyed = 0;
  for (const Argb p : shot.pixels) keyed += (p & 0xFFFFFFu) == 0xFF00FFu;
  EXPECT_EQ(keyed, 0);
}

TEST_F(EditsListsTest, HeaderTilesNormalHotPressedAndStretched) {
  const HWND header = t->header;
  const RECT r = place(header);
  RECT item{};
  SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  const int h = item.bottom - item.top;
  const int x = r.left + item.left + 70, y = r.top + h - 3;
  const double ty = static_cast<double>(h - 3) / h;
  const Colorref theme = bn::skin::theme_colour;
  const auto tile = [&](bool hot, bool pressed) {
    Argb p = behind(x, y);
    for (const TileFill& f : header_tile_fills(true, hot, pressed, theme))
      p = blend(p, lerp_colour(f.top, f.bottom, ty), lerp(f.top_alpha, f.bottom_alpha, ty));
    return p;
  };
  redraw(header);
  EXPECT_TRUE(colour_near(canvas(x, y), tile(false, false), 16));

  move_mouse_to(header, item.left + 40, h / 2);
  ASSERT_TRUE(pump_until([&] { return record_of(&SkinWindowRecord::header_records, header).painted_hot_item == 2; }));
  pump_pending();
  EXPECT_TRUE(colour_near(canvas(x, y), tile(true, false), 16));
  mouse_down();
  ASSERT_TRUE(pump_until([&] { return record_of(&SkinWindowRecord::header_records, header).pressed_item == 2; }));
  pump_until([&] { return !GetUpdateRect(header, nullptr, FALSE); }, 1000);
  pump_pending();
  EXPECT_TRUE(colour_near(canvas(x, y), tile(true, true), 16));
  mouse_up();
  settle_input();

  // The list view's last column reaches the list view's client edge.
  const HWND list = (*t)["报表"];
  const HWND list_header = ListView_GetHeader(list);
  redraw(list_header);
  RECT last{}, client{};
  SendMessageA(list_header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
  GetClientRect(list, &client);
  ASSERT_LT(last.right + 20, client.right);
  const RECT lh = place(list_header);
  const int sx = lh.left + (last.right + client.right) / 2, sy = lh.top + (last.bottom - last.top) - 3;
  EXPECT_FALSE(colour_close(canvas(sx, sy), behind(sx, sy), 6));
  EXPECT_TRUE(colour_near(canvas(sx, sy), canvas(lh.left + last.right - 4, sy), 10));
}

TEST_F(EditsListsTest, TypingScrollsTheEditAndItsCoverFollows) {
  const HWND edit = (*t)["多行"];
  click(edit, 30, 30);
  // The caret at the end, the view at the top: typing brings the end into view.
  const int length = GetWindowTextLengthA(edit);
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
  SendMessageA(edit, WM_VSCROLL, SB_TOP, 0);
  pump_pending();
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(edit, OBJID_VSCROLL, &info);
  const int start = info.xyThumbTop;
  for (int i = 0; i < 3; ++i) {
    type_text("abc");
    press_key(VK_RETURN);
  }
  settle_input();
  const auto& parts = record_of(&SkinWindowRecord::edit_records, edit).vscroll_parts;
  EXPECT_TRUE(pump_until([&] {
    GetScrollBarInfo(edit, OBJID_VSCROLL, &info);
    return info.xyThumbTop > start && parts.thumb.top == info.xyThumbTop && parts.thumb.bottom == info.xyThumbBottom;
  })) << start
      << " " << info.xyThumbTop << " " << parts.thumb.top;
  EXPECT_NE(GetWindowTextLengthA(edit), length);
}

TEST_F(EditsListsTest, ComboItemsPickedByMouseAndKeyboardShowTheirText) {
  const HWND combo = (*t)["选择"];
  const RECT r = place(combo);
  const auto text_area_dark = [&] {
    int dark = 0;
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
      for (int x = r.left + 3; x < r.left + 40; ++x) dark += (canvas(x, y) & 0xFF) < 0x60;
    return dark;
  };
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextA(combo, "");
  redraw(combo);
  EXPECT_EQ(text_area_dark(), 0);

  click_centre(combo);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(pump_until([&] {
    SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return IsWindowVisible(info.hwndList);
  }));
  const int item_height = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  click(info.hwndList, 10, item_height + item_height / 2);
  ASSERT_TRUE(pump_until([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == 1; }));
  pump_until([&] { return !IsWindowVisible(info.hwndList); });
  redraw(combo);
  EXPECT_GT(text_area_dark(), 0);

  SetFocus(combo);
  press_key(VK_DOWN);
  ASSERT_TRUE(pump_until([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == 2; }));
  redraw(combo);
  char text[16] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "丙");
  EXPECT_GT(text_area_dark(), 0);
}

// One notch of the wheel over the window under the cursor.
void wheel(int delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(delta);
  SendInput(1, &input, sizeof input);
  settle_input();
}

// A click whose press and release are queued together: the scrollbar under a cover tracks
// the press in a loop of its own that returns only at the release.
void click_through(HWND hwnd, int x, int y) {
  move_mouse_to(hwnd, x, y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof inputs[0]);
  settle_input();
}

TEST_F(EditsListsTest, ListsScrollByWheelAndCoveredArrowsWithTheirThumbs) {
  struct Case {
    const char* name;
    UINT top_message;
  };
  for (const Case& c : {Case{"列表框", LB_GETTOPINDEX}, Case{"报表", LVM_GETTOPINDEX}}) {
    const HWND list = (*t)[c.name];
    const auto top = [&] { return static_cast<int>(SendMessageA(list, c.top_message, 0, 0)); };
    const ListSkinRecord& l = record_of(&SkinWindowRecord::list_records, list);
    const auto thumb_follows = [&] {
      SCROLLBARINFO info{};
      info.cbSize = sizeof info;
      GetScrollBarInfo(list, OBJID_VSCROLL, &info);
      return l.vscroll_parts.thumb.top == info.xyThumbTop && info.xyThumbTop > info.dxyLineButton;
    };
    const int first = top();
    SetFocus(list);  // the wheel turns the focused window
    move_mouse_to(list, 40, 40);
    wheel(-WHEEL_DELTA);
    EXPECT_TRUE(pump_until([&] { return top() > first && thumb_follows(); })) << c.name;
    const int after_wheel = top();
    ASSERT_TRUE(l.vscroll_overlay && IsWindowVisible(l.vscroll_overlay)) << c.name;
    RECT cover{};
    GetWindowRect(l.vscroll_overlay, &cover);
    click_through(l.vscroll_overlay, (cover.right - cover.left) / 2, cover.bottom - cover.top - 8);  // its down arrow
    EXPECT_TRUE(pump_until([&] { return top() > after_wheel && thumb_follows(); })) << c.name;
  }
}

// A client paint (a row changed) leaves the windows lying over the list on screen as they
// were: its scrollbar cover and its header keep their pictures, its frame too.
TEST_F(EditsListsTest, AClientPaintLeavesTheCoverHeaderAndFrameOnScreen) {
  const HWND list = (*t)["报表"];
  const HWND cover = record_of(&SkinWindowRecord::list_records, list).vscroll_overlay;
  ASSERT_TRUE(cover && IsWindowVisible(cover));
  redraw(list);
  const auto on_screen = [&](HWND part) {
    RECT r{};
    GetWindowRect(part, &r);
    MapWindowPoints(nullptr, t->hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const Image before = capture_window(t->hwnd());
  InvalidateRect(list, nullptr, FALSE);
  UpdateWindow(list);
  pump_pending();
  const Image after = capture_window(t->hwnd());
  for (const HWND part : {cover, ListView_GetHeader(list), list}) {
    const RECT r = on_screen(part);
    int changed = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) changed += before.at(x, y) != after.at(x, y);
    EXPECT_EQ(changed, 0) << (part == cover ? "cover" : part == list ? "list" : "header");
  }
}

// The pointer leaving a list's bar leaves the bar's cover on top: the native bar takes its
// hot part off by drawing itself again, under the cover.
TEST_F(EditsListsTest, ThePointerLeavingAListsBarLeavesItsCoverOnScreen) {
  const HWND list = (*t)["报表"];
  const HWND cover = record_of(&SkinWindowRecord::list_records, list).vscroll_overlay;
  ASSERT_TRUE(cover && IsWindowVisible(cover));
  RECT r{};
  GetWindowRect(cover, &r);
  const auto cover_pixels = [&] {
    const Image shot = capture_window(t->hwnd());
    RECT in = r;
    MapWindowPoints(nullptr, t->hwnd(), reinterpret_cast<POINT*>(&in), 2);
    std::vector<Argb> pixels;
    for (int y = in.top; y < in.bottom; ++y)
      for (int x = in.left; x < in.right; ++x) pixels.push_back(shot.at(x, y));
    return pixels;
  };
  redraw(list);
  const auto shown = cover_pixels();
  const int height = static_cast<int>(r.bottom - r.top);
  for (const int y : {height / 2, 6, height - 6}) {  // the track, then each arrow
    move_mouse_to(cover, static_cast<int>(r.right - r.left) / 2, y);
    pump_pending();
    move_mouse(1270, 1010);
    SendMessageA(list, WM_NCMOUSELEAVE, 0, 0);
    pump_pending();
    redraw(list);  // the hot arrow, if any, taken off
    SendMessageA(list, WM_NCMOUSELEAVE, 0, 0);
    pump_pending();
    EXPECT_TRUE(cover_pixels() == shown) << y;
  }
}

// A list repainted in part (a new row's strip, a corner) shows on screen and in the control
// canvas what it showed after a whole repaint.
TEST_F(EditsListsTest, APartOfAListRepaintsAsTheWholeDoes) {
  const HWND list = (*t)["报表"];
  redraw(list);
  RECT client{}, shown{};
  GetClientRect(list, &client);
  shown = client;
  MapWindowPoints(list, t->hwnd(), reinterpret_cast<POINT*>(&shown), 2);
  const auto take = [&] {
    return std::pair{capture_window(t->hwnd()), capture_dc(rec().control_canvas_dc, 0, 0, shown.right, shown.bottom)};
  };
  // Pixels of the list's client area that differ.
  const auto differing = [&](const Image& a, const Image& b) {
    int n = 0;
    for (int y = shown.top; y < shown.bottom; ++y)
      for (int x = shown.left; x < shown.right; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
  };
  const auto [screen, canvas] = take();
  const RECT parts[] = {{0, 40, client.right, 58},
                        {30, 70, 90, 100},
                        {client.right - 7, client.bottom - 9, client.right, client.bottom},
                        {-20, -20, 40, 30},
                        client};
  for (const RECT& part : parts) {
    InvalidateRect(list, &part, FALSE);
    UpdateWindow(list);
    pump_pending();
    const auto [screen_now, canvas_now] = take();
    EXPECT_EQ(differing(screen, screen_now), 0) << part.left << "," << part.top;
    EXPECT_EQ(differing(canvas, canvas_now), 0) << part.left << "," << part.top;
  }
}

// A non-client paint whose region lies in the client area (a cover hidden over what the
// list's dropped bar left) leaves a current frame as it is; one over the whole paints it.
TEST_F(EditsListsTest, AListFrameIsPaintedForARegionThatReachesIt) {
  const HWND list = (*t)["报表"];
  redraw(list);
  const RECT r = place(list);
  const RECT mark{r.left, r.top + 20, r.left + 2, r.top + 40};
  const Argb framed = canvas(mark.left, mark.top);
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(rec().control_canvas_dc, &mark, brush);
  DeleteObject(brush);
  const Argb marker = canvas(mark.left, mark.top);
  ASSERT_NE(marker, framed);
  RECT client{};
  GetClientRect(list, &client);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const HRGN inside = CreateRectRgn(client.left + 10, client.top + 30, client.left + 40, client.top + 60);
  SendMessageA(list, WM_NCPAINT, reinterpret_cast<WPARAM>(inside), 0);
  DeleteObject(inside);
  EXPECT_EQ(canvas(mark.left, mark.top), marker);
  SendMessageA(list, WM_NCPAINT, 1, 0);
  EXPECT_EQ(canvas(mark.left, mark.top), framed);
}

// A list's paint lays its scrollbar cover back over a window raised above it; a cover
// already lying over its bar stays there.
TEST_F(EditsListsTest, AListPaintLaysItsCoverBackOnTop) {
  const HWND list = (*t)["报表"];
  const HWND cover = record_of(&SkinWindowRecord::list_records, list).vscroll_overlay;
  ASSERT_TRUE(cover && IsWindowVisible(cover));
  const HWND parent = GetParent(cover);
  const auto in_parent = [parent](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const auto below = [](HWND lower, HWND upper) {
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
      if (w == upper) return true;
    return false;
  };
  const auto paint = [list] {
    InvalidateRect(list, nullptr, FALSE);
    UpdateWindow(list);
    pump_pending();
  };
  paint();
  const RECT placed = in_parent(cover);
  const HWND over = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, placed.left, placed.top, 6, 6, parent,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(over);
  SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(below(cover, over));
  paint();
  EXPECT_TRUE(below(over, cover));
  paint();
  EXPECT_TRUE(below(over, cover));
  const RECT again = in_parent(cover);
  EXPECT_TRUE(EqualRect(&again, &placed));
  DestroyWindow(over);
  pump_pending();
}

TEST_F(EditsListsTest, TabMovesFocusWithFocusFrames) {
  const HWND edit = (*t)["单行"], combo = (*t)["选择"], list = (*t)["列表框"];
  const Colorref theme = bn::skin::theme_colour;
  SetFocus(edit);
  redraw(edit);
  const RECT e = place(edit);
  EXPECT_TRUE(line_at(e.left, (e.top + e.bottom) / 2, theme, 180));
  press_key(VK_TAB);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == combo; }));
  const RECT c = place(combo);
  EXPECT_TRUE(line_at(c.left, (c.top + c.bottom) / 2, theme, 200));
  press_key(VK_TAB);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == list; }));
  pump_pending();
  const RECT l = place(list);
  EXPECT_TRUE(line_at(l.left, (l.top + l.bottom) / 2, theme, 200));
  redraw(edit);
  EXPECT_TRUE(line_at(e.left, (e.top + e.bottom) / 2, 0, 80));  // the Edit lost its focus look
}

TEST_F(EditsListsTest, DraggingAHeaderDividerResizesTheColumn) {
  const HWND list = (*t)["报表"];
  const HWND header = ListView_GetHeader(list);
  const int before = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  RECT item{};
  SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  const int y = (item.bottom - item.top) / 2;
  move_mouse_to(header, item.right, y);
  mouse_down();
  settle_input();
  move_mouse_to(header, item.right + 20, y);
  move_mouse_to(header, item.right + 40, y);
  mouse_up();
  settle_input();
  EXPECT_TRUE(pump_until([&] { return SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) >= before + 30; }))
      << SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0);
}

// Text a control shows inside `area` (form coordinates) of `image`: enough dark pixels to
// read, and no pixel tinted the way text drawn over a colour key and copied out is.
::testing::AssertionResult readable_text(const Image& image, const RECT& area) {
  int dark = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const Argb p = image.at(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40)
        return ::testing::AssertionFailure() << "tinted pixel " << colour_text(p) << " at " << x << ", " << y;
      dark += std::max({r, g, b}) <= 0x90;
    }
  if (dark < 8) return ::testing::AssertionFailure() << "only " << dark << " dark pixels";
  return ::testing::AssertionSuccess();
}

TEST_F(EditsListsTest, ItemTextIsDarkOnTheSkinAndFreeOfTheKey) {
  const HWND list = (*t)["列表框"], view = (*t)["报表"], tree = (*t)["树"], edit = (*t)["单行"];
  const HWND drop_list = (*t)["选择"], drop_down = (*t)["输入"];
  // No selection and no focus in them: rows on the skin, not on the highlight.
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, 0);
  ListView_SetItemState(view, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(t->hwnd());
  if (SendMessageA(drop_list, CB_GETCURSEL, 0, 0) < 0) SendMessageA(drop_list, CB_SETCURSEL, 1, 0);
  for (const HWND c : {list, view, tree, edit, drop_list, drop_down}) redraw(c);
  // A client rectangle of the control in form coordinates.
  const auto in_form = [](HWND control, RECT r) {
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    RECT form{};
    GetWindowRect(GetAncestor(control, GA_ROOT), &form);
    OffsetRect(&r, origin.x - form.left, origin.y - form.top);
    return r;
  };
  RECT row{}, client{};
  const Image shot = capture_window(t->hwnd());
  const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&row));
  EXPECT_TRUE(readable_text(shot, in_form(list, row))) << "list box";
  ListView_GetItemRect(view, ListView_GetTopIndex(view), &row, LVIR_BOUNDS);
  EXPECT_TRUE(readable_text(shot, in_form(view, row))) << "list view";
  const auto last = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0));
  ASSERT_TRUE(TreeView_GetItemRect(tree, last, &row, TRUE));
  EXPECT_TRUE(readable_text(shot, in_form(tree, row))) << "tree view";
  GetClientRect(edit, &client);
  EXPECT_TRUE(readable_text(shot, in_form(edit, client))) << "Edit";
  const HWND drop_edit = FindWindowExA(drop_down, nullptr, "Edit", nullptr);
  GetClientRect(drop_edit, &client);
  EXPECT_TRUE(readable_text(shot, in_form(drop_edit, client))) << "drop-down ComboBox";
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(drop_list, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_TRUE(readable_text(shot, in_form(drop_list, info.rcItem))) << "drop-down list ComboBox";
  // The control canvas holds the same rows.
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&row));
  const RECT canvas_row = in_form(list, row);
  Image canvas_image(canvas_row.right, canvas_row.bottom);
  for (int y = canvas_row.top; y < canvas_row.bottom; ++y)
    for (int x = canvas_row.left; x < canvas_row.right; ++x) canvas_image.set(x, y, canvas(x, y));
  EXPECT_TRUE(readable_text(canvas_image, canvas_row)) << "list box in the control canvas";
}

TEST_F(EditsListsTest, ScreenshotOfTheWholeWindow) {
  InvalidateRect(t->hwnd(), nullptr, TRUE);
  // The window, then every control it invalidates after its full repaint.
  EXPECT_TRUE(pump_until([&] {
    bool pending = GetUpdateRect(t->hwnd(), nullptr, FALSE);
    for (HWND c = GetWindow(t->hwnd(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      pending = pending || GetUpdateRect(c, nullptr, FALSE);
    return !pending;
  }));
  pump_pending();
  // The screen has no alpha: GDI leaves 0 in the window surface's alpha byte where it
  // drew, so the picture is saved opaque, as it shows.
  Image shot = capture_window(t->hwnd());
  for (Argb& p : shot.pixels) p |= 0xFF000000u;
  EXPECT_FALSE(save_png(shot, "skin_edits_lists").empty());
}

BOOL CALLBACK count_pair(HWND hwnd, LPARAM count) {
  *reinterpret_cast<long*>(count) += GetPropA(hwnd, bn::skin::kColourBrushProperty) != nullptr;
  return TRUE;
}

TEST_F(EditsListsTest, AThousandRoundsOfHoverScrollTypingAndRepaintLeaveNothing) {
  const HWND edit = (*t)["单行"], multi = (*t)["多行"], list = (*t)["列表框"], view = (*t)["报表"];
  const HWND combo_edit = FindWindowExA((*t)["输入"], nullptr, "Edit", nullptr);
  const HWND cover = record_of(&SkinWindowRecord::edit_records, multi).vscroll_overlay;
  RECT cover_rect{};
  GetWindowRect(cover, &cover_rect);
  const auto pairs = [&] {
    long n = 0;
    EnumChildWindows(t->hwnd(), count_pair, reinterpret_cast<LPARAM>(&n));
    return n;
  };
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("engine GDI objects", [] { return bn::skin::engine_gdi_objects(); });
  add_census_counter("GDI handles", live_gdi_handles);
  add_census_counter("windows", thread_windows);
  add_census_counter("text-background pairs", pairs);

  EXPECT_TRUE(counter_sees_ten_brushes("GDI handles"));

  const auto round = [&](int i) {
    move_mouse_to(i % 2 ? edit : list, 10, 10);
    SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, i % 4 < 2 ? -WHEEL_DELTA : WHEEL_DELTA), 0);
    SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, i % 4 < 2 ? -WHEEL_DELTA : WHEEL_DELTA), 0);
    SendMessageA(edit, WM_CHAR, 'a' + i % 26, 1);
    SendMessageA(combo_edit, WM_CHAR, 'a' + i % 26, 1);
    if (i % 20 == 0) {
      SetWindowTextA(edit, "短文");
      SetWindowTextA(combo_edit, "");
    }
    SendMessageA(multi, WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(cover_rect.left + 8, cover_rect.top + 8));
    for (const HWND c : {i % 2 ? edit : multi, i % 2 ? list : view, i % 2 ? (*t)["选择"] : (*t)["树"], t->header})
      redraw(c);
    if (i % 50 == 0) redraw(t->hwnd());
    pump_pending();
  };
  for (int i = 0; i < 20; ++i) round(i);  // settle caches and heaps
  LeakCheck check;
  // 1,000 rounds by hand; the suite may run fewer (BN_EDITS_LEAK_ROUNDS), which still shows
  // any object left per round in the exact counts.
  const int rounds = leak_rounds("BN_EDITS_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round(i);
  move_mouse(1270, 1010);
  pump_pending();
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_LE(check.after()["text-background pairs"],
            static_cast<long>(rec().edit_records.size() + rec().list_records.size() + rec().combo_records.size() + 4));
  for (const char* name : {"memory DCs", "engine GDI objects", "GDI handles", "windows", "text-background pairs"})
    remove_census_counter(name);
}

// --- Edge cases on windows of their own ----------------------------------------------------
class EdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bn::skin::skin_background_colour = kLight;
    bn::skin::set_engine_options(1, 0);
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    bn::skin::set_engine_options(1, 0);
    pump_pending();
  }
  // A form window (400 x 300 unless given) with the children `make` creates, skinned and
  // shown.
  template <class Make>
  HWND window(Make make, int width = 400, int height = 300) {
    hwnd_ = bn::skin::testing::create_form_window(width, height, WS_MINIMIZEBOX, "", 700, 40);
    make(hwnd_);
    bn::skin::skin_window(hwnd_, 30);
    ShowWindow(hwnd_, SW_SHOWNA);
    pump_until([&] { return record().control_canvas_dc && !GetUpdateRect(hwnd_, nullptr, FALSE); });
    return hwnd_;
  }
  SkinWindowRecord& record() const { return *bn::skin::window_record(bn::skin::find_window_record(hwnd_)); }
  // Fills the control canvas over the window's rectangle with one colour.
  void mark_canvas(HWND over, COLORREF colour) {
    const RECT r = rect_in_window(over);
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(record().control_canvas_dc, &r, brush);
    DeleteObject(brush);
  }
  HWND hwnd_ = nullptr;
};

TEST_F(EdgeTest, HiddenEditCoverIsLaidOverItsBarOnceShownAndSortedOrOwnerDrawnListsAreLeftAlone) {
  HWND edit = nullptr, sorted = nullptr, owner_drawn = nullptr;
  window([&](HWND w) {
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VSCROLL | ES_MULTILINE, 20, 40, 150, 100, w,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    sorted = raw_child(w, WC_LISTVIEWA, LVS_REPORT | LVS_SORTASCENDING, 200, 40, 150, 100);
    owner_drawn = raw_child(w, "ComboBox", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 200, 150, 150, 100);
  });
  const EditSkinRecord& e = record().edit_records.at(0);
  ASSERT_EQ(e.hwnd, edit);
  RECT cover{};
  GetWindowRect(e.vscroll_overlay, &cover);
  EXPECT_EQ(cover.right - cover.left, 10);
  EXPECT_FALSE(IsWindowVisible(e.vscroll_overlay));
  ShowWindow(edit, SW_SHOWNA);
  pump_pending();
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(edit, OBJID_VSCROLL, &info);
  GetWindowRect(e.vscroll_overlay, &cover);
  EXPECT_TRUE(IsWindowVisible(e.vscroll_overlay));
  EXPECT_TRUE(EqualRect(&cover, &info.rcScrollBar));

  EXPECT_EQ(GetPropA(sorted, bn::skin::kReplacedProcProperty), nullptr);
  const HWND owner_list = FindWindowExA(owner_drawn, nullptr, "ComboLBox", nullptr);
  ASSERT_TRUE(owner_list);
  EXPECT_EQ(GetPropA(owner_list, bn::skin::kReplacedProcProperty), nullptr);
  EXPECT_TRUE(record().list_records.empty() || !record().list_records.front().hwnd);
}

TEST_F(EdgeTest, ComboEditIsRecordedOnlyWithTransparency) {
  bn::skin::set_engine_options(1);  // no wash given: transparent controls off
  HWND combo = nullptr;
  window([&](HWND w) {
    combo = raw_child(w, "ComboBox", CBS_DROPDOWN, 20, 40, 150, 100);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一"));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SetWindowTextA(combo, "别的");
  });
  ASSERT_FALSE(bn::skin::transparent_controls_enabled);
  EXPECT_EQ(record().combo_records.at(0).hwnd, combo);
  EXPECT_TRUE(record().edit_records.empty() || !record().edit_records.front().hwnd);
  char text[16] = {};
  GetWindowTextA(combo, text, sizeof text);
  EXPECT_STREQ(text, "一");  // the selection's text became the window text
}

TEST_F(EdgeTest, InputThatNamesNothingIsPassedOnAndDrawsNothing) {
  HWND edit = nullptr, list = nullptr, header = nullptr;
  window([&](HWND w) {
    edit = raw_child(w, "Edit", WS_VSCROLL | ES_MULTILINE, 20, 40, 150, 100, WS_EX_CLIENTEDGE);
    list = raw_child(w, "ListBox", WS_VSCROLL, 200, 40, 150, 100, WS_EX_CLIENTEDGE);
    header = raw_child(w, WC_HEADERA, HDS_BUTTONS, 20, 200, 300, 24);
  });
  const std::size_t dcs = bn::skin::memory_dc_count();

  // WM_SETTEXT without a text reaches the Edit's own procedure.
  SetWindowTextA(edit, "有字");
  EXPECT_EQ(SendMessageA(edit, WM_SETTEXT, 0, 0), TRUE);
  EXPECT_EQ(GetWindowTextLengthA(edit), 0);

  // The run time's tick with an owner index outside the table: passed on, nothing marked.
  ListSkinRecord& l = record().list_records.at(0);
  l.arrow_key_down = 1;
  l.needs_repaint = 0;
  ValidateRect(list, nullptr);
  bn::win32::set_window_property(list, bn::skin::kOwnerIndexProperty, reinterpret_cast<HANDLE>(99));
  EXPECT_EQ(SendMessageA(list, bn::forms::kControlTickMessage, 0, 0), 0);
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  bn::win32::set_window_property(list, bn::skin::kOwnerIndexProperty,
                                 reinterpret_cast<HANDLE>(static_cast<INT_PTR>(bn::skin::find_window_record(hwnd_))));
  EXPECT_EQ(record().list_records.at(0).needs_repaint, 0);

  // A header without items draws nothing, in the canvas or elsewhere.
  mark_canvas(header, RGB(1, 2, 3));
  InvalidateRect(header, nullptr, TRUE);
  UpdateWindow(header);
  const RECT hr = rect_in_window(header);
  EXPECT_EQ(pixel_of(record().control_canvas_dc, hr.left + 10, hr.top + 10), rgb(1, 2, 3));
  EXPECT_FALSE(GetUpdateRect(header, nullptr, FALSE));

  // A cover whose Edit is gone paints nothing and is validated.
  const HWND cover = record().edit_records.at(0).vscroll_overlay;
  ASSERT_TRUE(IsWindowVisible(cover));
  DestroyWindow(edit);
  mark_canvas(cover, RGB(4, 5, 6));
  InvalidateRect(cover, nullptr, TRUE);
  UpdateWindow(cover);
  const RECT cr = rect_in_window(cover);
  EXPECT_EQ(pixel_of(record().control_canvas_dc, cr.left + 5, cr.top + 30), rgb(4, 5, 6));
  EXPECT_FALSE(GetUpdateRect(cover, nullptr, FALSE));
  EXPECT_EQ(bn::skin::memory_dc_count(), dcs);
}

TEST_F(EdgeTest, ListCoverHidesWhenTheBarGoesAndShowsWhenItReturns) {
  HWND list = nullptr;
  window([&](HWND w) {
    list = raw_child(w, "ListBox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 20, 40, 150, 80, WS_EX_CLIENTEDGE);
    for (int i = 0; i < 20; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("项"));
  });
  const HWND cover = record().list_records.at(0).vscroll_overlay;
  place_scroll_overlays(list);
  ASSERT_TRUE(IsWindowVisible(cover));
  SendMessageA(list, LB_RESETCONTENT, 0, 0);  // the items fit: the list box drops its bar
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("项"));
  ASSERT_TRUE(pump_until([&] { return !(GetWindowLongPtrA(list, GWL_STYLE) & WS_VSCROLL); }));
  EXPECT_TRUE(pump_until([&] { return !IsWindowVisible(cover); }));
  for (int i = 0; i < 20; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("项"));
  ASSERT_TRUE(pump_until([&] { return (GetWindowLongPtrA(list, GWL_STYLE) & WS_VSCROLL) != 0; }));
  EXPECT_TRUE(pump_until([&] { return IsWindowVisible(cover); }));
}

// A list box and an Edit large enough to have their frames drawn band by band: in every
// look the line lies on all four edges, in the control canvas and on screen, and the
// middle shows the skin.
TEST_F(EdgeTest, LargeFramesLieOnEveryEdge) {
  HWND list = nullptr, edit = nullptr;
  window(
      [&](HWND w) {
        list = raw_child(w, "ListBox", WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 40, 250, 250, WS_EX_CLIENTEDGE);
        edit = raw_child(w, "Edit", WS_VSCROLL | ES_MULTILINE, 270, 40, 250, 250, WS_EX_CLIENTEDGE);
      },
      540, 320);
  const int i = bn::skin::find_window_record(hwnd_);
  const Colorref theme = bn::skin::theme_colour;
  const FrameLine hover_line = list_frame_line(true, false, bn::skin::list_focus_frame_enabled != 0, 250, 250, theme);
  struct Look {
    bool is_list, hovered, focused;
    int inset;  // of the line checked, from each edge
    Colorref colour;
    int alpha;
  };
  const Look looks[] = {
      {true, false, false, 0, 0, 90},
      {true, false, true, 0, theme, 200},
      {true, true, false, hover_line.box.x, hover_line.colour, hover_line.alpha},
      {false, false, false, 0, 0, 80},
      {false, false, true, 0, theme, 180},
      {false, true, false, 1, theme, 180},  // the inner of the hovered edge's strokes
  };
  for (const Look& look : looks) {
    const HWND control = look.is_list ? list : edit;
    if (look.is_list)
      paint_list_frame(i, record_position_of(control), look.hovered, look.focused);
    else
      paint_edit_frame(control, look.focused, look.hovered);
    pump_pending();  // the window surface reaches the screen
    const Image shot = capture_window(hwnd_);
    const RECT r = rect_in_window(control);
    const int mid_x = (r.left + r.right) / 2, mid_y = (r.top + r.bottom) / 2;
    const POINT edges[] = {{r.left + look.inset, mid_y},
                           {r.right - 1 - look.inset, mid_y},
                           {mid_x, r.top + look.inset},
                           {mid_x, r.bottom - 1 - look.inset}};
    const HDC canvas = record().control_canvas_dc, behind = record().canvas_dc;
    for (const POINT& p : edges) {
      const Argb line = pixel_of(canvas, p.x, p.y);
      EXPECT_TRUE(colour_near(line, blend(pixel_of(behind, p.x, p.y), look.colour, look.alpha), 10))
          << look.is_list << look.hovered << look.focused << " at " << p.x << "," << p.y;
      EXPECT_TRUE(colour_near(shot.at(p.x, p.y), line, 4)) << "on screen at " << p.x << "," << p.y;
    }
    EXPECT_TRUE(colour_near(pixel_of(canvas, mid_x, mid_y), pixel_of(behind, mid_x, mid_y), 4));
    EXPECT_NE(shot.at(mid_x, mid_y) & 0xFFFFFFu, 0xFF00FFu);
  }
}

TEST_F(EdgeTest, TextBackgroundPairsAreFreedOnceAtTheWindowsEnd) {
  HWND combo = nullptr;
  window([&](HWND w) { combo = raw_child(w, "ComboBox", CBS_DROPDOWN, 20, 40, 150, 100); });
  const HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  InvalidateRect(edit, nullptr, TRUE);
  UpdateWindow(edit);
  const auto brush = static_cast<HBRUSH>(GetPropA(edit, bn::skin::kColourBrushProperty));
  ASSERT_TRUE(brush);  // the ComboBox answered its Edit's colour message
  // The window's end frees every pair below it and clears both properties, so the Edit's
  // own WM_DESTROY, which comes later, finds nothing to free.
  bn::skin::release_control_colour_pairs(hwnd_);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(GetPropA(edit, bn::skin::kColourBrushProperty), nullptr);
  EXPECT_EQ(GetPropA(edit, bn::skin::kColourBitmapProperty), nullptr);
  DestroyWindow(hwnd_);
  pump_pending();
}

TEST_F(EdgeTest, HeaderLeavesTheImageListToItsOwner) {
  HWND header = nullptr;
  const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  window([&](HWND w) {
    header = raw_child(w, WC_HEADERA, HDS_BUTTONS, 20, 40, 300, 24);
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  });
  EXPECT_EQ(record().header_records.at(0).image_list, images);
  DestroyWindow(hwnd_);
  pump_pending();
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(images, &cx, &cy));  // still alive for its owner
  EXPECT_TRUE(ImageList_Destroy(images));
}

}  // namespace
}  // namespace bn::skin_controls
