/*
 * Wraps GDI+ string formats, font families, font collections and fonts, each object standing for
 * one native handle. Functions that make a handle go through detail::create, setters through call
 * and single-value getters through get or get_as, while code that needs the status on the spot
 * uses record. A font is made from a family, from a GDI LOGFONT or from the font selected into a
 * DC. The last status is shared by all the objects, so helper steps such as disposing a temporary
 * family must not replace the status of the main step.
 */
#include "gdiplus/text.h"

#include "gdiplus/detail.h"
#include "gdiplus/graphics.h"

namespace bn::gdiplus {

using namespace detail;

namespace {
// These shortcuts drop constness, because many flat GDI+ functions take a plain pointer even to
// read. They accept any GdipObject, so the compiler does not notice a font passed to sf; each must
// be used with its own kind of wrapper.
GpStringFormat* sf(const GdipObject& o) { return ptr<GpStringFormat>(o); }
GpFont* ft(const GdipObject& o) { return ptr<GpFont>(o); }
GpFontFamily* fam(const GdipObject& o) { return ptr<GpFontFamily>(o); }
}  // namespace

// ---- GdipStringFormat ----------------------------------------------------------

GdipStringFormat::~GdipStringFormat() { dispose(); }

bool GdipStringFormat::dispose() { return dispose_native<GpStringFormat>(*this, GdipDeleteStringFormat); }

// The detail:: prefix is needed: inside the class a bare create finds the member function and the
// lookup stops there. The cast keeps the low 16 bits of the language, so 0x10409 becomes 0x0409.
bool GdipStringFormat::create(int flags, int language) {
  return detail::create<GpStringFormat>(*this, GdipCreateStringFormat, flags, static_cast<LANGID>(language));
}
bool GdipStringFormat::create_generic_default() {
  return detail::create<GpStringFormat>(*this, GdipStringFormatGetGenericDefault);
}
bool GdipStringFormat::create_generic_typographic() {
  return detail::create<GpStringFormat>(*this, GdipStringFormatGetGenericTypographic);
}
// The new handle goes into the target, and this object keeps its own; each is then disposed
// separately.
bool GdipStringFormat::clone_into(GdipStringFormat& target) const {
  return detail::create<GpStringFormat>(target, GdipCloneStringFormat, static_cast<const GpStringFormat*>(sf(*this)));
}
bool GdipStringFormat::set_flags(int flags) { return call(GdipSetStringFormatFlags, sf(*this), flags); }
int GdipStringFormat::get_flags() const { return get<INT>(GdipGetStringFormatFlags, sf(*this)); }
bool GdipStringFormat::set_alignment(int a) {
  return call(GdipSetStringFormatAlign, sf(*this), static_cast<StringAlignment>(a));
}
// GDI+ writes a StringAlignment here, so get_as names both types: the enum that is filled and the
// int that is returned.
int GdipStringFormat::get_alignment() const {
  return get_as<int, StringAlignment>(GdipGetStringFormatAlign, sf(*this));
}
bool GdipStringFormat::set_line_alignment(int a) {
  return call(GdipSetStringFormatLineAlign, sf(*this), static_cast<StringAlignment>(a));
}
int GdipStringFormat::get_line_alignment() const {
  return get_as<int, StringAlignment>(GdipGetStringFormatLineAlign, sf(*this));
}
bool GdipStringFormat::set_trimming(int t) {
  return call(GdipSetStringFormatTrimming, sf(*this), static_cast<StringTrimming>(t));
}
int GdipStringFormat::get_trimming() const {
  return get_as<int, StringTrimming>(GdipGetStringFormatTrimming, sf(*this));
}
bool GdipStringFormat::set_hotkey_prefix(int p) { return call(GdipSetStringFormatHotkeyPrefix, sf(*this), p); }
int GdipStringFormat::get_hotkey_prefix() const { return get<INT>(GdipGetStringFormatHotkeyPrefix, sf(*this)); }

bool GdipStringFormat::set_tab_stops(float first, const std::vector<float>& stops) {
  return call(GdipSetStringFormatTabStops, sf(*this), first, count_of(stops), data_or_null(stops));
}

// Takes two calls: the first gives the count that sizes the vector, the second fills it along with
// the first offset. If the count cannot be read, the result is 0 and both outputs stay as they
// came. The returned count is the first call's answer; how the second went is told by the recorded
// status.
int GdipStringFormat::get_tab_stops(float& first, std::vector<float>& stops) const {
  INT count = 0;
  if (!record(GdipGetStringFormatTabStopCount(sf(*this), &count))) return 0;
  // A negative count must not reach the cast: as a 64-bit size, -1 would ask for about 1.8e19
  // floats.
  stops.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
  record(GdipGetStringFormatTabStops(sf(*this), count, &first, data_or_null(stops)));
  return count;
}

bool GdipStringFormat::set_digit_substitution(int substitution, int language) {
  return call(GdipSetStringFormatDigitSubstitution, sf(*this), static_cast<LANGID>(language),
              static_cast<StringDigitSubstitute>(substitution));
}

// Both outputs are written whether or not the call succeeds; lang and sub start at zero so that a
// failed call does not pass on indeterminate values.
bool GdipStringFormat::get_digit_substitution(int& substitution, int* language) const {
  LANGID lang = 0;
  StringDigitSubstitute sub{};
  const bool ok = record(GdipGetStringFormatDigitSubstitution(sf(*this), &lang, &sub));
  substitution = sub;
  // Just the low word is replaced, since a LANGID has 16 bits. A caller's 0x00050409 with lang
  // 0x0411 becomes 0x00050411.
  if (language) *language = (*language & ~0xFFFF) | lang;
  return ok;
}

bool GdipStringFormat::set_measurable_character_ranges(const std::vector<CharacterRange>& ranges) {
  // CharacterRange in this namespace is a separate type from the GDI+ one, so the ranges are
  // rebuilt one by one instead of casting the array.
  std::vector<Gdiplus::CharacterRange> buf;
  for (const CharacterRange& r : ranges) buf.emplace_back(r.first, r.length);
  return call(GdipSetStringFormatMeasurableCharacterRanges, sf(*this), count_of(buf),
              static_cast<const Gdiplus::CharacterRange*>(data_or_null(buf)));
}

int GdipStringFormat::get_measurable_character_range_count() const {
  return get<INT>(GdipGetStringFormatMeasurableCharacterRangeCount, sf(*this));
}

// ---- GdipFontFamily ------------------------------------------------------------

GdipFontFamily::~GdipFontFamily() { dispose(); }

bool GdipFontFamily::dispose() { return dispose_native<GpFontFamily>(*this, GdipDeleteFontFamily); }

bool GdipFontFamily::create_from_name(const std::string& name, Opt<GdipFontCollection> collection) {
  const std::wstring w = wide_of(name);
  return detail::create<GpFontFamily>(*this, GdipCreateFontFamilyFromName, w.c_str(),
                                      ptr<GpFontCollection>(collection));
}

// Differs from create_from_name just in how the name arrives: wide text held in bytes, so it needs
// no conversion from the ANSI code page.
bool GdipFontFamily::create_from_name_w(const Bytes& name, Opt<GdipFontCollection> collection) {
  const std::wstring w = wide_from_bytes(name);
  return detail::create<GpFontFamily>(*this, GdipCreateFontFamilyFromName, w.c_str(),
                                      ptr<GpFontCollection>(collection));
}

bool GdipFontFamily::create_generic_sans_serif() {
  return detail::create<GpFontFamily>(*this, GdipGetGenericFontFamilySansSerif);
}
bool GdipFontFamily::create_generic_serif() {
  return detail::create<GpFontFamily>(*this, GdipGetGenericFontFamilySerif);
}
bool GdipFontFamily::create_generic_monospace() {
  return detail::create<GpFontFamily>(*this, GdipGetGenericFontFamilyMonospace);
}
bool GdipFontFamily::clone_into(GdipFontFamily& target) const {
  return detail::create<GpFontFamily>(target, GdipCloneFontFamily, fam(*this));
}

// Gives 32 UTF-16 units, low byte first, as a fixed 64 bytes: U+5B8B is stored as 8B 5B. Units
// after the name stay zero, and a failed call gives 64 zero bytes, so the length says nothing
// about success.
Bytes GdipFontFamily::get_family_name_w() const {
  WCHAR name[LF_FACESIZE + 1] = {};
  Bytes out(64, 0);
  if (!record(GdipGetFamilyName(fam(*this), name, 0))) return out;
  for (int i = 0; i < 32; ++i) {
    out[2 * i] = static_cast<std::uint8_t>(name[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(name[i] >> 8);
  }
  return out;
}

std::string GdipFontFamily::get_family_name() const {
  // GDI+ fills at most LF_FACESIZE units; the extra zeroed one keeps the text terminated even for
  // a name that uses them all.
  WCHAR name[LF_FACESIZE + 1] = {};
  if (!record(GdipGetFamilyName(fam(*this), name, 0))) return {};
  return wide_to_ansi(name);
}

bool GdipFontFamily::is_style_available(int style) const {
  return get<BOOL>(GdipIsStyleAvailable, fam(*this), style) != FALSE;
}
// This and the next three metrics are in font design units, and the em height is the scale between
// them and a font size. With an em height of 2048, an ascent of 1854 at size 16 comes to 16 * 1854
// / 2048, about 14.5.
int GdipFontFamily::get_em_height(int style) const { return get<UINT16>(GdipGetEmHeight, fam(*this), style); }
int GdipFontFamily::get_cell_ascent(int style) const { return get<UINT16>(GdipGetCellAscent, fam(*this), style); }
int GdipFontFamily::get_cell_descent(int style) const { return get<UINT16>(GdipGetCellDescent, fam(*this), style); }
int GdipFontFamily::get_line_spacing(int style) const { return get<UINT16>(GdipGetLineSpacing, fam(*this), style); }

// ---- GdipFontCollection --------------------------------------------------------

int GdipFontCollection::get_family_count() const {
  return get<INT>(GdipGetFontCollectionFamilyCount, ptr<GpFontCollection>(*this));
}

// A count below 1 records InvalidParameter and leaves the caller's vector alone. Otherwise the
// vector is replaced by sought new objects before GDI+ is asked, so on failure the caller finds
// empty objects and no earlier families.
int GdipFontCollection::get_families(int sought, std::vector<GdipFontFamily>& families) const {
  if (sought < 1) {
    record(InvalidParameter);
    return 0;
  }
  std::vector<GpFontFamily*> list(static_cast<std::size_t>(sought), nullptr);
  std::vector<GdipFontFamily> fresh(static_cast<std::size_t>(sought));
  // After the swap, fresh holds the caller's former objects, whose destructors release their
  // families when this function returns.
  families.swap(fresh);
  INT found = 0;
  if (!record(GdipGetFontCollectionFamilyList(ptr<GpFontCollection>(*this), sought, list.data(), &found))) return 0;
  // The listed families belong to the collection: each object gets its own copy, so
  // disposing it never deletes what the collection still holds.
  found = std::min(found, sought);
  // A family that cannot be cloned leaves its object empty yet still counts in the result, so
  // positions match the collection's list. The clone calls skip record, which leaves the status of
  // the list call in place.
  for (INT i = 0; i < found; ++i) {
    GpFontFamily* copy = nullptr;
    if (list[i] && GdipCloneFontFamily(list[i], &copy) == Ok) families[i].set_handle(copy);
  }
  return found;
}

// ---- GdipFont ------------------------------------------------------------------

GdipFont::~GdipFont() { dispose(); }

bool GdipFont::dispose() { return dispose_native<GpFont>(*this, GdipDeleteFont); }

bool GdipFont::create(const GdipFontFamily& family, float size, int style, int unit) {
  return detail::create<GpFont>(*this, GdipCreateFont, static_cast<const GpFontFamily*>(fam(family)), size, style,
                                static_cast<Unit>(unit));
}

// Uses up the family: it is disposed whether or not the font was made. The status is saved first
// and recorded again afterwards, so whatever the disposal records cannot hide why the font failed.
bool GdipFont::create_with_family(GdipFontFamily& family, float size, int style, int unit) {
  const bool ok = create(family, size, style, unit);
  const int status = gdip_last_status();
  family.dispose();
  record(status);
  return ok;
}

bool GdipFont::create_from_name(const std::string& name, float size, int style, int unit) {
  GdipFontFamily family;
  // The collection passed here has no native handle, which makes GDI+ search the installed fonts.
  // The result is not checked: create_with_family runs either way, and its false covers a name
  // that was not found.
  family.create_from_name(name, GdipFontCollection());
  return create_with_family(family, size, style, unit);
}

bool GdipFont::create_from_name_w(const Bytes& name, float size, int style, int unit) {
  GdipFontFamily family;
  family.create_from_name_w(name, GdipFontCollection());
  return create_with_family(family, size, style, unit);
}

bool GdipFont::create_default_gui() {
  LOGFONTA lf{};
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) == 0) return false;
  // GDI+ needs a DC to turn the LOGFONT into a font. The screen DC is borrowed, so the result is
  // kept in ok until the DC is released, on failure too.
  HDC screen = GetDC(nullptr);
  const bool ok = detail::create<GpFont>(*this, GdipCreateFontFromLogfontA, screen, static_cast<const LOGFONTA*>(&lf));
  ReleaseDC(nullptr, screen);
  return ok;
}

bool GdipFont::create_from_hdc(HDC dc) { return detail::create<GpFont>(*this, GdipCreateFontFromDC, dc); }

// The HFONT is just read for its LOGFONT: it need not be selected into the DC and remains the
// caller's to delete. A handle that GetObjectA cannot read is treated like a null one.
bool GdipFont::create_from_hdc_hfont(HDC dc, HFONT font) {
  LOGFONTA lf{};
  if (font && GetObjectA(font, sizeof lf, &lf) != 0)
    return detail::create<GpFont>(*this, GdipCreateFontFromLogfontA, dc, static_cast<const LOGFONTA*>(&lf));
  return create_from_hdc(dc);
}

// A null LOGFONT is a valid request here, meaning the font currently selected into the DC.
bool GdipFont::create_from_logfont(HDC dc, const LOGFONTA* logfont) {
  if (!logfont) return create_from_hdc(dc);
  return detail::create<GpFont>(*this, GdipCreateFontFromLogfontA, dc, logfont);
}

bool GdipFont::create_from_logfont_w(HDC dc, const LOGFONTW* logfont) {
  if (!logfont) return create_from_hdc(dc);
  return detail::create<GpFont>(*this, GdipCreateFontFromLogfontW, dc, logfont);
}

bool GdipFont::clone_into(GdipFont& target) const { return detail::create<GpFont>(target, GdipCloneFont, ft(*this)); }

bool GdipFont::get_logfont(const GdipGraphics& graphics, Bytes& buffer) const {
  // The buffer grows when too short but never shrinks: 10 bytes become the 60 of a LOGFONTA, while
  // a longer buffer keeps its size and whatever follows the structure.
  if (buffer.size() < sizeof(LOGFONTA)) buffer.resize(sizeof(LOGFONTA), 0);
  return call(GdipGetLogFontA, ft(*this), ptr<GpGraphics>(graphics), reinterpret_cast<LOGFONTA*>(buffer.data()));
}

bool GdipFont::get_logfont_w(Opt<GdipGraphics> graphics, LOGFONTW* logfont) const {
  return call(GdipGetLogFontW, ft(*this), ptr<GpGraphics>(graphics), logfont);
}

bool GdipFont::get_family(GdipFontFamily& target) const {
  return detail::create<GpFontFamily>(target, GdipGetFamily, ft(*this));
}
int GdipFont::get_style() const { return get<INT>(GdipGetFontStyle, ft(*this)); }
float GdipFont::get_size() const { return get<REAL>(GdipGetFontSize, ft(*this)); }
int GdipFont::get_unit() const { return get_as<int, Unit>(GdipGetFontUnit, ft(*this)); }
float GdipFont::get_height(Opt<GdipGraphics> graphics) const {
  return get<REAL>(GdipGetFontHeight, static_cast<const GpFont*>(ft(*this)),
                   static_cast<const GpGraphics*>(ptr<GpGraphics>(graphics)));
}
// The height is the line spacing scaled to the given resolution. A 12 point font at 96 dpi is 16
// pixels; with a line spacing of 2400 over an em height of 2000 that gives 19.2.
float GdipFont::get_height_given_dpi(float dpi) const {
  return get<REAL>(GdipGetFontHeightGivenDPI, static_cast<const GpFont*>(ft(*this)), dpi);
}

}  // namespace bn::gdiplus
