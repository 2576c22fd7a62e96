/*
 * Checks the reading of two binary file heads from byte buffers built in memory, so no disk is
 * involved. One head is accepted as soon as its 20 bytes are there. The other must also account
 * for the whole length of the file, through its record size and record count.
 */
#include "driver/engine/FileHeads.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/tests/LittleEndian.h"

namespace {

using Qn::Drive::Engine::IsValidKLineFile;
using Qn::Drive::Engine::ReadExFileHead;
using Qn::Drive::Engine::ReadKLineFileHead;

TEST(FileHeadsTest, AnExFileNeedsTwentyBytesForItsHead) {
  const std::string file = Int32s({7, 8, 9, 0x01020304, 0x05060708});
  blk_QnExFile_FileHead head{};
  EXPECT_FALSE(ReadExFileHead(BytesOf(file), 19, head));
  ASSERT_TRUE(ReadExFileHead(BytesOf(file), 20, head));  // a head and no records
  EXPECT_EQ(head.version, 7);
  EXPECT_EQ(head.revision, 8);
  EXPECT_EQ(head.structId, 9);
  // Ints are stored low byte first: 0x01020304 begins with 04, and 0x05060708 ends with 05 in the
  // eighth reserved byte.
  EXPECT_EQ(head.reserved[0], 0x04);
  EXPECT_EQ(head.reserved[7], 0x05);
}

// A head of headLength, 0, 0, recordSize, recordCount, 0, 0, version = 77,
// followed by `bars` bytes of bars.
std::string KLineFile(int32_t headLength, int32_t recordSize, int32_t recordCount, size_t bars) {
  return Int32s({headLength, 0, 0, recordSize, recordCount, 0, 0, 77}) + std::string(bars, '\x5A');
}

TEST(FileHeadsTest, AKLineFileIsValidWhenItsHeadDescribesItsLength) {
  // A file is valid when 32 + recordSize x recordCount equals its length: 32 + 48 x 3 = 176 for
  // three bars. The record size itself is free, since 36 x 4 also gives 144.
  struct Case {
    const char* name;
    std::string file;
    bool valid;
  } cases[] = {
      {"three bars", KLineFile(32, 48, 3, 144), true},
      {"head only", KLineFile(32, 48, 0, 0), true},
      {"count one short", KLineFile(32, 48, 2, 144), false},
      {"count one over", KLineFile(32, 48, 4, 144), false},
      {"head length 31", KLineFile(31, 48, 3, 144), false},
      {"another record size", KLineFile(32, 36, 4, 144), true},
      // Two negative fields multiply into the length; a file never holds a negative count.
      {"negative count and size", KLineFile(32, -48, -3, 144), false},
      // 0x40000001 x 48 wraps to 48 in 32 bits.
      {"count that wraps", KLineFile(32, 48, 0x40000001, 48), false},
      {"shorter than a head", KLineFile(32, 48, 0, 0).substr(0, 31), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidKLineFile(BytesOf(c.file), c.file.size()), c.valid);
  }
  const std::string file = KLineFile(32, 48, 1, 48);
  blk_KLine_File_Header head{};
  ASSERT_TRUE(ReadKLineFileHead(BytesOf(file), file.size(), head));
  EXPECT_EQ(head.version, 77);
  EXPECT_EQ(head.recordCount, 1);
}

}  // namespace
