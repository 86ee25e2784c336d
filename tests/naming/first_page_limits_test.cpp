// The first page's limits: element rows, the fixed character and the minimum on every
// listed name, the buckets of the run's own pool, and the check boxes enabling their controls.
#include "tests/naming/first_page_fixture.h"

#include "naming/char_tables.h"
#include "naming/name_pools.h"
#include "platform/text/gbk.h"
#include "platform/text/system.h"
#include "shell/main_window.h"
#include "tests/support/support.h"

namespace bn::naming::first_page_test {
namespace {

using namespace bn::test;

TEST_F(FirstPageTest, LimitsHoldOnEveryListedName) {
  // 金 second, 水 third, ticked by clicks.
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);
  EXPECT_TRUE(part(fp::kSecondRow[0]).enabled());
  press(fp::kSecondRow[0]);
  press(fp::kThirdRow[2]);
  start_and_wait(15);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_EQ(element_of_char(r.name.substr(2, 2)), "金") << r.name;
    EXPECT_EQ(element_of_char(r.name.substr(4, 2)), "水") << r.name;
    EXPECT_TRUE(text::contains_text(male_name_pool(), r.name.substr(2, 2))) << r.name;
  }
  // A girl run after the boy run draws girl characters only.
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(15);
  press(fp::kStop);
  for (const Row& r : rows_from(0)) {
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(2, 2))) << r.name;
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(4, 2))) << r.name;
  }
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);

  // 玉 at 2; then at 3 with the minimum 90 (李玉 and any boy's character never score
  // above 90, 69 of the 540 李…玉 do).
  press(fp::kFixedChar);
  for (const char* position : {"2", "3"}) {
    if (position[0] == '3') press(fp::kMinimum);
    part(fp::kFixedPosition).set_text(position);
    start_and_wait(4);
    press(fp::kStop);
    for (const Row& r : rows_from(0)) {
      EXPECT_EQ(r.name.substr(position[0] == '2' ? 2 : 4, 2), "玉") << r.name;
      if (position[0] == '3') {
        EXPECT_GT(text::text_to_number(r.score), 90) << r.name;
      }
    }
  }
  // The picture once the form and its controls have painted.
  const HWND main = shell::main_window().form.hwnd();
  EXPECT_TRUE(pump_until([&] { return painted_through(main); }, 10000));
  save_png(capture_window(main), "first_page");
  // The position and score boxes lie in the blanks of their check boxes' captions; ticked and
  // painted, the check boxes leave the boxes' texts (3, 90) showing.
  for (const char* box : {fp::kFixedPosition, fp::kMinimumText}) {
    const Image shown = capture_window(part(box).hwnd());
    int dark = 0;
    for (const Argb px : shown.pixels) dark += relative_luminance(px) < 0.2;
    EXPECT_GT(dark, 5) << box << " shows no text";
  }
}

// A limit ticked mid-run draws from the buckets of the run's own pool, never from ones
// left by another fill.
TEST_F(FirstPageTest, ALimitTickedMidRunUsesTheRunsPool) {
  for (const char* bucket : fp::kBuckets) part(bucket).set_text("诗词");
  part(fp::kFemale).set_checked(true);
  part(fp::kMale).set_checked(false);
  start_and_wait(2);
  press(fp::kThirdLimit);
  const int from = rows();
  ASSERT_TRUE(pump_until([&] { return rows() >= from + 10; }, 30000));
  press(fp::kStop);
  for (const Row& r : rows_from(from)) {
    ASSERT_EQ(r.name.size(), 6u);
    EXPECT_EQ(element_of_char(r.name.substr(4, 2)), "金") << r.name;
    EXPECT_TRUE(text::contains_text(female_name_pool(), r.name.substr(4, 2))) << r.name;
  }
  press(fp::kThirdLimit);
}

TEST_F(FirstPageTest, CheckBoxesEnableTheirControls) {
  const auto row_enabled = [](const char* const (&row)[5]) {
    int n = 0;
    for (const char* r : row) n += part(r).enabled();
    return n;
  };
  EXPECT_EQ(row_enabled(fp::kSecondRow), 0);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 0);
  EXPECT_FALSE(part(fp::kFixedPosition).enabled());
  EXPECT_FALSE(part(fp::kFixedText).enabled());
  press(fp::kSecondLimit);
  EXPECT_EQ(row_enabled(fp::kSecondRow), 5);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 0);
  press(fp::kThirdLimit);
  EXPECT_EQ(row_enabled(fp::kThirdRow), 5);
  press(fp::kFixedChar);
  EXPECT_TRUE(part(fp::kFixedPosition).enabled());
  EXPECT_TRUE(part(fp::kFixedText).enabled());
  press(fp::kSecondLimit);
  press(fp::kThirdLimit);
  press(fp::kFixedChar);
  EXPECT_EQ(row_enabled(fp::kSecondRow) + row_enabled(fp::kThirdRow), 0);
  EXPECT_FALSE(part(fp::kFixedText).enabled());

  // The score box lies in the blanks of its check box's caption: a click on it goes into the
  // box and leaves the tick as it was.
  bn::forms::Component& score = part(fp::kMinimumText);
  click(score.hwnd(), score.width() / 2, score.height() / 2);
  EXPECT_TRUE(pump_until([&] { return GetFocus() == score.hwnd(); }));
  EXPECT_FALSE(part(fp::kMinimum).checked());
}

}  // namespace
}  // namespace bn::naming::first_page_test
