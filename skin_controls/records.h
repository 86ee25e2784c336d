// The skinned standard controls' records, which live on the engine's side
// (skin/control_records.h), by their names in this library.
#pragma once

#include "skin/control_records.h"

namespace bn::skin_controls {

using bn::skin::ButtonKind;
using bn::skin::ButtonSkinRecord;
using bn::skin::ComboSkinRecord;
using bn::skin::ContainerSkinRecord;
using bn::skin::ControlHoverKind;
using bn::skin::DockedChildEntry;
using bn::skin::EditSkinRecord;
using bn::skin::GenericControlSkinRecord;
using bn::skin::HeaderSkinRecord;
using bn::skin::LabelSkinRecord;
using bn::skin::ListSkinRecord;
using bn::skin::ProgressSkinRecord;
using bn::skin::ScrollPartRects;
using bn::skin::StaticSkinRecord;
using bn::skin::TrackbarSkinRecord;
using bn::skin::UpDownSkinRecord;

}  // namespace bn::skin_controls
