/*
 * Checks the two functions that stand between Access SQL and SQLite: TranslateAccessSql, which
 * rewrites a statement or throws _com_error, and RunsUnchanged, the quick look that tells whether
 * a statement needs no rewriting. The first two tests fix the exact output and the refusals. The
 * third ties the functions together, so that the quick look and the translator agree on its sample
 * statements. Statements are compared as text and no database is opened.
 */
#include "core/ado/AccessSql.h"

#include <gtest/gtest.h>

#include "core/ado/ComError.h"
#include "platform/base/TextConvert.h"

namespace {

// The whole output is compared, blanks included. "Select Top 1, * from t" loses "Top 1," and gains
// "LIMIT 1" at its end, which leaves two spaces after Select; a translator that tidied them would
// fail here.
TEST(AccessSqlTest, TranslatesTheDialect) {
  const struct {
    const char16_t* access;
    const char16_t* sqlite;
  } cases[] = {
      // Dates sort as text once they are in the database's form.
      {u"Delete From t Where F_DATE=CDate('2012-03-04 09:30:05')",
       u"Delete From t Where F_DATE='2012-03-04 09:30:05'"},
      {u"select * from t where F_Date>CDate( '2012-3-4' ) order by F_Date",
       u"select * from t where F_Date>'2012-03-04 00:00:00' order by F_Date"},
      {u"Insert Into t ([F_DATE]) Values (#2008-05-07 09:30:00#)",
       u"Insert Into t (\"F_DATE\") Values ('2008-05-07 09:30:00')"},
      {u"Select * From t Where d = #5/7/2008#", u"Select * From t Where d = '2008-05-07 00:00:00'"},
      {u"Select [a \"b\"], `c` From [my table]", u"Select \"a \"\"b\"\"\", \"c\" From \"my table\""},
      {u"Select Top 1, * from t order by F_DATE desc", u"Select  * from t order by F_DATE desc LIMIT 1"},
      {u"select top 10 F_ID from t", u"select  F_ID from t LIMIT 10"},
      {u"Select Distinct Top 2 n From t;", u"Select Distinct  n From t LIMIT 2"},
      {u"Delete  * from t", u"Delete from t"},
      {u"Select \"it's\", 'x' From t", u"Select 'it''s', 'x' From t"},
      {u"Select * From t Where name Like 'A*b?'", u"Select * From t Where name Like 'A%b_'"},
      {u"Select 5--3, 6/*2 From t", u"Select 5- -3, 6/ *2 From t"},
      {u"Insert Into t (b) Values (0x0aFF)", u"Insert Into t (b) Values (X'0aFF')"},
      {u"Insert Into t (b) Values (0x)", u"Insert Into t (b) Values (X'')"},
      {u"Select Count(*), Sum(n), Max(n) From t Where n In (1, 2)",
       u"Select Count(*), Sum(n), Max(n) From t Where n In (1, 2)"},
      {u"Update t Set F_TYPE = 2,\t\t F_REMARK='a''b' Where F_NAME='x'and F_ID=?",
       u"Update t Set F_TYPE = 2,\t\t F_REMARK='a''b' Where F_NAME='x'and F_ID=?"},
      // Definitions: Access types stay declared; text compares without case.
      {u"Create Table SysUserAccess ( F_USNAME  VARCHAR (32) , F_ACCOUNT  VARCHAR (32) , F_ACCESS "
       u"SMALLINT,primary key (F_USNAME,F_ACCOUNT))",
       u"Create Table SysUserAccess ( F_USNAME  VARCHAR (32) COLLATE NOCASE , F_ACCOUNT  VARCHAR (32) COLLATE NOCASE "
       u", F_ACCESS SMALLINT,primary key (F_USNAME,F_ACCOUNT))"},
      {u"Create Table t (F_ID AUTOINCREMENT not null , F_NOTE MEMO, [TEXT] TEXT,primary key (F_ID))",
       u"Create Table t (F_ID INTEGER not null , F_NOTE MEMO COLLATE NOCASE, \"TEXT\" TEXT COLLATE NOCASE,primary key "
       u"(F_ID))"},
      {u"Alter Table t Add Column c CHAR(4)", u"Alter Table t Add Column c CHAR(4) COLLATE NOCASE"},
      {u"Select Cast(n As VARCHAR(4)) From t", u"Select Cast(n As VARCHAR(4)) From t"},
  };
  // Nothing here catches _com_error, so a refused case fails the test and the cases after it do
  // not run.
  for (const auto& c : cases) EXPECT_EQ(TranslateAccessSql(c.access).Str(), std::u16string(c.sqlite));
}

// A refusal has to be an exception, since a statement passed on half translated could run and
// return other rows. Near neighbours of accepted forms are listed too: CDate works on a date
// literal but not on a column or on 'soon', and one closing semicolon is accepted but a second
// statement is not.
TEST(AccessSqlTest, RefusesWhatItCannotTranslate) {
  for (const char16_t* access : {
           u"Select Format(d, 'yyyy') From t",  // an Access function SQLite has not
           u"Select * From t Where d < Date()",  // one SQLite has with another meaning
           u"Select * From t Where n In (Select Top 1 n From u)",
           u"Select Top 5 Percent * From t",
           u"Select DistinctRow n From t",
           u"Select a & b From t",
           u"Transform Sum(n) Select a From t Group By a Pivot b",
           u"Select * From t Where d = CDate(x)",
           u"Select * From t Where d = #2008-13-01#",
           u"Select * From t Where d = CDate('soon')",
           u"Delete From t; Drop Table t",
           u"Select 'open From t",
           u"Select [open From t",
           u"Create Table t (F_ID COUNTER(1, 1))",
           // A text size was copied as it stood: "--" in it commented out the rest of the definition.
           u"Create Table t (F_TEXT Text(--20), F_BIN Binary)",
       }) {
    try {
      TranslateAccessSql(access);
      // Reached only when the translator returned. The failure is not fatal, so the remaining
      // statements are still tried.
      ADD_FAILURE() << testing::PrintToString(std::u16string(access));
    } catch (const _com_error& e) {
      EXPECT_EQ(e.Error(), AdoCode::CommandError);
      // Find must return 0, so the message has to begin with this text and not merely contain it.
      EXPECT_EQ(e.Description().Find(u"Access SQL that cannot be translated: "), 0);
    }
  }
}

// The quick look lets a statement through untranslated: every Access
// construct, in any letter case and at any place, must still reach the
// translator, which changes or refuses it.
TEST(AccessSqlTest, RunsUnchangedNeverSkipsAnAccessConstruct) {
  // Letter case, a blank before the parenthesis and unfinished quotes are varied on purpose of
  // coverage. "Select 1;" belongs here because the translator drops the semicolon, and the MEMO
  // column because it gains a collation.
  const char16_t* needingTranslation[] = {
      u"Select [F_ID] From t",
      u"Select F_ID From [t]",
      u"Select `F_ID` From t",
      u"Select * From t Where F_DATE > #2008-05-07#",
      u"Select * From t Where F_NAME = \"a\"",
      u"Select * From t Where F_BLOB = 0x1F",
      u"Select * From t Where F_BLOB = 0X",
      u"Select * From t Where F_NAME Like 'a*'",
      u"Select * From t Where F_NAME not like 'a?'",
      u"Select Top 5 * From t",
      u"select top 5, F_ID From t",
      u"Select * From t Where F_DATE = CDate('2008-05-07')",
      u"Select * From t Where F_DATE = cdate ('2008-05-07')",
      u"Delete * From t",
      u"Select Now() From t",
      u"Select IIf(F_ID > 1, 1, 0) From t",
      u"Select iif (F_ID > 1, 1, 0) From t",
      u"Select Format(F_DATE, 'yyyy') From t",
      u"Select Date() From t",
      u"Select DistinctRow F_ID From t",
      u"Transform Sum(F_ID) Select F_NAME From t Group By F_NAME Pivot F_DATE",
      u"Parameters p Long; Select * From t",
      u"Procedure p; Select 1",
      u"Select F_NAME & 'x' From t",
      u"Select F_ID--1 From t",
      u"Select F_ID/*2 From t",
      u"Select 1; Select 2",
      u"Select 1;",
      u"Create Table u (F_ID COUNTER, F_NAME VARCHAR(8))",
      u"Create Table u (F_ID AUTOINCREMENT)",
      u"Alter Table t Add Column F_NOTE MEMO",
      u"Select * From t Where F_NAME = 'open",
      u"Select [F_ID From t",
  };
  for (const char16_t* statement : needingTranslation) {
    // A needless false costs one translation, while a wrong true would hand Access syntax to
    // SQLite.
    EXPECT_FALSE(RunsUnchanged(statement)) << ToUtf8(std::u16string_view(statement));
    // Starts as true because a throw skips the assignment below, and a refusal counts as a pass.
    bool changedOrRefused = true;
    try {
      changedOrRefused = TranslateAccessSql(statement) != CString(statement);
    } catch (const _com_error&) {
    }
    // Guards the list itself: a statement that comes back unchanged would not belong in it.
    EXPECT_TRUE(changedOrRefused) << ToUtf8(std::u16string_view(statement));
  }

  // These come close to Access constructs without being any. The brackets, # signs and double
  // quotes stand inside a single-quoted text, "- -1" has a blank between the signs, and "10x" does
  // not start with 0x.
  const char16_t* plain[] = {
      u"Insert Into t Values (?, ?, ?, ?)",
      u"Insert Into t (F_ID, F_NAME) Values (?, ?)",
      u"Update t Set F_AMOUNT = ? Where F_ID > ? And F_NAME = 'it''s [not] #a# \"date\"'",
      u"Select F_ID, Count(*), Max(F_AMOUNT) From t Where F_ID In (1, 2) Group By F_ID",
      u"select * From t Where Exists (Select 1 From u Where u.F_ID = t.F_ID) Order By F_ID Desc",
      u"Select F_ID - -1, 10x, 1.5e3 From t",
  };
  for (const char16_t* statement : plain) {
    EXPECT_TRUE(RunsUnchanged(statement)) << ToUtf8(std::u16string_view(statement));
    // The full translator must give back the same characters, or skipping it would change the
    // statement's meaning.
    EXPECT_EQ(TranslateAccessSql(statement), CString(statement));
  }
}

}  // namespace
