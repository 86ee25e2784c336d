// The poetry table 诗词 of the main database, as the poem page browses it: the poets of a
// dynasty, the titles of a poet, and one poem by its title and poet. Each lookup is tried
// exactly first and, when that finds no row, as a partial (LIKE) match. Every value is a
// bound parameter: poets and titles come from a file the user can edit.
//
//   PoemLibrary poems(main_window().connection);
//   PoemQueryResult poets = poems.query_poems("唐", "", "");   // rows of {诗人}
//   PoemQueryResult titles = poems.query_poems("", "李白", "");  // rows of {诗名}
//   PoemQueryResult poem = poems.query_poems("", "王之涣", "登鹳雀楼");
//   if (!poem.rows.empty()) show(poem.rows[0][kPoemText]);
//
// Portable; one thread at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"

namespace bn::shell {

enum class PoemQueryStatus {
  ok,           // the rows (perhaps none)
  failed,       // the database could not be read (not open, locked, damaged): no rows
  no_argument,  // dynasty, poet and title all empty
};

struct PoemQueryResult {
  PoemQueryStatus status = PoemQueryStatus::failed;
  std::vector<bn::db::Query::Row> rows;
};

// The fields of a poem row (the title query's rows).
inline constexpr int kPoemId = 0;
inline constexpr int kPoemDynasty = 1;
inline constexpr int kPoemPoet = 2;
inline constexpr int kPoemTitle = 3;
inline constexpr int kPoemText = 4;

class PoemLibrary {
 public:
  explicit PoemLibrary(bn::db::Connection& connection);

  // One lookup, chosen by what is given:
  // - a dynasty: the distinct poets whose dynasty is it (LIKE: holds it);
  // - a poet alone: the distinct titles of the poet (LIKE: poets holding it);
  // - a title (the poet with it): the poems of that title by that poet (LIKE: titles
  //   starting with it by poets holding the poet).
  PoemQueryResult query_poems(std::string_view dynasty, std::string_view poet, std::string_view title);

 private:
  // The exact query's rows, or the fallback's when the exact one found none.
  PoemQueryResult run(bn::db::Query& exact, const std::vector<std::string>& exact_params, bn::db::Query& fallback,
                      const std::vector<std::string>& fallback_params);

  bn::db::Query poets_exact_, poets_like_;
  bn::db::Query titles_exact_, titles_like_;
  bn::db::Query poem_exact_, poem_like_;
};

}  // namespace bn::shell
