// Scoring against table SC of the real main database image.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "naming/db_sancai_source.h"
#include "naming/scoring.h"
#include "platform/db/database.h"

using namespace bn::naming;

TEST(DbSancaiSource, WorkedExamplesScoreAsWithTheShippedVerdicts) {
  bn::db::Connection db;
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  DbSancaiSource sc(db);
  const std::pair<const char*, const char*> cases[] = {{"文浩宇", "99"}, {"文静", "47"}, {"欧阳明月", "36"}};
  for (const auto& [name, score] : cases) EXPECT_EQ(score_name(name, sc), score) << name;

  const auto row = sc.find_sancai("土土金");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->jx, "吉");
  EXPECT_FALSE(row->content.empty());
  EXPECT_FALSE(sc.find_sancai("土土").has_value());
  EXPECT_FALSE(sc.find_sancai("' or 1=1 --").has_value());  // the title is data, never SQL
  EXPECT_FALSE(sc.find_sancai("\x81' or 1=1 --").has_value());
}

TEST(DbSancaiSource, FollowsTheConnectionThroughCloseAndReopen) {
  bn::db::Connection db;
  DbSancaiSource sc(db);
  EXPECT_FALSE(sc.find_sancai("金金金").has_value());  // not open yet
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  EXPECT_TRUE(sc.find_sancai("金金金").has_value());
  db.close();
  EXPECT_FALSE(sc.find_sancai("金金金").has_value());
  EXPECT_EQ(score_name("文静", sc), "76");  // without a verdict the combination costs nothing
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  EXPECT_EQ(score_name("文静", sc), "47");
}

// Answers kept by the source are the table's: every title, asked twice, reads as a query of
// its own reads it; a reopened connection, here on a copy whose verdict was changed, is
// read afresh.
TEST(DbSancaiSource, KeptAnswersAreTheTablesAndEndWithTheConnection) {
  bn::db::Connection db;
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  DbSancaiSource sc(db);
  bn::db::Query titles(db, "select title from SC");
  bn::db::Query direct(db, "select yy, jx, content from SC where title = ?");
  const auto rows = titles.all_rows();
  ASSERT_TRUE(rows && rows->size() > 100);
  std::vector<std::string> asked{"土土", "木木"};
  for (const auto& r : *rows) asked.push_back(r[0]);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& title : asked) {
      const auto kept = sc.find_sancai(title);
      const auto truth = direct.first_row({title});
      ASSERT_EQ(kept.has_value(), truth.has_value()) << title;
      if (!kept) continue;
      EXPECT_EQ(kept->yy, (*truth)[0]) << title;
      EXPECT_EQ(kept->jx, (*truth)[1]) << title;
      EXPECT_EQ(kept->content, (*truth)[2]) << title;
    }
  }

  const auto copy = std::filesystem::temp_directory_path() / "bn-sancai-changed.db";
  std::filesystem::copy_file(BN_TEST_DB_IMAGE, copy, std::filesystem::copy_options::overwrite_existing);
  {
    bn::db::Connection writer;
    ASSERT_TRUE(writer.open(copy.string()));
    ASSERT_TRUE(writer.execute("update SC set jx = '凶' where title = '土土金'"));
  }
  EXPECT_EQ(sc.find_sancai("土土金")->jx, "吉");
  ASSERT_TRUE(db.open(copy.string()));
  EXPECT_EQ(sc.find_sancai("土土金")->jx, "凶");
  db.close();
  EXPECT_FALSE(sc.find_sancai("土土金").has_value());
  std::filesystem::remove(copy);
}

TEST(DbSancaiSource, ScoresFromSeveralThreadsAtOnce) {
  bn::db::Connection db;
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  DbSancaiSource sc(db);
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (score_name("文浩宇", sc) != "99" || score_name("文静", sc) != "47") ++wrong[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
}
