// The saved names and the result lists' popup menus on the real main form, in the test's
// own process, on a scratch copy of the database: menus opened by real right presses and
// chosen by keys, the commands by page, the saved list's deletes, the failures without a
// database and with the file locked, commands between a running generator's ticks, the
// real message box, and a leak loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "custom_controls/controls.h"
#include "naming/first_page.h"
#include "naming/naming_ui.h"
#include "naming/saved_names_ui.h"
#include "platform/db/database.h"
#include "platform/forms/forms.h"
#include "platform/text/encoding.h"
#include "shell/globals.h"
#include "shell/lifetime.h"
#include "shell/main_form.h"
#include "shell/main_window_logic.h"
#include "shell/main_window.h"
#include "skin/memory_dc.h"
#include "skin/message_box.h"
#include "skin/theme.h"
#include "skin/window_record.h"
#include "tests/support/support.h"

namespace bn::naming {
namespace {

using namespace bn::test;
using bn::forms::Component;
using bn::forms::Form;
namespace rm = bn::shell::result_menus;

std::unique_ptr<ScratchDir> scratch;
std::unique_ptr<shell::ProgramScope> scope;
std::string db_path;

struct Told {
  std::string text;
  std::optional<std::string> caption;
  bool operator==(const Told&) const = default;
};
std::vector<Told> told;

void record_tells() {
  set_saved_names_tell([](const std::string& text, const std::optional<std::string>& caption) {
    told.push_back({text, caption});
  });
}

class SavedNamesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    scratch = std::make_unique<ScratchDir>("saved");
    std::filesystem::create_directories(scratch->path() / "data");
    db_path = scratch->file("data.dll");
    std::filesystem::copy_file(fs_path(BN_TEST_DB_IMAGE), fs_path(db_path));
    scope = std::make_unique<shell::ProgramScope>(shell::ProgramOptions{.program_folder = scratch->text()});
    ASSERT_TRUE(scope->started());
    shell::init_globals();
    scope->add_release(shell::release_globals);
    set_message_pump([] { bn::forms::process_pending_events(); });
    install_naming_ui();
    record_tells();
    ASSERT_TRUE(shell::load_main_window(false));
    // The data files are the real program's business: the scratch database is opened here.
    shell::main_window().form.on(bn::forms::Event::FirstActivated, [](bn::forms::EventArgs&) {});
    ASSERT_TRUE(pump_until([] { return IsWindowVisible(shell::main_window().form.hwnd()) != 0; }));
    ASSERT_TRUE(shell::main_window().connection.open(db_path));
  }
  void TearDown() override {
    shell::main_window().form.destroy();
    pump_pending();
    set_message_pump({});
    shell::main_window().connection.close();
    scope.reset();
    scratch.reset();
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SavedNamesEnvironment);

Form& main_form() { return shell::main_window().form; }
Component& part(const char* name) { return main_form()[name]; }
Component& results() { return part("超级列表框1"); }
Component& pairs() { return part("组合模式_超级列表框"); }
Component& poems() { return part("超级列表框诗词模式"); }
Component& saved() { return part("超级列表框3"); }
Component& side_box() { return part(rm::kSideBox); }
Component& pages() { return part("高级选择夹1"); }

// The names of table mz in ID order, read through a connection of their own.
std::vector<std::string> table_names() {
  bn::db::Connection c;
  if (!c.open(db_path)) return {"(cannot open)"};
  std::vector<std::string> names;
  for (const auto& r : SavedNamesStore(c).records()) names.push_back(r.name);
  return names;
}

// The names 超级列表框3 shows, and checks that its 序号 count from 0.
std::vector<std::string> shown_names() {
  std::vector<std::string> names;
  for (int r = 0; r < saved().item_count(); ++r) {
    EXPECT_EQ(saved().cell(r, 0), std::to_string(r));
    names.push_back(saved().cell(r, 1));
  }
  return names;
}

// The saved names without repeats, in the order of their first record.
std::vector<std::string> distinct(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  return out;
}

void fill_pair_rows(Component& list, const std::vector<std::pair<std::string, std::string>>& rows) {
  list.clear_items();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = list.add_item(std::to_string(i + 1));
    list.set_cell(r, 1, rows[i].first);
    list.set_cell(r, 7, rows[i].second);
  }
}

// A menu command as the menu sends it.
void command(const char* item) {
  SendMessageA(main_form().hwnd(), WM_COMMAND, MAKEWPARAM(part(item).command_id(), 0), 0);
  pump_pending();
}

HWND visible_window_of_class(const char* wanted) {
  struct Find {
    const char* cls;
    HWND found = nullptr;
  } find{wanted};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM lp) -> BOOL {
        auto* f = reinterpret_cast<Find*>(lp);
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) != f->cls || !IsWindowVisible(w)) return TRUE;
        f->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// Presses and releases the keys in one batch, without pumping: a modal loop (a menu's, a
// box's) reads them itself.
void send_keys(const std::vector<WORD>& keys) {
  std::vector<INPUT> in;
  for (const WORD vk : keys)
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = vk;
      i.ki.dwFlags = up;
      in.push_back(i);
    }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// While a popup menu runs its own loop, a thread timer waits for the menu window, keeps a
// picture of the screen around it when asked, and then presses Down `downs` times and
// Enter (Esc for no downs).
struct MenuDriver {
  static inline int downs = 0;
  static inline bool seen = false;
  static inline std::string picture;  // the PNG's name, "" for none
  static inline HWND over = nullptr;  // the window the picture shows with the menu
  UINT_PTR timer = 0;
  MenuDriver(int d, std::string png = {}, HWND w = nullptr) {
    downs = d;
    seen = false;
    picture = std::move(png);
    over = w;
    timer = SetTimer(nullptr, 0, 30, &tick);
  }
  ~MenuDriver() { KillTimer(nullptr, timer); }
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    if (seen) return;
    HWND menu = visible_window_of_class("#32768");
    if (!menu) return;
    seen = true;
    if (!picture.empty()) {
      RECT m{}, w{};
      GetWindowRect(menu, &m);
      GetWindowRect(over, &w);
      UnionRect(&w, &w, &m);
      save_png(capture_screen(w), picture);
    }
    std::vector<WORD> keys(static_cast<std::size_t>(downs), VK_DOWN);
    keys.push_back(downs ? VK_RETURN : VK_ESCAPE);
    send_keys(keys);
  }
};

// A real right press on the row: the list selects it and the handler pops its menu up,
// which the driver answers.
bool right_press_row(Component& list, int row, int downs, const std::string& png = {}) {
  RECT r{};
  ListView_GetItemRect(list.hwnd(), row, &r, LVIR_LABEL);
  MenuDriver driver(downs, png, list.hwnd());

  move_mouse_to(list.hwnd(), r.left + 8, (r.top + r.bottom) / 2);
  // Press and release in one batch: the list view waits for the release inside its press.
  INPUT press[2]{};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, press, sizeof(INPUT));
  return pump_until([] { return MenuDriver::seen && !visible_window_of_class("#32768"); }, 20000);
}

class SavedNamesWin : public ::testing::Test {
 protected:
  void SetUp() override {
    record_tells();
    ASSERT_TRUE(shell::main_window().connection.is_open() || shell::main_window().connection.open(db_path));
    ASSERT_TRUE(saved_names_store().remove_all());
    saved().clear_items();
    saved_names_list().clear();
    for (Component* l : {&results(), &pairs(), &poems()}) l->clear_items();
    side_box().set_text("");
    pages().set_page(0);
    told.clear();
  }
};

TEST_F(SavedNamesWin, RightPressOpensTheMenuAndKeysCopyAndCollect) {
  for (const char* entry : {"李白【 90分】", "王维【 88分】", "文浩宇【 99分】"}) results().add_item(entry);
  ASSERT_TRUE(right_press_row(results(), 2, 2, "result_menu"));  // 名字评分, 复制此名
  EXPECT_EQ(results().selected(), 2);
  EXPECT_EQ(bn::forms::clipboard_text(), "文浩宇【 99分】");
  EXPECT_EQ(clipboard_unicode_text(), "文浩宇【 99分】");
  EXPECT_EQ(told, (std::vector<Told>{{"复制成功", std::string("复制")}}));

  // 加入列表 twice: one line; the side box ignores an entry it holds.
  command(rm::kCollectItem);
  command(rm::kCollectItem);
  EXPECT_EQ(side_box().text(), "文浩宇【 99分】\r\n");
  EXPECT_TRUE(table_names().empty());
}

TEST_F(SavedNamesWin, CommandsActByPage) {
  int n = 0;
  for (int page = 0; page < 8; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string tag = std::to_string(page);
    const std::string entry = "文浩" + std::string(1, static_cast<char>('a' + page)) + "【 99分】";
    results().clear_items();
    results().add_item(entry);
    results().set_selected(0);
    fill_pair_rows(pairs(), {{"李白" + tag, "90"}});
    pairs().set_selected(0);
    fill_pair_rows(poems(), {{"王维" + tag, "88"}});
    poems().set_selected(0);
    pages().set_page(page);
    side_box().set_text("");
    told.clear();
    bn::forms::set_clipboard_text("marker");
    const std::size_t records = table_names().size();

    command(rm::kCopyItem);
    command(rm::kCollectItem);

    EXPECT_EQ(pages().page(), page);
    switch (page) {
      case 0:
        EXPECT_EQ(bn::forms::clipboard_text(), entry);
        EXPECT_EQ(side_box().text(), entry + "\r\n");
        EXPECT_EQ(told, (std::vector<Told>{{"复制成功", std::string("复制")}}));
        EXPECT_EQ(table_names().size(), records);
        break;
      case 1:
      case 6: {
        const std::string name = (page == 1 ? "李白" : "王维") + tag;
        EXPECT_EQ(bn::forms::clipboard_text(), name);
        EXPECT_EQ(side_box().text(), "");
        EXPECT_EQ(told, (std::vector<Told>{{"复制成功", std::nullopt}, {"增加成功", std::nullopt}}));
        ASSERT_EQ(table_names().size(), records + 1);
        EXPECT_EQ(table_names().back(), name);
        ++n;
        break;
      }
      default:
        EXPECT_EQ(bn::forms::clipboard_text(), "marker");
        EXPECT_EQ(side_box().text(), "");
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(table_names().size(), records);
        break;
    }

    // No row selected: nothing on any page.
    for (Component* l : {&results(), &pairs(), &poems()}) l->set_selected(-1);
    told.clear();
    bn::forms::set_clipboard_text("marker");
    side_box().set_text("");
    command(rm::kCopyItem);
    command(rm::kCollectItem);
    EXPECT_EQ(bn::forms::clipboard_text(), "marker");
    EXPECT_EQ(side_box().text(), "");
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(table_names().size(), records + (page == 1 || page == 6 ? 1u : 0u));
  }
  EXPECT_EQ(n, 2);
}

TEST_F(SavedNamesWin, ShowAndDeleteThroughTheSavedListsMenu) {
  for (const char* name : {"文浩宇", "李白", "文浩宇", "王维", "杜甫", "苏轼"}) ASSERT_TRUE(add_name_to_saved_table(name));
  command(rm::kShowSavedItem);
  EXPECT_EQ(pages().page(), shell::kPageSaved);
  EXPECT_TRUE(bn::custom_controls::nav_bar_object.is_item_checked(3));
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"文浩宇", "李白", "王维", "杜甫", "苏轼"}));
  EXPECT_EQ(saved().cell(0, 2), "wén hào yǔ ");
  EXPECT_EQ(saved().cell(0, 7), "99");
  EXPECT_EQ(shell::globals().list_row_counter, 4);
  saved().set_selected(3);
  ASSERT_TRUE(pump_until([] { return !GetUpdateRect(main_form().hwnd(), nullptr, FALSE); }));
  const Image listed = capture_window(main_form().hwnd());
  save_png(listed, "saved_names");
  // An unselected row's text (李白's), in the window's coordinates.
  RECT row{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(saved().hwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(saved().hwnd(), main_form().hwnd(), reinterpret_cast<POINT*>(&row), 2);
  const auto row_of = [&row](const Image& shot) {
    return shot.part(row.left, row.top, row.right - row.left, row.bottom - row.top);
  };
  const auto ink = static_cast<COLORREF>(SendMessageA(saved().hwnd(), LVM_GETTEXTCOLOR, 0, 0));

  // 删除此名 on row 0 takes both records of 文浩宇; the rows below are renumbered.
  ASSERT_TRUE(right_press_row(saved(), 0, 2));
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"李白", "王维", "杜甫", "苏轼"}));
  EXPECT_EQ(table_names(), (std::vector<std::string>{"李白", "王维", "杜甫", "苏轼"}));
  // A name deleted and saved again shows again.
  ASSERT_TRUE(add_name_to_saved_table("文浩宇"));
  command(rm::kShowSavedItem);
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"李白", "王维", "杜甫", "苏轼", "文浩宇"}));

  // 删除全部; names saved after it show.
  ASSERT_TRUE(right_press_row(saved(), 1, 3));
  EXPECT_TRUE(shown_names().empty());
  EXPECT_TRUE(table_names().empty());
  // The unselected row read against the skin behind it, now that the list is empty.
  ASSERT_TRUE(pump_until([] { return !GetUpdateRect(main_form().hwnd(), nullptr, FALSE); }));
  const double contrast = text_contrast(row_of(listed), row_of(capture_window(main_form().hwnd())),
                                        rgb(GetRValue(ink), GetGValue(ink), GetBValue(ink)));
  std::printf("an unselected saved row's text: %.2f : 1\n", contrast);
  EXPECT_GE(contrast, 4.5);
  ASSERT_TRUE(add_name_to_saved_table("李白"));
  command(rm::kShowSavedItem);
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"李白"}));

  // No row selected: 删除此名 does nothing.
  saved().set_selected(-1);
  command(rm::kDeleteItem);
  EXPECT_EQ(table_names(), (std::vector<std::string>{"李白"}));
}

TEST_F(SavedNamesWin, WithoutADatabaseOrWithTheFileLocked) {
  ASSERT_TRUE(add_name_to_saved_table("李白"));
  command(rm::kShowSavedItem);
  ASSERT_EQ(shown_names(), (std::vector<std::string>{"李白"}));
  fill_pair_rows(pairs(), {{"杜甫", "90"}});
  pairs().set_selected(0);
  saved().set_selected(0);

  // Another program holds the write lock: the add fails, the row stays.
  {
    bn::db::Connection other;
    ASSERT_TRUE(other.open(db_path));
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    pages().set_page(1);
    command(rm::kCollectItem);
    EXPECT_EQ(told, (std::vector<Told>{{"增加失败", std::nullopt}}));
    command(rm::kDeleteItem);
    command(rm::kDeleteAllItem);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"李白"}));
    ASSERT_TRUE(other.execute("ROLLBACK"));
  }
  EXPECT_EQ(table_names(), (std::vector<std::string>{"李白"}));

  // A name over 20 characters: the table's check refuses it.
  std::string long_name;
  for (int i = 0; i < 21; ++i) long_name += "文";
  fill_pair_rows(pairs(), {{long_name, "50"}});
  pairs().set_selected(0);
  told.clear();
  command(rm::kCollectItem);
  EXPECT_EQ(told, (std::vector<Told>{{"增加失败", std::nullopt}}));

  // No database: the list is not filled, the add fails, the deletes do nothing.
  shell::main_window().connection.close();
  told.clear();
  command(rm::kCollectItem);
  EXPECT_EQ(told, (std::vector<Told>{{"增加失败", std::nullopt}}));
  saved().set_selected(0);
  command(rm::kDeleteItem);
  command(rm::kDeleteAllItem);
  command(rm::kShowSavedItem);
  EXPECT_EQ(shown_names(), (std::vector<std::string>{"李白"}));
  ASSERT_TRUE(shell::main_window().connection.open(db_path));
  EXPECT_EQ(table_names(), (std::vector<std::string>{"李白"}));
}

TEST_F(SavedNamesWin, ARealBoxTellsTheSave) {
  set_saved_names_tell([](const std::string& text, const std::optional<std::string>& caption) {
    bn::skin::show_message_box(main_form().hwnd(), text, MB_OK, caption);
  });
  fill_pair_rows(poems(), {{"王维", "88"}});
  poems().set_selected(0);
  pages().set_page(shell::kPagePoems);
  NextBoxAnswer answer(NextBoxAnswer::By::enter_key);
  command(rm::kCollectItem);
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(answer.text(), "增加成功");
  EXPECT_EQ(table_names(), (std::vector<std::string>{"王维"}));
}

TEST_F(SavedNamesWin, CommandsBetweenTheTicksOfARunningGenerator) {
  for (const char* name : {"李白", "王维", "杜甫"}) ASSERT_TRUE(add_name_to_saved_table(name));
  fill_saved_names_list();
  part("编辑框_姓1").set_text("文");
  pages().set_page(0);
  generate_names();
  ASSERT_EQ(generation_control().state(), GenerationState::running);
  ASSERT_TRUE(pump_until([] { return results().item_count() >= 2; }, 30000));

  const auto post = [](const char* item) {
    PostMessageA(main_form().hwnd(), WM_COMMAND, MAKEWPARAM(part(item).command_id(), 0), 0);
  };
  const auto grown_by_one = [](int from) { return [from] { return results().item_count() > from; }; };
  saved().set_selected(1);
  post(rm::kDeleteItem);
  ASSERT_TRUE(pump_until(grown_by_one(results().item_count()), 30000));
  ASSERT_TRUE(add_name_to_saved_table("苏轼"));
  post(rm::kDeleteAllItem);
  ASSERT_TRUE(pump_until(grown_by_one(results().item_count()), 30000));
  ASSERT_TRUE(add_name_to_saved_table("白居易"));
  results().set_selected(0);
  const std::string entry = results().item_text(0);
  post(rm::kCollectItem);
  ASSERT_TRUE(pump_until(grown_by_one(results().item_count()), 30000));
  const int listed = results().item_count();
  post(rm::kShowSavedItem);
  ASSERT_TRUE(pump_until([] { return pages().page() == shell::kPageSaved; }));

  EXPECT_NE(generation_control().state(), GenerationState::running);
  EXPECT_GE(listed, 5);
  EXPECT_EQ(side_box().text(), entry + "\r\n");
  EXPECT_EQ(table_names(), (std::vector<std::string>{"白居易"}));
  EXPECT_EQ(shown_names(), distinct(table_names()));
}

TEST_F(SavedNamesWin, LeakLoop) {
  add_census_counter("memory DCs", [] { return static_cast<long>(bn::skin::memory_dc_count()); });
  add_census_counter("windows", [] { return thread_windows(); });
  add_census_counter("GDI handles", [] { return live_gdi_handles(); });
  add_census_counter("threads", [] { return process_threads(); });
  add_census_counter("handles", [] { return live_kernel_handles(); });
  fill_pair_rows(poems(), {{"王维", "88"}});
  poems().set_selected(0);
  // A round: 加入列表 on the poem page, 查看自选, 删除此名 of the new row.
  const auto round = [] {
    pages().set_page(shell::kPagePoems);
    command(rm::kCollectItem);
    command(rm::kShowSavedItem);
    ASSERT_EQ(saved().item_count(), 1);
    saved().set_selected(0);
    command(rm::kDeleteItem);
    ASSERT_EQ(saved().item_count(), 0);
  };
  for (int i = 0; i < 5; ++i) round();
  LeakCheck check;
  const int rounds = leak_rounds("BN_SAVED_LEAK_ROUNDS");
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_TRUE(check.finish(rounds));
  EXPECT_TRUE(table_names().empty());
  for (const char* c : {"memory DCs", "windows", "GDI handles", "threads", "handles"}) remove_census_counter(c);
}

}  // namespace
}  // namespace bn::naming
