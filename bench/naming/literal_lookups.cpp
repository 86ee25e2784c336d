/*
 * Scores a Chinese name, and finds a character's pinyin, element and strokes, by searching the
 * text tables anew on each call. Stroke counts are summed into five grids, whose grades and a
 * verdict from table SC give the penalties taken off 100. Both scoring functions share that
 * computation and differ only in how they read the verdict.
 */
#include "bench/naming/literal_lookups.h"

#include <array>
#include <functional>
#include <optional>

#include "naming/char_tables.h"
#include "naming/scoring.h"
#include "platform/db/database.h"
#include "platform/text/gbk.h"
#include "platform/text/pinyin.h"

namespace bn::naming::literal {
namespace {

// The value that follows a key, up to the next comma or the table's end. pos counts from 1 and
// must not be 0, which means not found: in "AB12,CD7", CD is at 6, so the value starts at offset 7
// and is "7".
std::string_view after(std::string_view table, std::size_t pos, std::size_t key_size) {
  const std::size_t start = pos - 1 + key_size;
  const std::size_t end = table.find(',', start);
  return table.substr(start, (end == std::string_view::npos ? table.size() : end) - start);
}

int table_stroke_count(std::string_view ch) {
  if (ch.empty() || static_cast<unsigned char>(ch[0]) < 127) return 0;
  const std::size_t pos = text::find_text(char_stroke_table(), ch);
  return pos == 0 ? 0 : text::text_to_int(after(char_stroke_table(), pos, ch.size()));
}

constexpr std::array<const char*, 5> kLuck = {
    "01，03，05，11，13，15，16，18，21，23，24，25，31，32，33，35，37，39，41，45，47，48，52，55，57，61，63，65，67，81",
    "06，17，26，27，29，30，38，49，51，55，58，71，72，75，77",
    "07，08",
    "04，09，10，12，14，19，20，22，28，36，40，42，43，44，46，50，53，54，56，59，60，62，64，66，68，69，70，73，74，76，78，79，80",
    "02，34",
};

// One digit is padded, so that 6 is sought as "06" and does not match inside "16". The last list
// that matches wins: 55 stands in the first two and gets grade 1. A number in no list gets 5,
// which costs nothing.
int grade(const std::string& grid) {
  std::string key = text::num_less_equal(text::text_to_number(grid), 9) ? "0" : "";
  key += grid;
  int g = 5;
  for (int i = 0; i < 5; ++i) {
    if (text::find_text(kLuck[i], key) != 0) g = i;
  }
  return g;
}

}  // namespace

// Takes two bytes as one character, so the text must hold double-byte characters only; an odd last
// byte is dropped. The table goes before pinyin_first.
std::string pinyin_of_text(std::string_view text, bool blank_after_each) {
  std::string out;
  for (std::size_t i = 0; i + 2 <= text.size(); i += 2) {
    const std::string_view ch = text.substr(i, 2);
    const std::size_t pos = text::find_text(char_pinyin_table(), ch);
    out += pos != 0 ? std::string(after(char_pinyin_table(), pos, 2)) : text::pinyin_first(ch);
    if (blank_after_each) out += ' ';
  }
  return out;
}

// A later match replaces an earlier one, so list 0 has the last word and list 4 the least; empty
// if none matches.
std::string element_of_char(std::string_view ch) {
  std::string result;
  for (int e : {4, 1, 3, 2, 0}) {
    if (text::find_text(element_char_lists()[e].text, ch) != 0) result = element_char_lists()[e].element;
  }
  return result;
}

// The last matching list wins. Only without a match is the character turned into its traditional
// form for the stroke table, and 0 means unknown there too.
int stroke_count(std::string_view ch) {
  int result = 0;
  for (const CountedList& list : stroke_count_lists()) {
    if (text::find_text(list.text, ch) != 0) result = list.count;
  }
  return result != 0 ? result : table_stroke_count(text::to_traditional(ch));
}

namespace {

// The score with the verdict read by `verdict_of(title)`.
std::string score_with(std::string_view name, const std::function<std::string(const std::string&)>& verdict_of) {
  const std::size_t len = name.size();
  FiveGrids g;
  if (len == 4 || len == 6 || len == 8) {
    auto t = [](int n) { return std::to_string(n); };
    const int a = stroke_count(name.substr(0, 2)), b = stroke_count(name.substr(2, 2));
    if (len == 4) {
      g = {t(a + 1), t(b + 1), "2", t(a + b), t(a + b)};
    } else if (len == 6) {
      const int c = stroke_count(name.substr(4, 2));
      g = {t(a + 1), t(b + c), t(c + 1), t(a + b + c), t(a + b)};
    } else {
      const int c = stroke_count(name.substr(4, 2)), d = stroke_count(name.substr(6, 2));
      g = {t(a + b), t(c + d), t(a + d), t(a + b + c + d), t(b + c)};
    }
  }
  const SancaiDigits d = sancai_digits(g);
  auto el = [](const std::string& s) { return element_of_number(static_cast<long long>(text::text_to_number(s))); };
  const std::string verdict = verdict_of(el(d.tian) + el(d.ren) + el(d.di));

  static constexpr int kRen[] = {0, 1, 0, 12, 19, 0}, kDi[] = {0, 1, 0, 12, 17, 0}, kZong[] = {0, 1, 0, 11, 13, 0},
                       kWai[] = {0, 1, 0, 12, 17, 0};
  // With verdict 平 (2), ren 9 (12), di 6 (1), zong 15 (0) and wai 10 (12) the score is 100 - 27 =
  // 73. The largest penalties add up to 95, so no score falls below 5.
  int penalty = verdict == "平" ? 2 : verdict == "凶" ? 29 : 0;
  penalty += kRen[grade(g.ren)] + kDi[grade(g.di)] + kZong[grade(g.zong)];
  if (len != 4) penalty += kWai[grade(g.wai)];
  return std::to_string(100 - penalty);
}

}  // namespace

// Without a row for the title the verdict is empty and costs nothing.
std::string score_name(std::string_view name, db::Connection& db) {
  return score_with(name, [&db](const std::string& title) {
    db::Query query(db, "select * from SC where title=?");  // prepared afresh per score
    const std::optional<db::Query::Row> row = query.first_row({title});
    return row && row->size() > 3 ? (*row)[2] : std::string();
  });
}

std::string score_name_record_set(std::string_view name, db::Connection& db) {
  return score_with(name, [&db](const std::string& title) {
    db::RecordSet rs(db);
    if (!rs.open("select * from SC where title=?", {title}) || rs.eof()) return std::string();
    (void)rs.field(1);
    (void)rs.field(3);
    return rs.field(2);
  });
}

}  // namespace bn::naming::literal
