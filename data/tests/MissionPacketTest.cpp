// The rules of the mission feeds' bodies and of the mission lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/missions/MissionPacket.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;

// A head of the announced payload length, then `actual` payload bytes.
std::vector<uint8_t> Packet(int32_t announced, size_t actual) {
  std::vector<uint8_t> body(20 + actual, 0x5a);
  const int32_t words[5] = {7, 0, 3, 0, announced};
  std::memcpy(body.data(), words, sizeof words);
  return body;
}

TEST(MissionPacketTest, TheHeadMustAnnounceExactlyThePayload) {
  struct Row {
    const char* name;
    std::vector<uint8_t> body;
    bool read;
  };
  const Row rows[] = {
      {"20 + 232", Packet(232, 232), true},
      {"20 + 230", Packet(230, 230), true},
      {"head only", Packet(0, 0), true},
      {"one byte short", Packet(232, 231), false},
      {"one byte over", Packet(232, 233), false},
      {"negative length", Packet(-20, 0), false},
      {"length near the 32-bit limit", Packet(INT32_MAX, 4), false},
      {"no whole head", std::vector<uint8_t>(19, 0), false},
      {"empty", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto head = ReadMissionPacketHead(row.body);
    ASSERT_EQ(head.has_value(), row.read);
    if (head) {
      EXPECT_EQ(head->words[0], 7);
      EXPECT_EQ(head->words[2], 3);
      EXPECT_EQ(static_cast<size_t>(head->payloadLength), row.body.size() - 20);
    }
  }
}

TEST(MissionPacketTest, PayloadsAreWholeRecordsOrNothing) {
  struct Row {
    int64_t payload, recordSize;
    bool whole;
  };
  const Row rows[] = {
      {232, 116, true}, {230, 116, false}, {0, 116, true},     {648, 324, true},
      {320, 324, false}, {24, 12, true},   {-12, 12, false},  {12, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.payload) + " bytes of " + std::to_string(row.recordSize));
    EXPECT_EQ(IsWholeRecords(row.payload, row.recordSize), row.whole);
  }
}

TEST(MissionPacketTest, AMineTitleCannotBreakItsIniLine) {
  struct Row {
    const char* name;
    std::string title;
    std::u16string kept;
  };
  const Row rows[] = {
      {"plain", ToAnsi(u"业绩预告"), u"业绩预告"},
      {"trailing spaces and line ends", "gain  \r\n ", u"gain"},
      {"a new key", "a\r\nmt9=forged", u"amt9=forged"},
      {"a new section", "b\n[mine]\ncount=99", u"b[mine]count=99"},
      {"tabs and bells", "c\td\x07", u"cd"},
      {"ends at the first zero", std::string("e\0f", 3), u"e"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SecurityCookies item{};
    std::memcpy(item.title, row.title.data(), row.title.size());
    EXPECT_EQ(InfoMineTitle(item).Str(), row.kept);
  }
  SecurityCookies full{};
  std::memset(full.title, 'x', sizeof full.title);
  EXPECT_EQ(InfoMineTitle(full).GetLength(), 300) << "a title without a zero ends with its field";
}

TEST(MissionPacketTest, MissionListsSplitAtEveryComma) {
  struct Row {
    const char16_t* list;
    std::vector<int32_t> missions;
  };
  const Row rows[] = {
      {u"3,5,,7", {3, 5, 0, 7}},
      {u"3,5,,7,", {3, 5, 0, 7}},
      {u"12", {12}},
      {u",", {0}},
      {u",,4", {0, 0, 4}},
      {u"-2,x,99999999999", {-2, 0, 0}},
      {u"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ToUtf8(row.list));
    EXPECT_EQ(SplitMissionList(row.list), row.missions);
  }
}

}  // namespace
