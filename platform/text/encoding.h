// Conversion between GBK (Windows code page 936) and Unicode.
//
// The tables are those of Windows' code page 936 (generated from Wine's c_936.nls by
// tools/cp936), so both builds convert exactly alike, whatever the C library offers.
//
// Rules for input that the code page cannot express:
//  - GBK -> Unicode: characters are told apart as in gbk.h: a lead byte (0x81..0xFE)
//    and a trail byte (0x40..0xFE but 0x7F) after it form one character; a pair the code
//    page does not define becomes '?' (U+003F). A lead byte without a trail byte after
//    it (last in the text, or before a byte below 0x40, 0x7F or 0xFF) becomes '?' alone,
//    and the byte after it is read as a character of its own: "\x81'" gives "?'", so a
//    quote, '=' or blank after a stray lead byte is never lost. (Windows reads such a
//    lead byte and the byte after it as one '?', except before 0x00; we keep the byte
//    after it.) No byte past the end is ever read.
//  - Unicode -> GBK: a character without a GBK form becomes '?' (Windows' best-fit
//    replacements are used where the code page has them). In UTF-16 an unpaired
//    surrogate, and in UTF-8 an invalid or truncated sequence, counts as one such
//    character. Characters beyond the BMP have no GBK form.
#pragma once

#include <string>
#include <string_view>

namespace bn::text {

std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);
std::u16string gbk_to_utf16(std::string_view gbk);
std::string utf16_to_gbk(std::u16string_view utf16);

// The same conversions to and from wchar_t text (UTF-16 on Windows, UTF-32 elsewhere),
// for handing text to wide APIs and to std::filesystem.
std::wstring gbk_to_wide(std::string_view gbk);
std::string wide_to_gbk(std::wstring_view wide);

}  // namespace bn::text
