// The file engine: key maps of key index files, values copied raw from value
// files into indicator columns, key parts into parameter columns, and text
// parsed into cells.
#include "driver/tables/FileEngine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <memory>

#include "driver/tests/ArenaScope.h"
#include "driver/tests/PieceFolder.h"
#include "driver/tests/Utf8Units.h"
#include "platform/base/BadCast.h"

namespace {

using namespace Qn::Core;
using Qn::Services::PieceDouble;
using Qn::Services::PieceFloat;
using Qn::Services::PieceInteger;
using Qn::Services::PieceText;

constexpr int32_t kPieceTable = 4;
constexpr int32_t kPieceKeyFile = 400;

FileEngine& Engine() { return *FileEngine::GetInstance(); }

// A key index file of one int key part per record.
void AddKeys(PieceFolder& folder, const std::vector<int32_t>& keys) {
  // Record n holds key n as four bytes, so a key's index in the list is the record number the map
  // should give.
  std::vector<std::string> records;
  for (int32_t key : keys) records.push_back(PieceInteger(key, 4));
  folder.AddKeyFile(kPieceTable, kPieceKeyFile, {{'I', 4}}, records);
}

// Names a record and leaves the other three fields at 0. Row n of a read takes positions[n]; a
// default-made position, written {} in these tests, marks a row that has no record.
tag_Pos_Info At(int32_t record) { return {record, 0, 0, 0}; }

TEST(FileEngine, KeyMapOfAKeyIndexFile) {
  ArenaScope arena;
  PieceFolder folder;
  AddKeys(folder, {600001, 20, 600001});
  // The caller owns the map that is returned, hence the unique_ptr. Three records with two
  // distinct keys give two entries.
  std::unique_ptr<Unique_Pos_Map> map(Engine().Build_Unique_Pos_Map(kPieceTable));
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ(map->at(u"600001-").record, 0);  // the first record of a key
  // The map is ordered by key, not by record: 20 sits in record 1, yet it comes before 600001 from
  // record 0. Each key text is the key part followed by a dash.
  EXPECT_EQ(map->begin()->first, CString(u"20-"));
}

TEST(FileEngine, NoKeyMapWithoutAUsableKeyIndexFile) {
  ArenaScope arena;
  PieceFolder folder;
  EXPECT_EQ(Engine().Build_Unique_Pos_Map(0x7FFFFFFF), nullptr);
  EXPECT_EQ(folder.indexPathCalls, 0);  // the no-table id never reaches the disk
  EXPECT_EQ(Engine().Build_Unique_Pos_Map(kPieceTable), nullptr);  // no key index file
  folder.AddKeyFile(9, 900, {}, {});
  folder.AddValueFile(9, 900, 1, {'I', 4}, {PieceInteger(1, 4)});  // a value file in its place
  EXPECT_EQ(Engine().Build_Unique_Pos_Map(9), nullptr);
}

// One row of the read table. The type is that of the table column, while the column gives the
// letter and byte width of the field in the value file; the two have to agree for the bytes to be
// copied unchanged. The field holds the bytes of the single record.
struct ReadCase {
  const char* name;
  tagDataType type;
  Qn::Services::PieceColumn column;
  std::string field;
  CString text;  // the cell's text afterwards
};

TEST(FileEngine, ColumnReadTakesEachElementTypeRaw) {
  ArenaScope arena;
  // Negative numbers and values past 32 bits are chosen so that a wrong sign or a wrong width
  // changes the text: 65000 read as a signed short would show as -536.
  const ReadCase cases[] = {
      {"byte", dtype_byte, {'U', 1}, PieceInteger(200, 1), u"200"},
      {"char", dtype_char, {'U', 1}, PieceInteger('A', 1), u"A"},
      {"short", dtype_int2, {'I', 2}, PieceInteger(-300, 2), u"-300"},
      {"ushort", dtype_uint2, {'U', 2}, PieceInteger(65000, 2), u"65000"},
      {"int", dtype_int4, {'I', 4}, PieceInteger(-5, 4), u"-5"},
      {"uint", dtype_uint4, {'U', 4}, PieceInteger(7, 4), u"7"},
      {"int64", dtype_int8, {'I', 8}, PieceInteger(98765432109, 8), u"98765432109"},
      {"uint64", dtype_uint8, {'U', 8}, PieceInteger(12, 8), u"12"},
      {"float", dtype_float, {'F', 4}, PieceFloat(44.0f), u"44.000000"},
      {"double", dtype_double, {'D', 8}, PieceDouble(2.5), u"2.500000"},
      {"decimal", dtype_decimal, {'D', 8}, PieceDouble(-1.75), u"-1.750000"},
      {"text", dtype_val_string, {'S', 8}, PieceText(u"基金", 8), u"基金"},
      {"unicode text", dtype_val_unic_string, {'C', 6}, PieceText(u"ABC", 6), u"ABC"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    PieceFolder folder;
    folder.AddValueFile(kPieceTable, 401, 9, c.column, {c.field});
    Table_Indicator table;
    // The params list parameter columns by number. The single parameter column is number 0, so the
    // indicator column added after it is column 1 in the calls below.
    const uint32_t params[] = {0};
    table.AddParameterColumn(dtype_int4, false);
    table.AddIndicatorColumn(9, c.type, params, 1);
    table.AddRow(2);
    // Row 0 takes the only record and row 1 has no position, so each element type also runs
    // through the skipping of a row.
    tag_Pos_Info positions[] = {At(0), {}};
    Engine().ColumnRead(401, 2, positions, table.GetColumn(1));
    CString text;
    table.GetCellString(1, 0, text);
    EXPECT_EQ(text, c.text);
  }
}

// A double indicator and a value file of three records for the tests below.
struct DoubleColumn {
  // Every cell starts at -1.0, a value that no record in these tests holds. A cell that still
  // reads -1.0 was therefore not written, which a start value of 0 could not show as plainly.
  DoubleColumn() {
    table.AddParameterColumn(dtype_int4, false);
    table.AddIndicatorColumn(9, dtype_double, params, 1);
    table.AddRow(3);
    for (uint32_t row = 0; row < 3; ++row) table.SetCell(1, row, -1.0);
  }
  // Reads the cell back as a double. It gives 0, not the -1.0 marker, if GetCell leaves the value
  // alone, so a failed lookup is not mistaken for a kept cell.
  double Cell(uint32_t row) const {
    double value = 0;
    table.GetCell(1, row, value);
    return value;
  }
  const uint32_t params[1] = {0};
  Table_Indicator table;
};

TEST(FileEngine, ColumnReadCopiesDoublesBitForBit) {
  ArenaScope arena;
  PieceFolder folder;
  // The exponent bits are all ones and the top fraction bit is set, which makes a quiet NaN;
  // 0x12345 is the payload that has to survive the copy.
  const double odd = std::bit_cast<double>(uint64_t{0x7FF8000000012345});  // a NaN with a payload
  folder.AddValueFile(kPieceTable, 401, 9, {'D', 8}, {PieceDouble(0.1), PieceDouble(odd), PieceDouble(-DBL_MAX)});
  DoubleColumn column;
  // Row 0 takes record 2, row 1 takes nothing and row 2 takes record 1, so rows and records run in
  // different orders.
  tag_Pos_Info positions[] = {At(2), {}, At(1)};
  Engine().ColumnRead(401, 0, positions, column.table.GetColumn(1));
  EXPECT_EQ(column.Cell(0), -1.0);  // a count of 0 changes nothing
  Engine().ColumnRead(401, 3, positions, column.table.GetColumn(1));
  EXPECT_EQ(column.Cell(0), -DBL_MAX);
  EXPECT_EQ(column.Cell(1), -1.0);  // no position: kept
  // A NaN is not equal even to itself, so the bits are compared instead of the doubles. This also
  // proves that the payload was kept.
  EXPECT_EQ(std::bit_cast<uint64_t>(column.Cell(2)), 0x7FF8000000012345u);
}

TEST(FileEngine, ColumnReadLeavesRowsTheValueFileCannotAnswer) {
  ArenaScope arena;
  PieceFolder folder;
  // The key index file is updated apart from the value file: a record number
  // past the value file's end was read from outside the file.
  folder.AddValueFile(kPieceTable, 401, 9, {'D', 8}, {PieceDouble(1.5)});
  DoubleColumn column;
  // With one record in the file only number 0 is valid. 1 is the first number past the end and -5
  // lies before the start; both rows must keep -1.0 while row 0 is still filled.
  tag_Pos_Info positions[] = {At(0), At(1), At(-5)};
  Engine().ColumnRead(401, 3, positions, column.table.GetColumn(1));
  EXPECT_EQ(column.Cell(0), 1.5);
  EXPECT_EQ(column.Cell(1), -1.0);
  EXPECT_EQ(column.Cell(2), -1.0);

  // A column 1 narrower than the element type was read past its field.
  folder.AddValueFile(kPieceTable, 402, 10, {'F', 4}, {PieceFloat(2.0f), PieceFloat(3.0f)});
  // File 402 has two records, so record 0 is in range and only the width is wrong: 4 bytes in the
  // file against 8 in a double. Row 0 keeps the 1.5 of the first read and does not become 2.0.
  Engine().ColumnRead(402, 3, positions, column.table.GetColumn(1));
  EXPECT_EQ(column.Cell(0), 1.5);
  // A missing file fills nothing.
  Engine().ColumnRead(499, 3, positions, column.table.GetColumn(1));
  EXPECT_EQ(column.Cell(0), 1.5);
}

TEST(FileEngine, ColumnReadIntoASingleCellColumnKeepsTheLastRow) {
  ArenaScope arena;
  PieceFolder folder;
  folder.AddValueFile(kPieceTable, 401, 9, {'I', 4}, {PieceInteger(11, 4), PieceInteger(22, 4)});
  Table_Indicator table;
  // The flag true gives the column one cell that all rows share, so every row read writes to the
  // same place.
  table.AddParameterColumn(dtype_int4, true);
  table.AddRow(2);
  // Row 0 writes 22 from record 1, then row 1 writes 11 from record 0 over it. The swapped order
  // tells the last row apart from the last record, which would leave 22.
  tag_Pos_Info positions[] = {At(1), At(0)};
  Engine().ColumnRead(401, 2, positions, table.GetColumn(0));
  int32_t value = 0;
  table.GetCell(0, 0, value);
  EXPECT_EQ(value, 11);
}

TEST(FileEngine, ColumnReadSkipsBoolAndDateTimeAndRefusesOtherTypes) {
  ArenaScope arena;
  PieceFolder folder;
  // The file does hold a 1 in a field one byte wide, so a flag that stays false comes from the
  // skipped type and not from absent data.
  folder.AddValueFile(kPieceTable, 401, 9, {'I', 1}, {PieceInteger(1, 1)});
  Table_Indicator table;
  table.AddParameterColumn(dtype_bool, false);
  table.AddParameterColumn(dtype_qndatetime, false);
  // No column of type 12 can be made, so a description is relabelled to reach the refusal.
  table.AddParameterColumn(dtype_int4, false);
  table.GetColumn(2)->m_type = dtype_guid;
  table.AddRow(1);
  tag_Pos_Info positions[] = {At(0)};
  Engine().ColumnRead(401, 1, positions, table.GetColumn(0));
  bool flag = false;
  table.GetCell(0, 0, flag);
  EXPECT_FALSE(flag);
  // The date and time column passes by raising nothing. The next call uses the same file and
  // position, so the column type alone makes it throw.
  Engine().ColumnRead(401, 1, positions, table.GetColumn(1));
  EXPECT_THROW(Engine().ColumnRead(401, 1, positions, table.GetColumn(2)), BadCast);
}

// Type 19 (8-bit text) used to raise BadCast in both readers, and the
// exception escaped the data layer's indicator getters.
TEST(FileEngine, EightBitTextIsReadAsText) {
  ArenaScope arena;
  PieceFolder folder;
  folder.AddValueFile(kPieceTable, 401, 9, {'S', 8}, {PieceText(u"基金", 8)});
  Table_Indicator table;
  table.AddParameterColumn(dtype_val_ansi_string, false);
  table.AddParameterColumn(dtype_val_ansi_string, false);
  table.AddRow(2);
  tag_Pos_Info positions[] = {At(0), {}};
  // Column 0 goes through ColumnRead and column 1 through FillColumn, so both ways into a text
  // cell are covered.
  Engine().ColumnRead(401, 2, positions, table.GetColumn(0));
  CString text(u"华夏");
  Engine().FillColumn(table.GetColumn(1), 0, text);
  CString empty;
  Engine().FillColumn(table.GetColumn(1), 1, empty);

  // The two kinds of empty differ: the row without a position stays an empty text, while an empty
  // text handed to FillColumn is stored as "--".
  const struct {
    uint32_t col, row;
    const char16_t* cell;
  } cells[] = {{0, 0, u"基金"}, {0, 1, u""}, {1, 0, u"华夏"}, {1, 1, u"--"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << "column " << c.col << ", row " << c.row);
    CString cell;
    table.GetCell(c.col, c.row, cell);
    EXPECT_EQ(cell, CString(c.cell));
  }
}

// The text goes in through FillColumn and the shown text comes back through GetCellString. They
// differ where parsing cuts, clamps or replaces the input.
struct FillCase {
  const char* name;
  tagDataType type;
  const char16_t* text;
  const char16_t* shown;
};

TEST(FileEngine, FillColumnParsesTextByType) {
  // Parsing stops at the first character that does not fit: " -42abc" gives -42, and "abc" gives
  // 0, while an empty text gives "--". An int clamps to 2147483647, but narrower types keep the
  // low bits: 258 is 0x102 and leaves 2 in a byte, 65537 is 0x10001 and leaves 1 in a short.
  // Unsigned values near the top come back signed: 4294967294 is 2^32 - 2 and shows as -2.
  const FillCase cases[] = {
      {"empty int", dtype_int4, u"", u"--"},
      {"int", dtype_int4, u" -42abc", u"-42"},
      {"no number", dtype_int4, u"abc", u"0"},
      {"int saturates", dtype_int4, u"98765432109", u"2147483647"},
      {"leading zero is decimal", dtype_int4, u"010", u"10"},
      {"int64", dtype_int8, u"98765432109", u"98765432109"},
      {"empty int64", dtype_int8, u"", u"--"},
      {"byte low bits", dtype_byte, u"258", u"2"},
      {"empty byte", dtype_byte, u"", u"--"},
      {"short low bits", dtype_int2, u"65537", u"1"},
      {"uint", dtype_uint4, u"4294967294", u"-2"},
      {"uint64", dtype_uint8, u"18446744073709551614", u"-2"},
      {"float", dtype_float, u"1.25x", u"1.250000"},
      {"empty float", dtype_float, u"", u"--"},
      {"double", dtype_double, u"-0.5e1", u"-5.000000"},
      {"empty double", dtype_double, u"", u"--"},
      {"char", dtype_char, u"AB", u"A"},
      {"empty char", dtype_char, u"", u"--"},
      {"text", dtype_val_string, u"华夏", u"华夏"},
      {"empty text", dtype_val_string, u"", u"--"},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table for each case keeps the text of one case from showing up in the next.
    Table_Indicator table;
    table.AddParameterColumn(c.type, false);
    table.AddRow(1);
    CString text(c.text);
    Engine().FillColumn(table.GetColumn(0), 0, text);
    CString shown;
    table.GetCellString(0, 0, shown);
    EXPECT_EQ(shown, CString(c.shown));
  }
}

TEST(FileEngine, FillColumnWritesSingleCellColumnsAndRefusesDateTimes) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_int8, true);
  table.AddParameterColumn(dtype_qndatetime, false);
  table.AddParameterColumn(dtype_bool, false);
  table.AddRow(2);
  CString text(u"98765432109");
  // Row 1 of a single-cell column lands in the one shared cell, which is read back as row 0. The
  // value needs more than 32 bits, so a cut to an int would show.
  Engine().FillColumn(table.GetColumn(0), 1, text);
  int64_t value = 0;
  table.GetCell(0, 0, value);
  EXPECT_EQ(value, 98765432109);
  // FillColumn is stricter than ColumnRead here: a date and time column is refused with BadCast,
  // where ColumnRead passes over it.
  EXPECT_THROW(Engine().FillColumn(table.GetColumn(1), 0, text), BadCast);
  CString one(u"1");
  Engine().FillColumn(table.GetColumn(2), 0, one);
  // The flag starts as true, so false proves that the cell was read and that the text "1" did not
  // set it.
  bool flag = true;
  table.GetCell(2, 0, flag);
  EXPECT_FALSE(flag);
  Engine().FillColumn(table.GetColumn(0), 5, text);  // a row past the column: nothing
}

TEST(FileEngine, FillParamColWritesTheKeyPartsItHas) {
  ArenaScope arena;
  PieceFolder folder;
  // Each record joins a 4-byte int and an 8-byte text, in the order of the column list. Part n
  // belongs in the parameter column that params[n] names.
  folder.AddKeyFile(kPieceTable, kPieceKeyFile, {{'I', 4}, {'S', 8}},
                    {PieceInteger(600001, 4) + PieceText(u"A股", 8), PieceInteger(7, 4) + PieceText(u"", 8)});
  // FillParamCol gets neither a table id nor a file id. This entry ties indicator 9 to the table
  // whose key index file supplies the parts.
  folder.List(9, 401, kPieceTable);
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_val_string, false);
  table.AddParameterColumn(dtype_int4, false);
  // The third part names a key index column the file does not have.
  const uint32_t params[] = {0, 1, 2};
  table.AddIndicatorColumn(9, dtype_double, params, 3);
  table.AddRow(2);
  // A preset 5 in row 0 shows that a parameter without a key part is left as it was; row 1 keeps
  // the 0 of a new cell.
  table.SetCell(2, 0, 5);
  PositionList positions = {At(1), At(0)};
  Engine().FillParamCol(table, positions);
  // Row 0 takes record 1, so 7 comes first, and the empty text of that record shows as "--".
  EXPECT_EQ(Utf8Units(table.RowToString(0, u"|")), "7|--|5|0.000000|");
  EXPECT_EQ(Utf8Units(table.RowToString(1, u"|")), "600001|A股|0|0.000000|");
}

TEST(FileEngine, AllColumnReadFillsConsecutiveColumnsFromOpenFiles) {
  ArenaScope arena;
  PieceFolder folder;
  folder.AddValueFile(kPieceTable, 401, 9, {'I', 4}, {PieceInteger(5, 4), PieceInteger(6, 4)});
  folder.AddValueFile(kPieceTable, 402, 10, {'S', 4}, {PieceText(u"", 4), PieceText(u"ab", 4)});
  CQnPieceFile first;
  CQnPieceFile second;
  ASSERT_TRUE(first.Open(folder.DataFilePath(401)));
  ASSERT_TRUE(second.Open(folder.DataFilePath(402)));
  // The order of the files decides the columns: with a start column of 1, the first file fills
  // column 1 and the second fills column 2. The pointers refer to the local files, which must stay
  // open during the call.
  std::vector<CQnPieceFile*> files = {&first, &second};
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  // The file holds ints but the column holds doubles. AllColumnRead converts 5 to 5.000000, while
  // ColumnRead copies the bytes as they are.
  table.AddParameterColumn(dtype_double, false);
  table.AddParameterColumn(dtype_val_string, false);
  table.AddRow(3);
  table.SetCell(2, 0, CString(u"kept"));
  tag_Pos_Info positions[] = {At(0), At(1), {}};
  Engine().AllColumnRead(files, 3, positions, table, 1);
  EXPECT_EQ(Utf8Units(table.ColToString(1, u"|")), "5.000000|6.000000|0.000000|");
  EXPECT_EQ(Utf8Units(table.ColToString(2, u"|")), "kept|ab||");  // an empty text is not written
}

TEST(FileEngine, DirectModeMapsAreNeverBuilt) {
  // No folder or arena is set up, so these builders must give null without needing either.
  EXPECT_EQ(Engine().Build_ID_Pos_Map(kPieceTable), nullptr);
  EXPECT_EQ(Engine().Build_ID_and_Date_Pos_Map(kPieceTable), nullptr);
  EXPECT_EQ(Engine().Build_ID_and_DateTime_Pos_Map(kPieceTable), nullptr);
  EXPECT_EQ(Engine().Build_ID_Begin_End_Pos_Map(kPieceTable), nullptr);
  EXPECT_EQ(Engine().Build_Four_Param_Pos_Map(kPieceTable), nullptr);
}

TEST(PosMaps, LookupsFindExactKeysOnly) {
  ID_and_Date_Pos_Map byDate;
  byDate[{1, 20240105}] = At(3);
  EXPECT_EQ(byDate.Find({1, 20240105}).record, 3);
  EXPECT_EQ(byDate.Find({1, 20240104}).record, -1);
  ID_Begin_End_Pos_Map ranges;
  // Keys and positions belong together by index: each entry of positions starts with the number of
  // its key, so {1, 6, 7} is key 1 and leads to record 11. The keys are listed in ascending order.
  ranges.keys = {{1, 5, 9}, {1, 6, 7}, {2, 0, 0}};
  ranges.positions = {{0, At(10)}, {1, At(11)}, {2, At(12)}};
  EXPECT_EQ(ranges.Find({1, 6, 7}).record, 11);
  EXPECT_EQ(ranges.Find({2, 0, 0}).record, 12);
  // Only the last part differs from a stored key. A near miss must give -1 and not the closest
  // range.
  EXPECT_EQ(ranges.Find({1, 6, 8}).record, -1);
  EXPECT_EQ(ranges.Find({3, 0, 0}).col0Low, -1);
}

}  // namespace
