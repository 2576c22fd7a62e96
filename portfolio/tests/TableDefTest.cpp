// The table builder: column texts and CREATE TABLE statements byte for byte,
// and that the statements it builds run on the ledger's database.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/ado/CADOException.h"
#include "core/tests/AdoTestDatabase.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CTableDef.h"

namespace Qn::AM::GL {
namespace {

// Checks the table builder first by the text it produces and then by running that text. The tests
// describe a table as a list of column specs, MakeTable turns the list into a CTableDef, and
// CreateSql returns the statement built from it, which is empty when the definition is refused.
// Two sample tables serve both the text comparisons and the database test, so the statements that
// are compared are also the ones that run.
struct ColumnSpec {
  const char16_t* name;
  int type;
  int size;
  bool key;
};

CTableDef MakeTable(const char16_t* tableName, std::initializer_list<ColumnSpec> specs) {
  CTableDef def;
  def.SetTableName(tableName);
  // The array is sized first, since the loop writes into its elements by index.
  def.columns.SetSize(static_cast<int>(specs.size()));
  int index = 0;
  for (const ColumnSpec& spec : specs) {
    CColDef& column = def.columns[index++];
    // Set puts the key flag back to its default for the type, so the flag must be raised
    // afterwards. A false key never lowers it: an auto-increment column stays a key whatever its
    // spec says.
    column.Set(spec.name, spec.type, spec.size);
    if (spec.key) column.primaryKey = 1;
  }
  return def;
}

CString CreateSql(const CTableDef& def) {
  // The starting text makes sure that an empty result comes from BuildCreateSql clearing it, and
  // not from the string having been empty before.
  CString sql = u"not built";
  def.BuildCreateSql(sql);
  return sql;
}

CTableDef UserAccessTable() {
  return MakeTable(u"SysUserAccess", {{u"F_USNAME", kColVarChar, 32, true},
                                      {u"F_ACCOUNT", kColVarChar, 32, true},
                                      {u"F_ACCESS", kColSmallInt, 0, false}});
}

CTableDef CashTable() {
  return MakeTable(u"UT_FUND_20120304_093005_007_512", {{u"F_DATE", kColDateTime, 0, true},
                                                        {u"F_TYPE", kColInteger, 0, false},
                                                        {u"F_SUM", kColFloat, 0, false},
                                                        {u"F_REMARK", kColVarChar, 255, false}});
}

// Both texts are the worked examples of the ledger's documentation, blanks included.
TEST(TableDef, BuildsTheDocumentedStatementsByteForByte) {
  EXPECT_EQ(CreateSql(UserAccessTable()),
            CString(u"Create Table SysUserAccess ( F_USNAME  VARCHAR (32) , F_ACCOUNT  VARCHAR (32) , F_ACCESS "
                    u"SMALLINT,primary key (F_USNAME,F_ACCOUNT))"));
  EXPECT_EQ(CreateSql(CashTable()),
            CString(u"Create Table UT_FUND_20120304_093005_007_512 ( F_DATE DATETIME, F_TYPE INTEGER, F_SUM FLOAT, "
                    u"F_REMARK  VARCHAR (255) ,primary key (F_DATE))"));
}

TEST(TableDef, SetFillsSizesAndDefaultsByType) {
  struct Case {
    int type;
    int sizeArgument;
    int size;
    int allowNull;
    int primaryKey;
    const char16_t* text;
  };
  // The size argument 9 matches no fixed size, so a result such as 4 for INTEGER must come from
  // the type. For VARCHAR the argument counts but is held between 0 and 255: 300 becomes 255 and
  // -1 becomes 0. The type codes 0 and 10 are accepted by Set and yield an empty text, which is
  // what later makes the table builder refuse them.
  const Case cases[] = {
      {kColAutoIncrement, 9, 4, 0, 1, u" C AUTOINCREMENT not null "},
      {kColByte, 9, 1, 1, 0, u" C BYTE"},
      {kColSmallInt, 9, 2, 1, 0, u" C SMALLINT"},
      {kColInteger, 9, 4, 1, 0, u" C INTEGER"},
      {kColReal, 9, 0, 1, 0, u" C REAL"},
      {kColFloat, 9, 0, 1, 0, u" C FLOAT"},
      {kColDateTime, 9, 0, 1, 0, u" C DATETIME"},
      {kColVarChar, 300, 255, 1, 0, u" C  VARCHAR (255) "},
      {kColVarChar, -1, 0, 1, 0, u" C  VARCHAR (0) "},
      {kColVarChar, 64, 64, 1, 0, u" C  VARCHAR (64) "},
      {kColMemo, 9, 0, 1, 0, u" C MEMO"},
      {0, 9, 0, 1, 0, u""},
      {10, 9, 0, 1, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.sizeArgument);
    CColDef column;
    ASSERT_EQ(column.Set(u"C", c.type, c.sizeArgument), 1);
    EXPECT_EQ(column.type, c.type);
    EXPECT_EQ(column.size, c.size);
    EXPECT_EQ(column.allowNull, c.allowNull);
    EXPECT_EQ(column.primaryKey, c.primaryKey);
    // The old text must be replaced, also by an empty one when the type is unknown.
    CString text = u"stale";
    column.GetSqlText(text);
    EXPECT_EQ(text, CString(c.text));
  }
}

TEST(TableDef, SetResetsAndCutsTheName) {
  CColDef column;
  // An auto-increment column starts with its key flag at 1 and allowNull at 0, so both have
  // something to be reset from.
  column.Set(u"OLD", kColAutoIncrement, 0);
  // A null name is reported with 0, yet the column is cleared all the same and keeps nothing of
  // OLD.
  EXPECT_EQ(column.Set(nullptr, kColInteger, 4), 0);
  EXPECT_EQ(column.name[0], 0);
  EXPECT_EQ(column.type, 0);
  EXPECT_EQ(column.size, 0);
  EXPECT_EQ(column.allowNull, 1);
  EXPECT_EQ(column.primaryKey, 0);

  const std::u16string seventy(70, u'N');
  // Of the 70 characters the first 63 are kept, and the call still returns 1, so a caller isn't
  // told of the cut.
  ASSERT_EQ(column.Set(seventy.c_str(), kColInteger, 0), 1);
  EXPECT_EQ(std::u16string(column.name), seventy.substr(0, 63));
}

TEST(TableDef, RefusesIncompleteOrUnsafeDefinitions) {
  struct Case {
    const char* what;
    CTableDef def;
  };
  CTableDef unnamed = UserAccessTable();
  unnamed.tableName.Empty();
  CTableDef nullName = UserAccessTable();
  nullName.SetTableName(nullptr);  // keeps the name
  // In the first case the unknown type stands between two good columns; the builder must give up
  // the whole statement and not just leave that column out.
  const Case cases[] = {
      {"type code 10 in the second column",
       MakeTable(u"T", {{u"A", kColInteger, 0, true}, {u"B", 10, 0, false}, {u"C", kColInteger, 0, false}})},
      {"no columns", MakeTable(u"T", {})},
      {"no table name", unnamed},
      {"no key column", MakeTable(u"T", {{u"A", kColInteger, 0, false}, {u"B", kColReal, 0, false}})},
      {"a quote in the table name", MakeTable(u"T'x", {{u"A", kColInteger, 0, true}})},
      {"a blank in the table name", MakeTable(u"T x", {{u"A", kColInteger, 0, true}})},
      {"a parenthesis in a column name", MakeTable(u"T", {{u"A", kColInteger, 0, true}, {u"B)", kColReal, 0, false}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CreateSql(c.def), CString());
  }
  EXPECT_EQ(nullName.tableName, CString(u"SysUserAccess"));
}

TEST(TableDef, ListsTwoKeyColumnsInColumnOrder) {
  // K2 stands before K1 on purpose: the key clause must follow the order of the columns, not of
  // their names, and pass over V between them.
  const CTableDef def =
      MakeTable(u"T", {{u"K2", kColInteger, 0, true}, {u"V", kColFloat, 0, false}, {u"K1", kColVarChar, 32, true}});
  EXPECT_EQ(CreateSql(def), CString(u"Create Table T ( K2 INTEGER, V FLOAT, K1  VARCHAR (32) ,primary key (K2,K1))"));
}

class TableDefDatabase : public Qn::Core::Testing::AdoTest {};

// The builder's texts are Access SQL; the database's translator must take them.
TEST_F(TableDefDatabase, BuiltStatementsCreateTheirTables) {
  for (const CTableDef& def : {UserAccessTable(), CashTable()}) {
    SCOPED_TRACE(ToUtf8(def.tableName.View()));
    // ASSERT, because the inserts below need the first table.
    ASSERT_TRUE(db.Execute(CreateSql(def)));
  }
  Run({u"Insert Into SysUserAccess (F_USNAME, F_ACCOUNT, F_ACCESS) Values ('u', 'a', 2)"});
  // The access value differs from the stored row but user and account are the same, so the key
  // must refuse it. The refusal arrives as an exception and not as a false result.
  EXPECT_THROW(db.Execute(u"Insert Into SysUserAccess (F_USNAME, F_ACCOUNT, F_ACCESS) Values ('u', 'a', 3)"),
               CADOException)
      << "the two key columns are one key";
  // With the same user and another account the row is accepted, so neither column is a key by
  // itself.
  EXPECT_TRUE(db.Execute(u"Insert Into SysUserAccess (F_USNAME, F_ACCOUNT, F_ACCESS) Values ('u', 'b', 3)"));
  EXPECT_EQ(Records(u"Select F_USNAME, F_ACCOUNT, F_ACCESS From SysUserAccess Order By F_ACCOUNT"),
            CString(u"u|a|2;u|b|3;"));
}

}  // namespace
}  // namespace Qn::AM::GL
