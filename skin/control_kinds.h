// The kinds of registered container, shared by the engine's records and the portable
// plans of the skinned controls.
#pragma once

namespace bn::skin {

// Container kinds: 1 group box, 2 tab control, 0 any other.
enum class ContainerKind : int { other = 0, group_box = 1, tab_control = 2 };

}  // namespace bn::skin
