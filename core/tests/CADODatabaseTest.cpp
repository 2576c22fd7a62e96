/*
 * Checks the database wrapper from opening to closing: connection strings, error reports, counts
 * of changed records, transactions, read-only mode and shared copies. The fixture has already
 * opened a new file, so tests that need a closed database close it first. Statements go in as
 * Access SQL and results are read back as joined text. A failure is looked at twice, in the
 * exception and in the report that the database object keeps afterwards.
 */
#include "core/ado/CADODatabase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/ado/CADOException.h"
#include "core/ado/ComError.h"
#include "core/tests/AdoTestDatabase.h"

namespace Qn::Core::Testing {
namespace {

using DatabaseTest = AdoTest;

TEST_F(DatabaseTest, OpenWithAnEmptyTextReopensWithTheStoredString) {
  const CString connection = ConnectionString(u"Asset.mdb");
  EXPECT_EQ(db.GetConnectionString(), connection);
  // The fixture's connection is still open here, so Open must also cope with being called twice.
  EXPECT_EQ(db.Open(), 1);
  EXPECT_EQ(db.IsOpen(), 1);
  EXPECT_EQ(db.GetConnectionString(), connection);
  db.Close();
  EXPECT_EQ(db.IsOpen(), 0);
  // Closing a closed database must do no harm.
  db.Close();
  // The string names the file by another key and in capitals, although it was created as
  // Asset.mdb.
  EXPECT_EQ(db.Open(u"Data Source=" + folder.Windows(u"ASSET.MDB")), 1) << "Windows names ignore case";
}

TEST_F(DatabaseTest, FailedOpenThrowsAndRecordsTheErrorWithoutPasswords) {
  // A file that exists but holds no database fails in another way than a missing one. An empty
  // file would not do, since SQLite takes it for a new database, as the fixture does.
  folder.WriteFile("notes.txt", std::string(4096, 'x'));
  // The masks cover the ways a password can end: at a semicolon, at the end of the string, or at a
  // closing brace. In {a;b} the semicolon is part of the password, so a mask that stopped there
  // would leave "b}" readable.
  const struct {
    std::u16string connection;
    std::u16string masked;
  } cases[] = {
      {u"DBQ=" + folder.Windows(u"missing.mdb").Str() + u";PWD=secret;",
       u"DBQ=" + folder.Windows(u"missing.mdb").Str() + u";PWD=******;"},
      {u"Data Source=" + folder.Windows(u"notes.txt").Str() + u";Jet OLEDB:Database Password={a;b}",
       u"Data Source=" + folder.Windows(u"notes.txt").Str() + u";Jet OLEDB:Database Password=******"},
      {u"DRIVER={Microsoft Access Driver (*.mdb)};Password=x", u"DRIVER={Microsoft Access Driver (*.mdb)};Password=******"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.connection));
    CADODatabase database;
    try {
      database.Open(c.connection);
      ADD_FAILURE() << "opened";
    } catch (const CADOException& e) {
      EXPECT_EQ(static_cast<uint32_t>(e.GetError()), database.GetLastError());
      EXPECT_EQ(e.GetErrorMessage(), database.GetErrorDescription());
      EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
      const CString report = database.GetLastErrorString();
      const CString head = u"Connection String = " + CString(c.masked) + u"\nCADODataBase Error\n\tCode = ";
      // Only the beginning is compared, because what follows depends on the error.
      EXPECT_EQ(report.Left(head.GetLength()).Str(), head.Str());
      // Searches the whole report, so the password may not turn up in the error text either.
      EXPECT_EQ(report.Find(u"secret"), -1);
    }
    EXPECT_EQ(database.IsOpen(), 0);
  }
}

TEST_F(DatabaseTest, ExecuteReportsTheRecordsItChanged) {
  Run({u"Create Table digits (n INTEGER)", u"Create Table t (n INTEGER)"});
  for (int digit = 0; digit < 10; ++digit) db.Execute(FormatString(u"Insert Into digits (n) Values (%d)", digit));
  // Five copies of the ten digits give each number from 0 to 99999 once, and the condition keeps
  // 70000 of them. That is more than 65535, so a count cut to 16 bits would show as 4464.
  Run({u"Insert Into t (n) Select a.n + 10*b.n + 100*c.n + 1000*d.n + 10000*e.n From digits as a, digits as b, "
       u"digits as c, digits as d, digits as e Where a.n + 10*b.n + 100*c.n + 1000*d.n + 10000*e.n < 70000"});
  EXPECT_EQ(db.GetRecordsAffected(), 70000);
  Run({u"Update t Set n = n + 1"});
  EXPECT_EQ(db.GetRecordsAffected(), 70000);
  Run({u"Delete * From t Where n > 69990"});
  // After the update n runs from 1 to 70000, so 69991 to 70000 are deleted.
  EXPECT_EQ(db.GetRecordsAffected(), 10);
  Run({u"Create Table u (n INTEGER)"});
  // The count must go back to 0 and not stay at the 10 of the delete.
  EXPECT_EQ(db.GetRecordsAffected(), 0);
}

// Statements in the form the ledger writes them.
TEST_F(DatabaseTest, LedgerStatementsRun) {
  Run({u"Create Table UT_FUND_1 ( F_DATE DATETIME, F_TYPE INTEGER, F_SUM FLOAT, F_REMARK  VARCHAR (255) ,primary key "
       u"(F_DATE))",
       u"Insert Into UT_FUND_1 (F_DATE, F_TYPE, F_SUM, F_REMARK) Values \t\t\t\t\t (CDate('2012-03-04 09:30:05'), 1, "
       u"100.500000, 'first')",
       u"Insert Into UT_FUND_1 (F_DATE, F_TYPE, F_SUM, F_REMARK) Values \t\t\t\t\t (CDate('2012-03-10 15:00:00'), 2, "
       u"0.100000, 'second')",
       u"Insert Into UT_FUND_1 (F_DATE, F_TYPE, F_SUM, F_REMARK) Values \t\t\t\t\t (CDate('2012-11-02 09:00:00'), 1, "
       u"7.000000, 'third')",
       u"Update UT_FUND_1 Set F_SUM='12.250000',\t\t\t\t\t F_REMARK='FIRST' Where F_DATE=CDate('2012-03-04 09:30:05')"});
  // Run executes the statements in turn, so this is the count of the last one, the update.
  EXPECT_EQ(db.GetRecordsAffected(), 1);
  // The cases rest on the translation. F_REMARK='first' finds FIRST because text columns compare
  // without case, the amount written as '12.250000' reads back as 12.25, and "Top 1" with a
  // descending date gives the latest record within the condition.
  const struct {
    const char16_t* query;
    const char16_t* records;
  } cases[] = {
      {u"select * from UT_FUND_1 where F_Date>CDate('2012-03-04 09:30:05') order by F_Date",
       u"2012-03-10 15:00:00|2|0.1|second;2012-11-02 09:00:00|1|7|third;"},
      {u"Select Top 1, * from UT_FUND_1 order by F_DATE desc", u"2012-11-02 09:00:00|1|7|third;"},
      {u"select top 1, * from UT_FUND_1 where F_Date <= CDate('2012-03-31 00:00:00') order by F_Date desc",
       u"2012-03-10 15:00:00|2|0.1|second;"},
      {u"select F_SUM from UT_FUND_1 as A where (A.F_TYPE<>2 and A.F_TYPE<>3)", u"12.25;7;"},
      {u"Select * from UT_FUND_1 Where F_REMARK='first'and F_TYPE=1", u"2012-03-04 09:30:05|1|12.25|FIRST;"},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(c.query).Str(), std::u16string(c.records)) << ToUtf8(c.query);
  // The first delete leaves out its lower bound and includes its upper one, so it removes only the
  // record of 10 March. The other two have type 1 and go with the second delete.
  Run({u"Delete From UT_FUND_1 Where F_DATE>CDate('2012-03-04 09:30:05') and F_DATE<=CDate('2012-03-10 15:00:00')",
       u"Delete  * from UT_FUND_1 Where F_TYPE=1"});
  EXPECT_EQ(Records(u"select * from UT_FUND_1").Str(), u"");
  Run({u"Drop Table UT_FUND_1"});
}

TEST_F(DatabaseTest, FailedStatementThrowsAndKeepsTheReport) {
  Run({u"Create Table t (n INTEGER, primary key (n))", u"Insert Into t (n) Values (1)"});
  // An unknown table, a duplicate key, a misspelt keyword, and a function that the translator
  // refuses before SQLite sees it.
  for (const char16_t* statement : {u"Insert Into missing (n) Values (1)", u"Insert Into t (n) Values (1)",
                                    u"Selec * From t", u"Select Format(n) From t"}) {
    SCOPED_TRACE(ToUtf8(statement));
    EXPECT_THROW(db.Execute(statement), CADOException);
    // The successful insert before the loop changed one record; a failure must not leave that
    // count standing.
    EXPECT_EQ(db.GetRecordsAffected(), 0);
    EXPECT_EQ(db.GetLastErrorString().Find(u"Connection String = " + ConnectionString(u"Asset.mdb") +
                                           u"\nCADODataBase Error\n\tCode = "),
              0);
  }
  // Runs the duplicate insert again because the loop ended with another failure, and the report
  // checked below is that of the latest one.
  try {
    db.Execute(u"Insert Into t (n) Values (1)");
  } catch (const CADOException& e) {
    EXPECT_EQ(static_cast<uint32_t>(e.GetError()), AdoCode::IntegrityViolation);
    EXPECT_EQ(e.GetErrorMessage(), db.GetErrorDescription());
  }
  EXPECT_NE(db.GetLastErrorString().Find(u"\tCode meaning = IDispatch error #3119\n\tSource = SQLite\n"), -1);
}

// BeginTransaction returns the depth, 1 for the outer and 2 for the inner. The inner rollback
// drops only the 2, and the next inner one is kept, so the sum is 1 + 3 = 4.
TEST_F(DatabaseTest, TransactionsNestAndRollBack) {
  Run({u"Create Table t (n INTEGER)"});
  EXPECT_EQ(db.BeginTransaction(), 1);
  Run({u"Insert Into t (n) Values (1)"});
  EXPECT_EQ(db.BeginTransaction(), 2);
  Run({u"Insert Into t (n) Values (2)"});
  EXPECT_EQ(db.RollbackTransaction(), 0);
  EXPECT_EQ(db.BeginTransaction(), 2);
  Run({u"Insert Into t (n) Values (3)"});
  EXPECT_EQ(db.CommitTransaction(), 0);
  EXPECT_EQ(db.CommitTransaction(), 0);
  EXPECT_EQ(Records(u"Select Sum(n) From t").Str(), u"4;");

  EXPECT_EQ(db.BeginTransaction(), 1);
  Run({u"Delete From t"});
  EXPECT_EQ(db.RollbackTransaction(), 0);
  // The outer rollback brings back both deleted records.
  EXPECT_EQ(Records(u"Select Count(*) From t").Str(), u"2;");
  // No transaction is open any more, and ending one must then throw instead of passing quietly.
  EXPECT_THROW(db.CommitTransaction(), _com_error);
  EXPECT_THROW(db.RollbackTransaction(), _com_error);
}

// A process that dies inside a transaction leaves the database as it was
// before the transaction: the journal rolls its writes back.
TEST_F(DatabaseTest, TransactionOfAProcessThatDiesLeavesNoRow) {
  Run({u"Create Table t (n INTEGER, s MEMO)", u"Insert Into t (n, s) Values (0, 'kept')"});
  // An SQLite connection must not be carried across a fork, so parent and child each open their
  // own.
  db.Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CADODatabase writer;
    writer.Open(ConnectionString(u"Asset.mdb"));
    // Neither committed nor rolled back. The loop writes 3000 texts of 1000 characters, about 3
    // MB.
    writer.BeginTransaction();
    // More than the page cache holds, so that pages reach the file.
    for (int n = 1; n <= 3000; ++n) writer.Execute(FormatString(u"Insert Into t (n, s) Values (%d, '%s')", n, CString(u'x', 1000)));
    // _exit runs no destructors, so the writer cannot roll back or close in good order, and the
    // child's copy of the fixture cannot clean up the folder that the parent still uses. It also
    // keeps the child from going on with the other tests.
    _exit(0);
  }
  int status = 0;
  // The child must be gone before the journal is looked for and the file is opened again.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Without a journal on disk the test would prove nothing, as the writes might never have left
  // the child's memory.
  ASSERT_TRUE(std::filesystem::exists(folder.Linux("Asset.mdb-journal"))) << "the writes reached the file";
  db.Open();
  // Only the record inserted before the fork is left; the journal was played back on the way to
  // this read.
  EXPECT_EQ(Records(u"Select Count(*) From t").Str(), u"1;");
  EXPECT_EQ(Records(u"PRAGMA integrity_check").Str(), u"ok;");
}

TEST_F(DatabaseTest, ReadOnlyModeRefusesWritesAndIsSetWhileClosed) {
  Run({u"Create Table t (n INTEGER)"});
  // The mode cannot change while the connection is open, so the order is close, set, open.
  EXPECT_THROW(db.SetConnectionMode(CADODatabase::connectModeRead), _com_error);
  db.Close();
  db.SetConnectionMode(CADODatabase::connectModeRead);
  db.Open();
  EXPECT_EQ(Records(u"Select Count(*) From t").Str(), u"0;");
  // Reading worked just before, so it is the write itself that is refused.
  EXPECT_THROW(db.Execute(u"Insert Into t (n) Values (1)"), CADOException);
}

TEST_F(DatabaseTest, CopiesShareTheConnection) {
  CADODatabase copy = db;
  EXPECT_EQ(copy.IsOpen(), 1);
  copy.Execute(u"Create Table t (n INTEGER)");
  copy.Execute(u"Insert Into t (n) Values (7)");
  EXPECT_EQ(Records(u"Select n From t").Str(), u"7;");
  // A second connection to the same file would also have seen the row, so the connections
  // themselves are compared.
  EXPECT_EQ(copy.GetActiveConnection(), db.GetActiveConnection());
}

}  // namespace
}  // namespace Qn::Core::Testing
