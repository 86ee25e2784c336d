/*
 * Checks skin ids, carries skin choices and colours to and from INI files, and does the arithmetic
 * of the gallery and the colour page. The skin list is loaded from XML and filtered by the id
 * rule, and a saved id counts as current only when it passes that rule and is in the list handed
 * in. Caption and tick places are derived from the thumbnail's, so the three move together.
 * GalleryPlan holds the only lasting state, the current page; the other functions work from their
 * arguments and the named file.
 */
#include "shell/skin_choice.h"

#include <algorithm>

#include "platform/text/gbk.h"
#include "platform/text/ini.h"
#include "platform/xml/xml_reader.h"

namespace bn::shell {
namespace {

constexpr const char* kSettingsSection = "Software";
constexpr const char* kConfSection = "CONF";
// The steps include the gaps: 99 is a 95-pixel thumbnail plus 4, and 84 is 60 + 2 + 16 for
// thumbnail, gap and caption plus 6 before the next row.
constexpr int kCellStepX = 99, kCellStepY = 84, kCaptionGap = 2;
constexpr int kPanelInset = 6;
// Used both as a colour step (15 x 17 = 255, so 16 steps span a whole channel) and as the pixel
// distance between palette cells. Changing it alters both.
constexpr int kToneStep = 17;

// Writes the value unless the file holds it already.
bool write_changed(const std::string& file, const char* section, const char* key, std::string_view value) {
  // A missing key reads as empty, so saving an empty value over a missing key succeeds without
  // creating the key.
  if (bn::text::ini_read(file, section, key) == value) return true;
  return bn::text::ini_write(file, section, key, value);
}

}  // namespace

bool is_skin_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxSkinIdBytes || id == "." || id == "..") return false;
  const char last = id.back();
  // Windows drops trailing dots and blanks from a path, so "abc." and "abc" would name the same
  // folder.
  if (last == '.' || last == ' ') return false;
  for (std::size_t i = 0; i < id.size();) {
    // Steps by whole characters because the second byte of a GBK pair may equal "\" (0x5C) or "|"
    // (0x7C). A search byte by byte would refuse such valid names.
    const std::size_t n = bn::text::char_size_at(id, i);
    if (n == 1) {
      const auto b = static_cast<unsigned char>(id[i]);
      // A lone lead byte, and the bytes no GBK character uses, are no whole characters.
      if (b < 0x20 || b == 0x7F || b >= 0x80) return false;
      if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos) return false;
    }
    i += n;
  }
  return true;
}

std::string SkinFiles::relative(std::string_view id, std::string_view leaf) {
  return "Dskin\\" + std::string(id) + "\\" + std::string(leaf);
}

SkinColour colour_from_text(std::string_view text) {
  // Sixteen digits stay far below the 64-bit limit, so the sum below cannot overflow before the
  // range check. Leading zeros count towards the sixteen.
  if (text.empty() || text.size() > 16) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= 0xFFFFFF ? static_cast<SkinColour>(value) : 0;
}

SkinSettings read_skin_settings(const std::string& settings_file) {
  SkinSettings s;
  s.id = bn::text::ini_read(settings_file, kSettingsSection, "SkinID");
  s.kind = bn::text::ini_read(settings_file, kSettingsSection, "SkinLx");
  s.colour = colour_from_text(bn::text::ini_read(settings_file, kSettingsSection, "SkinColor"));
  return s;
}

bool save_picture_skin(const std::string& settings_file, std::string_view id) {
  const bool id_written = write_changed(settings_file, kSettingsSection, "SkinID", id);
  // The write stands left of && so that it runs even when the id could not be written; the result
  // still reports either failure.
  return write_changed(settings_file, kSettingsSection, "SkinLx", "0") && id_written;
}

bool save_colour_skin(const std::string& settings_file, SkinColour colour) {
  const bool colour_written = write_changed(settings_file, kSettingsSection, "SkinColor", std::to_string(colour));
  return write_changed(settings_file, kSettingsSection, "SkinLx", "1") && colour_written;
}

SkinConf read_skin_conf(const std::string& conf_file) {
  SkinConf c;
  c.id = bn::text::ini_read(conf_file, kConfSection, "ID");
  c.name = bn::text::ini_read(conf_file, kConfSection, "Name");
  for (std::size_t i = 0; i < kSkinColourKeys.size(); ++i)
    c.colours[i] = colour_from_text(bn::text::ini_read(conf_file, kConfSection, kSkinColourKeys[i]));
  return c;
}

bool save_skin_colour(const std::string& conf_file, int picker, SkinColour colour) {
  if (picker < 1 || picker > static_cast<int>(kSkinColourKeys.size())) return false;
  // Pickers count from 1 and the array from 0: picker 1 writes "TitleColor", picker 4 "PartColor".
  return write_changed(conf_file, kConfSection, kSkinColourKeys[static_cast<std::size_t>(picker - 1)],
                       std::to_string(colour));
}

std::vector<std::string> listed_skins(const bn::xml::XmlTree& list) {
  std::vector<std::string> ids;
  const int count = list.child_count("@1/");
  // Children are addressed from 1, so the third is "@1/@3".
  for (int i = 1; i <= count; ++i) {
    std::string id = list.text("@1/@" + std::to_string(i));
    if (is_skin_id(id)) ids.push_back(std::move(id));
  }
  return ids;
}

std::vector<std::string> read_skin_list(const std::string& list_file) {
  bn::xml::XmlTree list;
  if (!list.load_file(list_file)) return {};
  return listed_skins(list);
}

std::string current_skin(const SkinSettings& settings, const std::vector<std::string>& listed) {
  // The id is tested here too, since the caller's list need not have come from listed_skins.
  if (!is_skin_id(settings.id)) return {};
  return std::find(listed.begin(), listed.end(), settings.id) != listed.end() ? settings.id : std::string{};
}

CellRect thumbnail_rect(int cell) {
  // Out-of-range cells are drawn at the nearest end: 0 becomes 1, 40 becomes 18. Cell 8 gives n =
  // 7, thus column 1, row 1 and the corner (99, 84).
  const int n = std::clamp(cell, 1, kGalleryCells) - 1;
  return {kCellStepX * (n % kGalleryColumns), kCellStepY * (n / kGalleryColumns), kThumbWidth, kThumbHeight};
}

CellRect caption_rect(int cell) {
  const CellRect t = thumbnail_rect(cell);
  return {t.x, t.y + t.h + kCaptionGap, t.w, kCaptionHeight};
}

CellRect tick_rect(int cell) {
  const CellRect t = thumbnail_rect(cell);
  // In the panel's coordinates the corner would be at + width - 16; on the page the panel
  // adds its 6 pixels, which the 22-pixel tick takes back.
  return {t.x + t.w - (kTickSize - kPanelInset), t.y + t.h - (kTickSize - kPanelInset), kTickSize, kTickSize};
}

// Rounds the page count up: 18 skins give 35 / 18 = 1 page, 19 give 36 / 18 = 2, and none gives 0,
// raised to 1. pages_ is computed from skins_, so skins_ must stay declared before it.
GalleryPlan::GalleryPlan(int skins)
    : skins_(std::max(skins, 0)), pages_(std::max(1, (skins_ + kGalleryCells - 1) / kGalleryCells)) {}

std::string GalleryPlan::label() const { return std::to_string(page_) + "/" + std::to_string(pages_); }

bool GalleryPlan::next() {
  if (page_ >= pages_) return false;
  ++page_;
  return true;
}

bool GalleryPlan::previous() {
  if (page_ <= 1) return false;
  --page_;
  return true;
}

int GalleryPlan::skin_at(int cell) const {
  if (cell < 1 || cell > kGalleryCells) return -1;
  // Cell 3 of page 2 is 18 + 3 - 1 = skin 20.
  const int index = (page_ - 1) * kGalleryCells + cell - 1;
  return index < skins_ ? index : -1;
}

int GalleryPlan::cell_of(int index) const {
  const int first = (page_ - 1) * kGalleryCells;
  // The inverse of skin_at: on page 2, skin 20 lies in cell 20 - 18 + 1 = 3. The smaller upper
  // bound keeps the empty cells of a partly filled last page from matching.
  if (index < first || index >= std::min(skins_, first + kGalleryCells)) return 0;
  return index - first + 1;
}

std::optional<SkinColour> palette_colour(int tone, int level, int row, int column) {
  const int across = kToneStep * column, down = kToneStep * row;
  // A number outside Tone is a legal value after the cast; it matches no case and falls through to
  // the empty result.
  switch (static_cast<Tone>(tone)) {
    case Tone::red: return skin_rgb(level, across, down);
    case Tone::green: return skin_rgb(across, level, down);
    case Tone::blue: return skin_rgb(across, down, level);
    case Tone::grey: {
      const int grey = kPaletteSide * row + column;  // the cell's number - 1
      return skin_rgb(grey, grey, grey);
    }
  }
  return std::nullopt;
}

std::optional<SkinColour> tone_cell_colour(int tone, int cell) {
  const int v = (std::clamp(cell, 1, kToneCells) - 1) * kToneStep;
  switch (static_cast<Tone>(tone)) {
    case Tone::red: return skin_rgb(v, 0, 0);
    case Tone::green: return skin_rgb(0, v, 0);
    case Tone::blue: return skin_rgb(0, 0, v);
    case Tone::grey: return skin_rgb(v, v, v);
  }
  return std::nullopt;
}

CellRect palette_cell_rect(const CellRect& templ, int row, int column) {
  return {templ.x + kToneStep * column, templ.y + kToneStep * row, templ.w, templ.h};
}

CellRect tone_cell_rect(const CellRect& templ, int cell) {
  // Cell 1 lies on the template itself. Unlike thumbnail_rect, the cell number is not clamped.
  return {templ.x, templ.y + (cell - 1) * (templ.h + 1), templ.w, templ.h};
}

std::string tone_cell_tag(int cell) { return std::to_string(kToneTagBase + cell); }

std::optional<int> tone_level_of(std::string_view tag, std::string_view caption) {
  if (!caption.empty()) return std::nullopt;
  // Compares whole tags instead of parsing a number, so "01001" or "1001 " picks nothing. "1003"
  // gives 2 x 17 = 34.
  for (int cell = 1; cell <= kToneCells; ++cell)
    if (tag == tone_cell_tag(cell)) return (cell - 1) * kToneStep;
  return std::nullopt;
}

std::string channel_caption(int channel, int value) {
  static constexpr const char* kPrefixes[3] = {"R通道：", "G通道：", "B通道："};
  // Only the channel is clamped, to stay inside the three prefixes; the value is printed as given.
  return std::string(kPrefixes[std::clamp(channel, 0, 2)]) + std::to_string(value);
}

std::array<int, 3> colour_channels(SkinColour colour) {
  // Red is the lowest byte and >> binds tighter than &, so 0x00030201 splits into 1, 2, 3. This
  // undoes skin_rgb.
  return {static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF)};
}

}  // namespace bn::shell
