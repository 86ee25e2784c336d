// Prepared queries on a scratch database: rows as GBK texts, reuse, reset after every run
// (after a failure too), a connection closed and reopened, several threads on one query.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "scratch.h"
#include "tests/support/trace_capture.h"

namespace bn::db {
namespace {

using Row = Query::Row;
using Rows = std::vector<Row>;

constexpr const char* kNames = R"(
CREATE TABLE 名字 (ID INTEGER PRIMARY KEY, 姓 TEXT, 名 TEXT, 分 INTEGER, 注 TEXT);
INSERT INTO 名字 (姓, 名, 分, 注) VALUES
  ('文', '浩宇', 99, NULL), ('文', '静', 47, 'a''b'), ('欧阳', '明月', 36, '龘'), ('李', '白', 80, '');
)";

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("names.db");
    ASSERT_EQ(testing::make_database(path_, kNames), "");
    ASSERT_TRUE(conn_.open(path_)) << conn_.last_error();
  }
  bn::test::ScratchDir dir_{"db"};
  std::string path_;
  Connection conn_;
};

TEST_F(QueryTest, FirstRowAndAllRowsAsGbkTexts) {
  Query q(conn_, "select 名, 分, 注 from 名字 where 姓=? order by ID");
  EXPECT_EQ(q.first_row({"文"}), (Row{"浩宇", "99", ""}));  // NULL reads as ""
  EXPECT_EQ(q.all_rows({"文"}), (Rows{{"浩宇", "99", ""}, {"静", "47", "a'b"}}));
  EXPECT_EQ(q.all_rows({"欧阳"}), (Rows{{"明月", "36", "龘"}}));
  // No row: nothing for the first row, an empty list for all rows; neither is a failure.
  EXPECT_EQ(q.first_row({"王"}), std::nullopt);
  EXPECT_EQ(q.all_rows({"王"}), Rows{});
  EXPECT_EQ(q.last_error(), "");
  // A parameter is data, never SQL, stray lead bytes included.
  for (const char* text : {"' or 1=1 --", "\x81' or 1=1 --", "\x81"}) {
    EXPECT_EQ(q.all_rows({text}), Rows{}) << text;
  }
  Query count(conn_, "select count(*) from 名字");
  EXPECT_EQ(count.first_row(), (Row{"4"}));
}

TEST_F(QueryTest, ReusedAndFollowsTheConnection) {
  Query q(conn_, "select 分 from 名字 where 姓=? and 名=?");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q.first_row({"文", "静"}), (Row{"47"}));
    EXPECT_EQ(q.all_rows({"李", "白"}), (Rows{{"80"}}));
  }
  conn_.close();
  EXPECT_EQ(q.first_row({"文", "静"}), std::nullopt);
  EXPECT_NE(q.last_error(), "");
  ASSERT_TRUE(conn_.open(path_));
  EXPECT_EQ(q.first_row({"文", "静"}), (Row{"47"}));
  EXPECT_EQ(q.last_error(), "");
  // A statement the engine refuses fails at every run; once its table exists it works.
  Query later(conn_, "select v from 以后 where v=?");
  EXPECT_EQ(later.all_rows({"x"}), std::nullopt);
  EXPECT_NE(later.last_error(), "");
  ASSERT_TRUE(conn_.execute("create table 以后 (v TEXT)"));
  ASSERT_TRUE(conn_.execute("insert into 以后 values ('x')"));
  EXPECT_EQ(later.all_rows({"x"}), (Rows{{"x"}}));
  // Two statements are refused, as everywhere in the layer.
  EXPECT_EQ(Query(conn_, "select 1; delete from 名字").all_rows(), std::nullopt);
}

TEST_F(QueryTest, ResetAfterEveryRunFailedOrNot) {
  Query q(conn_, "select 名 from 名字 where 分 > ? order by ID");
  Connection other;
  ASSERT_TRUE(other.open(path_));
  other.set_busy_timeout(50);
  conn_.set_busy_timeout(50);
  // The first of several rows is read; the query then holds no read open on the file,
  // so another connection can write.
  EXPECT_EQ(q.first_row({"0"}), (Row{"浩宇"}));
  EXPECT_TRUE(other.execute("update 名字 set 分=48 where 名='静'")) << other.last_error();

  // A run that fails on a locked file leaves the query usable.
  ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(other.execute("update 名字 set 分=0"));
  EXPECT_EQ(q.all_rows({"40"}), std::nullopt);
  EXPECT_NE(q.last_error(), "");
  ASSERT_TRUE(other.execute("ROLLBACK"));
  EXPECT_EQ(q.all_rows({"40"}), (Rows{{"浩宇"}, {"静"}, {"白"}}));
  EXPECT_EQ(q.last_error(), "");

  // So does a run with the wrong number of parameters.
  EXPECT_EQ(q.first_row({}), std::nullopt);
  EXPECT_EQ(q.first_row({"1", "2"}), std::nullopt);
  EXPECT_EQ(q.first_row({"90"}), (Row{"浩宇"}));
}

TEST_F(QueryTest, WriteWhoseCommitFailsIsAFailedRun) {
  // Another connection reads inside a transaction: it keeps its read lock, so a write may
  // change pages in its cache but cannot commit them.
  Connection reader;
  ASSERT_TRUE(reader.open(path_));
  ASSERT_TRUE(reader.execute("BEGIN"));
  RecordSet held(reader);
  ASSERT_TRUE(held.open("select count(*) from 名字"));
  conn_.set_busy_timeout(0);
  Query insert(conn_, "insert into 名字 (姓, 名) values (?, ?) returning ID, 名");
  Query update(conn_, "update 名字 set 分=1 returning 名");
  EXPECT_EQ(insert.first_row({"王", "一"}), std::nullopt);
  EXPECT_NE(insert.last_error(), "");
  EXPECT_EQ(update.first_row(), std::nullopt);
  EXPECT_EQ(update.all_rows(), std::nullopt);
  EXPECT_NE(update.last_error(), "");
  ASSERT_TRUE(reader.execute("COMMIT"));

  // Nothing of the failed runs was written; once the file is free the same queries work,
  // and a write read through its first row still changes every row it names.
  Query scores(conn_, "select count(*), sum(分=1) from 名字");
  EXPECT_EQ(scores.first_row(), (Row{"4", "0"}));
  EXPECT_EQ(insert.first_row({"王", "一"}), (Row{"5", "一"}));
  EXPECT_EQ(update.first_row(), (Row{"浩宇"}));
  EXPECT_EQ(scores.first_row(), (Row{"5", "5"}));
}

TEST_F(QueryTest, SeveralThreadsShareOneQuery) {
  Query q(conn_, "select 分 from 名字 where 姓=? and 名=?");
  const std::vector<std::pair<Row, std::string>> cases = {
      {{"文", "浩宇"}, "99"}, {{"文", "静"}, "47"}, {{"欧阳", "明月"}, "36"}, {{"李", "白"}, "80"}};
  std::vector<int> wrong(cases.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < cases.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        const auto& [params, score] = cases[(t + i) % cases.size()];
        if (i % 2 ? q.first_row(params) != Row{score} : q.all_rows(params) != Rows{{score}}) ++wrong[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
}

TEST_F(QueryTest, FailedRunWritesTheDebugTrace) {
  Query q(conn_, "select v from 没有这张表");
  const std::string trace = bn::test::trace_of("db", [&] { EXPECT_EQ(q.first_row(), std::nullopt); });
  EXPECT_NE(trace.find("bn:db: "), std::string::npos) << trace;
  EXPECT_NE(trace.find("没有这张表"), std::string::npos) << trace;
}

}  // namespace
}  // namespace bn::db
