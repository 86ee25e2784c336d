// The poem page of the main window in the test's own process, the real main form with a
// scratch copy of the database on its connection: dynasties, poets and titles by real
// clicks, the character picker's boxes (places, skin records, ticks in red and black,
// confirm), boxes replaced poem after poem, a leak loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "custom_controls/services.h"
#include "gdiplus/object.h"
#include "platform/forms/forms.h"
#include "shell/actions.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "shell/main_window.h"
#include "shell/poem_browser.h"
#include "shell/poem_layout.h"
#include "skin/memory_dc.h"
#include "skin/services.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "skin_controls/buttons.h"
#include "tests/db/scratch.h"
#include "tests/shell/shell_environment.h"
#include "tests/support/support.h"

namespace bn::shell {
namespace {

using namespace bn::test;
using namespace poem_page;
using bn::forms::Component;

ScratchDir& scratch() {
  static ScratchDir dir("poem-browser");
  return dir;
}

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

bn::forms::Form& main() { return main_window().form; }
Component& part(const char* name) { return main()[name]; }
Component& poets() { return part(kPoetList); }
Component& titles() { return part(kTitleList); }
Component& picker() { return part(kCharPicker); }
std::vector<FormControl>& boxes() { return globals().poem_char_boxes; }

// The row whose column 1 reads `text`; -1 when none.
int row_of(Component& list, const std::string& text) {
  for (int row = 0; row < list.item_count(); ++row)
    if (list.cell(row, 1) == text) return row;
  return -1;
}

// A real click on the row's first column.
void choose_row(Component& list, int row) {
  list.ensure_visible(row);
  pump_pending();
  RECT r{};
  ListView_GetItemRect(list.hwnd(), row, &r, LVIR_LABEL);
  click(list.hwnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  pump_pending();
}

void choose(Component& list, const std::string& text) {
  const int row = row_of(list, text);
  ASSERT_GE(row, 0) << text;
  choose_row(list, row);
  ASSERT_TRUE(pump_until([&] { return list.selected() == row; })) << text;
}

void click_label(const char* caption) {
  for (const DynastyLabel& label : kDynastyLabels)
    if (std::string(label.caption) == caption) click_centre(part(label.name).hwnd());
  pump_pending();
}

// Pixels of the box's caption that read red (ticked) or dark (unticked).
int red_pixels(HWND box) {
  const Image shot = capture_window(box);
  int n = 0;
  for (Argb p : shot.pixels) n += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
  return n;
}

int live_components() {
  int n = 0;
  for (int i = 1; i <= main().component_count(); ++i) n += main().find(i) != nullptr;
  return n;
}

long main_button_records() {
  const bn::skin::SkinWindowRecord* record = bn::skin::window_record(bn::skin::find_window_record(main().hwnd()));
  return record ? static_cast<long>(record->button_records.size()) : -1;
}

// Poet and title of the shipped poem with the most boxes.
std::pair<std::string, std::string> longest_poem() {
  bn::db::Query all(main_window().connection, "select 诗人, 诗名, 诗句 from 诗词");
  const auto rows = all.all_rows();
  std::size_t most = 0;
  std::pair<std::string, std::string> poem;
  for (const auto& row : rows.value_or(std::vector<bn::db::Query::Row>{}))
    if (const std::size_t n = plan_poem_boxes(row[2], 16, 48).size(); n > most) {
      most = n;
      poem = {row[0], row[1]};
    }
  return poem;
}

class PoemBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shell_actions().fill_poet_list = fill_poet_list;
    const std::string path = scratch().file("data.dll");
    ASSERT_TRUE(bn::db::testing::copy_image(path));
    {
      bn::db::Connection writer;
      ASSERT_TRUE(writer.open(path));
      for (const char* poet : {"李' or '1'='1", "杜\"甫"})
        ASSERT_TRUE(writer.execute("insert into 诗词 (朝代, 诗人, 诗名, 诗句) values ('不详', ?, '静夜思', ?)",
                                   {poet, "床前明月光，疑是地上霜。"}));
    }
    ASSERT_TRUE(load_main_window(false));
    // The data files are the real program's business: this process opens its scratch copy.
    main().on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(main().hwnd()) && !GetUpdateRect(main().hwnd(), nullptr, 0); }));
    // After the first activation, which opens the program folder's database when it can.
    ASSERT_TRUE(main_window().connection.open(path));
    nav_select(5);  // 诗词模式
    ASSERT_TRUE(pump_until([] { return part("高级选择夹1").page() == 6; }));
  }
  // The 唐 poets, 王之涣 chosen, 登鹳雀楼 shown.
  static void show_stork_tower() {
    fill_poet_list();
    choose(poets(), "王之涣");
    choose(titles(), "登鹳雀楼");
  }
};

TEST_F(PoemBrowserTest, DynastiesListPoetsAndPoetsListTitles) {
  nav_select(5);
  nav_select(5);
  ASSERT_EQ(poets().item_count(), 555);
  EXPECT_EQ(poets().cell(0, 0), "1");
  EXPECT_EQ(poets().cell(554, 0), "555");
  choose(poets(), "王之涣");
  EXPECT_EQ(titles().item_count(), 5);
  EXPECT_EQ(titles().cell(4, 0), "5");

  click_label("1.先秦");
  EXPECT_EQ(poets().item_count(), 2);
  EXPECT_EQ(titles().item_count(), 0);
  for (const char* none : {"4.南北朝", "5.随", "9.辽", "10.金", "13.现当代"}) {
    click_label(none);
    EXPECT_EQ(poets().item_count(), 0) << none;
  }
  // Quotes in a poet's name are data: that poet alone, and the poem found.
  click_label("14.不详");
  ASSERT_EQ(poets().item_count(), 2);
  choose(poets(), "李' or '1'='1");
  ASSERT_EQ(titles().item_count(), 1);
  choose(titles(), "静夜思");
  EXPECT_EQ(boxes().size(), 10u);
}

TEST_F(PoemBrowserTest, BoxesTickInRedAndConfirmTheirCharacters) {
  part(kPoemCharsEdit).set_text("");
  show_stork_tower();
  ASSERT_TRUE(picker().visible());
  const std::vector<PoemBox> plan =
      plan_poem_boxes("白日依山尽，黄河入海流。\n欲穷千里目，更上一层楼。", 16, 48);
  ASSERT_EQ(boxes().size(), plan.size());
  ASSERT_EQ(boxes().size(), 20u);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    Component& box = *boxes()[i].second;
    RECT r{};
    GetWindowRect(box.hwnd(), &r);
    MapWindowPoints(nullptr, picker().hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, plan[i].left) << i;
    EXPECT_EQ(r.top, plan[i].top) << i;
    EXPECT_EQ(box.text(), plan[i].character);
    EXPECT_TRUE(IsWindowVisible(box.hwnd())) << i;
    EXPECT_FALSE(box.checked()) << i;
    EXPECT_EQ(box.tag(), "假");
    EXPECT_NE(bn::skin_controls::button_record(box.hwnd()), nullptr) << i;
  }
  ASSERT_TRUE(pump_until([] { return !GetUpdateRect(boxes()[6].second->hwnd(), nullptr, 0); }));
  HWND white = boxes()[0].second->hwnd(), river = boxes()[6].second->hwnd();
  EXPECT_EQ(red_pixels(white), 0);
  click(white, 24, 8);
  click(river, 24, 8);
  ASSERT_TRUE(pump_until([&] { return boxes()[6].second->checked(); }));
  EXPECT_TRUE(pump_until([&] { return red_pixels(white) > 10 && red_pixels(river) > 10; }));
  EXPECT_EQ(red_pixels(boxes()[1].second->hwnd()), 0);
  EXPECT_EQ(boxes()[0].second->tag(), "真");

  click_centre(part(kConfirmCharsButton).hwnd());
  ASSERT_TRUE(pump_until([] { return !picker().visible(); }));
  EXPECT_EQ(part(kPoemCharsEdit).text(), "白河");
  for (const auto& [form, box] : boxes()) EXPECT_FALSE(box->checked());
  EXPECT_EQ(boxes().size(), 20u);  // the boxes stay until the next poem

  // After 全选 one click unticks; after 全不选 one click ticks.
  choose(titles(), "送别");
  choose(titles(), "登鹳雀楼");
  ASSERT_EQ(boxes().size(), 20u);
  HWND first = boxes()[0].second->hwnd();
  click_centre(part(kTickAllButton).hwnd());
  ASSERT_TRUE(pump_until([] { return boxes()[19].second->checked(); }));
  click(first, 24, 8);
  EXPECT_TRUE(pump_until([&] { return !boxes()[0].second->checked() && red_pixels(first) == 0; }));
  EXPECT_EQ(boxes()[0].second->tag(), "假");
  click_centre(part(kUntickAllButton).hwnd());
  ASSERT_TRUE(pump_until([] { return !boxes()[19].second->checked(); }));
  click(first, 24, 8);
  EXPECT_TRUE(pump_until([&] { return boxes()[0].second->checked() && red_pixels(first) > 10; }));

  // Focusing either list hides the picker.
  poets().set_focus();
  EXPECT_TRUE(pump_until([] { return !picker().visible(); }));
}

TEST_F(PoemBrowserTest, AnotherPoemReplacesTheBoxesAndABoxOverTheResultsTakesTheClick) {
  show_stork_tower();
  const long windows = thread_windows();
  const long records = main_button_records();
  choose(titles(), "送别");
  ASSERT_FALSE(boxes().empty());
  const long now = static_cast<long>(boxes().size());
  EXPECT_EQ(thread_windows(), windows - 20 + now);
  EXPECT_EQ(main_button_records(), records - 20 + now);
  // Arrow keys in the title list: each choice replaces the boxes.
  for (int i = 0; i < 3; ++i) {
    press_key(VK_UP);
    pump_pending();
  }
  ASSERT_TRUE(pump_until([] { return titles().selected() == row_of(titles(), "凉州词二首 二"); }));
  ASSERT_TRUE(picker().visible());
  EXPECT_EQ(thread_windows(), windows - 20 + static_cast<long>(boxes().size()));

  // A box that lies over the result list: the click reaches the box.
  show_stork_tower();
  RECT results{};
  GetWindowRect(part(kPoemResultList).hwnd(), &results);
  Component* over = nullptr;
  for (const auto& [form, box] : boxes()) {
    RECT r{}, both{};
    GetWindowRect(box->hwnd(), &r);
    if (IntersectRect(&both, &r, &results) && EqualRect(&both, &r)) over = box;
  }
  ASSERT_NE(over, nullptr);
  click(over->hwnd(), 24, 8);
  EXPECT_TRUE(pump_until([&] { return over->checked(); }));
}

TEST_F(PoemBrowserTest, Screenshot) {
  fill_poet_list();
  choose(poets(), "李白");
  choose(titles(), titles().cell(0, 1));
  ASSERT_GE(boxes().size(), 3u);
  for (int i : {0, 2, 4}) click(boxes()[static_cast<std::size_t>(i)].second->hwnd(), 24, 8);
  ASSERT_TRUE(pump_until([] { return boxes()[4].second->checked() && !GetUpdateRect(main().hwnd(), nullptr, 0); }));
  pump_pending();
  save_png(capture_window(main().hwnd()), "poem_picker");
}

// Poems shown in turn, each with 全选 and 确认选中: a round is one short poem and then the
// longest, so every census sees the same boxes.
TEST_F(PoemBrowserTest, PoemAfterPoemLeavesNothingBehind) {
  fill_poet_list();
  choose(poets(), "李白");
  std::vector<std::string> short_titles;
  for (int row = 0; row < 30; ++row) short_titles.push_back(titles().cell(row, 1));
  const auto [longest_poet, longest_title] = longest_poem();
  const auto show = [](const std::string& poet, const std::string& title) {
    poets().clear_items();
    poets().set_cell(poets().add_item("1"), 1, poet);
    poets().set_selected(0);
    list_poem_titles();
    titles().set_selected(row_of(titles(), title));
    show_poem_chars();
    tick_all_poem_chars();
    confirm_poem_chars();
    part(kPoemCharsEdit).set_text("");
    // Through the run time's own pump, as the program's loop does: the destroyed boxes'
    // components are freed there (a bare pump would keep 347 of them a round).
    bn::forms::process_pending_events();
  };
  const auto round = [&](int i) {
    show("李白", short_titles[static_cast<std::size_t>(i) % short_titles.size()]);
    show(longest_poet, longest_title);
  };
  for (int i = 0; i < 3; ++i) round(i);
  EXPECT_EQ(boxes().size(), 337u);

  add_census_counter("windows", [] { return thread_windows(); });
  add_census_counter("components", [] { return static_cast<long>(live_components()); });
  add_census_counter("button records", [] { return main_button_records(); });
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("live GDI handles", [] { return live_gdi_handles(); });
  const int rounds = leak_rounds("BN_POEM_LEAK_ROUNDS", 300);
  LeakCheck check;
  for (int i = 0; i < rounds; ++i) round(i);
  EXPECT_TRUE(check.finish(rounds));
  for (const char* name : {"windows", "components", "button records", "memory DCs", "live GDI handles"})
    remove_census_counter(name);
}

// How many shipped poems have boxes past the picker's visible part (the group clipped by
// the page), at the default size and at 1280 x 1024: printed for the record.
TEST_F(PoemBrowserTest, PoemsWithBoxesPastTheVisiblePart) {
  bn::db::Query texts(main_window().connection, "select 诗句 from 诗词 where ID <= 13427");
  const auto rows = texts.all_rows();
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 13427u);
  const auto count_past = [&] {
    picker().set_visible(true);
    pump_pending();
    RECT visible{};
    GetClientRect(picker().hwnd(), &visible);
    for (HWND up = GetParent(picker().hwnd()); up && up != main().hwnd(); up = GetParent(up)) {
      RECT client{};
      GetClientRect(up, &client);
      MapWindowPoints(up, picker().hwnd(), reinterpret_cast<POINT*>(&client), 2);
      IntersectRect(&visible, &visible, &client);
    }
    int past = 0;
    for (const auto& row : *rows)
      for (const PoemBox& box : plan_poem_boxes(row[0], 16, 48))
        if (box.left + 32 > visible.right || box.top + 16 > visible.bottom) {
          ++past;
          break;
        }
    picker().set_visible(false);
    return std::pair{past, visible};
  };
  const auto [at_default, default_part] = count_past();
  const int left = main().left(), top = main().top(), width = main().width(), height = main().height();
  main().move(0, 0, 1280, 1024);
  ASSERT_TRUE(pump_until([] { return part("高级选择夹1").height() > 480; }));
  const auto [at_large, large_part] = count_past();
  main().move(left, top, width, height);
  ASSERT_TRUE(pump_until([] { return part("高级选择夹1").height() == 480; }));
  std::printf("poems with boxes past the picker's visible part: %d at %dx%d (visible %ldx%ld), %d at 1280x1024 "
              "(visible %ldx%ld)\n",
              at_default, width, height, default_part.right, default_part.bottom, at_large, large_part.right,
              large_part.bottom);
  EXPECT_GT(at_default, 0);
  EXPECT_LE(at_large, at_default);
}

TEST_F(PoemBrowserTest, WithoutADatabaseTheListsStayEmpty) {
  main_window().connection.close();
  fill_poet_list();
  EXPECT_EQ(poets().item_count(), 0);
  click_label("7.宋");
  EXPECT_EQ(poets().item_count(), 0);
  titles().clear_items();
  titles().set_cell(titles().add_item("1"), 1, "登鹳雀楼");
  titles().set_selected(0);
  show_poem_chars();
  EXPECT_TRUE(boxes().empty());
  ASSERT_TRUE(main_window().connection.open(scratch().file("data.dll")));
}

}  // namespace
}  // namespace bn::shell
