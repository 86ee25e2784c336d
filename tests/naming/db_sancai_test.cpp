// Scoring against table SC of the real main database image.
#include <gtest/gtest.h>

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
  // Asserted first, because reading through an empty optional is undefined.
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->jx, "吉");
  EXPECT_FALSE(row->content.empty());
  EXPECT_FALSE(sc.find_sancai("土土").has_value());
  EXPECT_FALSE(sc.find_sancai("' or 1=1 --").has_value());  // the title is data, never SQL
  // 0x81 can begin a two-byte GBK character, so the quote must stay data even where a second byte
  // would stand.
  EXPECT_FALSE(sc.find_sancai("\x81' or 1=1 --").has_value());
}

TEST(DbSancaiSource, FollowsTheConnectionThroughCloseAndReopen) {
  // Declared before the source, which refers to it and meets its present state at each lookup, so
  // it is also destroyed after it.
  bn::db::Connection db;
  DbSancaiSource sc(db);
  EXPECT_FALSE(sc.find_sancai("金金金").has_value());  // not open yet
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  EXPECT_TRUE(sc.find_sancai("金金金").has_value());
  db.close();
  EXPECT_FALSE(sc.find_sancai("金金金").has_value());
  EXPECT_EQ(score_name("文静", sc), "76");  // without a verdict the combination costs nothing
  // The score must fall back from 76 to 47: the verdict costs its 29 points again, so the miss
  // while closed was not kept.
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  EXPECT_EQ(score_name("文静", sc), "47");
}

TEST(DbSancaiSource, ScoresFromSeveralThreadsAtOnce) {
  bn::db::Connection db;
  ASSERT_TRUE(db.open(BN_TEST_DB_IMAGE));
  DbSancaiSource sc(db);
  std::vector<std::thread> threads;
  // One counter per thread, so the increments need no lock; the main thread reads them after the
  // joins.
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
