// The skin window's rules, portable: which skin ids may name a folder, the skin settings
// (Data\config.ini) and each picture skin's colours (Dskin\<id>\conf.ini), the list of
// skins shown, the gallery's pages and cells, and the colour page's palette, tone strip
// and channel captions. The Windows window (change_skin_window.h) reads its controls,
// asks these and writes its controls.
//
//   const SkinFiles files{.base = folder + "\\", .settings = "Data\\config.ini"};
//   const std::vector<std::string> skins = read_skin_list(files.skin_list());
//   GalleryPlan plan(static_cast<int>(skins.size()));   // page 1 of ceil(n / 18), at least 1
//   for (int cell = 1; cell <= kGalleryCells; ++cell)
//     if (const int skin = plan.skin_at(cell); skin >= 0) show(skins[skin], thumbnail_rect(cell));
//   plan.next();                                        // never past the last page
//   const SkinSettings s = read_skin_settings(files.settings_file());
//   const std::string current = current_skin(s, skins);  // "" unless it passes and is listed
//
// Colours are COLORREFs (0x00BBGGRR). A colour read from a file is a plain decimal number
// 0..0xFFFFFF; anything else reads 0. Writers write nothing when the file holds the value
// already, and report an INI failure by their result only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::xml {
class XmlTree;
}

namespace bn::shell {

using SkinColour = std::uint32_t;

inline constexpr SkinColour skin_rgb(int red, int green, int blue) {
  return static_cast<SkinColour>(red & 0xFF) | static_cast<SkinColour>(green & 0xFF) << 8 |
         static_cast<SkinColour>(blue & 0xFF) << 16;
}

// --- Ids --------------------------------------------------------------------------------
inline constexpr std::size_t kMaxSkinIdBytes = 64;

// A skin id names a folder under Dskin: a plain folder name, not empty, "." or "..";
// none of \ / : * ? " < > | or control bytes; no trailing dot or blank; whole GBK
// characters only; at most 64 bytes.
bool is_skin_id(std::string_view id);

// --- Files ------------------------------------------------------------------------------
// Where the skin files lie: every path starts at `base` (the program folder followed by
// "\"); `settings` is the settings file relative to it.
struct SkinFiles {
  std::string base;
  std::string settings = "Data\\config.ini";

  std::string settings_file() const { return base + settings; }
  std::string skin_list() const { return base + "Dskin\\Dskin.xml"; }
  // "Dskin\<id>\<leaf>" under the base, and the same relative to it (for messages).
  std::string skin_file(std::string_view id, std::string_view leaf) const { return base + relative(id, leaf); }
  static std::string relative(std::string_view id, std::string_view leaf);
};

// A decimal colour 0..0xFFFFFF; 0 for anything else ("", "abc", "-1", "16777216", "0x10").
SkinColour colour_from_text(std::string_view text);

// Section "Software" of the settings file.
struct SkinSettings {
  std::string id;       // "SkinID": the chosen picture skin
  std::string kind;     // "SkinLx": "0" picture skin, "1" colour skin
  SkinColour colour = 0;  // "SkinColor": the colour skin's colour

  bool picture_chosen() const { return kind == "0"; }
};
SkinSettings read_skin_settings(const std::string& settings_file);
// "SkinID" := id and "SkinLx" := "0"; false when a write failed.
bool save_picture_skin(const std::string& settings_file, std::string_view id);
// "SkinColor" := colour in decimal and "SkinLx" := "1"; false when a write failed.
bool save_colour_skin(const std::string& settings_file, SkinColour colour);

// Section "CONF" of a skin's conf.ini; the colours in the pickers' order.
inline constexpr std::array<const char*, 4> kSkinColourKeys = {"TitleColor", "SongColor", "TimeColor", "PartColor"};
struct SkinConf {
  std::string id;    // "ID"
  std::string name;  // "Name": the caption under the thumbnail
  std::array<SkinColour, 4> colours{};
};
SkinConf read_skin_conf(const std::string& conf_file);
// The colour of picker 1..4 under its key; false when the picker is out of range or the
// write failed.
bool save_skin_colour(const std::string& conf_file, int picker, SkinColour colour);

// --- The skins shown --------------------------------------------------------------------
// The ids of the list's "skin" children in list order, refused ids passed over; empty for
// a tree that holds no list.
std::vector<std::string> listed_skins(const bn::xml::XmlTree& list);
// The same from the file; empty when it is missing or not XML.
std::vector<std::string> read_skin_list(const std::string& list_file);

// The skin whose folder the colour pickers address and whose thumbnail carries the tick:
// "SkinID" when it passes the id rule and is listed, else "".
std::string current_skin(const SkinSettings& settings, const std::vector<std::string>& listed);

// --- The gallery ------------------------------------------------------------------------
inline constexpr int kGalleryCells = 18, kGalleryColumns = 6;
inline constexpr int kThumbWidth = 95, kThumbHeight = 60, kCaptionHeight = 16, kTickSize = 22;

struct CellRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Cell 1..18 (row-major, 6 to a row) inside the gallery panel: the thumbnail at
// (99 (k - 1), 84 (r - 1)), 95 x 60, and its caption 2 pixels below it, 95 x 16.
CellRect thumbnail_rect(int cell);
CellRect caption_rect(int cell);
// The tick's place on the tab page: the thumbnail's left + 79 and top + 44 (the panel
// lies 6 pixels in, so the tick's lower-right corner meets the thumbnail's).
CellRect tick_rect(int cell);

// The pages of a gallery of `skins` skins, 18 to a page: at least one page; turning never
// leaves them.
class GalleryPlan {
 public:
  explicit GalleryPlan(int skins = 0);

  int page() const { return page_; }
  int pages() const { return pages_; }
  int skins() const { return skins_; }
  // "page/pages", as 标签6 shows it.
  std::string label() const;
  // One page on or back; false (and nothing changes) on the last or the first page.
  bool next();
  bool previous();
  // The 0-based skin shown in cell 1..18 of the current page; -1 for an empty cell.
  int skin_at(int cell) const;
  // The cell of the current page that shows skin `index` (0-based); 0 when none does.
  int cell_of(int index) const;

 private:
  int skins_ = 0, pages_ = 1, page_ = 1;
};

// --- The colour page --------------------------------------------------------------------
enum class Tone { red = 0, green = 1, blue = 2, grey = 3 };
inline constexpr int kPaletteSide = 16, kToneCells = 16;
inline constexpr int kToneTagBase = 1000;

// The colour of palette cell (row, column) (0-based) showing `level` of `tone`. The grey
// palette ignores the level and shows the cell's number 16 row + column + 1, less one
// (the template, number 1, shows 0). Nothing for any other tone: the palette stays as it is.
std::optional<SkinColour> palette_colour(int tone, int level, int row, int column);
// Tone cell 1..16 shows the level (cell - 1) x 17 of the tone; nothing for another tone.
std::optional<SkinColour> tone_cell_colour(int tone, int cell);
// Places from the templates' rectangles: palette cells 17 apart from the template
// 标签8's place, tone cells one below another from 标签7's, a pixel apart.
CellRect palette_cell_rect(const CellRect& templ, int row, int column);
CellRect tone_cell_rect(const CellRect& templ, int cell);
// The tag of tone cell 1..16: "1001".."1016".
std::string tone_cell_tag(int cell);
// The level a press on a tone cell picks: (tag - 1001) x 17 for the tags "1001".."1016"
// of a cell with an empty caption; nothing otherwise.
std::optional<int> tone_level_of(std::string_view tag, std::string_view caption);
// "R通道：", "G通道：", "B通道：" (channel 0, 1, 2) followed by the value in decimal.
std::string channel_caption(int channel, int value);
// The channels of a colour: red, green, blue.
std::array<int, 3> colour_channels(SkinColour colour);

}  // namespace bn::shell
