// Records from memory (Parse) and shared files split into the securities
// (Parse2Security): the blocks handed on, and files with a malformed block,
// whose blocks before it are still handed on.
#include <string>
#include <vector>

#include "data/datafile/DataFileDivid.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordingReceiver.h"
#include "services/DataFormats.h"

namespace {

using ShareRatioDivid = Qn::Data::DataFileDivid<blk_QnExFile_FileHead, ShareRatio>;
using Qn::Services::EncodeSharedBlock;
using Qn::Services::EncodeShareRatioRecord;

TEST_F(DataFileTest, ParseFillsAnObjectOnce) {
  const std::string first = NavRecords({20240102, 20240103});
  NavFile file;
  ASSERT_TRUE(file.Parse(2, first.data(), false));
  EXPECT_TRUE(file.loaded);
  EXPECT_TRUE(file.pathOnly);
  EXPECT_EQ(file.GetIndexByID(20240103), 1) << "the map is built";

  const std::string second = WithHead(NavRecords({20250101, 20250102, 20250103}));
  EXPECT_TRUE(file.Parse(3, second.data(), true)) << "parsed already";
  EXPECT_EQ(file.count, 2);
  EXPECT_EQ(file.records[0].date, 20240102);
  EXPECT_TRUE(file.Load(true, true, 7, 30013)) << "never reads a file afterwards";
  EXPECT_EQ(file.count, 2);

  NavFile withHead;
  ASSERT_TRUE(withHead.Parse(3, second.data(), true));
  EXPECT_EQ(withHead.records[2].date, 20250103);
}

TEST_F(DataFileTest, ParseRefusesNoDataAndNoCount) {
  const std::string records = NavRecords({20240102});
  NavFile file;
  EXPECT_FALSE(file.Parse(1, nullptr, false));
  EXPECT_EQ(Logged("DATA: DataFile::Parse [直接从内存解析,数据指针为空] Fid=-1, id=0, FileName=, count=1,size=24"), 1);
  EXPECT_FALSE(file.Parse(0, records.data(), false));
  EXPECT_EQ(Logged("DATA: DataFile::Parse [直接从内存解析,数据记录数无效] Fid=-1, id=0, FileName=, count=0,size=24"),
            1);
  EXPECT_FALSE(file.loaded);
  EXPECT_FALSE(file.pathOnly) << "left as it was";
}

std::string Splits(std::initializer_list<int32_t> dates) {
  std::string bytes;
  for (const int32_t date : dates)
    bytes += EncodeShareRatioRecord({date, 2.0f});
  return bytes;
}

TEST_F(DataFileTest, SharedFilesAreSplitIntoTheSecurities) {
  const std::string a = EncodeSharedBlock(2000001, 2, Splits({20200106, 20210106}));
  const std::string b = EncodeSharedBlock(2000002, 1, Splits({20220106}));
  std::string badCount = EncodeSharedBlock(2000003, 0, "");
  const std::string tooMany = EncodeSharedBlock(2000003, 3, Splits({20230106, 20230107}));
  const std::string hugeCount = EncodeSharedBlock(2000003, 0x40000000, Splits({20230106}));  // n x 8 wraps in 32 bits
  // Eight records claimed, and only the one record and the two blocks
  // behind it (40 bytes) left in the file.
  const std::string runsOverTwoBlocks = EncodeSharedBlock(2000003, 8, Splits({20230106})) +
                                        EncodeSharedBlock(2000004, 1, Splits({20240106})) +
                                        EncodeSharedBlock(2000005, 1, Splits({20250106}));
  // A malformed block stops the walk; the blocks before it, of other
  // securities, still reach them, and nothing past it is handed on.
  const struct {
    const char* name;
    std::string content;
    size_t handed;
    const char* line;
  } rows[] = {
      {"two whole blocks", a + b, 2, nullptr},
      {"a third block with n = 0", a + b + badCount + b, 2, "数据记录数<=0 [id=2000003]"},
      {"a third block with n < 0", a + b + EncodeSharedBlock(2000003, -1, Splits({20230106})), 2,
       "数据记录数<=0 [id=2000003]"},
      {"a third block running past the end", a + b + tooMany, 2, "指针指向数据记录内存起始位置2，越界"},
      {"the third of five blocks running past the end", a + b + runsOverTwoBlocks, 2,
       "指针指向数据记录内存起始位置2，越界"},
      {"a third block whose size wraps", a + b + hugeCount, 2, "指针指向数据记录内存起始位置2，越界"},
      {"the file ends after a security id", a + b + badCount.substr(0, 4), 2, "指针指向数据记录内存起始位置1，越界"},
      {"the file ends inside a security id", a + badCount.substr(0, 3), 1, "指针指向数据记录内存起始位置1，越界"},
      {"the file ends after a count", a + EncodeSharedBlock(2000002, 1, ""), 1, "指针指向数据记录内存起始位置2，越界"},
      {"the file ends inside a count", a + badCount.substr(0, 6), 1, "指针指向数据记录内存起始位置2，越界"},
      {"a first block with n = 0", badCount + a, 0, "数据记录数<=0 [id=2000003]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = static_cast<int>(Messages().size());
    RecordingReceiver receiver;
    ShareRatioDivid divid;
    EXPECT_TRUE(divid.Parse2Security(Write("shared.dat", WithHead(row.content)), true));
    EXPECT_EQ(divid.IsWhole(), row.line == nullptr) << "whole unless a block stopped the walk";
    ASSERT_EQ(receiver.blocks.size(), row.handed);
    if (row.handed >= 1) {
      EXPECT_EQ(receiver.blocks[0].securityId, 2000001);
      EXPECT_EQ(receiver.blocks[0].kind, 67);
      EXPECT_EQ(receiver.blocks[0].count, 2);
      EXPECT_EQ(receiver.blocks[0].bytes, Splits({20200106, 20210106}));
    }
    if (row.handed >= 2) {
      EXPECT_EQ(receiver.blocks[1].securityId, 2000002);
      EXPECT_EQ(receiver.blocks[1].bytes, Splits({20220106}));
    }
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(static_cast<int>(messages.size()) - before, row.line ? 1 : 0);
    if (row.line) {
      EXPECT_NE(messages.back().find(row.line), std::string::npos) << messages.back();
    }
    EXPECT_EQ(divid.count, 0) << "keeps no records";
  }
}

TEST_F(DataFileTest, SharedFilesWithoutHeadOrReceiver) {
  const std::string blocks = EncodeSharedBlock(2000001, 3, Splits({20200106, 20210106, 20220106}));
  {
    ShareRatioDivid divid;
    EXPECT_TRUE(divid.Parse2Security(Write("shared.dat", WithHead(blocks)), true)) << "no receiver: every block skipped";
  }
  RecordingReceiver receiver;
  ShareRatioDivid divid;
  EXPECT_TRUE(divid.Parse2Security(Write("plain.dat", blocks), false));
  EXPECT_EQ(receiver.blocks.size(), 1u);
}

TEST_F(DataFileTest, SharedFilesThatCannotBeRead) {
  RecordingReceiver receiver;
  const struct {
    const char* name;
    CString path;
    const char* line;
  } rows[] = {
      {"no path", u"", "DataFile::Parse2Security function id = -1,id=0 文件名为空"},
      {"no file", temp.Windows(u"absent.dat"), "DataFile::Parse2Security 打开文件 "},
      {"the head alone", Write("head.dat", WithHead("")), "长度= 0"},
      {"shorter than the head", Write("short.dat", "1234"), "长度= -16"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ShareRatioDivid divid;
    EXPECT_FALSE(divid.Parse2Security(row.path, true));
    EXPECT_EQ(Logged(row.line), 1);
  }
  EXPECT_TRUE(receiver.blocks.empty());
}

}  // namespace
