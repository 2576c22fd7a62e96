// The indicator dictionary over files laid out as the data service writes
// them: 464-byte indicator records and 204-byte parameter descriptions.
#include <string>
#include <vector>

#include "data/dictionary/Indicator.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/TextConvert.h"
#include "services/DataFileRecords.h"

namespace {

using namespace Qn::Data;

// An indicator with its parameter types and description ids (padded to 32).
std::string IndicatorRecord(int32_t id, const std::string& name, std::vector<uint8_t> types,
                            std::vector<int32_t> descIds) {
  RecordBytes bytes;
  bytes.I32(id).Text(Qn::Services::ToCp936(name), 80).Byte(5).Byte(1);
  types.resize(32, 0);
  descIds.resize(32, 0);
  for (const uint8_t type : types)
    bytes.Byte(type);
  for (const int32_t descId : descIds)
    bytes.I32(descId);
  return bytes.Fill(1).Text(Qn::Services::ToCp936("列" + name), 80).Text(Qn::Services::ToCp936("元"), 64).F64(0.01).Text("%.2f", 64).Byte(2).bytes;
}

std::string Description(int32_t id, const std::string& text) { return RecordBytes().I32(id).Text(Qn::Services::ToCp936(text), 200).bytes; }

class IndicatorTest : public DataFileTest {
 protected:
  void Files(const std::string& indicators, const std::string& descriptions) {
    ASSERT_TRUE(dictionary.Load(Write("Indicator.dat", indicators)));
    ASSERT_TRUE(dictionary.LoadIndicatorDesc(Write("IndicatorParamDesc.dat", descriptions)));
  }

  Indicator dictionary;
};

TEST_F(IndicatorTest, RecordsAndParametersAreReadAtTheirOffsets) {
  Files(IndicatorRecord(300, "净值", {5, 7, 0, 9}, {0, 71}) + IndicatorRecord(200, "收益", {}, {}),
        Description(71, " 统计区间 ") + Description(72, std::string(200, 'x')));
  IndicatorData* nav = dictionary.GetIndicator(300);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(ToUtf8(nav->Name().Str()), "净值");
  EXPECT_EQ(ToUtf8(nav->DisplayName().Str()), "列净值");
  EXPECT_EQ(ToUtf8(nav->Unit().Str()), "元");
  EXPECT_EQ(ToUtf8(nav->FormatText().Str()), "%.2f");
  EXPECT_EQ(nav->keyKind, 1);
  EXPECT_DOUBLE_EQ(nav->ratio, 0.01);
  EXPECT_EQ(nav->precision, 2);
  EXPECT_EQ(nav->GetParamCount(), 2) << "the list ends at the first 0";
  EXPECT_EQ(dictionary.GetIndicator(200)->GetParamCount(), 0);

  const struct {
    int pos, type, descId;
  } rows[] = {{0, 5, -1}, {1, 7, 71}, {2, -1, -1}, {3, 9, -1}, {32, -1, -1}, {-1, -1, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pos);
    EXPECT_EQ(Indicator::GetIndicatorParamType(nav, row.pos), row.type);
    EXPECT_EQ(dictionary.GetIndicatorParamType(300, row.pos), row.type);
    EXPECT_EQ(Indicator::GetIndicatorParamDescId(nav, row.pos), row.descId);
    EXPECT_EQ(dictionary.GetIndicatorParamDescId(300, row.pos), row.descId);
  }
  EXPECT_EQ(Indicator::GetIndicatorParamType(nullptr, 0), -1);
  EXPECT_EQ(dictionary.GetIndicatorParamType(999, 0), -1) << "an absent indicator";

  EXPECT_EQ(ToUtf8(dictionary.GetIndicatorParamDesc(71).Str()), " 统计区间 ") << "not trimmed";
  EXPECT_EQ(dictionary.GetIndicatorParamDesc(72).GetLength(), 200) << "a field without NUL ends with the field";
  EXPECT_TRUE(dictionary.GetIndicatorParamDesc(70).IsEmpty());
}

TEST_F(IndicatorTest, IndexesOutsideTheRecordsAndIdZeroAnswerTheFirstRecord) {
  Files(IndicatorRecord(300, "a", {}, {}) + IndicatorRecord(200, "b", {}, {}) + IndicatorRecord(300, "c", {}, {}),
        Description(5, "d"));
  ASSERT_EQ(dictionary.GetIndicatorCount(), 3);
  EXPECT_EQ(ToUtf8(dictionary.GetIndicator(300)->Name().Str()), "a") << "the first record of an id wins";
  for (const int index : {-1, 0, 3, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(dictionary.GetIndicatorByIndex(index)->id, 300);
  }
  EXPECT_EQ(dictionary.GetIndicatorByIndex(1)->id, 200);
  EXPECT_EQ(dictionary.GetIndicator(0)->id, 300);
  std::vector<int> ids{7};
  EXPECT_TRUE(dictionary.GetAllIndicator(ids));
  EXPECT_EQ(ids, (std::vector<int>{7, 300, 200, 300})) << "appended in file order";
  ids.clear();
  EXPECT_TRUE(dictionary.GetAllParamDesc(ids));
  EXPECT_EQ(ids, std::vector<int>{5});
  EXPECT_EQ(dictionary.GetParamDescCount(), 1);
  EXPECT_EQ(dictionary.GetParamDescByIndex(9)->id, 5);
}

TEST_F(IndicatorTest, FilesThatAreNotWholeRecordsGiveNoRecords) {
  const struct {
    const char* name;
    std::string content;
  } rows[] = {{"465 bytes", IndicatorRecord(1, "a", {}, {}) + "x"},
              {"463 bytes", IndicatorRecord(1, "a", {}, {}).substr(1)},
              {"empty", ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Indicator fresh;
    const bool loaded = fresh.Load(Write("Indicator.dat", row.content));
    EXPECT_EQ(loaded, row.content.empty());
    EXPECT_EQ(fresh.GetIndicatorCount(), 0);
    EXPECT_EQ(fresh.GetIndicator(1), nullptr);
    EXPECT_EQ(fresh.GetIndicatorByIndex(0), nullptr);
    EXPECT_EQ(fresh.GetIndicatorParamType(1, 0), -1);
  }
  EXPECT_FALSE(dictionary.Load(u""));
  EXPECT_FALSE(dictionary.LoadIndicatorDesc(temp.Windows(u"missing.dat")));
  EXPECT_TRUE(dictionary.GetIndicatorParamDesc(1).IsEmpty());
}

TEST_F(IndicatorTest, ResetReadsBothFilesAgainFromTheirPaths) {
  Files(IndicatorRecord(1, "a", {}, {}), Description(5, "old"));
  ASSERT_EQ(dictionary.GetIndicatorCount(), 1);
  Write("Indicator.dat", IndicatorRecord(1, "a", {}, {}) + IndicatorRecord(2, "b", {}, {}));
  Write("IndicatorParamDesc.dat", Description(5, "new"));
  EXPECT_EQ(dictionary.GetIndicatorCount(), 1) << "loaded files are kept until Reset";
  dictionary.Reset();
  EXPECT_EQ(dictionary.GetIndicatorCount(), 2);
  EXPECT_EQ(ToUtf8(dictionary.GetIndicatorParamDesc(5).Str()), "new");
}

}  // namespace
