// The skin engine's service table as the program registers it: the standard controls'
// table (skin_controls/services.h) with the custom-drawn controls' record tables added.
// The controls build on the engine and on each other in one direction only (engine <-
// standard controls <- custom-drawn controls); the engine reaches both through this table.
//
//   bn::custom_controls::register_control_services();  // at start-up, before init_skin_engine
#pragma once

#include "skin/services.h"

namespace bn::custom_controls {

const bn::skin::ControlServices& control_services();
// Registers that table with the engine: the one way the program and every test program
// give the engine its controls.
void register_control_services();
// Empties the custom controls' record tables and objects: at the program's start and end,
// after the closing hooks (shell/lifetime.h).
void release_tables();

}  // namespace bn::custom_controls
