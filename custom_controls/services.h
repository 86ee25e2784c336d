// The skin engine's service table as the program registers it: the standard controls'
// table (skin_controls/services.h) with the custom-drawn controls' record tables added.
// The controls build on the engine and on each other in one direction only (engine <-
// standard controls <- custom-drawn controls); the engine reaches both through this table.
//
//   bn::skin::set_control_services(bn::custom_controls::control_services());  // at start-up
#pragma once

#include "skin/services.h"

namespace bn::custom_controls {

const bn::skin::ControlServices& control_services();

}  // namespace bn::custom_controls
