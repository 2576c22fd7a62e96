// The ledger's table files: the format the writer gives and the four readers
// accept, and the two database ends (a table read into text cells, text rows
// stored back in one transaction).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::DataManage {
namespace {

using GL::CColDef;
using GL::CTableDef;
using Qn::Core::Table;

// Builds a table definition in memory from (name, type, size) triples. No triple carries a primary
// key, so a test that needs one sets columns[0].primaryKey itself before the create statement is
// built.
CTableDef MakeDef(const CString& name, std::initializer_list<std::tuple<const char16_t*, int, int>> cols) {
  CTableDef def;
  def.SetTableName(name);
  for (const auto& [colName, type, size] : cols) {
    CColDef col;
    col.Set(colName, type, size);
    // The array has to grow before the assignment: with two columns in it, SetSize(3) makes index
    // 2 valid, and that is where the new column goes.
    def.columns.SetSize(def.columns.GetSize() + 1);
    def.columns[def.columns.GetSize() - 1] = col;
  }
  return def;
}

// Makes a table of text cells. The column count is passed apart from the rows so that MakeRows(2,
// {}) still has two columns and no rows; a row may list fewer cells than that, but not more.
Table MakeRows(int columns, std::initializer_list<std::vector<CString>> rows) {
  Table table;
  for (int i = 0; i < columns; ++i) table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddRow(static_cast<uint32_t>(rows.size()));
  uint32_t row = 0;
  for (const auto& cells : rows) {
    for (size_t col = 0; col < cells.size(); ++col) table.SetCell(static_cast<uint32_t>(col), row, cells[col]);
    ++row;
  }
  return table;
}

// Copies a table into nested vectors, row by row, so that one EXPECT_EQ compares row count, cell
// count and texts at once. A table without rows gives an empty vector whatever its columns, so the
// column count then needs a check of its own.
std::vector<std::vector<CString>> Cells(const Table& table) {
  std::vector<std::vector<CString>> cells(table.GetRowCount());
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    for (uint32_t col = 0; col < table.GetColCount(); ++col) {
      CString text;
      table.GetCell(col, row, text);
      cells[row].push_back(text);
    }
  return cells;
}

class XmlTableFileTest : public ::testing::Test {
 protected:
  // The name is widened byte by byte, which is right for ASCII names only. The same short name
  // goes to folder.WriteFile and folder.ReadFile, which is how a test reaches the bytes behind the
  // file object.
  CXmlTableFile File(const char* name, const CString& table) const {
    return CXmlTableFile(folder.Windows(std::u16string(name, name + strlen(name))), table);
  }
  // GoogleTest builds a new fixture for each test, so the folder member is made anew each time as
  // well.
  TempFolder folder;
};

TEST_F(XmlTableFileTest, TwoColumnsWithoutRowsWriteAnEmptyBody) {
  const CTableDef def = MakeDef(u"UT_A", {{u"F_ID", GL::kColInteger, 0}, {u"F_NAME", GL::kColVarChar, 20}});
  const CXmlTableFile file = File("a.xml", u"UT_A");
  ASSERT_EQ(1, file.WriteTable(MakeRows(2, {}), def));
  const std::string bytes = folder.ReadFile("a.xml");
  EXPECT_NE(std::string::npos, bytes.find("encoding=\"gb2312\"")) << bytes;
  EXPECT_NE(std::string::npos, bytes.find("<tbody/>")) << bytes;
  EXPECT_EQ(std::string::npos, bytes.find("<tr")) << bytes;
  Table rows;
  ASSERT_EQ(1, file.ReadRows(rows));
  // With no row in the body, the two columns can only have come from the header.
  EXPECT_EQ(2u, rows.GetColCount());
  EXPECT_EQ(0u, rows.GetRowCount());
}

// The old writer saved GB2312 and dropped every character outside it; the
// file keeps that encoding and carries such characters as references.
TEST_F(XmlTableFileTest, TextOutsideGb2312RoundTripsAsReferences) {
  const CTableDef def = MakeDef(u"UT_A", {{u"F_ID", GL::kColInteger, 0}, {u"F_MEMO", GL::kColMemo, 0}});
  // The first text lies wholly inside GB2312. 镕, € and the emoji lie outside it, the emoji being
  // also a surrogate pair of two UTF-16 units. The rest try the characters XML reserves and blank
  // text, which a parser may drop; a bare CR LF would come back as LF, since XML parsers normalise
  // line ends.
  const std::vector<CString> texts = {u"基金账户", u"朱镕基", u"€ 😀 ∑", u"a'b\"c<d>&e", u"  two  spaces ", u"",
                                    u"   ", u" ", u"\t", u"\r\n"};
  Table rows = MakeRows(2, {});
  rows.AddRow(static_cast<uint32_t>(texts.size()));
  for (uint32_t i = 0; i < texts.size(); ++i) {
    // The row's index is stored as its id, so a lost or moved row shows up in the comparison as
    // well as a changed text.
    rows.SetCell(0u, i, FormatString(u"%d", static_cast<int>(i)));
    rows.SetCell(1u, i, texts[i]);
  }
  const CXmlTableFile file = File("a.xml", u"UT_A");
  ASSERT_EQ(1, file.WriteTable(rows, def));
  const std::string bytes = folder.ReadFile("a.xml");
  EXPECT_NE(std::string::npos, bytes.find("encoding=\"gb2312\"")) << bytes;
  EXPECT_NE(std::string::npos, bytes.find("&#")) << bytes;
  // These three bytes are 基, the first character of the first text, in UTF-8. Finding them would
  // mean that the header names one encoding and the body uses another.
  EXPECT_EQ(std::string::npos, bytes.find("\xE5\x9F\xBA")) << "UTF-8 bytes in a GB2312 file";
  Table back;
  ASSERT_EQ(1, file.ReadRows(back));
  EXPECT_EQ(Cells(rows), Cells(back));
  std::vector<CString> memo;
  // ReadColumn is checked apart from ReadRows: it too must return the empty and the
  // whitespace-only cells, in row order, instead of skipping them.
  ASSERT_EQ(1, file.ReadColumn(u"F_MEMO", memo));
  EXPECT_EQ(texts, memo);
}

TEST_F(XmlTableFileTest, WriteRefusesBadShapesAndReportsTheSave) {
  const CTableDef def = MakeDef(u"UT_A", {{u"F_ID", GL::kColInteger, 0}});
  // Two columns of cells against a definition of one: the counts have to agree before anything is
  // written.
  EXPECT_EQ(0, File("a.xml", u"UT_A").WriteTable(MakeRows(2, {}), def));
  // Here the counts agree, zero and zero, and the write is still refused, because a table needs at
  // least one column.
  EXPECT_EQ(0, File("a.xml", u"UT_A").WriteTable(MakeRows(0, {}), MakeDef(u"UT_A", {})));
  EXPECT_EQ(0, File("a.xml", u"").WriteTable(MakeRows(1, {}), def));
  EXPECT_EQ(0, CXmlTableFile(u"", u"UT_A").WriteTable(MakeRows(1, {}), def));
  // A folder that is not there: the save fails, and so does the write.
  EXPECT_EQ(0, File("missing/a.xml", u"UT_A").WriteTable(MakeRows(1, {{u"1"}}), def));
}

// One document for the readers: xml is the text after the XML declaration, and accepted is the
// answer expected from each of the four readers alike.
struct HeaderCase {
  const char* name;
  std::string xml;
  bool accepted;
};

TEST_F(XmlTableFileTest, EveryReaderChecksTheHeader) {
  // The same valid header and row go into nearly every case, so a refusal comes from the elements
  // around them. T0 and T1 are numbered by column position, and fieldName ties each number to a
  // column name.
  const std::string body =
      "<thead><ColumnName><T0 fieldName=\"F_ID\" dataType=\"4\" dataSize=\"4\"/>"
      "<T1 fieldName=\"F_NAME\" dataType=\"8\" dataSize=\"64\"/></ColumnName></thead>"
      "<tbody><tr><T0>1</T0><T1>x</T1></tr></tbody>";
  // The cases fix these rules: element and attribute names match in any letter case, but the table
  // name must match exactly; the table must be the only child of the root, and even a comment
  // beside it counts as a second child.
  const std::vector<HeaderCase> cases = {
      {"plain", "<data><table dataMean=\"UT_B\">" + body + "</table></data>", true},
      {"another table", "<data><table dataMean=\"UT_A\">" + body + "</table></data>", false},
      {"attribute in capitals", "<data><table DATAMEAN=\"UT_B\">" + body + "</table></data>", true},
      {"value in other case", "<data><table dataMean=\"ut_b\">" + body + "</table></data>", false},
      {"elements in capitals", "<DATA><TABLE dataMean=\"UT_B\">" + body + "</TABLE></DATA>", true},
      {"comment before table", "<data><!-- c --><table dataMean=\"UT_B\">" + body + "</table></data>", false},
      {"two tables", "<data><table dataMean=\"UT_B\">" + body + "</table><table/></data>", false},
      {"other root", "<root><table dataMean=\"UT_B\">" + body + "</table></root>", false},
      {"no dataMean", "<data><table>" + body + "</table></data>", false},
      {"not XML", "<data><table dataMean=\"UT_B\">", false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteFile("h.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?>" + c.xml);
    const CXmlTableFile file = File("h.xml", u"UT_B");
    CTableDef def;
    Table rows;
    std::vector<CString> column;
    // LookupRow uses one vector both ways: column names go in and that row's values come out in
    // their place. It therefore has to be filled again before each call.
    std::vector<CString> lookup = {u"F_NAME"};
    EXPECT_EQ(c.accepted, file.ReadColDefs(def) == 1);
    EXPECT_EQ(c.accepted, file.ReadRows(rows) == 1);
    EXPECT_EQ(c.accepted, file.ReadColumn(u"F_NAME", column) == 1);
    EXPECT_EQ(c.accepted, file.LookupRow(u"F_ID", u"1", lookup) == 1);
    if (c.accepted) {
      EXPECT_EQ(std::vector<CString>{u"x"}, column);
      EXPECT_EQ(std::vector<CString>{u"x"}, lookup);
    }
  }
}

TEST_F(XmlTableFileTest, ColumnDefinitionsTakeTheirDefaults) {
  folder.WriteFile("d.xml",
                   "<data><table dataMean=\"UT_B\"><thead><ColumnName>"
                   "<T0 fieldName=\"F_KEY\" dataType=\"1\" dataSize=\"9\"/>"
                   "<T1 fieldName=\"F_SHORT\" dataType=\"8\" dataSize=\"64\"/>"
                   "<T2 fieldName=\"F_LONG\" dataType=\"8\" dataSize=\"300\"/>"
                   "<T3 fieldName=\"F_SMALL\" dataType=\"3\" dataSize=\"77\"/>"
                   "<T4 fieldName=\"F_MONEY\" dataType=\"6\" dataSize=\"8\"/>"
                   "<T5 dataType=\"x\"/>"
                   "</ColumnName></thead><tbody/></table></data>");
  CTableDef def;
  ASSERT_EQ(1, File("d.xml", u"UT_B").ReadColDefs(def));
  EXPECT_EQ(CString(u"UT_B"), def.tableName);
  // This must be an ASSERT, since the loop below indexes six columns.
  ASSERT_EQ(6, def.columns.GetSize());
  struct Expected {
    const char16_t* name;
    int type;
    int size;
  };
  // Text keeps its declared size up to 255, so 64 stays and 300 becomes 255. For the other types
  // here the declared size is ignored: 9 becomes 4, 77 becomes 2 and 8 becomes 0. The last column
  // has no name or size and a type that is no number, and reads as empty, 0 and 0 without failing
  // the call.
  const Expected expected[] = {{u"F_KEY", 1, 4}, {u"F_SHORT", 8, 64}, {u"F_LONG", 8, 255},
                               {u"F_SMALL", 3, 2}, {u"F_MONEY", 6, 0}, {u"", 0, 0}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CString(expected[i].name), CString(def.columns[i].name));
    EXPECT_EQ(expected[i].type, def.columns[i].type);
    EXPECT_EQ(expected[i].size, def.columns[i].size);
  }
}

TEST_F(XmlTableFileTest, RowsAreReadByPositionAndLookupsByName) {
  folder.WriteFile("r.xml",
                   "<data><table dataMean=\"UT_B\"><thead><ColumnName>"
                   "<T0 fieldName=\"F_ID\" dataType=\"4\"/><T1 fieldName=\"F_NAME\" dataType=\"9\"/>"
                   "</ColumnName></thead><tbody>"
                   "<tr><T0>1</T0><T1>one</T1></tr>"
                   "<tr><T1>two</T1><T0>2</T0><T2>extra</T2></tr>"
                   "<other/>"
                   "<tr><T0>3</T0></tr>"
                   "</tbody></table></data>");
  const CXmlTableFile file = File("r.xml", u"UT_B");
  Table rows;
  ASSERT_EQ(1, file.ReadRows(rows));
  // ReadRows ignores the cells' element names. The second row lists T1 first, so "two" lands in
  // column 0, and its third cell is dropped because the header has two columns. The element that
  // is no tr still yields a row, an empty one, and the missing cell of the last row reads as
  // empty.
  const std::vector<std::vector<CString>> expected = {{u"1", u"one"}, {u"two", u"2"}, {u"", u""}, {u"3", u""}};
  EXPECT_EQ(expected, Cells(rows));

  std::vector<CString> values = {u"F_NAME", u"F_NONE"};
  // LookupRow goes through the header's names instead, so the swapped row gives the right F_NAME.
  // A requested column that the header lacks gives an empty value and does not fail the call.
  ASSERT_EQ(1, file.LookupRow(u"F_ID", u"2", values));
  EXPECT_EQ((std::vector<CString>{u"two", u""}), values);
  values = {u"F_NAME"};
  // A key that no row holds also answers 1, with empty values, so the answer alone does not tell a
  // caller whether the row exists. Only an unknown key column, as below, answers 0.
  ASSERT_EQ(1, file.LookupRow(u"F_ID", u"9", values));
  EXPECT_EQ(std::vector<CString>{u""}, values);
  EXPECT_EQ(0, file.LookupRow(u"F_NONE", u"1", values));

  std::vector<CString> column;
  // Three values come back although ReadRows gave four rows: the element that is no tr is not
  // counted here, so positions in the two results need not match.
  EXPECT_EQ(1, file.ReadColumn(u"F_ID", column));
  EXPECT_EQ((std::vector<CString>{u"1", u"2", u"3"}), column);
  EXPECT_EQ(0, file.ReadColumn(u"F_NAME", column)) << "the third row lacks F_NAME";
  EXPECT_EQ(0, file.ReadColumn(u"F_'ID", column));
}

// The auto-increment column is left out of the statement, so a row counts as having values only if
// another column has one. {"7", "", ""} is therefore skipped, while {"", "", "1.5"} is inserted. A
// row whose value count differs from the column count gives no statement either.
TEST(XmlTableRows, InsertStatementsSkipOnlyRowsWithoutValues) {
  const CTableDef def = MakeDef(u"UT_A", {{u"F_ID", GL::kColAutoIncrement, 0},
                                          {u"F_DATE", GL::kColDateTime, 0},
                                          {u"F_N", GL::kColFloat, 0}});
  struct Case {
    const char* name;
    std::vector<CString> values;
    bool skipped;
  };
  const Case cases[] = {
      {"all given", {u"1", u"2008-05-01 09:32:40", u"1.5"}, false},
      {"key empty", {u"", u"2008-05-01 09:32:40", u"1.5"}, false},
      {"one value only (n - 1 empty)", {u"", u"", u"1.5"}, false},
      {"empty date", {u"1", u"", u"1.5"}, false},
      {"the key alone", {u"7", u"", u""}, true},
      {"wrong value count", {u"1", u"2008-05-01 09:32:40"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<_variant_t> bound;
    const CString sql = BuildInsertSql(def, c.values, bound);
    EXPECT_EQ(c.skipped, sql.IsEmpty()) << ToUtf8(std::u16string_view(sql));
    if (!c.skipped) {
      EXPECT_EQ(CString(u"Insert Into UT_A (F_DATE,F_N) Values (?,?)"), sql);
      // Each marker has its bound value even when the cell was empty, so the markers and the
      // vector stay in step.
      EXPECT_EQ(2u, bound.size());
    }
  }
  // A restore bound an empty date-time (a NULL in the dumped table) as the
  // current time; only a date-time column the source lacked takes it.
  std::vector<_variant_t> dates;
  ASSERT_FALSE(BuildInsertSql(def, {u"", u"", u"1.5"}, dates).IsEmpty());
  EXPECT_TRUE(dates[0].IsNull());
  // The vector still holds the values of the call before. Reading the new date at index 0 works
  // only because each call replaces the contents; appended values would leave the earlier NULL
  // there.
  ASSERT_FALSE(BuildInsertSql(def, {u"", u"NULL_COL", u"1.5"}, dates).IsEmpty());
  EXPECT_FALSE(dates[0].IsEmptyOrNull());
  const CTableDef two = MakeDef(u"UT_A", {{u"F_N", GL::kColInteger, 0}, {u"F_T", GL::kColVarChar, 9}});
  std::vector<_variant_t> bound;
  bool malformed = false;
  // A text that is no integer still yields a statement. Only the flag reports it, so a caller has
  // to check the flag as well as the empty statement.
  EXPECT_FALSE(BuildInsertSql(two, {u"x1", u"t"}, bound, &malformed).IsEmpty());
  EXPECT_TRUE(malformed);
  EXPECT_FALSE(BuildInsertSql(two, {u"-12", u"t"}, bound, &malformed).IsEmpty());
  // The flag was true after the call before, so this shows that a good row sets it back to false.
  EXPECT_FALSE(malformed);
  EXPECT_EQ(CString(u"Delete  * from UT_A"), BuildDeleteAllSql(u"UT_A"));
}

TEST(XmlTableRows, RowTextsAndKeys) {
  const Table rows = MakeRows(2, {{u"k1", u"NULL_COL"}, {u"k2", u"v"}, {u"k1", u"w"}});
  std::vector<CString> values;
  ASSERT_EQ(1, GetRowTexts(rows, 0, values));
  // The "NULL_COL" marker comes out as empty text, so after GetRowTexts a column the source lacked
  // can no longer be told from an empty cell.
  EXPECT_EQ((std::vector<CString>{u"k1", u""}), values);
  // Row 3 is one past the end of the three rows and is refused.
  EXPECT_EQ(0, GetRowTexts(rows, 3, values));
  // Two rows hold "k1" and the first one wins. The comparison is exact, so "K2" finds nothing, and
  // a table without columns answers -1.
  EXPECT_EQ(0, FindRowByKey(u"k1", rows));
  EXPECT_EQ(1, FindRowByKey(u"k2", rows));
  EXPECT_EQ(-1, FindRowByKey(u"K2", rows));
  EXPECT_EQ(-1, FindRowByKey(u"", Table()));
}

// Adds a ledger database to the file tests, so that rows can travel between the database and a
// table file.
class XmlTableDbTest : public Testing::LedgerDbTest {
 protected:
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
  // without an open ledger.
  void SetUp() override { ASSERT_EQ(1, OpenLedger()); }
  // The ASSERT leaves only this helper, not the calling test; a caller goes on and then fails at
  // its first use of the table.
  static void Create(const CTableDef& def) {
    CString sql;
    def.BuildCreateSql(sql);
    ASSERT_NE(0, CDBConnection::Execute(sql)) << ToUtf8(std::u16string_view(sql));
  }
  CXmlTableFile File(const char* name, const CString& table) const {
    return CXmlTableFile(folder.Windows(std::u16string(name, name + strlen(name))), table);
  }
};

// A column the database lacks travels as "NULL_COL" and comes back as NULL; an
// apostrophe travels bound.
TEST_F(XmlTableDbTest, MissingColumnsAndQuotesTravel) {
  Run({u"Create Table UT_OLD (F_ID integer not null, F_NAME varchar(20), primary key (F_ID))",
       u"Insert Into UT_OLD (F_ID, F_NAME) Values (1, 'it''s')"});
  // F_NEW is in the definition but not in the table created above, which is the state of an older
  // ledger read with a newer layout.
  const CTableDef def = MakeDef(u"UT_OLD", {{u"F_ID", GL::kColInteger, 0},
                                            {u"F_NAME", GL::kColVarChar, 20},
                                            {u"F_NEW", GL::kColFloat, 0}});
  Table rows;
  ASSERT_EQ(1, ReadTableFromDB(rows, def));
  EXPECT_EQ((std::vector<std::vector<CString>>{{u"1", u"it's", u"NULL_COL"}}), Cells(rows));

  CTableDef fresh = def;
  fresh.SetTableName(u"UT_NEW");
  // The key has to be set before Create, which builds its statement from the definition as it
  // stands at that moment.
  fresh.columns[0].primaryKey = 1;
  Create(fresh);
  ASSERT_EQ(1, WriteTableToDB(rows, fresh));
  EXPECT_EQ(CString(u"1|it's;"), Records(u"select F_ID, F_NAME from UT_NEW where F_NEW is null"));
  Table back;
  ASSERT_EQ(1, ReadTableFromDB(back, fresh));
  // F_NEW now exists and holds NULL, so it reads as empty text. The marker stands only for a
  // column that is absent from the table.
  EXPECT_EQ((std::vector<std::vector<CString>>{{u"1", u"it's", u""}}), Cells(back));
}

// The old restore ignored refused inserts and answered 1; now a refused row
// fails the write and the table keeps its rows.
TEST_F(XmlTableDbTest, RefusedRowFailsTheWholeWrite) {
  const CTableDef def = MakeDef(u"UT_K", {{u"F_ID", GL::kColInteger, 0}, {u"F_V", GL::kColFloat, 0}});
  CTableDef keyed = def;
  keyed.columns[0].primaryKey = 1;
  Create(keyed);
  ASSERT_EQ(1, WriteTableToDB(MakeRows(2, {{u"1", u"1.5"}}), keyed));
  // The first row with key 2 is acceptable by itself and the second breaks the key. Both must be
  // gone afterwards, which is what the single transaction is for.
  EXPECT_EQ(0, WriteTableToDB(MakeRows(2, {{u"2", u"2.5"}, {u"2", u"3.5"}}), keyed)) << "duplicate key";
  EXPECT_EQ(0, WriteTableToDB(MakeRows(2, {{u"3", u"2.5"}, {u"4", u"lots"}}), keyed)) << "no number";
  EXPECT_EQ(0, WriteTableToDB(MakeRows(3, {{u"3", u"2.5", u""}}), keyed)) << "column count";
  // A successful write replaces the table's contents, so a failed one has to bring back the
  // earlier row as well as drop the new ones. One check after the three refusals covers them
  // together.
  EXPECT_EQ(CString(u"1|1.5;"), Records(u"select * from UT_K"));
  EXPECT_EQ(0, WriteTableToDB(MakeRows(2, {{u"5", u"1"}}), MakeDef(u"UT_NONE", {{u"F_ID", 4, 0}, {u"F_V", 6, 0}})));
}

// Every data table of an account goes database -> file -> database unchanged.
TEST_F(XmlTableDbTest, AccountTablesRoundTrip) {
  std::vector<std::unique_ptr<GL::CCommonTab>> tables;
  tables.push_back(std::make_unique<GL::CFundTab>(u"UT_FUND_1"));
  tables.push_back(std::make_unique<GL::CTradeTab>(u"UT_TRADE_1"));
  tables.push_back(std::make_unique<GL::CConfigTab>(u"UT_Config_1"));
  tables.push_back(std::make_unique<GL::CInterestRateTab>(u"UT_IRate_1"));
  tables.push_back(std::make_unique<GL::CInterestPayTab>(u"UT_IPay_1"));
  tables.push_back(std::make_unique<GL::CChargeRateTab>(u"UT_CRate_1"));
  for (const auto& table : tables) {
    CTableDef def;
    table->GetColDefs(def);
    SCOPED_TRACE(ToUtf8(std::u16string_view(def.tableName)));
    Create(def);
    // Two rows holding a value of every column's kind, text in CJK and beyond.
    Table rows;
    // The columns are text whatever their type in the database, because WriteTableToDB converts
    // from text by the definition.
    for (int i = 0; i < def.columns.GetSize(); ++i) rows.AddCol(Qn::Core::dtype_val_string, false);
    rows.AddRow(2);
    for (uint32_t row = 0; row < 2; ++row)
      for (int i = 0; i < def.columns.GetSize(); ++i) {
        const CColDef& col = def.columns[i];
        CString text;
        switch (col.type) {
          case GL::kColAutoIncrement: text = FormatString(u"%d", static_cast<int>(row) + 1); break;
          case GL::kColDateTime: text = FormatString(u"2008-05-0%d 09:32:4%d", static_cast<int>(row) + 1, i % 10); break;
          // The sample is four UTF-16 units long, the emoji taking two, so a column of size 4 or
          // more holds it whole and a narrower one gets it cut to its size.
          case GL::kColVarChar: text = CString(u"镕'😀").Left(col.size >= 4 ? 4 : col.size); break;
          case GL::kColMemo: text = u"备注 it's ∑"; break;
          case GL::kColReal: text = u"0.5"; break;
          // Halves and eighths are exact in binary, so 0.5 and 1000.125 lose nothing when stored
          // as floating point.
          case GL::kColFloat: text = FormatString(u"%d.125", 1000 + i); break;
          // Integer key columns get 1 in the first row and 11 in the second, which keeps the keys
          // distinct. Other integer columns get 0 or 1, then 10 or 11.
          default: text = FormatString(u"%d", static_cast<int>(row) * 10 + (col.primaryKey ? 1 : i % 2)); break;
        }
        rows.SetCell(static_cast<uint32_t>(i), row, text);
      }
    ASSERT_EQ(1, WriteTableToDB(rows, def));
    Table stored;
    // What the database returns is the reference from here on, not the texts made above, since the
    // database may spell a stored value in its own way.
    ASSERT_EQ(1, ReadTableFromDB(stored, def));
    ASSERT_EQ(2u, stored.GetRowCount());

    const CXmlTableFile file = File("t.xml", def.tableName);
    ASSERT_EQ(1, file.WriteTable(stored, def));
    CTableDef readDef;
    Table readRows;
    ASSERT_EQ(1, file.ReadColDefs(readDef));
    ASSERT_EQ(1, file.ReadRows(readRows));
    ASSERT_EQ(def.columns.GetSize(), readDef.columns.GetSize());
    for (int i = 0; i < def.columns.GetSize(); ++i) {
      EXPECT_EQ(CString(def.columns[i].name), CString(readDef.columns[i].name));
      EXPECT_EQ(def.columns[i].type, readDef.columns[i].type);
      // ReadColDefs adjusts sizes by type, so this also requires the sizes given by GetColDefs to
      // be ones the reader leaves unchanged.
      EXPECT_EQ(def.columns[i].size, readDef.columns[i].size);
    }
    EXPECT_EQ(Cells(stored), Cells(readRows));

    // The rows from the file go into the table that still holds the first two. The comparison
    // below finds two rows again, not four, because the write clears the table first.
    ASSERT_EQ(1, WriteTableToDB(readRows, def));
    Table again;
    ASSERT_EQ(1, ReadTableFromDB(again, def));
    EXPECT_EQ(Cells(stored), Cells(again));
  }
}

}  // namespace
}  // namespace Qn::AM::DataManage
