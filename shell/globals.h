// The program-wide objects: made empty at start by init_globals, freed by release_globals
// after the message loop (a release the ProgramScope runs after the closing hooks,
// shell/lifetime.h). The skin engine's and the custom-drawn controls' tables and objects
// live in their own libraries, which release them themselves.
// Windows build; user-interface thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/text_set.h"
#include "platform/xml/xml_reader.h"

namespace bn::forms {
class Form;
class Component;
}  // namespace bn::forms

namespace bn::shell {

// A control of a window, as the lists of cloned and made controls keep them.
using FormControl = std::pair<bn::forms::Form*, bn::forms::Component*>;

struct ProgramGlobals {
  bn::text::TextSet seen_names;              // names shown or collected once per run
  std::string current_surname;               // the checked family name
  std::string report_request;                // the name the report window shows, in its list form
  std::atomic<bool> generation_stop_flag{false};  // set by 停止; read and cleared by the poem mode
  int list_row_counter = 0;                  // the saved-names fill's last row; the poem mode's loop
  std::vector<FormControl> poem_char_boxes;  // clones of the poem page's character box
  std::vector<FormControl> skin_thumb_boxes;
  std::vector<FormControl> skin_name_labels;
  std::vector<FormControl> palette_cells;
  bn::xml::XmlTree skin_list_xml;
  std::string skin_base_folder;
  std::string skin_settings_path;
};

ProgramGlobals& globals();

// Empties the shell's program-wide objects.
void init_globals();
// Frees them.
void release_globals();

}  // namespace bn::shell
