// Table piece files: validity, the text of each field type and the key map
// of a key index file.
#include "driver/tables/PieceFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/Exception.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/LittleEndian.h"
#include "driver/tests/Utf16Bytes.h"
#include "driver/tests/Utf8Units.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Pos = Qn::Core::tag_Pos_Info;

struct Column {
  char type;
  uint8_t size;
};

// Int32s writes the low byte first, so the first two of its four bytes are the 16-bit value:
// -32768 is FFFF8000 in hex and gives the bytes 00 80.
std::string Int16(int16_t value) { return Int32s({value}).substr(0, 2); }

// A head (version 5, stamps 16 and 20 as 6 and 7), the columns and the records.
std::string PieceBytes(int16_t headLength, int16_t recordLength, int32_t recordCount, uint8_t columnCount,
                       uint8_t kind, const std::vector<Column>& columns, const std::string& records) {
  // The fixed part is 24 bytes: 4 + 2 + 2 + 4, four single bytes for column count and kind with a
  // zero after each, and two stamps of 4. Lengths and counts are written as given, without being
  // compared with the columns or records, so that a test can build a head that contradicts its
  // file.
  std::string bytes = Int32s({5}) + Int16(headLength) + Int16(recordLength) + Int32s({recordCount});
  bytes += static_cast<char>(columnCount);
  bytes += '\0';
  bytes += static_cast<char>(kind);
  bytes += '\0';
  bytes += Int32s({6, 7});
  // Each column takes four bytes in the head: its type, its size and two zeros.
  for (const Column& column : columns)
    bytes += std::string{column.type, static_cast<char>(column.size), '\0', '\0'};
  return bytes + records;
}

// A file whose head describes its columns and records exactly.
std::string Piece(uint8_t kind, const std::vector<Column>& columns, int32_t recordCount, const std::string& records) {
  // For the columns I4, U2 and U2 this gives a record length of 8 and a head length of 24 + 4 * 3
  // = 36. The record count stays the caller's task and must fit the bytes passed.
  int16_t recordLength = 0;
  for (const Column& column : columns)
    recordLength = static_cast<int16_t>(recordLength + column.size);
  return PieceBytes(static_cast<int16_t>(24 + 4 * columns.size()), recordLength, recordCount,
                    static_cast<uint8_t>(columns.size()), kind, columns, records);
}

std::string Double(double value) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

std::string Float(float value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

class PieceFileTest : public ::testing::Test {
 protected:
  // Each call overwrites the same p.dat, so a test can open one case after another; the file
  // written last can also be opened again by that name.
  int Open(CQnPieceFile& file, const std::string& bytes) {
    temp.WriteFile("p.dat", bytes);
    return file.Open(temp.Windows(u"p.dat").GetString());
  }

  // The arena belongs to the fixture, so it outlives the piece files that a test body declares as
  // locals.
  ArenaScope arena;
  TempFolder temp;
};

TEST_F(PieceFileTest, AFileIsValidOnlyWhenItsHeadDescribesIt) {
  const std::vector<Column> three = {{'I', 4}, {'U', 2}, {'U', 2}};
  // Two records of 8 bytes. Together with the head of 36 the valid file is 52 bytes long.
  const std::string twoRecords(16, '\x11');
  const std::string valid = Piece(2, three, 2, twoRecords);
  // Several rows break one rule while the others hold. With head 40 the length still adds up, 40 +
  // 16 = 56, but three columns call for 36. A head of 100 fits 19 columns, 24 + 4 * 19, yet the
  // file ends after 24 bytes. Columns of 8 bytes do not fit a record of 6, whereas a record of 10
  // may have two bytes that no column covers.
  struct Case {
    const char* name;
    std::string bytes;
    int open;
  } cases[] = {
      {"three columns, head 36", valid, 1},
      {"no records", Piece(2, three, 0, ""), 1},
      {"three columns, head 40", PieceBytes(40, 8, 2, 3, 2, three, std::string(4, '\0') + twoRecords), 0},
      {"23 bytes", std::string(23, '\0'), 0},
      {"empty", "", 0},
      {"one byte more", valid + '\0', 0},
      {"one byte less", valid.substr(0, valid.size() - 1), 0},
      {"head shorter than 24", PieceBytes(20, 0, 0, 0, 2, {}, "").substr(0, 24), 0},
      {"head past the file", PieceBytes(100, 0, 0, 19, 2, {}, ""), 0},
      // -8 x -2 records would make up the length.
      {"negative length and count", PieceBytes(36, -8, -2, 3, 2, three, twoRecords), 0},
      // 0x20000001 x 8 wraps to 8 in 32 bits.
      {"count that wraps", PieceBytes(36, 8, 0x20000001, 3, 2, three, std::string(8, '\0')), 0},
      {"columns longer than a record", PieceBytes(36, 6, 2, 3, 2, three, std::string(12, '\0')), 0},
      {"record longer than its columns", PieceBytes(36, 10, 2, 3, 2, three, std::string(20, '\0')), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQnPieceFile file;
    EXPECT_EQ(Open(file, c.bytes), c.open);
    // After a refused open the object has to behave as one without records, so reading its first
    // field gives empty text.
    if (!c.open) {
      EXPECT_TRUE(file.GetRecordValue(0L, 0L).IsEmpty());
    }
  }
  CQnPieceFile missing;
  EXPECT_EQ(missing.Open(temp.Windows(u"none.dat").GetString()), 0);
}

// A file the arena could not take used to open as if it were missing.
TEST(PieceFileOpenTest, AFileWithBytesThatCannotBeReadThrowsUnlikeAMissingOne) {
  const TempFolder temp;
  // The large file has 24 + 8 + 80 = 112 bytes, more than the arena of 100 made below can take.
  // This test does without the fixture because it needs that small arena.
  temp.WriteFile("large.dat", Piece(2, {{'I', 4}, {'I', 4}}, 10, std::string(80, '\0')));
  temp.WriteFile("empty.dat", "");
  std::filesystem::create_directory(temp.Linux("folder"));
  const ArenaScope arena(100);
  CQnPieceFile file;
  // A missing file, an empty one and a folder offer no bytes to read, so all three give 0 without
  // an exception.
  for (const char16_t* name : {u"missing.dat", u"empty.dat", u"folder"}) {
    SCOPED_TRACE(Utf8Units(name));
    EXPECT_EQ(file.Open(temp.Windows(name).GetString()), 0);
  }
  // The caller can tell a file that exists but does not fit from one that is absent. After the
  // exception the object holds no records.
  EXPECT_THROW(file.Open(temp.Windows(u"large.dat").GetString()), MorLib::Exception);
  EXPECT_EQ(file.GetRecordCount(), 0);
}

// A few records of a large file are read where they lie and renumbered; a
// large share of the file, or a file that is not valid, takes the whole read.
TEST_F(PieceFileTest, OpenRecordsHoldsTheNamedRecordsAsTheWholeFileHasThem) {
  // Record r holds r and 1000 + r, so a record read from the wrong place shows at once.
  std::string records;
  for (int32_t r = 0; r < 100; ++r)
    records += Int32s({r, 1000 + r});
  const std::string bytes = Piece(2, {{'I', 4}, {'I', 4}}, 100, records);
  // In the first case the valid numbers without repeats are 3, 4 and 57 in file order, which
  // become 0, 1 and 2. So 57 turns into 2 both times, 3 into 0 and 4 into 1, while -1 and 100 lie
  // outside the file and give -1. In the last case 13 of 100 records are enough for the whole
  // read, so the numbers stay and the object holds all 100.
  struct Case {
    std::vector<int32_t> records;
    std::vector<int32_t> renumbered;
    int32_t held;  // the object's record count
  };
  const Case cases[] = {
      {{57, 3, 57, -1, 100, 4}, {2, 0, 2, -1, -1, 1}, 3},
      {{}, {}, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99}, 100},
  };
  CQnPieceFile whole;
  ASSERT_EQ(Open(whole, bytes), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records.size());
    CQnPieceFile file;
    // OpenRecords rewrites the list in place, so it gets a copy; the original numbers are still
    // needed to find the same records in the whole file.
    std::vector<int32_t> numbers = c.records;
    ASSERT_EQ(file.OpenRecords(temp.Windows(u"p.dat").GetString(), numbers), 1);
    EXPECT_EQ(numbers, c.renumbered);
    EXPECT_EQ(file.GetRecordCount(), c.held);
    for (size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] >= 0) {
        // The new number is used with the partly read file and the old one with the whole file.
        // Both ways of reading, by position and by row and column, must agree.
        EXPECT_EQ(Utf8Units(file.GetRecordValue(Pos{numbers[i]})), Utf8Units(whole.GetRecordValue(Pos{c.records[i]})));
        EXPECT_EQ(Utf8Units(file.GetRecordValue(numbers[i], 0L)), Utf8Units(whole.GetRecordValue(c.records[i], 0L)));
      }
  }
  // One byte is missing at the end, so a named record that lies well inside the file is still not
  // given out.
  temp.WriteFile("bad.dat", bytes.substr(0, bytes.size() - 1));
  CQnPieceFile bad;
  std::vector<int32_t> numbers = {1};
  EXPECT_EQ(bad.OpenRecords(temp.Windows(u"bad.dat").GetString(), numbers), 0);
  EXPECT_EQ(bad.OpenRecords(temp.Windows(u"none.dat").GetString(), numbers), 0);
}

TEST_F(PieceFileTest, EachFieldReadsAsTheTextOfItsType) {
  // Integers are read in sizes 1, 2, 4 and 8; the I3 and U5 rows open as valid files but give
  // empty text. The I8 row has the low half 0 and the high half -2, that is -2 * 4294967296 =
  // -8589934592. Text columns hold UTF-16 units and end at a zero unit or at the column's end, so
  // of three bytes only the first two count.
  struct Case {
    const char* name;
    Column column;
    std::string field;
    std::u16string text;
  } cases[] = {
      {"I1 0xFF", {'I', 1}, "\xFF", u"-1"},
      {"U1 0xFF", {'U', 1}, "\xFF", u"255"},
      {"U2 0xFFFF", {'U', 2}, "\xFF\xFF", u"65535"},
      {"I2 0x8000", {'I', 2}, Int16(-32768), u"-32768"},
      {"I4", {'I', 4}, Int32s({-123456}), u"-123456"},
      {"U4", {'U', 4}, Int32s({-1}), u"4294967295"},
      {"I8", {'I', 8}, Int32s({0, -2}), u"-8589934592"},
      {"U8", {'U', 8}, Int32s({-1, -1}), u"18446744073709551615"},
      {"I3", {'I', 3}, "\x01\x02\x03", u""},
      {"U5", {'U', 5}, std::string(5, '\x01'), u""},
      {"D 2.5", {'D', 8}, Double(2.5), u"2.500000"},
      {"F -0.25", {'F', 4}, Float(-0.25f), u"-0.250000"},
      // A 'D' or 'F' of another size would read past its own bytes.
      {"D of 4 bytes", {'D', 4}, Float(1.0f), u""},
      {"F of 8 bytes", {'F', 8}, Double(1.0), u""},
      {"C full", {'C', 6}, Utf16Bytes(u"基金A"), u"基金A"},
      {"S ends at 0", {'S', 8}, Utf16Bytes(u"ab") + std::string(2, '\0') + Utf16Bytes(u"c"), u"ab"},
      {"C odd size", {'C', 3}, Utf16Bytes(u"x") + "y", u"x"},
      {"other code", {'X', 4}, Int32s({1}), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The field between two I4 columns, twice, so offsets and record starts both count.
    const std::string record0 = Int32s({1}) + c.field + Int32s({2});
    // The outer values differ between the records, 1 and 2 against 3 and 4. Reading 4 from row 1
    // thus proves both the record start and the offset behind the field; for a field of one byte
    // these are 9 and 5.
    const std::string record1 = Int32s({3}) + c.field + Int32s({4});
    CQnPieceFile file;
    ASSERT_EQ(Open(file, Piece(2, {{'I', 4}, c.column, {'I', 4}}, 2, record0 + record1)), 1);
    EXPECT_EQ(file.GetRecordValue(1L, 1L).Str(), c.text);
    CString text;
    // This form returns 1 for every row of the table, even where the text is empty: the result
    // says that the field exists, not that its type could be read.
    EXPECT_EQ(file.GetRecordValue(0, 1, text), 1);
    EXPECT_EQ(text.Str(), c.text);
    EXPECT_EQ(file.GetRecordValue(1L, 2L).Str(), u"4");
  }
}

TEST_F(PieceFileTest, AFieldOutsideTheFileReadsEmpty) {
  CQnPieceFile file;
  ASSERT_EQ(Open(file, Piece(2, {{'I', 4}, {'I', 4}}, 1, Int32s({7, 8}))), 1);
  // With one record of two columns, row 1 and column 2 are the first positions past the end; -1
  // checks the other side.
  for (const auto& [row, col] : std::vector<std::pair<long, long>>{{1, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
    EXPECT_TRUE(file.GetRecordValue(row, col).IsEmpty());
    // The text starts out filled to show that a failed read clears it, so a caller who ignores the
    // 0 does not go on with an old value.
    CString text = u"stale";
    EXPECT_EQ(file.GetRecordValue(static_cast<int>(row), static_cast<int>(col), text), 0);
    EXPECT_TRUE(text.IsEmpty());
  }
  // A value file shorter than its key index file: positions past its end read empty.
  EXPECT_EQ(file.GetRecordValue(Pos{0, 0, 0, 0}).Str(), u"8");
  EXPECT_TRUE(file.GetRecordValue(Pos{1, 0, 0, 0}).IsEmpty());
}

TEST_F(PieceFileTest, AValueIsReadByPositionOnlyFromAValueFile) {
  // All three files open as valid; it is the read by position that tells them apart. It takes the
  // second column of a value file with two columns, and gives empty text for a key index file or
  // for three columns.
  struct Case {
    const char* name;
    uint8_t kind;
    std::vector<Column> columns;
    std::u16string text;
  } cases[] = {
      {"value file", 2, {{'I', 4}, {'I', 4}}, u"8"},
      {"key index file", 1, {{'I', 4}, {'I', 4}}, u""},
      {"three columns", 2, {{'I', 4}, {'I', 4}, {'I', 4}}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cuts the three integers to the columns of the case, 8 bytes for two and 12 for three, since
    // a record of another length would make the open fail.
    std::string record = Int32s({7, 8, 9}).substr(0, 4 * c.columns.size());
    CQnPieceFile file;
    ASSERT_EQ(Open(file, Piece(c.kind, c.columns, 1, record)), 1);
    EXPECT_EQ(file.GetRecordValue(Pos{0, 0, 0, 0}).Str(), c.text);
  }
}

// Column 0 'I' of 4 bytes, column 1 of 8, key parts 'I' 4 and 'U' 4.
std::string KeyRecord(int32_t col0, int32_t low, int32_t high, int32_t code, int32_t date) {
  // low and high are the two halves of the 8-byte column 1, so a record is 4 + 8 + 4 + 4 = 20
  // bytes.
  return Int32s({col0, low, high, code, date});
}

TEST_F(PieceFileTest, AKeyIndexFileMapsEachKeyToItsFirstRecord) {
  const std::vector<Column> columns = {{'I', 4}, {'U', 8}, {'I', 4}, {'U', 4}};
  // Records 0 and 2 have the same code and date, so three records give two keys. The first one
  // wins: the position must carry 21 and 31 from record 0, not 23 and 33.
  const std::string records = KeyRecord(11, 21, 31, 600001, 20231231) + KeyRecord(12, 22, 32, 600002, 20231231) +
                              KeyRecord(13, 23, 33, 600001, 20231231);
  CQnPieceFile file;
  ASSERT_EQ(Open(file, Piece(1, columns, 3, records)), 1);
  // The entry put in beforehand must be gone afterwards, since the size is checked as 2: the call
  // replaces the map and does not add to it.
  std::map<CString, Pos> keys = {{CString(u"stale"), Pos{}}};
  ASSERT_EQ(file.GetStrToPosMaps(keys), 1);
  ASSERT_EQ(keys.size(), 2u);
  // The key text joins the parts from column 2 on, each followed by a dash, which is why it also
  // ends in one. A lookup without the last dash would find nothing.
  const Pos first = keys.at(CString(u"600001-20231231-"));
  EXPECT_EQ(first.record, 0);
  EXPECT_EQ(first.col1Low, 21);
  EXPECT_EQ(first.col1High, 31);
  EXPECT_EQ(first.col0Low, 11);
  EXPECT_EQ(keys.at(CString(u"600002-20231231-")).record, 1);
  // The position is meant for a value file; the key index file it came from gives empty text for
  // it.
  EXPECT_TRUE(file.GetRecordValue(first).IsEmpty());

  // A key index file without records is still a success: it returns 1 and empties the map left
  // from the first file.
  CQnPieceFile empty;
  ASSERT_EQ(Open(empty, Piece(1, columns, 0, "")), 1);
  EXPECT_EQ(empty.GetStrToPosMaps(keys), 1);
  EXPECT_TRUE(keys.empty());
}

TEST_F(PieceFileTest, OnlyAKeyIndexFileWithAnIntegerColumnZeroGivesAMap) {
  struct Case {
    const char* name;
    uint8_t kind;
    Column col0;
    int result;
  } cases[] = {
      {"I4", 1, {'I', 4}, 1}, {"I8", 1, {'I', 8}, 1}, {"U4", 1, {'U', 4}, 0},
      {"I2", 1, {'I', 2}, 0}, {"value file", 2, {'I', 4}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Column 0 is filled to the size of the case; 2 and 3 form the 8-byte column 1, and 4 is the
    // only key part.
    const std::string record = std::string(c.col0.size, '\x01') + Int32s({2, 3, 4});
    CQnPieceFile file;
    ASSERT_EQ(Open(file, Piece(c.kind, {c.col0, {'I', 8}, {'I', 4}}, 1, record)), 1);
    std::map<CString, Pos> keys = {{CString(u"stale"), Pos{}}};
    EXPECT_EQ(file.GetStrToPosMaps(keys), c.result);
    // The result doubles as the expected size: success gives the one key of the one record, and
    // refusal empties the map, so the stale entry is gone either way.
    EXPECT_EQ(keys.size(), static_cast<size_t>(c.result));
  }
  // An object that was never opened is refused in the same way as a file of the wrong kind.
  CQnPieceFile closed;
  std::map<CString, Pos> keys;
  EXPECT_EQ(closed.GetStrToPosMaps(keys), 0);
}

TEST_F(PieceFileTest, ACopySharesTheBufferAndTheDirectMapsStayEmpty) {
  CQnPieceFile file;
  ASSERT_EQ(Open(file, Piece(2, {{'I', 4}, {'I', 4}}, 1, Int32s({7, 8}))), 1);
  CQnPieceFile copy;
  copy = file;
  // Closing one object must not take the bytes from the other: the original reads empty from here
  // on, while the copy still gives its value.
  file.Close();
  EXPECT_TRUE(file.GetRecordValue(0L, 1L).IsEmpty());
  EXPECT_EQ(copy.GetRecordValue(0L, 1L).Str(), u"8");
  std::map<int32_t, Pos> ids;
  std::vector<std::array<int32_t, 4>> four;
  std::vector<std::array<int32_t, 3>> ranges;
  std::map<std::pair<int32_t, int32_t>, Pos> dates;
  std::map<std::pair<int32_t, CString>, Pos> times;
  CString text;
  // The containers start empty, and every one of these calls must return 0 and put nothing into
  // them, though the file is open and has a record.
  EXPECT_EQ(copy.GetIdToPosMaps(ids) + copy.GetIdToPosMaps(dates) + copy.GetIdToPosMaps(times) +
                copy.GetIdToPosMaps(ids, four) + copy.GetIdToPosMaps(ids, ranges) + copy.GetRecordValue(Pos{}, text),
            0);
  EXPECT_TRUE(ids.empty() && dates.empty() && times.empty() && four.empty() && ranges.empty() && text.IsEmpty());
  // The original is closed already, so this gives up the last hold on the buffer. Only then can
  // the arena be free, and the check would fail if the assignment had left a hold behind.
  copy.Close();
  EXPECT_TRUE(EngineArenaIsFree());
}

}  // namespace
