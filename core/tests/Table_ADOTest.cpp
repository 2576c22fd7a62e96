/*
 * Runs Table_ADO against a test database and checks both directions of the traffic. ExecSQL fills
 * columns from a select, and the builders turn a row into insert, update or delete text, which
 * some tests then execute. InsertRows writes rows through parameters and must store the same
 * values as the built text. The fixture creates table t before each test, and Records reads the
 * database back as text, with fields split by | and rows ended by a semicolon. In cell text "--"
 * stands for no value, which is written to the database as NULL.
 */
#include "core/table/Table_ADO.h"

#include <gtest/gtest.h>

#include <array>

#include "core/table/NoValue.h"
#include "core/tests/AdoTestDatabase.h"
#include "core/tests/TableFixtures.h"

namespace Qn::Core::Testing {
namespace {

// The first row of t has a value in each column, while the second has just F_ID and F_BIG, so one
// select shows both how a type reads and how its NULL reads. Tests that change t rely on
// GoogleTest building a new fixture object for each test.
class TableAdoTest : public AdoTest {
 protected:
  TableAdoTest() {
    // The trailing blanks in 'name  ' and 'note ' matter: ExecSQL trims them from a cell, but
    // Records still shows them, so a test can tell the stored text from the read one.
    Run({u"Create Table t (F_ID INTEGER, F_SHORT SMALLINT, F_BYTE BYTE, F_BIG BIGINT, F_FLOAT FLOAT, F_MONEY CURRENCY, "
         u"F_DATE DATETIME, F_FLAG BIT, F_NAME VARCHAR(32), F_NOTE MEMO, F_STAMP BINARY(8), F_BLOB VARBINARY(8))",
         u"Insert Into t Values (1, -5, 200, -1, 0.1, 12.5, #2008-05-07 09:30:00#, 1, 'name  ', 'note ', "
         u"0x00000000000007D1, 0x01)",
         u"Insert Into t Values (2, NULL, NULL, 4294967296, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"});
  }

  // A table of one row with the given columns, for the builders.
  static Table_ADO Row(std::initializer_list<std::pair<tagDataType, const char16_t*>> columns) {
    // The table has no database pointer, which is enough for the builders because they just
    // produce text. ExecSQL and InsertRows need a table made with &db.
    Table_ADO table;
    for (const auto& [type, name] : columns) table.AddCol(type, name);
    table.AddRow(1);
    return table;
  }
};

// Each entry pairs a field with the column type ExecSQL must choose and the cell texts of both
// rows. NULL does not look the same everywhere: most types show "--", but the currency field reads
// 0.000000 and the bit field reads false. The stamp bytes 0x07D1 are read with the highest byte
// first, 7 * 256 + 209 = 2001.
TEST_F(TableAdoTest, ExecSqlFillsColumnsByFieldType) {
  Table_ADO table(&db);
  ASSERT_EQ(table.ExecSQL(u"select * From t Order By F_ID"), 2);
  const struct {
    const char16_t* name;
    tagDataType type;
    const char16_t* first;
    const char16_t* second;
  } columns[] = {
      {u"F_ID", dtype_int4, u"1", u"2"},
      {u"F_SHORT", dtype_int2, u"-5", u"--"},
      {u"F_BYTE", dtype_byte, u"200", u"--"},
      {u"F_BIG", dtype_int8, u"-1", u"4294967296"},  // all 64 bits
      {u"F_FLOAT", dtype_double, u"0.100000", u"--"},
      {u"F_MONEY", dtype_double, u"12.500000", u"0.000000"},  // a NULL amount reads as 0
      {u"F_DATE", dtype_qndatetime, u"2008-05-07 09:30:00", u"--"},
      {u"F_FLAG", dtype_bool, u"true", u"false"},
      {u"F_NAME", dtype_val_string, u"name", u"--"},  // trailing blanks removed
      {u"F_NOTE", dtype_val_string, u"note", u"--"},   // read in chunks
      {u"F_STAMP", dtype_rowversion, u"2001", u"--"},
      {u"F_BLOB", dtype_val_string, u"", u"--"},  // bytes give no text
  };
  // This must stop the test on failure, because the loop below uses the table's column number as
  // an index into columns.
  ASSERT_EQ(table.GetColCount(), std::size(columns));
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    EXPECT_EQ(table.GetFieldName(col).Str(), std::u16string(columns[col].name));
    EXPECT_EQ(table.GetColType(col), columns[col].type) << col;
    CString first, second;
    table.GetCellString(col, 0, first);
    table.GetCellString(col, 1, second);
    EXPECT_EQ(first.Str(), std::u16string(columns[col].first)) << col;
    EXPECT_EQ(second.Str(), std::u16string(columns[col].second)) << col;
  }
}

// The result of ExecSQL is the number of rows read, or -1 when there is no database, no statement,
// a failing statement or a recordset that stays closed. Zero is a success without rows, so callers
// have to tell 0 from -1.
TEST_F(TableAdoTest, ExecSqlResults) {
  Table_ADO table(&db), unbound;
  // The table starts with a column of its own so that the check after the empty statement can see
  // it cleared even though that call fails.
  FillInts(table, {1, 2});
  EXPECT_EQ(unbound.ExecSQL(u"select * From t"), -1);
  EXPECT_EQ(table.ExecSQL(CString()), -1);
  EXPECT_EQ(table.GetColCount(), 0u) << "cleared whatever follows";
  EXPECT_EQ(table.ExecSQL(u"select * From nowhere"), -1);
  EXPECT_EQ(table.ExecSQL(u" select * From t"), 0) << "runs, but does not begin with select";
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_EQ(table.ExecSQL(u"SELECT F_ID From t Where F_ID > 9"), 0);
  EXPECT_EQ(table.ExecSQL(u"Update t Set F_ID = 3 Where F_ID = 2"), -1) << "no rows: the recordset stays closed";
  // The update did run although ExecSQL returned -1: the row with F_ID 2 now holds 3, so -1 is no
  // proof that the database was left unchanged.
  EXPECT_EQ(Records(u"Select Max(F_ID) From t").Str(), u"3;");
  // "Select" counts as a select here and "select" does in the other tests, so the test of the
  // first word ignores case. A blank before the word is not skipped, as the statement with a
  // leading space shows.
  EXPECT_EQ(table.ExecSQL(u"Select Count(*) As n From t"), 1);
  EXPECT_EQ(table.GetFieldName(0).Str(), u"n");
}

// One row carries a different type or special value in each column, so the two expected statements
// list the literal form of each. The last two columns, f_row_version and F_TimeStamp, appear in
// neither statement.
TEST_F(TableAdoTest, FillAndUpdateWriteEveryNamedColumn) {
  Table_ADO table = Row({{dtype_int4, u"F_A"},
                         {dtype_val_string, u"F_B"},
                         {dtype_qndatetime, u"F_C"},
                         {dtype_uint4, u"F_D"},
                         {dtype_uint8, u"F_E"},
                         {dtype_double, u"F_F"},
                         {dtype_float, u"F_G"},
                         {dtype_bool, u"F_H"},
                         {dtype_qndatetime, u"F_I"},
                         {dtype_val_binary, u"F_J"},
                         {dtype_int8, u"f_row_version"},
                         {dtype_int8, u"F_TimeStamp"}});
  // The marker value of a type becomes NULL, not its number.
  table.SetCell(0, 0, NOVALUE_INT4);
  table.SetCell(1, 0, CString(u"It's"));
  table.SetCell(2, 0, COleDateTime(2008, 5, 7, 9, 30, 0));
  table.SetCell(3, 0, uint32_t{3000000000u});
  // NOVALUE_UINT8 itself means no value, so the largest number that can still be written is one
  // less, 18446744073709551614.
  table.SetCell(4, 0, NOVALUE_UINT8 - 1);
  table.SetCell(5, 0, 0.1);
  // The float has to be written as 5.1. Widened to double and printed in full it would show digits
  // the float never held, such as 5.0999999.
  table.SetCell(6, 0, 5.1f);
  table.SetCell(7, 0, true);
  // An invalid date-time has no literal form and must come out as NULL, as F_I shows.
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  table.SetCell(8, 0, invalid);
  // Text in a binary column is written as its UTF-16 bytes with the low byte first: U+4E2D gives
  // 2D4E and 'a' gives 6100, hence 0x2D4E6100.
  table.SetCell(9, 0, CString(u"\u4e2da"));
  int longText = -1;
  CString sql = u"Insert Into t";
  // The builder appends to the text already in sql, so the caller supplies "Insert Into t" first.
  // The last argument picks the date form: true gives #...#, false gives '...'.
  EXPECT_TRUE(table.BuildFillSQL(0, sql, longText, true));
  EXPECT_EQ(sql.Str(),
            u"Insert Into t ([F_A],[F_B],[F_C],[F_D],[F_E],[F_F],[F_G],[F_H],[F_I],[F_J]) VALUES(NULL,'It''s',"
            u"#2008-05-07 09:30:00#,3000000000,18446744073709551614,0.1,5.1,1,NULL,0x2D4E6100)");
  sql.Empty();
  // The update text starts and ends with a blank, so it can stand directly between "Update t Set"
  // and "Where".
  EXPECT_TRUE(table.BuildUpdateSQL(0, sql, longText, false));
  EXPECT_EQ(sql.Str(), u" F_A=NULL,F_B='It''s',F_C='2008-05-07 09:30:00',F_D=3000000000,F_E=18446744073709551614,"
                       u"F_F=0.1,F_G=5.1,F_H=1,F_I=NULL,F_J=0x2D4E6100 ");
  EXPECT_EQ(longText, -1);
  // The table has one row, so row 1 is just past the end and row -1 before the start. Both are
  // refused by the result, not by an exception.
  EXPECT_FALSE(table.BuildFillSQL(1, sql, longText, true));
  EXPECT_FALSE(table.BuildUpdateSQL(-1, sql, longText, true));
}

// Rows written with parameters must store what their literal statements
// store: the same table written both ways reads back the same.
TEST_F(TableAdoTest, InsertRowsStoresWhatTheLiteralStatementsStore) {
  const char16_t* columns = u" (F_A INTEGER, F_B VARCHAR(32), F_C DATETIME, F_D BIGINT, F_E BIGINT, F_F FLOAT, "
                            u"F_G FLOAT, F_H BIT, F_I DATETIME, F_J VARBINARY(8), F_K SMALLINT, F_L FLOAT)";
  // Both tables get the same columns: u takes the literal statements and w the parameters, so
  // their contents can be compared as a whole.
  Run({CString(u"Create Table u") + columns, CString(u"Create Table w") + columns});
  Table_ADO table(&db);
  for (const auto& [type, name] : std::initializer_list<std::pair<tagDataType, const char16_t*>>{
           {dtype_int4, u"F_A"}, {dtype_val_string, u"F_B"}, {dtype_qndatetime, u"F_C"}, {dtype_uint4, u"F_D"},
           {dtype_uint8, u"F_E"}, {dtype_double, u"F_F"}, {dtype_float, u"F_G"}, {dtype_bool, u"F_H"},
           {dtype_qndatetime, u"F_I"}, {dtype_val_binary, u"F_J"}, {dtype_int2, u"F_K"}, {dtype_double, u"F_L"}})
    table.AddCol(type, name);
  table.AddRow(2);
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  // Row 0 and row 1 together cover ordinary values, marker values and cells that are left unset,
  // such as F_D in row 1.
  table.SetCell(0, 0, NOVALUE_INT4);
  table.SetCell(0, 1, int32_t{-7});
  table.SetCell(1, 0, CString(u"It's  "));
  // The whole text "--" means no value, so this cell must be stored as NULL by both ways of
  // writing.
  table.SetCell(1, 1, CString(u"--"));
  table.SetCell(2, 0, COleDateTime(2008, 5, 7, 9, 30, 0));
  // The first of January 100 is the earliest date COleDateTime can hold, long before its zero date
  // of 1899-12-30, so its internal number is negative.
  table.SetCell(2, 1, COleDateTime(100, 1, 1, 0, 0, 0));
  table.SetCell(3, 0, uint32_t{3000000000u});
  table.SetCell(4, 0, NOVALUE_UINT8 - 1);
  table.SetCell(4, 1, uint64_t{5});
  table.SetCell(5, 0, 0.1);
  table.SetCell(5, 1, NOVALUE_DOUBLE);
  table.SetCell(6, 0, 5.1f);
  // Such a small number tends to be written with an exponent, and the literal text must still give
  // the same value as the bound float.
  table.SetCell(6, 1, 1e-7f);
  table.SetCell(7, 0, true);
  table.SetCell(8, 0, invalid);
  table.SetCell(9, 0, CString(u"\u4e2da"));
  table.SetCell(9, 1, CString());
  table.SetCell(10, 0, NOVALUE_INT2);
  table.SetCell(10, 1, int16_t{-5});
  table.SetCell(11, 0, 12345678.125);
  for (uint32_t row = 0; row < 2; ++row) {
    CString sql = u"Insert Into u";
    int longText = -1;
    // Row 0 is built with # dates and row 1 with quoted ones, so both literal forms are compared
    // with the bound date-time.
    ASSERT_TRUE(table.BuildFillSQL(static_cast<int>(row), sql, longText, row == 0));
    db.Execute(sql);
  }
  EXPECT_EQ(table.InsertRows(u"w", 0, 2), 2);
  EXPECT_EQ(Records(u"Select * From w").Str(), Records(u"Select * From u").Str());
  // Equal tables could still be equally wrong. This makes sure that the marker values and the
  // invalid date-time of row 0 arrived as real NULLs; row 1 has -7 in F_A and does not count.
  EXPECT_EQ(Records(u"Select Count(*) From w Where F_A Is Null And F_I Is Null And F_K Is Null").Str(), u"1;");

  // Texts of any length go in whole.
  Table_ADO text = Row({{dtype_val_string, u"F_B"}});
  // This is longer than the 65536 characters BuildFillSQL will put into a statement. Row gives a
  // table without a database, so its columns and its row are copied into a bound table before
  // InsertRows can run.
  text.SetCell(0, 0, CString(u'x', 70000));
  Table_ADO bound(&db);
  bound.CopyColumnInfoFrom(text);
  bound.AppendTableByRow(text);
  EXPECT_EQ(bound.InsertRows(u"w", 0, 1), 1);
  Table_ADO back(&db);
  // The new row named just F_B, so its F_H stayed NULL. The two rows written earlier have a flag
  // stored, and the condition finds this row alone.
  ASSERT_EQ(back.ExecSQL(u"select F_B From w Where F_H Is Null"), 1);
  CString whole;
  back.GetCell(0, 0, whole);
  EXPECT_EQ(whole.GetLength(), 70000);
}

// InsertRows takes a table name, a first row and a count, and returns the count or -1. After each
// refusal k is counted again, since a -1 that left some rows behind would break the promise the
// caller relies on.
TEST_F(TableAdoTest, InsertRowsWritesAllOrNothing) {
  Run({u"Create Table k (F_ID INTEGER PRIMARY KEY, F_NAME VARCHAR(8))"});
  Table_ADO table(&db), unbound;
  table.AddCol(dtype_int4, u"F_ID");
  table.AddCol(dtype_val_string, u"F_NAME");
  table.AddRow(3);
  // The keys become 0, 1, 0. Rows 0 to 1 or rows 1 to 2 can go in together, but all three break
  // the primary key.
  for (uint32_t row = 0; row < 3; ++row) table.SetCell(0, row, static_cast<int32_t>(row == 2 ? 0 : row));
  // This table has the same columns and rows but no database pointer, so the missing database is
  // what makes its insert fail below.
  unbound.CopyColumnInfoFrom(table);
  unbound.AppendTableByRow(table);
  const struct {
    const char16_t* name;
    // The table has three rows, so first 3 starts past the end, and first 2 with count 2 would end
    // at row 4. A name that is not a plain table name, an empty name and a count of zero are
    // refused as well.
    uint32_t first, count;
  } refused[] = {
      {u"k]; Drop Table t; --", 0, 1}, {u"", 0, 1}, {u"k", 3, 1}, {u"k", 2, 2}, {u"k", 0, 0},
      {u"k", 0, 3},  // the third row repeats the first key: none goes in
  };
  for (const auto& row : refused) {
    EXPECT_EQ(table.InsertRows(row.name, row.first, row.count), -1) << row.first << " " << row.count;
    EXPECT_EQ(Records(u"Select Count(*) From k").Str(), u"0;");
  }
  EXPECT_EQ(unbound.InsertRows(u"k", 0, 1), -1);
  // Rows 1 and 2 have keys 1 and 0 and go in without a clash. The caller's rollback must still
  // remove them, so InsertRows may not commit the outer transaction.
  db.BeginTransaction();
  EXPECT_EQ(table.InsertRows(u"k", 1, 2), 2);
  db.RollbackTransaction();
  EXPECT_EQ(Records(u"Select Count(*) From k").Str(), u"0;") << "nested in the caller's transaction";
  EXPECT_EQ(table.InsertRows(u"k", 0, 2), 2);
  EXPECT_EQ(Records(u"Select F_ID, F_NAME From k Order By F_ID").Str(), u"0|;1|;");
}

// ExecSQL read fields by name, so a second field of the same name took the
// first one's values; a column is now read by its place.
TEST_F(TableAdoTest, ExecSqlReadsEachColumnByItsPlace) {
  Table_ADO table(&db);
  // The query has two fields named F_ID and two computed ones. The blanks in "name  z" stay
  // because they no longer end the text, and NULL joined with 'z' is still NULL.
  ASSERT_EQ(table.ExecSQL(u"select F_ID, F_SHORT As F_ID, F_ID * 2.5 As F_X, F_NAME || 'z' As F_Y From t Order By 1"),
            2);
  const char16_t* expected[][2] = {{u"1", u"2"}, {u"-5", u"--"}, {u"2.500000", u"5.000000"}, {u"name  z", u"--"}};
  ASSERT_EQ(table.GetColCount(), std::size(expected));
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    for (uint32_t row = 0; row < 2; ++row) {
      CString text;
      table.GetCellString(col, row, text);
      EXPECT_EQ(text.Str(), std::u16string(expected[col][row])) << col << " " << row;
    }
  }
}

// Values not in the form the database writes still read as their field's
// type; a value the field's reader refuses leaves the new cell at its zero,
// or at no value for a date-time.
TEST_F(TableAdoTest, ExecSqlReadsValuesOfOtherStoredForms) {
  Run({u"Create Table v (F_ID INTEGER, F_AMOUNT FLOAT, F_DATE DATETIME, F_NAME VARCHAR(8))",
       u"Insert Into v Values (1.0, 3, '2008/5/7 9:30', 12)", u"Insert Into v Values ('x', 'y', '2008-02-30 00:00:00', X'00')",
       u"Insert Into v Values (2, 0.5, '2008-05-07T09:30:00', 'a')"});
  Table_ADO table(&db);
  // Sorting by F_AMOUNT gives 0.5, 3 and then the text 'y', so the expected cells list the third
  // inserted row first, then the first and the second.
  ASSERT_EQ(table.ExecSQL(u"select * From v Order By F_AMOUNT"), 3);
  const char16_t* expected[][3] = {
      {u"2", u"1", u"0"}, {u"0.500000", u"3.000000", u"0.000000"}, {u"2008-05-07 09:30:00", u"2008-05-07 09:30:00", u"--"},
      {u"a", u"12", u""}};
  ASSERT_EQ(table.GetColCount(), std::size(expected));
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    for (uint32_t row = 0; row < 3; ++row) {
      CString text;
      table.GetCellString(col, row, text);
      EXPECT_EQ(text.Str(), std::u16string(expected[col][row])) << col << " " << row;
    }
  }
}

// A date-time the reader refused was left at the zero date-time, which is a
// real date (1899-12-30): it showed as that date and was written back as
// one. Each stored form below is refused and must read as no value.
TEST_F(TableAdoTest, ExecSqlGivesARefusedDateTimeNoValue) {
  const struct {
    const char16_t* stored;
    const char* why;
  } refused[] = {
      {u"'x'", "text that is no date-time"},
      {u"''", "empty text"},
      {u"'2008-02-30 00:00:00'", "a day the month does not have"},
      {u"'2008-13-01 00:00:00'", "a month past December"},
      {u"X'00'", "bytes"},
  };
  // Row 0 holds a good date-time as a control: it shows that the reader works in the same query
  // that refuses the others.
  Run({u"Create Table d (F_ID INTEGER, F_DATE DATETIME)", u"Insert Into d Values (0, #2008-05-07 09:30:00#)"});
  // F_ID is the index plus one, so after sorting, table row n matches refused[n - 1].
  for (size_t i = 0; i < std::size(refused); ++i)
    db.Execute(FormatString(u"Insert Into d Values (%d, %s)", static_cast<int>(i) + 1, refused[i].stored));
  Table_ADO table(&db);
  ASSERT_EQ(table.ExecSQL(u"select F_DATE From d Order By F_ID"), static_cast<int>(std::size(refused)) + 1);
  CString text;
  table.GetCellString(0, 0, text);
  EXPECT_EQ(text.Str(), u"2008-05-07 09:30:00") << "a read value stays";
  for (uint32_t row = 1; row <= std::size(refused); ++row) {
    // The cell starts as a valid date, so a GetCell that left its argument untouched would fail
    // the status check.
    COleDateTime cell(2000, 1, 1, 0, 0, 0);
    table.GetCell(0, row, cell);
    EXPECT_NE(cell.GetStatus(), COleDateTime::valid) << refused[row - 1].why;
    table.GetCellString(0, row, text);
    EXPECT_EQ(text.Str(), u"--") << refused[row - 1].why;
  }
  CString values;
  int longText = -1;
  ASSERT_TRUE(table.BuildFillSQL(1, values, longText, false));
  EXPECT_EQ(values.Str(), u" ([F_DATE]) VALUES(NULL)") << "written back as no value";
}

// A database-bound table that records what it announces.
class RecordingTableAdo : public Table_ADO {
 public:
  using Table_ADO::Table_ADO;
  // Each entry is the kind followed by the two numbers that came with it, in the order of the
  // calls.
  std::vector<std::array<uint32_t, 3>> notes;

 protected:
  // The override just records; it does not pass the notice on to the base class.
  void Notify(tag_struct_notify_data& data) override { notes.push_back({data.kind, data.first, data.second}); }
};

// The columns are filled while the statement steps, but the changes are
// announced as before: the rows, then each column's cells in turn, without
// the cells whose value was refused; an undeclared column keeps its place.
TEST_F(TableAdoTest, ExecSqlAnnouncesRowsThenCellsColumnByColumn) {
  // The second row stores 'x' in an integer field. The reader refuses it, which leaves the cell at
  // 0.
  Run({u"Create Table n (F_ID INTEGER, F_NAME VARCHAR(8))", u"Insert Into n Values (1, 'a')",
       u"Insert Into n Values ('x', 'b')"});
  RecordingTableAdo table(&db);
  ASSERT_EQ(table.ExecSQL(u"select F_ID, F_NAME || 'z' As F_Y, F_NAME From n Order By F_NAME"), 2);
  // Cell entries are column, then row. {NOTIFY_CELL, 0, 1} is absent because that is the refused
  // 'x', while both rows of columns 1 and 2 are announced.
  const std::vector<std::array<uint32_t, 3>> expected = {
      {Table::NOTIFY_TABLE, 0, 0}, {Table::NOTIFY_ROWS, 2, 0}, {Table::NOTIFY_CELL, 0, 0},
      {Table::NOTIFY_CELL, 1, 0},  {Table::NOTIFY_CELL, 1, 1}, {Table::NOTIFY_CELL, 2, 0},
      {Table::NOTIFY_CELL, 2, 1}};
  EXPECT_EQ(table.notes, expected);
  EXPECT_EQ(table.GetFieldName(1).Str(), u"F_Y");
  EXPECT_EQ(ColumnValues<CString>(table, 1), (std::vector<CString>{u"az", u"bz"}));
  // The filled columns are the table's own: rows can still be added.
  table.AddRow(1);
  // The values are the 1 that was read, the 0 of the refused cell and the 0 of the added row.
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{1, 0, 0}));
}

// A text of 65536 characters still goes into the statement; one more character and it is left out,
// with its column number put in longText so the caller can write it separately.
TEST_F(TableAdoTest, TextsOverTheLimitAreLeftToTheCaller) {
  for (const int length : {65536, 65537}) {
    Table_ADO table = Row({{dtype_val_string, u"F_A"}, {dtype_val_string, u"F_B"}});
    table.SetCell(1, 0, CString(u'x', length));
    table.SetCell(0, 0, CString(u"--"));
    int longText = -1;
    CString sql;
    table.BuildFillSQL(0, sql, longText, false);
    EXPECT_EQ(sql.Left(27).Str(), u" ([F_A],[F_B]) VALUES(NULL,");
    // The 27 characters checked above, two quotes and the closing bracket make 30, plus the 65536
    // characters when the text fits.
    EXPECT_EQ(sql.GetLength(), length > 65536 ? 30 : 30 + 65536);
    EXPECT_EQ(longText, length > 65536 ? 1 : -1);
  }
}

// The conditions follow the order of the map, not of the columns or of the list of names: capitals
// sort before small letters, so f_code comes last. A cell without a value needs IS NULL, since =
// NULL would match no row.
TEST_F(TableAdoTest, DeleteConditionQuotesItsValues) {
  Table_ADO table = Row({{dtype_val_string, u"F_CODE"}, {dtype_int4, u"F_ID"}, {dtype_val_string, u"F_NAME"},
                         {dtype_double, u"F_AMOUNT"}});
  table.SetCell(0, 0, CString(u"a' Or 1=1 --"));
  table.SetCell(1, 0, int32_t{5});
  table.SetCell(2, 0, CString(u"--"));
  table.SetCell(3, 0, 2.5);
  std::map<CString, uint32_t> keys;
  // f_code finds the column F_CODE regardless of case, but the map and the statement keep the
  // spelling given here.
  CString names = u"f_code,F_ID,F_NAME,F_AMOUNT", unused;
  ASSERT_TRUE(table.ParseKeyIndex(keys, names));
  CString sql = u"Delete From t ";
  EXPECT_TRUE(table.BuildDelSQL(0, unused, sql, keys));
  EXPECT_EQ(sql.Str(), u"Delete From t where F_AMOUNT = 2.5 and F_ID = 5 and F_NAME IS NULL and f_code = 'a'' Or 1=1 --'");

  // Each name must belong to the column at its index: column 0 is F_CODE and not F_ID, column 1
  // has another name than the one given, and index 9 is past the four columns. A refusal leaves
  // the statement untouched.
  const std::map<CString, uint32_t> refused[] = {{{u"F_ID", 0}}, {{u"F_ID Or 1=1", 1}}, {{u"F_ID", 9}}};
  for (std::map<CString, uint32_t> wrong : refused) {
    sql.Empty();
    EXPECT_FALSE(table.BuildDelSQL(0, unused, sql, wrong));
    EXPECT_TRUE(sql.IsEmpty());
  }
  EXPECT_FALSE(table.BuildDelSQL(1, unused, sql, keys));
  std::map<CString, uint32_t> none;
  // An empty key map is not a refusal: it returns true and adds just the word where.
  EXPECT_TRUE(table.BuildDelSQL(0, unused, sql, none));
  EXPECT_EQ(sql.Str(), u"where ");
}

TEST_F(TableAdoTest, BuiltStatementsRunAndFindTheirRow) {
  Table_ADO table(&db);
  ASSERT_EQ(table.ExecSQL(u"select F_ID, F_NAME, F_DATE, F_MONEY From t Order By F_ID"), 2);
  // "--" inside a longer text is ordinary text; it means no value just when it is the whole text.
  table.SetCell(1, 0, CString(u"it's -- \u4e2d"));
  // The sum is 0.30000000000000004 as a double, so a literal cut to 15 or 16 digits would make the
  // comparison F_MONEY = 0.1 + 0.2 below false.
  table.SetCell(3, 0, 0.1 + 0.2);
  table.SetCell(0, 0, int32_t{7});
  int longText = -1;
  CString insert = u"Insert Into t";
  ASSERT_TRUE(table.BuildFillSQL(0, insert, longText, true));
  db.Execute(insert);
  std::map<CString, uint32_t> keys;
  CString names = u"F_NAME,F_DATE", unused;
  table.ParseKeyIndex(keys, names);
  CString remove = u"Delete From t ";
  ASSERT_TRUE(table.BuildDelSQL(0, unused, remove, keys));
  EXPECT_EQ(Records(u"Select F_ID, F_NAME, F_DATE, F_MONEY = 0.1 + 0.2 From t Order By F_ID").Str(),
            u"1|name  |2008-05-07 09:30:00|0;2|||;7|it's -- \u4e2d|2008-05-07 09:30:00|1;");
  db.Execute(remove);
  // Row 1 has the same date but another name, so a count of one shows that both key conditions
  // took part.
  EXPECT_EQ(db.GetRecordsAffected(), 1);
  CString update = u"Update t Set";
  table.SetCell(1, 1, CString(u"new"));
  ASSERT_TRUE(table.BuildUpdateSQL(1, update, longText, true));
  // The built text ends with a blank, so Where can follow directly.
  db.Execute(update + u"Where F_ID = 2");
  EXPECT_EQ(Records(u"Select F_NAME, F_DATE From t Order By F_ID").Str(), u"name  |2008-05-07 09:30:00;new|;");
}

// A name goes to the first column that matches it without regard to case, so CODE gives 0 although
// column 2 is spelled exactly that way. Empty parts and unknown names are skipped, and entries
// already in the map stay.
TEST_F(TableAdoTest, ParseKeyIndex) {
  Table_ADO table = Row({{dtype_int4, u"code"}, {dtype_int4, u"date"}, {dtype_int4, u"CODE"}});
  // This adds a column through the base class, which has no field name; the search has to get past
  // it when it looks for "nothing".
  table.Table::AddCol(dtype_int4, false);
  std::map<CString, uint32_t> keys{{u"old", 9}};
  CString empty;
  EXPECT_FALSE(table.ParseKeyIndex(keys, empty));
  EXPECT_EQ(keys.size(), 1u);
  CString names = u",CODE,DATE,nothing,";
  EXPECT_TRUE(table.ParseKeyIndex(keys, names));
  EXPECT_EQ(keys, (std::map<CString, uint32_t>{{u"old", 9}, {u"CODE", 0}, {u"DATE", 1}}));
}

TEST_F(TableAdoTest, FieldNamesSortAndCopy) {
  Table_ADO table(&db);
  ASSERT_EQ(table.ExecSQL(u"select F_ID, F_NAME From t"), 2);
  table.Sort(u"f_id", false);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{2, 1}));
  // An unknown field name leaves the rows in their present order.
  table.Sort(u"F_NOPE", true);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{2, 1}));

  Table_ADO copy;
  copy.CopyColumnInfoFrom(table);
  ASSERT_EQ(copy.GetColCount(), 2u) << "a table filled from the database copies";
  EXPECT_EQ(copy.GetFieldName(1).Str(), u"F_NAME");
  EXPECT_EQ(copy.GetColType(1), dtype_val_string);
  // Index 7 is past the two columns and is skipped. The copy ends with one column, not three,
  // because the call replaces the columns it had.
  uint32_t second[] = {1, 7};
  copy.CopyColumnInfoFrom(table, second, 2);
  ASSERT_EQ(copy.GetColCount(), 1u);
  EXPECT_EQ(copy.GetFieldName(0).Str(), u"F_NAME");

  Table lender;
  FillInts(lender, {5, 6});
  // The attached column sits at place 2, so F_AFTER at place 3 is not copied either.
  table.AttachColumn(lender, 0, 0, true);
  table.AddCol(dtype_int4, u"F_AFTER");
  copy.CopyColumnInfoFrom(table);
  EXPECT_EQ(copy.GetColCount(), 2u) << "stops at the borrowed column";
  EXPECT_TRUE(table.GetFieldName(2).IsEmpty()) << "a column of the base table has no field name";
  table.SetFiledName(2, u"ignored");
  EXPECT_TRUE(table.GetFieldName(2).IsEmpty());
}

TEST_F(TableAdoTest, CopiesKeepFieldNamesWithoutADatabase) {
  Table_ADO table;
  table.AddCol(dtype_int4, u"F_ID");
  table.AddRow(3);
  table.SetFiledName(0, u"F_KEY");
  const Table_ADO copy = table;
  EXPECT_EQ(copy.GetFieldName(0).Str(), u"F_KEY");
  // The second argument is the last row, not a count: rows 1 to 2 give a size of 2. The cast below
  // needs the clone to keep the derived type, since that is where the field name is.
  ColumnInfo* part = table.GetColumn(0)->SubClone(1, 2);
  auto* described = dynamic_cast<ColumnInfo_ADO*>(part);
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(described->m_strFieldName.Str(), u"F_KEY");
  EXPECT_FALSE(described->m_bBorrowed);
  EXPECT_EQ(described->m_pFormat, nullptr);
  EXPECT_EQ(described->m_pColumn->Size(), 2u);
  // The clone belongs to the caller.
  delete part;
  Table_ADO assigned(&db);
  // The target had a database, but assignment replaces its pointer with the null one of the
  // source, so even a plain select fails afterwards.
  assigned = table;
  EXPECT_EQ(assigned.GetFieldName(0).Str(), u"F_KEY");
  EXPECT_EQ(assigned.ExecSQL(u"select 1"), -1) << "the database pointer is copied too";
}

}  // namespace
}  // namespace Qn::Core::Testing
