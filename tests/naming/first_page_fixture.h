// The first page in the test's own process, on the real main form (the database is a
// scratch copy): the environment every first-page test program shares, real clicks on the
// form's buttons and boxes, message boxes answered from a timer, and the listed rows.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "naming/first_page.h"
#include "platform/forms/forms.h"
#include "shell/main_form.h"

namespace bn::naming::first_page_test {

namespace fp = bn::shell::first_page;

// Ticks of the four generation timers, counted around the program's handler.
extern int generation_ticks;

// Dispatches the messages waiting, up to and including the first timer tick.
void pump_some();
// The scratch copy of the database, opened again on the main window's connection.
bool open_database();

bn::forms::Component& part(const char* name);
bn::forms::Component& results();
int rows();
std::string caption();
bool all_timers_stopped();
int running_timers();

// A real click on a push button or a check box of the main form, waited for until the
// control has handled the release (and with it the click).
void press(const char* name);

// The message boxes a click brings up, answered from a timer inside their modal loop:
// their texts and captions, in order.
class BoxAnswerer {
 public:
  static std::vector<std::pair<std::string, std::string>> seen;
  BoxAnswerer();
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  static std::set<HWND> answered;
  UINT_PTR timer_;
};

// The leak loops' counters beyond the census's own (memory DCs, kernel and GDI handles,
// windows, threads, workers), added for the object's life.
class RunCounters {
 public:
  RunCounters();
  ~RunCounters();
  RunCounters(const RunCounters&) = delete;
  RunCounters& operator=(const RunCounters&) = delete;
};

struct Row {
  std::string name, score;
};
// The listed rows from `first` on, read back from their NameEntry form.
std::vector<Row> rows_from(int first);

// Every case starts on page 0 with 李, a boy, 三字, every limit unticked (金 selected in
// both rows, 玉 at 2, minimum 90 typed), no generator and an empty list.
class FirstPageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // 生成 pressed, then waited for `count` rows.
  static void start_and_wait(int count);
};

}  // namespace bn::naming::first_page_test
