// The first page (宝宝取名): 生成 and its dispatch to the page shown, the four generating
// timers, 停止 and the limit check boxes. install_first_page() binds them onto the main
// form; install_naming_ui() calls it.
//
// One generator is tracked (GenerationControl): 暂停, 继续 and 停止 act on it whatever
// sex and length show, and every page change stops it (shell_actions().
// stop_timer_generation). A tick draws with the run's own random generator, scores on the
// program-wide sancai_source(), and appends one row; it runs no pending events and never
// nests. Windows build; user-interface thread.
#pragma once

#include <cstdint>
#include <functional>

#include "naming/generation.h"

namespace bn::naming {

void install_first_page();

// The handlers, callable on their own.
void generate_names();
void toggle_generation();
void tick_generator(Generator g);
void stop_generation();
void stop_timer_generation();
void toggle_second_char_limit();
void toggle_third_char_limit();
void toggle_fixed_char();
// The family name's refusal: "请正确输入姓氏" (caption "姓氏错误"), then the focus on its box.
void refuse_family_name();

// The state of the first page's generation.
const GenerationControl& generation_control();

// Where a run's seed comes from: the clock in the program; tests put a fixed one.
void set_generation_seed_source(std::function<std::uint32_t()> source);

}  // namespace bn::naming
