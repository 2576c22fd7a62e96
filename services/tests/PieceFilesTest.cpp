/*
 * Compares encoded piece files and single fields with bytes written out by hand. A file is a fixed
 * head, one four-byte description per column and then the records, which the caller has already
 * joined from encoded fields. The column widths must therefore add up to the length of the records
 * passed in.
 */
#include "services/PieceFiles.h"

#include <gtest/gtest.h>

#include <limits>

#include "services/DataFormats.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

TEST(PieceFilesTest, HeadAndColumnsDescribeTheRecords) {
  // The widths give a record of 4 + 8 + 6 = 18 bytes. The head length of 36 counts the column
  // descriptions too: 24 + 3 * 4.
  const std::vector<PieceColumn> columns = {{'I', 4}, {'I', 8}, {'C', 6}};
  const std::string record = PieceInteger(7, 4) + PieceInteger(-2, 8) + PieceText(u"ab", 6);
  const std::string file = EncodePieceFile({11, kKeyIndexPiece, 22, 33}, columns, record + record);

  ASSERT_EQ(file.size(), kPieceHeadSize + 3 * kPieceColumnSize + 2 * 18);
  EXPECT_EQ(GetInt32(file, 0), 11);
  EXPECT_EQ(file.substr(4, 4), Bytes({36, 0, 18, 0}));  // head length, record length
  EXPECT_EQ(GetInt32(file, 8), 2);
  EXPECT_EQ(file.substr(12, 4), Bytes({3, 0, kKeyIndexPiece, 0}));
  EXPECT_EQ(GetInt32(file, 16), 22);
  EXPECT_EQ(GetInt32(file, 20), 33);
  EXPECT_EQ(file.substr(24, 12), Bytes({'I', 4, 0, 0, 'I', 8, 0, 0, 'C', 6, 0, 0}));
  EXPECT_EQ(file.substr(36, 18), record);

  // Without records the columns are still described and the count is 0; a head left at its
  // defaults has the value kind.
  const std::string empty = EncodePieceFile({}, {{'I', 4}, {'D', 8}}, {});
  EXPECT_EQ(empty.size(), kPieceHeadSize + 2 * kPieceColumnSize);
  EXPECT_EQ(GetInt32(empty, 8), 0);
  EXPECT_EQ(static_cast<uint8_t>(empty[kPieceKindOffset]), kValuePiece);
}

TEST(PieceFilesTest, FieldsAreLittleEndianOfTheirSize) {
  const std::pair<std::string, std::string> cases[] = {
      {PieceInteger(-1, 1), Bytes({0xFF})},
      {PieceInteger(255, 1), Bytes({0xFF})},
      {PieceInteger(65535, 2), Bytes({0xFF, 0xFF})},
      {PieceInteger(20231231, 4), Bytes({0x3F, 0xB4, 0x34, 0x01})},
      {PieceInteger(std::numeric_limits<int64_t>::min(), 8), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80})},
      {PieceDouble(2.5), Bytes({0, 0, 0, 0, 0, 0, 0x04, 0x40})},
      {PieceFloat(2.5f), Bytes({0, 0, 0x20, 0x40})},
      {PieceText(u"\u4e2dA", 6), Bytes({0x2D, 0x4E, 'A', 0, 0, 0})},
      {PieceText(u"abcd", 4), Bytes({'a', 0, 'b', 0})},  // cut to the field, no room for an end
  };
  for (size_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cases[row].first, cases[row].second);
  }
}

}  // namespace
