/*
 * Drives the CDBConnection static calls against a SQLite-backed file and checks both what they
 * return and what ends up in the database. Statements run through one shared connection, opened
 * with a connection string it remembers, so a test that needs a clean start calls Forget. Results
 * are read back two ways: Cell and Rows go through the connection under test, while Records reads
 * from outside it and so sees only committed data. The later tests add transactions, two competing
 * threads and child processes killed between statements.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "core/ado/CADODatabase.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/NumberParse.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::Testing {
namespace {

using Table = CQnAMRecordSet;

// F_DATE alone is the primary key, so rows added to this table within one test need distinct
// times.
const char16_t* const kCreateCash =
    u"Create Table UT_CASH ( F_DATE DATETIME, F_NAME  VARCHAR (32) , F_MONEY FLOAT, F_REMARK  VARCHAR (255) ,"
    u"primary key (F_DATE))";

// Query's return value is not looked at here; a failed statement shows up as a cell that differs
// from the expected text.
CString Cell(const char16_t* sql, const char16_t* column, int row = 0) {
  Table result;
  CDBConnection::Query(sql, result);
  return result.GetValue(column, row);
}

// Returns -1 for a failed statement, so that a failure is not mistaken for a select that matched
// nothing, which gives 0.
int Rows(const char16_t* sql) {
  Table result;
  return CDBConnection::Query(sql, result) ? result.GetRowCount() : -1;
}

TEST_F(LedgerDbTest, EdgeCases) {
  const CString good = ConnectionString(u"Asset.mdb");
  // No test creates this file, and opening it is expected to fail.
  const CString missing = ConnectionString(u"Missing.mdb");
  const struct {
    const char* name;
    std::function<void(LedgerDbTest&)> run;
  } cases[] = {
      {"statements before any open do nothing",
       [&](LedgerDbTest& t) {
         // This case relies on no connection string being remembered yet: with one, Execute would
         // open the database by itself, as the next case shows.
         EXPECT_EQ(CDBConnection::Execute(kCreateCash), 0);
         Table result;
         EXPECT_EQ(CDBConnection::Query(u"select 1 as A", result), 0);
         CStringArray batch;
         batch.Add(kCreateCash);
         EXPECT_EQ(CDBConnection::ExecuteBatch(batch), 0);
         EXPECT_EQ(t.Records(u"select name from sqlite_master").Str(), u"");
       }},
      {"after Close a statement reopens with the remembered string",
       [&](LedgerDbTest& t) {
         ASSERT_EQ(t.OpenLedger(), 1);
         CDBConnection::GetInstance()->Close();
         EXPECT_EQ(CDBConnection::Execute(kCreateCash), 1);
         // The second Close shows that reopening works repeatedly and that the table made before
         // it was kept in the file.
         CDBConnection::GetInstance()->Close();
         EXPECT_EQ(CDBConnection::Execute(u"insert into UT_CASH (F_DATE, F_NAME) values (CDate('2024-01-02 03:04:05'), 'a')"), 1);
         // Records joins the cells of a row with | and ends each row with a semicolon.
         EXPECT_EQ(t.Records(u"select F_DATE, F_NAME from UT_CASH").Str(), u"2024-01-02 03:04:05|a;");
       }},
      {"a failed open forgets the string: no retry",
       [&](LedgerDbTest& t) {
         ASSERT_EQ(t.OpenLedger(), 1);
         // The failed open comes after a good one on purpose. If the connection still held the
         // earlier string, the next Execute would reopen Asset.mdb and return 1.
         EXPECT_EQ(CDBConnection::GetInstance()->Open(missing), 0);
         EXPECT_EQ(CDBConnection::Execute(kCreateCash), 0);
         EXPECT_EQ(Rows(u"select name from sqlite_master"), -1);
         // Read from outside the connection, the good file holds no table, so the refused Create
         // did not reach it either.
         EXPECT_EQ(t.Records(u"select name from sqlite_master").Str(), u"");
       }},
      {"an empty select keeps its names in any letter case",
       [&](LedgerDbTest&) {
         ASSERT_EQ(CDBConnection::GetInstance()->Open(good), 1);
         ASSERT_EQ(CDBConnection::Execute(kCreateCash), 1);
         Table result;
         // The condition 1=0 matches no row, so only the column names come back. They are asked
         // for in one letter case and looked up in others.
         EXPECT_EQ(CDBConnection::Query(u"select F_Name, f_money from UT_CASH where 1=0", result), 1);
         EXPECT_EQ(result.GetRowCount(), 0);
         EXPECT_EQ(result.GetColCount(), 2);
         EXPECT_EQ(result.GetColIndex(u"f_name"), 0);
         EXPECT_EQ(result.GetColIndex(u"F_MONEY"), 1);
         EXPECT_EQ(result.GetColIndex(u"F_Money"), 1);
         // Row 0 is already past the end of an empty result, and reading it gives an empty text.
         EXPECT_EQ(result.GetValue(u"F_NAME", 0).Str(), u"");
       }},
      {"GetColIndex of an empty or absent name",
       [&](LedgerDbTest&) {
         ASSERT_EQ(CDBConnection::GetInstance()->Open(good), 1);
         ASSERT_EQ(CDBConnection::Execute(kCreateCash), 1);
         ASSERT_EQ(CDBConnection::Execute(u"insert into UT_CASH (F_DATE, F_NAME, F_MONEY) values (CDate('2024-01-02 03:04:05'), 'x', 2.5)"), 1);
         Table result;
         ASSERT_EQ(CDBConnection::Query(u"select * from UT_CASH", result), 1);
         EXPECT_EQ(result.GetColIndex(u""), -1);
         EXPECT_EQ(result.GetColIndex(static_cast<const char16_t*>(nullptr)), -1);
         EXPECT_EQ(result.GetColIndex(u"F_NONE"), -1);
         // The value starts out non-empty to prove that GetValue overwrites its output for an
         // absent column instead of leaving the old text.
         CString value = u"stale";
         CQnAMRecordSet::GetValue(u"F_NONE", 0, result, value);
         EXPECT_EQ(value.Str(), u"");
         // The table holds one row, so row 1 is the first index past the end.
         CQnAMRecordSet::GetValue(u"F_NAME", 1, result, value);
         EXPECT_EQ(value.Str(), u"");
         CQnAMRecordSet::GetValue(u"f_name", 0, result, value);
         EXPECT_EQ(value.Str(), u"x");
         EXPECT_EQ(ParseDouble(result.GetValue(u"F_MONEY", 0).Str()), 2.5);
         EXPECT_EQ(result.GetValue(u"F_REMARK", 0).Str(), u"");  // NULL
       }},
      {"a batch whose second statement fails is undone",
       [&](LedgerDbTest& t) {
         ASSERT_EQ(CDBConnection::GetInstance()->Open(good), 1);
         ASSERT_EQ(CDBConnection::Execute(kCreateCash), 1);
         // The first insert is valid and the second names a table that does not exist. A count of
         // 0 afterwards means the first was undone and the third left nothing behind.
         CStringArray batch;
         batch.Add(u"insert into UT_CASH (F_DATE, F_NAME) values (CDate('2024-01-02 03:04:05'), 'a')");
         batch.Add(u"insert into UT_NONE (F_DATE) values (1)");
         batch.Add(u"insert into UT_CASH (F_DATE, F_NAME) values (CDate('2024-01-03 03:04:05'), 'b')");
         EXPECT_EQ(CDBConnection::ExecuteBatch(batch), 0);
         EXPECT_EQ(t.Records(u"select count(*) from UT_CASH").Str(), u"0;");
         // The same first row goes in again. Success shows that its key is free and that the
         // failed batch left no transaction open on the connection.
         batch.RemoveAll();
         batch.Add(u"insert into UT_CASH (F_DATE, F_NAME) values (CDate('2024-01-02 03:04:05'), 'a')");
         EXPECT_EQ(CDBConnection::ExecuteBatch(batch), 1);
         EXPECT_EQ(t.Records(u"select count(*) from UT_CASH").Str(), u"1;");
       }},
      {"a database error writes one log line",
       [&](LedgerDbTest&) {
         ASSERT_EQ(CDBConnection::GetInstance()->Open(good), 1);
         // The log capture starts after the open, so only messages of the statements below are
         // counted.
         TempLog log;
         EXPECT_EQ(CDBConnection::Execute(u"insert into UT_NONE (F_DATE) values (1)"), 0);
         // This one takes the overload with bound parameters, so both forms of Execute are checked
         // for logging.
         EXPECT_EQ(CDBConnection::Execute(u"insert into UT_NONE2 (F_DATE) values (?)", {_variant_t(1)}), 0);
         // A failed query empties its result and writes nothing.
         Table result;
         // A successful query fills the result with column A first; otherwise the checks after the
         // failed query could not tell a cleared result from one never filled.
         ASSERT_EQ(CDBConnection::Query(u"select 1 as A", result), 1);
         EXPECT_EQ(CDBConnection::Query(u"select * from UT_NONE", result), 0);
         EXPECT_EQ(result.GetColCount(), 0);
         EXPECT_EQ(result.GetColIndex(u"A"), -1);
         const auto messages = log.Messages();
         // Two failed Execute calls make two messages; the failed Query adds none.
         ASSERT_EQ(messages.size(), 2u);
         for (const auto& message : messages) {
           // Searching backwards from position 0 can match only at the start, so this tests that
           // the message begins with the prefix. The size check below then requires some error
           // text after it.
           EXPECT_EQ(message.rfind(u"数据库异常:\r\n", 0), 0u);
           EXPECT_GT(message.size(), std::u16string(u"数据库异常:\r\n").size());
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteFile("Asset.mdb", "");  // each case on an empty database
    c.run(*this);
    // Drops the connection and its remembered string before the next case rewrites the file; the
    // first case's kind of check would fail with state left over.
    Forget();
  }
}

// The ledger's statement shapes in the Access dialect run through the connection.
TEST_F(LedgerDbTest, AccessShapesRun) {
  ASSERT_EQ(OpenLedger(), 1);
  ASSERT_EQ(CDBConnection::Execute(
                u"Create Table UT_T ( F_DATE DATETIME, F_ID INTEGER, F_B BYTE, F_S SMALLINT, F_R REAL, F_F FLOAT,"
                u" F_NAME  VARCHAR (32) , F_M MEMO,primary key (F_DATE,F_ID))"),
            1);
  // F_F gets its number as quoted text; the SUM further down shows that it was stored as a number.
  EXPECT_EQ(CDBConnection::Execute(u"Insert into UT_T (F_DATE, F_ID, F_F, F_NAME) values "
                                   u"(CDate('2024-01-02 03:04:05'), 1, '1.25', 'Abc')"),
            1);
  EXPECT_EQ(CDBConnection::Execute(u"Insert into UT_T (F_DATE, F_ID, f_f, F_NAME) values "
                                   u"(CDate('2024-01-03 03:04:05'), 2, 2, 'def')"),
            1);
  EXPECT_EQ(CDBConnection::Execute(u"Update UT_T set F_F='3.5' where F_ID=2"), 1);
  // The cutoff at the end of 2 January leaves only the row with F_ID 1, whose F_F is 1.25. The
  // comma after Top 1 is part of the shape being tested.
  EXPECT_EQ(Cell(u"select Top 1, * from UT_T Where F_DATE<=CDate('2024-01-02 23:59:59') order by f_date desc",
                 u"F_F").Str(),
            u"1.25");
  EXPECT_EQ(Cell(u"Select Top 1, * from UT_T order by F_DATE desc", u"F_DATE").Str(), u"2024-01-03 03:04:05");
  // Row 1 holds 1.25 and row 2 was updated from 2 to 3.5, which makes 4.75.
  EXPECT_EQ(Cell(u"select SUM(F_F) as S from UT_T", u"S").Str(), u"4.75");  // the quoted numbers stored as numbers
  // The stored name is Abc, so finding it as abc shows that text comparison ignores letter case,
  // as table and column names do.
  EXPECT_EQ(Rows(u"select * from ut_t where f_name='abc'"), 1);
  EXPECT_EQ(CDBConnection::Execute(u"Delete  * from UT_T where F_ID=1"), 1);
  EXPECT_EQ(Rows(u"select * from UT_T"), 1);
  EXPECT_EQ(CDBConnection::Execute(u"Delete * From UT_T"), 1);
  EXPECT_EQ(Rows(u"select * from UT_T"), 0);
}

// Values that would break a quoted statement are bound and come back unchanged.
TEST_F(LedgerDbTest, BoundTextsRoundTrip) {
  ASSERT_EQ(OpenLedger(), 1);
  ASSERT_EQ(CDBConnection::Execute(kCreateCash), 1);
  // The texts cover a quote, a statement hidden in a value, a line break, the full 255 characters
  // of F_REMARK, Chinese with curly quotes, and an empty text.
  const CString remarks[] = {
      u"it's", u"'); drop table UT_CASH; --", u"two\r\nlines", CString(u'x', 255), u"基金定投 “备注”", u"",
  };
  int second = 0;
  for (const CString& remark : remarks) {
    // The seconds run from 0 to 5, giving each row its own primary key.
    COleDateTime when(2024, 1, 2, 3, 4, second++);
    ASSERT_EQ(CDBConnection::Execute(
                  u"insert into UT_CASH (F_DATE, F_NAME, F_MONEY, F_REMARK) values (?, ?, ?, ?)",
                  {_variant_t(when), _variant_t(remark), _variant_t(1.5), _variant_t(remark)}),
              1);
    Table result;
    ASSERT_EQ(CDBConnection::Query(u"select * from UT_CASH where F_DATE=?", {_variant_t(when)}, result), 1);
    ASSERT_EQ(result.GetRowCount(), 1);
    EXPECT_EQ(result.GetValue(u"F_REMARK", 0).Str(), remark.Str());
    // F_NAME is declared with 32 characters, yet the 255-character text must come back whole: the
    // declared length does not cut values.
    EXPECT_EQ(result.GetValue(u"F_NAME", 0).Str(), remark.Str());
  }
  // One row for each of the six texts, which also shows that the drop table text was stored and
  // not run.
  EXPECT_EQ(Rows(u"select * from UT_CASH"), 6);
  // The two-line text is third in the list, at index 2, hence the time ending in 02. Here the line
  // break stands inside a quoted literal instead of a bound value.
  EXPECT_EQ(Cell(u"select F_DATE from UT_CASH where F_REMARK='two\r\nlines'", u"F_DATE").Str(), u"2024-01-02 03:04:02");
}

TEST_F(LedgerDbTest, NamesAreLettersDigitsAndUnderscore) {
  for (const char16_t* name : {u"UT_CASH_20240102", u"F_DATE", u"a1"}) EXPECT_TRUE(IsSafeSqlName(name));
  // The Chinese character is refused too: only ASCII letters count. The empty name is refused
  // although it contains no forbidden character.
  for (const char16_t* name : {u"", u"UT CASH", u"UT_'x", u"T;", u"[T]", u"表", u"T-1", u"T\"", u"T.x"})
    EXPECT_FALSE(IsSafeSqlName(name));
  EXPECT_FALSE(IsSafeSqlName(static_cast<const char16_t*>(nullptr)));
}

TEST_F(LedgerDbTest, TransactionsCommitRollBackAndNest) {
  ASSERT_EQ(OpenLedger(), 1);
  ASSERT_EQ(CDBConnection::Execute(u"create table T (F_ID INTEGER, primary key (F_ID))"), 1);
  // F_ID is the primary key, so inserting an id twice fails and returns 0.
  const auto insert = [](int id) { return CDBConnection::Execute(u"insert into T (F_ID) values (?)", {_variant_t(id)}); };
  {
    CDBConnection::CTransaction outer;
    ASSERT_TRUE(outer.IsActive());
    insert(1);
    {
      CDBConnection::CTransaction inner;  // rolled back by its scope
      insert(2);
    }
    {
      CDBConnection::CTransaction inner;
      insert(3);
      // The inner commit succeeds, but its row only joins the outer transaction: the outside
      // reader still counts 0 rows until the outer commit.
      EXPECT_EQ(inner.Commit(), 1);
    }
    EXPECT_EQ(insert(1), 0);  // a failed statement leaves the transaction usable
    EXPECT_EQ(Records(u"select count(*) from T").Str(), u"0;");  // not visible outside before commit
    EXPECT_EQ(outer.Commit(), 1);
  }
  // Row 2 went with its inner scope, and the second insert of 1 was refused, leaving 1 and 3.
  EXPECT_EQ(Records(u"select F_ID from T order by F_ID").Str(), u"1;3;");
  {
    // Leaving the scope without Commit rolls back, so row 4 disappears and the count stays 2.
    CDBConnection::CTransaction dropped;
    insert(4);
  }
  EXPECT_EQ(Records(u"select count(*) from T").Str(), u"2;");
  Forget();
  // With the connection forgotten there is nothing to begin a transaction on: the object is
  // inactive and its Commit returns 0.
  CDBConnection::CTransaction closed;
  EXPECT_FALSE(closed.IsActive());
  EXPECT_EQ(closed.Commit(), 0);
}

TEST_F(LedgerDbTest, StatementsOfTwoThreadsRunOneAtATime) {
  ASSERT_EQ(OpenLedger(), 1);
  ASSERT_EQ(CDBConnection::Execute(u"create table T (F_ID INTEGER, F_THREAD INTEGER, primary key (F_ID))"), 1);
  // While one thread holds a transaction, the other's statements wait for it
  // instead of falling inside it; the lock is re-entrant on one thread.
  std::atomic<int> next{0};
  const auto work = [&](int thread) {
    for (int i = 0; i < 50; ++i) {
      CDBConnection::CTransaction transaction;
      // Reserves two consecutive ids, the first of them even. The counter is shared and atomic, so
      // the threads never take the same pair.
      const int first = next.fetch_add(2);
      EXPECT_EQ(CDBConnection::Execute(u"insert into T values (?, ?)", {_variant_t(first), _variant_t(thread)}), 1);
      // Gives the other thread a chance to run between the two inserts, where a missing lock would
      // let its statements fall into this transaction.
      std::this_thread::yield();
      EXPECT_EQ(CDBConnection::Execute(u"insert into T values (?, ?)", {_variant_t(first + 1), _variant_t(thread)}), 1);
      // Only odd rounds commit, 25 of the 50 in each thread. Two threads with 25 pairs each leave
      // 100 rows.
      if (i % 2) transaction.Commit();
    }
  };
  std::thread a(work, 1), b(work, 2);
  a.join();
  b.join();
  // Each transaction's pair is whole and of one thread: committed or not at all.
  EXPECT_EQ(Records(u"select count(*) from T").Str(), u"100;");
  // Joins each even id to its successor written by the same thread. All 100 rows must form such
  // pairs, so the count is 50.
  EXPECT_EQ(Records(u"select count(*) from T a join T b on b.F_ID = a.F_ID + 1 and a.F_ID % 2 = 0 "
                    u"and a.F_THREAD = b.F_THREAD")
                .Str(),
            u"50;");
}

// A child process commits transactions of three rows and is killed inside
// the next one after its k-th statement: the reopened database holds every
// committed row and none of the unfinished transaction.
TEST_F(LedgerDbTest, KilledInsideATransactionKeepsOnlyCommittedRows) {
  ASSERT_EQ(OpenLedger(), 1);
  ASSERT_EQ(CDBConnection::Execute(u"create table T (F_ID INTEGER, F_REMARK  VARCHAR (255) , primary key (F_ID))"), 1);
  // The connection is dropped before fork because an open SQLite connection must not be carried
  // into a child process.
  Forget();
  int id = 0;
  // The values kill the child after the first, second and third statement of a transaction. With k
  // = 7, (7 - 1) / 3 = 2 transactions were committed and id grows by 6; over the whole list id
  // goes 0, 0, 0, 3, 9, 18.
  for (const int k : {1, 2, 3, 5, 7, 11}) {
    SCOPED_TRACE(k);
    const int before = id;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // An ordinary exit fails the parent's WIFSIGNALED check, so a child that cannot open the
      // ledger is not taken for a killed one. _exit also skips the exit handlers inherited from
      // the test process.
      if (!OpenLedger()) _exit(2);
      const uint64_t start = CDBConnection::GetStatementCount();
      // The hook receives the running total, so start is subtracted to count only this child's
      // inserts. The expected row counts hold only if begin and commit do not count as statements.
      CDBConnection::SetStatementHook([&](uint64_t count) {
        if (count - start == static_cast<uint64_t>(k)) raise(SIGKILL);
      });
      // The loop has no end condition; the kill from the hook is what stops it. Numbering
      // continues at the first uncommitted id, which is free again because the unfinished
      // transaction was undone.
      for (int n = before;; ) {
        CDBConnection::CTransaction transaction;
        for (int row = 0; row < 3; ++row, ++n)
          CDBConnection::Execute(u"insert into T values (?, ?)", {_variant_t(n), _variant_t(CString(u"row"))});
        transaction.Commit();
      }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The k-th statement was the last: (k - 1) / 3 transactions committed.
    id = before + (k - 1) / 3 * 3;
    ASSERT_EQ(OpenLedger(), 1);
    Table result;
    ASSERT_EQ(CDBConnection::Query(u"select count(*) as N, max(F_ID) as M from T", result), 1);
    EXPECT_EQ(ParseDecimalLong(result.GetValue(u"N", 0).Str()), id);
    // In the first three rounds nothing has been committed, and max over an empty table is NULL,
    // which is no number to compare.
    if (id > 0) {
      // Ids start at 0, so a count of id together with a maximum of id - 1 means the committed
      // rows have no gap and no extra row.
      EXPECT_EQ(ParseDecimalLong(result.GetValue(u"M", 0).Str()), id - 1);
    }
    Forget();
  }
}

TEST_F(LedgerDbTest, StatementCounterCountsEveryStatement) {
  ASSERT_EQ(OpenLedger(), 1);
  const uint64_t start = CDBConnection::GetStatementCount();
  CDBConnection::Execute(u"create table T (F_ID INTEGER)");
  CDBConnection::Execute(u"insert into T values (?)", {_variant_t(1)});
  Table result;
  CDBConnection::Query(u"select * from T", result);
  CStringArray batch;
  batch.Add(u"insert into T values (2)");
  batch.Add(u"insert into T values (3)");
  CDBConnection::ExecuteBatch(batch);
  // Create, insert and select count one each, and the batch counts its two statements separately
  // without adding one for itself.
  EXPECT_EQ(CDBConnection::GetStatementCount() - start, 5u);
}

}  // namespace
}  // namespace Qn::AM::Testing
