// libFuzzer target for the GBK walkers, the conversions, the number reader and the
// date-time parser. Splits the input at the first 0x00 byte into a text and a part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"
#include "platform/text/encoding.h"
#include "platform/text/gbk.h"
#include "platform/text/pinyin.h"

using namespace bn::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copy into an exact-size heap block so that any read past the end is caught.
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string_view all(input);
  std::size_t zero = all.find('\0');
  std::string_view text = all.substr(0, zero);
  std::string_view part = zero == std::string_view::npos ? std::string_view() : all.substr(zero + 1);

  const std::size_t chars = char_count(text);
  if (chars_of(text).size() != chars) std::abort();
  std::size_t pos = find_text(text, part, 1 + size % 7, size & 1);
  if (pos && (pos > text.size() || text.compare(pos - 1, part.size(), part) != 0) && !(size & 1)) std::abort();
  (void)count_substring(text, part, size & 2);
  (void)replace_all(text, part, "X", size & 4);
  (void)split_text(text, part);
  (void)remove_blanks(text);
  (void)to_half_width(to_full_width(text));
  (void)to_upper_ascii(text);
  (void)left_chars(text, size % 5);
  (void)right_chars(text, size % 5);
  (void)replace_pairs(text, {{part, "y"}, {"<BR>", "\r\n"}});
  (void)to_traditional(text);
  (void)pinyin_readings(text);

  // GBK -> Unicode -> GBK keeps the text's length in characters.
  if (gbk_to_utf16(text).size() != chars) std::abort();
  (void)utf8_to_gbk(text);  // arbitrary bytes as UTF-8
  (void)gbk_to_utf8(text);
  std::u16string u16(reinterpret_cast<const char16_t*>(input.data()), input.size() / 2);
  (void)utf16_to_gbk(u16);

  (void)text_to_number(text);
  (void)number_to_text(text_to_number(text));
  DateTime t = parse_date_time(text);
  if (t != kZeroDateTime && parse_date_time(format_date_time(t)) != t) std::abort();
  (void)date_time_parts(t + text_to_number(part));
  (void)add_days(t, text_to_int(part));
  (void)add_seconds(t, static_cast<std::int64_t>(text_to_int(part)) * 1000003);
  return 0;
}
