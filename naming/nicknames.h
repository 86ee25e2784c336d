// The nickname page's rules (取小名), apart from any window: the pool the characters come
// from, the fortune lines of the 81 numbers, the three patterns' rows, the rating of a typed
// nickname and the text a copied row puts on the clipboard.
//
//   const auto rows = nickname_rows(NicknamePattern::doubled, "文", clock_draw);  // 360 rows
//   rows[0]  // {"1", "贝贝", "bèi bèi ", the two elements, "7+7=14", number81_text(18), "大吉"}
//   rate_typed_nickname(" 贝贝 ", "文")   // the same columns, numbered 1
//   nickname_copy_text(rows[0])         // "贝贝  bèi bèi   （铁镜重磨）...  大吉"
//
// Every character of the pool can be drawn: one draw picks uniformly among all 971.
// A typed nickname is read by characters: blanks around it are dropped, one to three Chinese
// characters are rated, anything else keeps the three unrated columns. The functions keep no
// shared state, so a worker thread may call them while the user-interface thread does too.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bn::naming {

// The male name pool followed by the female one (971 characters; 193 stand in both).
std::string_view nickname_pool();

// The fortune line of the number (1 to 81), the same text as its row of table N81; "" for
// any other number.
std::string_view number81_text(int n);

// Draws an integer from lo to hi inclusive.
using NicknameDraw = std::function<int(int lo, int hi)>;

// The program's draw: reseeds the calling thread's generator from the clock, then draws on it.
int clock_draw(int lo, int hi);

// One character of the pool, drawn uniformly.
std::string pick_nickname_char(const NicknameDraw& draw);

// 【AA型】 (贝贝), 【小A型】 (小鱼), 【A儿型】 (朵儿).
enum class NicknamePattern { doubled, xiao, er };
int nickname_row_count(NicknamePattern pattern);  // 360, 300, 300

// The texts of one list row: 序号, 小名, 读音, 五行, 康熙笔画, 评价(双击复制), 吉凶 (an
// unrated typed nickname has only the first three).
using NicknameRow = std::vector<std::string>;
inline constexpr int kNicknameColumns = 7;

// The pattern's rows numbered from 1, each with a freshly drawn character, rated with the
// family name's strokes added.
std::vector<NicknameRow> nickname_rows(NicknamePattern pattern, std::string_view surname, const NicknameDraw& draw);

// The row of a typed nickname, numbered 1; nothing when the text is empty or blank.
std::optional<NicknameRow> rate_typed_nickname(std::string_view text, std::string_view surname);

// 小名, 读音, 评价 and 吉凶 of the row joined by two blanks (missing columns empty).
std::string nickname_copy_text(const NicknameRow& row);

}  // namespace bn::naming
