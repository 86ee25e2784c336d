/*
 * Computes the five grid numbers of a name from the stroke counts of its characters and turns them
 * into luck grades, elements and a score. The grids pass between the functions as decimal texts.
 * One path grades a grid by searching text lists; the other reduces the first three talents to
 * digits, maps these to elements and looks up the verdict of their combination in the given
 * source. score_name joins both paths and subtracts their penalties from 100. The only state kept
 * is a table of grades, built on first use.
 */
#include "naming/scoring.h"

#include <algorithm>
#include <array>
#include <optional>

#include "naming/char_tables.h"
#include "platform/text/gbk.h"

namespace bn::naming {
namespace {

// The values are indexes into kLuckGradeNames, grid_luck_lists and by_grade, so a reordering has
// to be made in all of them. kNoGrade comes last because it has no list.
enum LuckGrade { kDaJi, kBanJi, kJi, kXiong, kDaXiong, kNoGrade };

constexpr std::array<const char*, 6> kLuckGradeNames = {"大吉", "半吉", "吉", "凶", "大凶", ""};

// The luck lists in their search order (大吉, 半吉, 吉, 凶, 大凶); the last list holding
// the key decides.
constexpr std::array<const char*, 5> grid_luck_lists = {
    "01，03，05，11，13，15，16，18，21，23，24，25，31，32，33，35，37，39，41，45，47，48，52，55，57，61，63，65，67，81",
    "06，17，26，27，29，30，38，49，51，55，58，71，72，75，77",
    "07，08",
    "04，09，10，12，14，19，20，22，28，36，40，42，43，44，46，50，53，54，56，59，60，62，64，66，68，69，70，73，74，76，78，79，80",
    "02，34",
};

// What each grade costs in 人格, 地格, 总格 and 外格, and what each three-talent verdict
// costs; 天格 costs nothing, and a verdict not listed (no row) neither.
struct GridPenalty {
  int ren, di, zong, wai;
};
struct VerdictPenalty {
  const char* verdict;
  int penalty;
};
// The dearest entries add up to 29 + 19 + 17 + 13 + 17 = 95, which is what keeps the score at 5 or
// above; a change here moves that limit.
constexpr struct {
  std::array<GridPenalty, 6> by_grade;  // indexed by LuckGrade
  std::array<VerdictPenalty, 3> by_verdict;
} score_penalty_table = {
    {{
        {0, 0, 0, 0},      // 大吉
        {1, 1, 1, 1},      // 半吉
        {0, 0, 0, 0},      // 吉
        {12, 12, 11, 12},  // 凶
        {19, 17, 13, 17},  // 大凶
        {0, 0, 0, 0},      // no grade
    }},
    {{{"吉", 0}, {"平", 2}, {"凶", 29}}},
};

int verdict_penalty(std::string_view verdict) {
  for (const VerdictPenalty& v : score_penalty_table.by_verdict) {
    if (verdict == v.verdict) return v.penalty;
  }
  return 0;
}

// This is a substring search, so a number below 10 must come with its leading zero: "01" is found
// only in the first list (大吉), while "1" would also match inside "17" and "10" and end as 凶.
LuckGrade grade_by_search(std::string_view key) {
  LuckGrade grade = kNoGrade;
  for (std::size_t i = 0; i < grid_luck_lists.size(); ++i) {
    // There is no early exit, because a later list overrides an earlier one: 55 stands in the
    // first and second lists and so grades as 半吉.
    if (text::find_text(grid_luck_lists[i], key) != 0) grade = static_cast<LuckGrade>(i);
  }
  return grade;
}

// Grades of every key of one or two ASCII digits, found once by the same search.
struct ShortKeyGrades {
  std::array<LuckGrade, 10> one{};
  std::array<LuckGrade, 100> two{};
  ShortKeyGrades() {
    for (int d = 0; d < 10; ++d) one[d] = grade_by_search(std::string(1, char('0' + d)));
    // The index is the key's value with its leading zero dropped, so two[7] holds the grade of
    // "07".
    for (int n = 0; n < 100; ++n) two[n] = grade_by_search(std::string{char('0' + n / 10), char('0' + n % 10)});
  }
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// text_to_number, read directly for the plain decimal texts the grids are made of.
double number_of(std::string_view t) {
  // Nine digits at most stay below 2^31, so the sum below cannot overflow even a 32-bit long.
  // Longer texts and those with a sign or a decimal point take the general conversion.
  if (t.size() > 9 || !std::all_of(t.begin(), t.end(), is_digit)) return text::text_to_number(t);
  long n = 0;
  for (char c : t) n = n * 10 + (c - '0');
  return static_cast<double>(n);
}

LuckGrade grade_of(std::string_view grid) {
  const bool pad = text::num_less_equal(number_of(grid), 9);
  // Keys of one or two digits come from the table made by the same search.
  static const ShortKeyGrades shortcut;
  const std::size_t key_size = grid.size() + (pad ? 1 : 0);
  const bool digits_only = std::all_of(grid.begin(), grid.end(), is_digit);
  // An empty grid reads as 0 and is padded to the key "0"; the test keeps grid[0] from being read
  // on an empty text.
  if (digits_only && key_size == 1) return shortcut.one[grid.empty() ? 0 : grid[0] - '0'];
  if (digits_only && key_size == 2) {
    return pad ? shortcut.two[grid[0] - '0'] : shortcut.two[(grid[0] - '0') * 10 + (grid[1] - '0')];
  }
  // Longer keys are searched directly; "103", for instance, is in no list and gets kNoGrade.
  std::string key(pad ? 1 : 0, '0');
  key.append(grid.data(), grid.size());
  return grade_by_search(key);
}

// Numbers up to 10 pass unchanged; from 11 on the last digit counts, with 0 standing for 10. So 23
// gives "3" and 20 gives "10".
std::string sancai_digit(const std::string& grid) {
  if (!text::num_greater_equal(number_of(grid), 11)) return grid;
  const char last = grid.back();
  return last == '0' ? "10" : std::string(1, last);
}

std::string element_of_digit(const std::string& digit) {
  return element_of_number(static_cast<long long>(number_of(digit)));
}

}  // namespace

FiveGrids five_grids(std::string_view name) {
  const std::size_t len = name.size();
  // Lengths are in bytes, two for each GBK character, so these are names of two, three and four
  // characters.
  if (len != 4 && len != 6 && len != 8) return {};
  auto count = [&](std::size_t at) { return stroke_count(name.substr(at, 2)); };
  auto t = [](int n) { return text::number_to_text(n); };
  const int a = count(0), b = count(2);
  // The braces below fill FiveGrids in its field order: tian, di, wai, zong, ren. All are strings,
  // so a swapped pair would still compile.
  if (len == 4) return {t(a + 1), t(b + 1), t(2), t(a + b), t(a + b)};
  const int c = count(4);
  // Strokes 7, 8 and 9 give tian 8, di 17, wai 10, zong 24 and ren 15.
  if (len == 6) return {t(a + 1), t(b + c), t(c + 1), t(a + b + c), t(a + b)};
  const int d = count(6);
  return {t(a + b), t(c + d), t(a + d), t(a + b + c + d), t(b + c)};
}

std::string grid_luck(std::string_view grid) { return kLuckGradeNames[grade_of(grid)]; }

SancaiDigits sancai_digits(const FiveGrids& g) {
  // The field order changes here from that of FiveGrids to 天, 人, 地, 总, 外.
  return {sancai_digit(g.tian), sancai_digit(g.ren), sancai_digit(g.di), sancai_digit(g.zong),
          sancai_digit(g.wai)};
}

std::string element_of_number(long long number) {
  switch (number) {
    case 1: case 2: return "木";
    case 3: case 4: return "火";
    case 5: case 6: return "土";
    case 7: case 8: return "金";
    case 9: case 10: return "水";
    default: return "";
  }
}

SancaiReading lookup_sancai(SancaiSource& source, std::string_view tian, std::string_view ren,
                            std::string_view di) {
  std::string title;
  // The key is the three element texts in the order 天, 人, 地, for example "金土金".
  title.append(tian).append(ren).append(di);
  const std::optional<SancaiRow> row = source.find_sancai(title);
  if (!row) return {};
  return {row->jx, row->yy, text::replace_pairs(row->content, {{"<BR>", "\r\n"}, {"<br />", "\r\n"}})};
}

// For grids 8, 17, 10, 24 and 15 (tian, di, wai, zong, ren), di costs 1 as 半吉 and wai 12 as 凶,
// while ren and zong cost nothing. With the verdict 平 costing 2, the score is 85.
std::string score_name(std::string_view name, SancaiSource& source) {
  const FiveGrids g = five_grids(name);
  const SancaiDigits d = sancai_digits(g);
  const SancaiReading r =
      lookup_sancai(source, element_of_digit(d.tian), element_of_digit(d.ren), element_of_digit(d.di));
  int penalty = verdict_penalty(r.verdict);
  penalty += score_penalty_table.by_grade[grade_of(g.ren)].ren;
  penalty += score_penalty_table.by_grade[grade_of(g.di)].di;
  penalty += score_penalty_table.by_grade[grade_of(g.zong)].zong;
  // A two-character name has the fixed 外格 2, which grades as 大凶; counting it would take 17 points
  // from every such name.
  if (name.size() != 4) penalty += score_penalty_table.by_grade[grade_of(g.wai)].wai;
  return text::number_to_text(100 - penalty);
}

}  // namespace bn::naming
