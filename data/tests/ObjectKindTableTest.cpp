// The object kind table on files written by the stand-in's encoder:
// overlapping ranges, kind 5 passed over, partial records, CP936 names
// within their field, a missing file, and the loaded event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/ObjectKindTable.h"
#include "data/tests/Loads.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DataFileRecords.h"

namespace {

using Qn::Data::ObjectKindTable;
using Qn::Services::EncodeObjectKind;

// Kind 2's range lies inside kind 5's; kind 6 lies inside kind 5's only.
std::string Kinds() {
  return EncodeObjectKind({1, "交易实体", 1000000, 4999999, 0}) + EncodeObjectKind({2, "证券", 40000000, 40000999, 0}) +
         EncodeObjectKind({3, "机构", 6000000, 6999999, 31}) + EncodeObjectKind({4, "指标", 39900000, 39999999, 0}) +
         EncodeObjectKind({5, "指数", 40000000, 40999999, 0}) +
         EncodeObjectKind({6, "证券类别指数", 40010000, 40019999, 5});
}

class ObjectKindTableTest : public testing::Test {
 protected:
  ObjectKindTableTest() { table.SetPath(temp.Windows(u"globalindex.dat")); }
  void SetUp() override {
    Qn::Core::EventDispatcher::GetInstance()->Follow(Qn::Data::DATA_GLOBALINDEX_LOADED,
                                                     Delegate::MakeDelegate(&loads, &Loads::On));
  }
  void TearDown() override {
    Qn::Core::EventDispatcher::GetInstance()->OmitFunction(Qn::Data::DATA_GLOBALINDEX_LOADED,
                                                           Delegate::MakeDelegate(&loads, &Loads::On));
  }

  TempFolder temp;
  ObjectKindTable table;
  Loads loads;
};

TEST_F(ObjectKindTableTest, TheLowestKindWhoseRangeHoldsTheId) {
  temp.WriteFile("globalindex.dat", Kinds());
  const struct {
    int32_t id;
    int32_t kind;
    int32_t skippingKind5;
  } rows[] = {
      {1000001, 1, 1}, {4999999, 1, 1}, {40000500, 2, 2}, {40500000, 5, 0},  {40010001, 5, 6},
      {6000000, 3, 3}, {999999, 0, 0},  {39900000, 4, 4}, {INT32_MIN, 0, 0}, {41000000, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(table.GetKind(row.id, false), row.kind);
    EXPECT_EQ(table.GetKind(row.id, true), row.skippingKind5);
  }
  EXPECT_EQ(loads.count, 1) << "read once";
  EXPECT_EQ(table.GetKindValue(6500000), 31);
  EXPECT_EQ(table.GetKindValue(40010001), 5) << "kind 6's, kind 5 passed over";
  EXPECT_EQ(table.GetKindValue(40500000), 0) << "only kind 5 holds it";
  EXPECT_EQ(table.GetKindValue(1), 0) << "no kind";
  EXPECT_EQ(ToUtf8(table.GetKindName(6).GetString()), "证券类别指数");
  EXPECT_TRUE(table.GetKindName(7).IsEmpty());
  EXPECT_TRUE(table.GetKindName(0).IsEmpty());
}

TEST_F(ObjectKindTableTest, PartialRecordsAreIgnored) {
  const std::string two = EncodeObjectKind({1, "甲", 1, 10, 0}) + EncodeObjectKind({2, "乙", 11, 20, 0});
  const struct {
    const char* name;
    std::string content;
    int32_t kindOf15;
  } rows[] = {
      {"632 bytes: two kinds", two, 2},
      {"700 bytes: two kinds", two + EncodeObjectKind({3, "丙", 11, 30, 0}).substr(0, 68), 2},
      {"315 bytes: none", two.substr(0, 315), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    temp.WriteFile("globalindex.dat", row.content);
    ObjectKindTable fresh;
    fresh.SetPath(temp.Windows(u"globalindex.dat"));
    EXPECT_EQ(fresh.GetKind(15, false), row.kindOf15);
    EXPECT_TRUE(fresh.GetKindName(3).IsEmpty());
    EXPECT_TRUE(fresh.IsLoaded());
  }
}

TEST_F(ObjectKindTableTest, ANameFillingItsFieldEndsThere) {
  const std::string full(Qn::Data::ObjectKindTable::kNameSize, 'n');
  temp.WriteFile("globalindex.dat", EncodeObjectKind({1, full, 1, 10, 0}) + EncodeObjectKind({2, "乙", 11, 20, 0}));
  EXPECT_EQ(ToUtf8(table.GetKindName(1).GetString()), full);
  EXPECT_EQ(ToUtf8(table.GetKindName(2).GetString()), "乙");
}

TEST_F(ObjectKindTableTest, AMissingFileAnswersNothingUntilItComes) {
  EXPECT_EQ(table.GetKind(1000001, false), 0);
  EXPECT_FALSE(table.IsLoaded());
  EXPECT_EQ(table.GetKindValue(6500000), 0);
  EXPECT_TRUE(table.GetKindName(1).IsEmpty());
  EXPECT_EQ(loads.count, 0);

  temp.WriteFile("globalindex.dat", Kinds());
  EXPECT_EQ(table.GetKind(1000001, false), 1) << "the next question loads";
  EXPECT_EQ(loads.count, 1);
}

TEST_F(ObjectKindTableTest, TheProcessWideTable) {
  EXPECT_EQ(ObjectKindTable::GetInstance(), nullptr);
  EXPECT_EQ(Qn::Data::GetKindValue(6500000), 0);
  EXPECT_TRUE(Qn::Data::GetKindName(1).IsEmpty());
  temp.WriteFile("globalindex.dat", Kinds());
  ObjectKindTable* table = ObjectKindTable::CreateInstance();
  EXPECT_EQ(ObjectKindTable::CreateInstance(), table);
  table->SetPath(temp.Windows(u"globalindex.dat"));
  table->Clear();
  EXPECT_TRUE(table->Load());
  EXPECT_EQ(Qn::Data::GetKindValue(6500000), 31);
  EXPECT_EQ(ToUtf8(Qn::Data::GetKindName(3).GetString()), "机构");
  ObjectKindTable::DeleteInstance();
  EXPECT_EQ(ObjectKindTable::GetInstance(), nullptr);
}

}  // namespace
