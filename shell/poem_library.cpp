/*
 * Answers the three poem lookups with pairs of queries built once on the caller's connection.
 * query_poems picks a pair from the arguments given, and run tries its exact query before the LIKE
 * one.
 */
#include "shell/poem_library.h"

namespace bn::shell {

namespace {
constexpr const char* kPoemFields = "select ID, 朝代, 诗人, 诗名, 诗句 from 诗词 where ";
}

PoemLibrary::PoemLibrary(bn::db::Connection& connection)
    : poets_exact_(connection, "select distinct 诗人 from 诗词 where 朝代=?"),
      poets_like_(connection, "select distinct 诗人 from 诗词 where 朝代 like ?"),
      titles_exact_(connection, "select distinct 诗名 from 诗词 where 诗人=?"),
      titles_like_(connection, "select distinct 诗名 from 诗词 where 诗人 like ?"),
      poem_exact_(connection, std::string(kPoemFields) + "诗名=? and 诗人=?"),
      poem_like_(connection, std::string(kPoemFields) + "诗名 like ? and 诗人 like ?") {}

PoemQueryResult PoemLibrary::query_poems(std::string_view dynasty, std::string_view poet, std::string_view title) {
  const std::string d(dynasty), p(poet), t(title);
  // The order decides: a dynasty outranks the rest, and the title is tested before the poet
  // because a title lookup carries the poet too. With a title and an empty poet the LIKE pattern
  // becomes "%%", which matches any poet that is not NULL.
  if (!d.empty()) return run(poets_exact_, {d}, poets_like_, {"%" + d + "%"});
  if (!t.empty()) return run(poem_exact_, {t, p}, poem_like_, {t + "%", "%" + p + "%"});
  if (!p.empty()) return run(titles_exact_, {p}, titles_like_, {"%" + p + "%"});
  return {PoemQueryStatus::no_argument, {}};
}

PoemQueryResult PoemLibrary::run(bn::db::Query& exact, const std::vector<std::string>& exact_params,
                                 bn::db::Query& fallback, const std::vector<std::string>& fallback_params) {
  auto rows = exact.all_rows(exact_params);
  // Only an empty result leads to the fallback; a failed read skips it and is reported as failed.
  if (rows && rows->empty()) rows = fallback.all_rows(fallback_params);
  if (!rows) return {PoemQueryStatus::failed, {}};
  return {PoemQueryStatus::ok, std::move(*rows)};
}

}  // namespace bn::shell
