// The start-up files of the System folder, byte by byte: the base-info and
// custom-index records, "data_load.ini" in UTF-16LE, and what the demo puts in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/base/tests/TempFolder.h"
#include "services/BaseInfoFiles.h"
#include "services/DataFormats.h"
#include "services/DemoBaseInfo.h"
#include "services/FileStore.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// The ASCII text of UTF-16LE bytes after their mark.
std::string Narrow(const std::string& utf16) {
  std::string text;
  // Starts at 2 to step over the byte-order mark. The bound i + 1 keeps an odd last byte from
  // being read as half a unit.
  for (size_t i = 2; i + 1 < utf16.size(); i += 2) {
    // A high byte other than zero means a character beyond Latin-1. The mark counts as unit 0 in
    // the message.
    EXPECT_EQ(utf16[i + 1], '\0') << "unit " << i / 2;
    text += utf16[i];
  }
  return text;
}

TEST(BaseInfoFilesTest, BaseInfoFieldsLieAtTheirOffsets) {
  // The values differ from field to field, so two swapped fields would show.
  const std::string record =
      EncodeBaseInfoRecord({0x01020304, 5, 6, "演示", 1006, 3, 0x10, 40030116, "600000.SH"});
  ASSERT_EQ(record.size(), kBaseInfoRecordSize);
  // Integers are little-endian: 0x01020304 is stored as 4, 3, 2, 1.
  EXPECT_EQ(record.substr(0, 4), Bytes({4, 3, 2, 1}));
  EXPECT_EQ(GetInt32(record, 4), 5);
  EXPECT_EQ(GetInt32(record, 8), 6);
  EXPECT_EQ(record.substr(12, 5), Bytes({0xD1, 0xDD, 0xCA, 0xBE, 0})) << "the name in CP936";
  // The name field is 100 bytes, from 12 up to 112: the five checked above and these 95 zeros.
  EXPECT_EQ(record.substr(17, 95), std::string(95, '\0'));
  EXPECT_EQ(GetInt32(record, 112), 1006);
  // This field takes a single byte, so the integers after it lie unaligned at 117 and 121.
  EXPECT_EQ(record[116], 3);
  EXPECT_EQ(GetInt32(record, 117), 0x10);
  EXPECT_EQ(GetInt32(record, 121), 40030116);
  EXPECT_EQ(record.substr(125, 10), std::string("600000.SH") + '\0');
  // The code field ends at 145 and 256 zero bytes close the record, which makes 401 bytes in all.
  EXPECT_EQ(record.substr(145), std::string(256, '\0'));

  // 120 and 30 characters go into fields of 100 and 20 bytes. The cut texts fill them to the last
  // byte, so a reader must not count on a terminating zero.
  const std::string full = EncodeBaseInfoRecord({1, 0, 0, std::string(120, 'n'), 0, 0, 0, 0, std::string(30, 'c')});
  ASSERT_EQ(full.size(), kBaseInfoRecordSize) << "long texts are cut to their fields";
  EXPECT_EQ(full.substr(12, 100), std::string(100, 'n'));
  EXPECT_EQ(full.substr(125, 20), std::string(20, 'c'));
}

TEST(BaseInfoFilesTest, CustomIndexNameFillsElevenBytes) {
  // 4000012 is 0x3D090C, stored low byte first; the two letters and nine zeros make up the eleven
  // bytes of the name.
  EXPECT_EQ(EncodeCustomIndexRecord({4000012, "AB"}),
            Bytes({0x0C, 0x09, 0x3D, 0, 'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Three letters and four Chinese characters of two bytes each in CP936 make exactly eleven
  // bytes.
  const std::string full = EncodeCustomIndexRecord({4998603, "ABC自编指数"});
  ASSERT_EQ(full.size(), kCustomIndexRecordSize);
  EXPECT_EQ(full.substr(4, 3), "ABC");
  EXPECT_NE(full.back(), '\0') << "no terminator inside the field";
}

TEST(BaseInfoFilesTest, DataLoadIniIsUtf16WithEveryKey) {
  // The lists hold positions counted from 0 and the keys count from 1: position 68 becomes
  // security_data_load_69 and position 15 becomes global_data_load_16. The second market has empty
  // lists, so its keys are all 0.
  const std::string ini = EncodeDataLoadIni({{40030116, {0, 68}, {1, 15}}, {40030115, {}, {}}});
  ASSERT_EQ(ini.substr(0, 2), "\xFF\xFE");
  const std::string text = Narrow(ini);
  // "global_data_load_2=0" can come from the second market alone, as the first has that key at 1.
  for (const char* line :
       {"[market_list]\r\nmlcount=2\r\nml1=40030116\r\nml2=40030115\r\n[40030116]\r\nsecurity_data_load_1=1\r\n",
        "security_data_load_2=0\r\n", "security_data_load_69=1\r\n", "global_data_load_1=0\r\n",
        "global_data_load_2=1\r\n", "global_data_load_16=1\r\n[40030115]\r\n", "global_data_load_2=0\r\n"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(text.find(line), std::string::npos);
  }
  // The keys end at 69 and 16, whatever the lists hold.
  EXPECT_EQ(text.find("security_data_load_70"), std::string::npos);
  EXPECT_EQ(text.find("global_data_load_17"), std::string::npos);
}

TEST(BaseInfoFilesTest, DemoFilesCoverTheUniverseAndItsEdgeRecords) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<BaseInfoRecord> records = DemoBaseInfo(universe);
  // Two edge records follow those of the securities: one that reuses a code and one with a blank
  // code.
  ASSERT_EQ(records.size(), universe.securities.size() + 2);
  std::set<int32_t> ids;
  for (size_t i = 0; i < universe.securities.size(); ++i) {
    SCOPED_TRACE(universe.securities[i].id);
    EXPECT_EQ(records[i].id, universe.securities[i].id);
    EXPECT_EQ(records[i].code, universe.securities[i].code) << "the code the quote lists use";
    EXPECT_EQ(records[i].typeId, universe.securities[i].securityTypeId);
    ids.insert(records[i].id);
  }
  // The set drops duplicates, so equal sizes prove that no two securities share an id.
  EXPECT_EQ(ids.size(), universe.securities.size());
  EXPECT_EQ(records[0].code.substr(6), ".SH");
  const BaseInfoRecord& reused = records[records.size() - 2];
  EXPECT_EQ(reused.id, kReusedCodeSecurityId);
  EXPECT_EQ(reused.code, records[0].code);
  EXPECT_EQ(reused.status, 3);
  EXPECT_EQ(records.back().id, kBlankCodeSecurityId);
  // Holds for a code of spaces and for an empty one alike.
  EXPECT_EQ(records.back().code.find_first_not_of(' '), std::string::npos);

  TempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteDemoBaseInfo(universe, temp.Linux(""), error)) << error;
  const auto baseInfo = ReadWholeFile(std::filesystem::path(temp.Linux("")) / kBaseInfoFile);
  ASSERT_TRUE(baseInfo);
  EXPECT_EQ(baseInfo->size(), 20 + records.size() * kBaseInfoRecordSize) << "the ex-file head, then the records";
  // The first record's id comes right after the 20-byte head.
  EXPECT_EQ(GetInt32(*baseInfo, 20), records[0].id);
  const auto indices = ReadWholeFile(std::filesystem::path(temp.Linux("")) / kCustomIndexFile);
  ASSERT_TRUE(indices);
  EXPECT_EQ(indices->size(), DemoCustomIndices().size() * kCustomIndexRecordSize) << "no head";
}

}  // namespace
