/*
 * Checks a queue of log rows kept in an SQLite file, and the DBHelper beneath it. Rows are added,
 * handed out newest first, then deleted or given a higher retry count. Handing a row out does not
 * remove it, so the caller must delete it once done. The DBHelper tests cover refused statements
 * and transactions that are undone.
 */
#include "save/LogDB.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

std::vector<std::string> Payloads(LogDB& queue) {
  std::vector<std::string> payloads;
  for (const auto& log : queue.AquireLogs(10)) payloads.push_back(log.Data);
  return payloads;
}

}  // namespace

TEST(LogDB, GivesReadableRowsNewestFirstAfterReopening) {
  {
    LogDB queue("queue.db");
    queue.AddLog({.Data = "it's'); DROP TABLE common_log; --"});
    queue.AddLog({.Data = ""});
    queue.AddLog({.Level = 1, .Data = "second"});
    queue.AddLog({.Level = 2, .Data = "held back"});
  }
  LogDB queue("queue.db");
  // Four were added, but the one with empty data is not stored. The row of level 2 is counted
  // although AquireLogs does not hand it out.
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_THAT(Payloads(queue), ElementsAre("second", "it's'); DROP TABLE common_log; --"));
  EXPECT_EQ(queue.DeleteLogs({}), 0);
  EXPECT_EQ(queue.DeleteLogs(queue.AquireLogs(10)), 2);
  EXPECT_FALSE(queue.AquireOneLog());
}

TEST(LogDB, TrimmingDropsTheOldest) {
  LogDB queue("queue.db");
  // Added out of order, so that the oldest is told by its time and not by its place: 100 goes,
  // though it came second.
  for (const int stamp : {200, 100, 300}) {
    Clock::StartStepped(stamp);
    queue.AddLog({.Data = std::to_string(stamp)});
  }
  EXPECT_EQ(queue.DeleteOldLogs(-1), 0);
  EXPECT_EQ(queue.DeleteOldLogs(1), 1);
  EXPECT_THAT(Payloads(queue), ElementsAre("300", "200"));
}

TEST(LogDB, CountsRetriesOfRowsThatExist) {
  LogCapture log;
  LogDB queue("queue.db");
  queue.AddLog({.Count = 2, .Data = "row"});
  const auto row = *queue.AquireOneLog();
  queue.IncrLogCount(row);
  // A second connection reads the file to show that the count went from 2 to 3.
  EXPECT_EQ(DBHelper("queue.db").Count("common_log", {{"count", "=", 3}}), 1);

  EXPECT_TRUE(queue.DeleteLog(row));
  // The copy in hand outlives its row; raising its count now changes nothing and is logged.
  queue.IncrLogCount(row);
  EXPECT_THAT(log.Errors(), ElementsAre("AddIntValue Failed"));
}

TEST(DBHelper, ARefusedStatementIsLoggedWithoutItsValues) {
  LogCapture log;
  EXPECT_FALSE(DBHelper("empty.db").Insert("missing", {{"data", "private"}}));
  // The log names the failure but must not give away the value that was being stored.
  EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("no such table"), Not(HasSubstr("private")))));
}

TEST(DBHelper, ATransactionIsKeptOnlyWhenItsBodySucceeds) {
  DBHelper database("models.db");
  ASSERT_TRUE(database.CreateTable("t", {{"key", "TEXT PRIMARY KEY"}, {"n", "INT"}}));
  database.Replace("t", {{"key", "a"}, {"n", 1}});
  EXPECT_TRUE(database.Transaction([&] { return database.Replace("t", {{"key", "a"}, {"n", "2"}}); }));
  // The update itself succeeds and the ! turns that into a failure, so a change already made has
  // to be rolled back.
  EXPECT_FALSE(database.Transaction([&] { return !database.Update("t", {{"n", 3}}, {{"key", "=", "a"}}); }));

  const auto rows = database.SelectAll("t").value();
  ASSERT_EQ(rows.size(), 1u);
  // The text "2" reads back as a number because the column is declared INT.
  EXPECT_EQ(rows[0]["n"].Int(), 2);
}
