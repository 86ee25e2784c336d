// Portable decisions of the form run time that read a form definition's texts: the items
// of a component, list-view columns, the save dialog's filter and default extension, and
// where a picture is drawn. No Win32 here; the run time's Windows code carries them out.
// Texts are GBK byte strings; every walk over them steps by GBK characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bn::forms::logic {

// The lines of a definition's `items` text, split at every '\n' ('\n' never is a trail
// byte). An empty text has no line; "a\n" has two, the second empty.
std::vector<std::string> split_lines(std::string_view text);

// One list-view column, "title:width". The width is the digits after the last ':'; an
// entry without them is all title, 100 pixels wide.
struct Column {
  std::string title;
  int width = 100;
};
Column parse_column(std::string_view entry);

// The save dialog's filter ("文本文件|*.txt|所有文件|*.*") as the dialog takes it: parts
// ended by '\0' and the whole ended by one more '\0'. A '|' inside a two-byte character
// is not a separator. A last description without its pattern ("*.xls" alone) is its own
// pattern. An empty filter gives "\0\0".
std::string save_dialog_filter(std::string_view filter);
// The extension of the filter's first pattern ("*.txt" -> "txt"); empty for "*.*" or
// when there is no pattern.
std::string default_extension(std::string_view filter);

// Where a picture of `width` x `height` lands in an area: stretched over it, centred in
// it, or at its top-left corner.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
};
Placement place_picture(int area_left, int area_top, int area_width, int area_height, int width, int height,
                        bool stretch, bool centre);

}  // namespace bn::forms::logic
