// The skinning calls' and the skinned window procedure's decisions: skin changes, the
// paint and size state through a window's messages, the work area, control colours,
// popup-menu commands, docked windows and positions after a removal.
#include <gtest/gtest.h>

#include "skin/window_logic.h"

namespace bn::skin {
namespace {

const ThemeState kBefore{0x123456, 0x654321, 2};
constexpr std::nullopt_t none = std::nullopt;

SkinArguments given(bool file, bool bytes, std::optional<Colorref> background = none,
                    std::optional<std::int32_t> theme = none, std::optional<int> mode = none) {
  return {file, bytes, background, theme, mode};
}
constexpr Colorref kMean = 0xFF405060;

TEST(SkinChange, StopThemeAndColourCases) {
  // Nothing given: the theme returns to its default, nothing else changes or repaints.
  SkinPlan plan = plan_skin(given(false, false), kBefore, kMean);
  EXPECT_EQ(plan.after, (ThemeState{kDefaultTheme, 0x654321, 2}));
  EXPECT_EQ(plan.picture, PictureStep::keep);
  EXPECT_FALSE(plan.repaint);

  // Only "follow the background": nothing at all.
  plan = plan_skin(given(false, false, none, -1), kBefore, kMean);
  EXPECT_EQ(plan.after, kBefore);
  EXPECT_FALSE(plan.repaint);

  // A colour alone: no picture, the mode kept, the theme reset.
  plan = plan_skin(given(false, false, 0x51AE51), kBefore, kMean);
  EXPECT_EQ(plan.after, (ThemeState{kDefaultTheme, 0x51AE51, 2}));
  EXPECT_EQ(plan.picture, PictureStep::clear);
  EXPECT_TRUE(plan.repaint);

  // A colour the theme follows.
  plan = plan_skin(given(false, false, 0x51AE51, -1), kBefore, kMean);
  EXPECT_EQ(plan.after.theme_colour, 0x51AE51u);
}

TEST(SkinChange, PictureCases) {
  // The theme follows the picture's mean colour, 0xFF top byte and all.
  SkinPlan plan = plan_skin(given(false, true, none, -1), kBefore, kMean);
  EXPECT_EQ(plan.after, (ThemeState{kMean, kMean, kDefaultPictureMode}));
  EXPECT_TRUE(plan.repaint);

  struct Case {
    SkinArguments arguments;
    PictureStep step;
    int mode;
  };
  const Case cases[] = {
      {given(true, false), PictureStep::png_from_file, 4},
      {given(false, true), PictureStep::copy_bytes, 4},
      {given(true, true, none, none, 3), PictureStep::png_from_file, 3},
      {given(false, true, none, none, 0), PictureStep::faded_right, 0},
      {given(true, false, none, none, 1), PictureStep::faded_left, 1},
      {given(false, true, none, none, 7), PictureStep::copy_bytes, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    plan = plan_skin(c.arguments, kBefore, kMean);
    EXPECT_EQ(plan.picture, c.step);
    EXPECT_EQ(plan.after.picture_mode, c.mode);
    EXPECT_EQ(plan.after.background_colour, kMean);
    EXPECT_EQ(plan.after.theme_colour, kDefaultTheme);
  }

  // A given colour wins over the mean; a given theme is kept.
  plan = plan_skin(given(false, true, 0x102030, 0x0000FF), kBefore, kMean);
  EXPECT_EQ(plan.after, (ThemeState{0x0000FF, 0x102030, kDefaultPictureMode}));
}

TEST(PaintState, FirstSizeAfterStartUpAsksNoRepaint) {
  int first_size_pending = 1;
  PaintState a;
  plan_size(a, first_size_pending);
  EXPECT_EQ(a.needs_full_repaint, 0);
  EXPECT_EQ(first_size_pending, 0);
  plan_size(a, first_size_pending);
  EXPECT_EQ(a.needs_full_repaint, 1);

  // Another window's later sizes ask for one too, unless it keeps its canvas.
  PaintState b;
  b.needs_full_repaint = 0;
  plan_size(b, first_size_pending);
  EXPECT_EQ(b.needs_full_repaint, 1);
  PaintState keep;
  keep.needs_full_repaint = 0;
  keep.keep_canvas_on_size = 1;
  plan_size(keep, first_size_pending);
  EXPECT_EQ(keep.needs_full_repaint, 0);

  // A first size that leaves the client area another size than the canvas (a maximise
  // before any other size) renders anew, and is the first size all the same.
  first_size_pending = 1;
  PaintState grown;
  grown.needs_full_repaint = 0;
  plan_size(grown, first_size_pending, true);
  EXPECT_EQ(grown.needs_full_repaint, 1);
  EXPECT_EQ(first_size_pending, 0);
}

TEST(PaintState, ShowEraseAndPaintCycle) {
  PaintState s;
  // First show: rendered at once; the erase shows nothing and the next paint copies.
  EXPECT_TRUE(plan_show(s, true));
  EXPECT_EQ(s.painted_since_show, 1);
  s.needs_full_repaint = 0;  // the shown full repaint clears it
  EXPECT_FALSE(plan_erase(s, true));
  EXPECT_EQ(plan_paint(s).step, PaintStep::copy_canvas);

  // A resize: the old canvas goes on screen once, then the paint renders anew.
  s.needs_full_repaint = 1;
  EXPECT_FALSE(plan_erase(s, true));  // still marked painted since the show
  s.painted_since_show = 0;
  EXPECT_FALSE(plan_erase(s, false));  // no control canvas yet
  s.sizing = 1;
  EXPECT_FALSE(plan_erase(s, true));
  s.sizing = 0;
  EXPECT_TRUE(plan_erase(s, true));
  EXPECT_FALSE(plan_erase(s, true));  // once per pending repaint
  EXPECT_EQ(plan_paint(s).step, PaintStep::full_repaint);
  EXPECT_EQ(s.erased_since_repaint, 0);

  // Hidden and shown again: no immediate paint; the frame comes through WM_PAINT.
  EXPECT_FALSE(plan_show(s, false));
  EXPECT_EQ(s.hidden_once, 1);
  s.painted_since_show = 1;
  EXPECT_FALSE(plan_show(s, true));
  EXPECT_EQ(s.painted_since_show, 0);
}

TEST(PaintState, MinimiseAndRestore) {
  PaintState s;
  s.needs_full_repaint = 0;
  plan_system_command(s, SystemCommand::minimise);
  EXPECT_EQ(s.minimised, 1);
  EXPECT_EQ(plan_paint(s).step, PaintStep::skip_minimised);
  EXPECT_EQ(s.needs_full_repaint, 0);

  plan_query_open(s);
  plan_system_command(s, SystemCommand::restore);
  EXPECT_EQ(s.minimised, 0);
  const PaintPlan paint = plan_paint(s);
  EXPECT_EQ(paint.step, PaintStep::full_repaint);
  EXPECT_TRUE(paint.refresh_list_views);
  EXPECT_EQ(s.restored_from_minimise, 0);

  plan_system_command(s, SystemCommand::maximise);
  EXPECT_EQ(s.maximised, 1);
  EXPECT_EQ(s.needs_full_repaint, 1);
  plan_system_command(s, SystemCommand::restore);
  EXPECT_EQ(s.maximised, 1);  // the title bar's own restore clears it
  const PaintState before = s;
  plan_system_command(s, SystemCommand::other);
  EXPECT_EQ(s, before);
}

TEST(WorkArea, BesideEveryTaskbar) {
  struct Case {
    const char* name;
    TaskbarRect taskbar;
    Box area;
  };
  const Case cases[] = {
      {"bottom 40", {0, 1040, 1920, 1080}, {0, 0, 1920, 1040}},
      {"hidden at 1075", {0, 1075, 1920, 1115}, {0, 0, 1920, 1080}},
      {"above the screen", {0, -40, 1920, 0}, {0, 0, 1920, 1080}},
      {"left 60", {0, 0, 60, 1080}, {60, 0, 1860, 1080}},
      {"right 60", {1860, 0, 1920, 1080}, {0, 0, 1860, 1080}},
      {"top 40", {0, 0, 1920, 40}, {0, 40, 1920, 1040}},
      {"none", {}, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(work_area(1920, 1080, c.taskbar), c.area);
  }
  // The tracking size of a maximised window ignores an invisible side taskbar only.
  EXPECT_EQ(work_area(1920, 1080, {0, 0, 60, 1080}, false, true), (Box{0, 0, 1920, 1080}));
  EXPECT_EQ(work_area(1920, 1080, {0, 1040, 1920, 1080}, false, true), (Box{0, 0, 1920, 1040}));
}

TEST(ControlColours, AnswerByMessageClassAndSwitches) {
  struct Case {
    const char* name;
    ColourQuery query;
    ColourAnswer answer;
  };
  const Case cases[] = {
      {"edit", {ColourMessage::edit, false, false, false, 1, 1}, ColourAnswer::pattern},
      {"combo box's edit", {ColourMessage::edit, true, false, false, 1, 1}, ColourAnswer::forward},
      {"static", {ColourMessage::static_text, false, false, false, 1, 1}, ColourAnswer::pattern},
      {"button", {ColourMessage::button, false, false, false, 1, 1}, ColourAnswer::hollow},
      {"list box", {ColourMessage::list_box, false, true, false, 1, 1}, ColourAnswer::hollow},
      {"owner-drawn list box", {ColourMessage::list_box, false, true, true, 1, 1}, ColourAnswer::forward},
      {"combo box's list", {ColourMessage::list_box, false, false, false, 1, 1}, ColourAnswer::forward},
      {"static, children not skinned", {ColourMessage::static_text, false, false, false, 0, 1}, ColourAnswer::forward},
      {"edit, not transparent", {ColourMessage::edit, false, false, false, 1, 0}, ColourAnswer::forward},
      {"button, not transparent", {ColourMessage::button, false, false, false, 1, 0}, ColourAnswer::forward},
      {"list box, children not skinned", {ColourMessage::list_box, false, true, false, 0, 1}, ColourAnswer::forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(control_colour_answer(c.query), c.answer);
  }
}

TEST(MenuCommands, MenuIndexAndItem) {
  EXPECT_EQ(menu_command(0, 2005, 3), (MenuCommand{2, 5}));
  EXPECT_EQ(menu_command(0, 1999, 3), (MenuCommand{1, 999}));
  EXPECT_EQ(menu_command(0, 999, 3), std::nullopt);       // index 0
  EXPECT_EQ(menu_command(0, 4001, 3), std::nullopt);      // no fourth menu
  EXPECT_EQ(menu_command(0x1234, 2005, 3), std::nullopt); // a control's notification
  EXPECT_EQ(menu_command(0, 0x10000 | 2005, 3), std::nullopt);  // an accelerator
}

TEST(DockedWindows, FillWidthOrFromLeft) {
  EXPECT_EQ(docked_window_box(30, 0, 1, 600, 400, 0), (Box{2, 30, 596, 366}));
  EXPECT_EQ(docked_window_box(30, 10, 0, 600, 400, 24), (Box{10, 30, 588, 344}));
}

TEST(Renumbering, LaterPositionsMoveUp) {
  const int removed_first[] = {0, 1, 2};
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(position_after_removal(p, 1), removed_first[p - 1]);
  for (int p = 1; p <= 2; ++p) EXPECT_EQ(position_after_removal(p, 3), p);
  EXPECT_EQ(position_after_removal(3, 3), 0);
}

}  // namespace
}  // namespace bn::skin
