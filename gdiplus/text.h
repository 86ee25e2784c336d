// Text objects: string formats, fonts, font families and font collections.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gdiplus/object.h"

namespace bn::gdiplus {

class GdipGraphics;

struct CharacterRange {
  std::int32_t first = 0, length = 0;
};

class GdipStringFormat : public GdipObject {
 public:
  GdipStringFormat() = default;
  ~GdipStringFormat() override;

  bool dispose();
  bool create(int flags = 0, int language = 0);
  bool create_generic_default();
  bool create_generic_typographic();
  bool clone_into(GdipStringFormat& target) const;
  bool set_flags(int flags);
  int get_flags() const;
  bool set_alignment(int alignment);
  int get_alignment() const;
  bool set_line_alignment(int alignment);
  int get_line_alignment() const;
  bool set_trimming(int trimming);
  int get_trimming() const;
  bool set_hotkey_prefix(int prefix);
  int get_hotkey_prefix() const;
  bool set_tab_stops(float first_offset, const std::vector<float>& stops);
  int get_tab_stops(float& first_offset, std::vector<float>& stops) const;
  bool set_digit_substitution(int substitution, int language = 0);
  bool get_digit_substitution(int& substitution, int* language = nullptr) const;
  bool set_measurable_character_ranges(const std::vector<CharacterRange>& ranges);
  int get_measurable_character_range_count() const;

 protected:
  void release_held() override { dispose(); }
};

class GdipFontCollection;

// A family object releases its family when destroyed, like every other wrapper, so a
// family taken from a font or made by name is never left behind by a painter.
class GdipFontFamily : public GdipObject {
 public:
  GdipFontFamily() = default;
  ~GdipFontFamily() override;

  bool dispose();
  bool create_from_name(const std::string& name, Opt<GdipFontCollection> collection = {});
  bool create_from_name_w(const Bytes& name, Opt<GdipFontCollection> collection = {});
  bool create_generic_sans_serif();
  bool create_generic_serif();
  bool create_generic_monospace();
  bool clone_into(GdipFontFamily& target) const;
  std::string get_family_name() const;
  Bytes get_family_name_w() const;  // 64 bytes
  bool is_style_available(int style) const;
  int get_em_height(int style) const;
  int get_cell_ascent(int style) const;
  int get_cell_descent(int style) const;
  int get_line_spacing(int style) const;

 protected:
  void release_held() override { dispose(); }
};

// Only ever given a native collection through set_handle; releases nothing.
class GdipFontCollection : public GdipObject {
 public:
  GdipFontCollection() = default;

  int get_family_count() const;
  // Fills `families` with `sought` family objects (each owning its own copy of a
  // listed family) and returns how many were found.
  int get_families(int sought, std::vector<GdipFontFamily>& families) const;

 protected:
  void release_held() override {}
};

class GdipFont : public GdipObject {
 public:
  GdipFont() = default;
  ~GdipFont() override;

  bool dispose();
  bool create(const GdipFontFamily& family, float size, int style = kFontStyleRegular, int unit = kUnitWorld);
  // The stock default GUI font; false with the status untouched when it cannot be read.
  bool create_default_gui();
  // A font of the installed family of that name; no other font is substituted.
  bool create_from_name(const std::string& name, float size, int style = kFontStyleRegular, int unit = kUnitWorld);
  bool create_from_name_w(const Bytes& name, float size, int style = kFontStyleRegular, int unit = kUnitWorld);
  bool create_from_hdc(HDC dc);
  // The GDI font's LOGFONT; the font selected into the DC when there is none.
  bool create_from_hdc_hfont(HDC dc, HFONT font);
  bool create_from_logfont(HDC dc, const LOGFONTA* logfont);
  bool create_from_logfont_w(HDC dc, const LOGFONTW* logfont);
  bool clone_into(GdipFont& target) const;
  bool get_logfont(const GdipGraphics& graphics, Bytes& buffer) const;
  bool get_logfont_w(Opt<GdipGraphics> graphics, LOGFONTW* logfont) const;
  bool get_family(GdipFontFamily& target) const;
  int get_style() const;
  float get_size() const;
  int get_unit() const;
  float get_height(Opt<GdipGraphics> graphics = {}) const;
  float get_height_given_dpi(float dpi) const;

 protected:
  void release_held() override { dispose(); }

 private:
  bool create_with_family(GdipFontFamily& family, float size, int style, int unit);
};

}  // namespace bn::gdiplus
