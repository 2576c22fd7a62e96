/*
 * Checks the facade's id tests, market ids, market clocks and forwards against three things a test
 * can put in place or leave out: a kind table written from the demo's records, a fake securities
 * layer and a simulated clock. The kind table and the layer are reached through process-wide
 * pointers, so the facade is never handed them. Most tests therefore ask once before the object
 * exists, to see the failure value, and again afterwards. The fixture deletes the kind table after
 * each test, which keeps those first questions meaningful.
 */
#include <gtest/gtest.h>

#include "core/datetime/DateTime.h"
#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/FakeSecuritiesLayer.h"
#include "platform/base/Clock.h"
#include "platform/base/SimulatedClock.h"
#include "services/DataFileRecords.h"
#include "services/DemoDataFiles.h"

namespace {

using Qn::Data::FunctionDataManager;
using Qn::Data::ObjectKindTable;

// Year, month, day, hour, minute, second, millisecond of the time.
std::vector<int> Parts(const MorLib::DateTime& time) {
  // Returned as a vector so that one comparison covers the whole time and a failure prints all
  // seven parts.
  return {time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond(),
          time.GetMillisecond()};
}

class FunctionDataManagerTest : public DataFileTest {
 protected:
  void TearDown() override {
    // The table is a process-wide instance. Left alive, it would answer the questions that
    // KindTestsFollowTheIdRanges asks before it loads its own table.
    ObjectKindTable::DeleteInstance();
    DataFileTest::TearDown();
  }
  // The kind table over the demo universe's kinds.
  void KindTable() {
    // The file is the encoded records one after another, with nothing before or between them.
    std::string bytes;
    for (const auto& kind : Qn::Services::DemoObjectKinds()) bytes += Qn::Services::EncodeObjectKind(kind);
    ObjectKindTable* table = ObjectKindTable::CreateInstance();
    // The path has to be set before Load, which takes no argument.
    table->SetPath(Write("globalindex.dat", bytes));
    ASSERT_TRUE(table->Load());
  }

  FunctionDataManager facade;
};

}  // namespace

// Asks every id with every test, so a kind test that wrongly accepts a neighbouring range fails as
// surely as one that misses its own.
TEST_F(FunctionDataManagerTest, KindTestsFollowTheIdRanges) {
  using Test = bool (FunctionDataManager::*)(int);
  struct Case {
    int id;
    std::vector<Test> trueTests;  // every other test answers false
  };
  // The order matters for the failure trace alone, which names a test by its index here: "test 4"
  // is IsIndex.
  const std::vector<Test> all = {
      &FunctionDataManager::IsTradeEntity,   &FunctionDataManager::IsSecurity,
      &FunctionDataManager::IsInstitution,   &FunctionDataManager::IsItem,
      &FunctionDataManager::IsIndex,         &FunctionDataManager::IsIndex_SecKind,
      &FunctionDataManager::IsIndex_VocKind, &FunctionDataManager::IsIndex_AreKind,
      &FunctionDataManager::IsIndex_BouKind, &FunctionDataManager::IsIndex_RepKind,
      &FunctionDataManager::IsIndex_InsKind, &FunctionDataManager::IsIndex_BlockKind,
      &FunctionDataManager::IsIndex_Other,   &FunctionDataManager::IsBlock,
      &FunctionDataManager::IsIndustry,      &FunctionDataManager::IsOther,
      &FunctionDataManager::IsIndex_Index,   &FunctionDataManager::IsOperatedId};
  // Kind 5 spans the sub-kinds 6 to 13: an id there is an index and, asked past kind 5, of its sub-kind.
  const Case cases[] = {
      {1000001, {&FunctionDataManager::IsTradeEntity, &FunctionDataManager::IsOperatedId}},
      {5000001, {&FunctionDataManager::IsSecurity, &FunctionDataManager::IsOperatedId}},
      {6000001, {&FunctionDataManager::IsInstitution, &FunctionDataManager::IsOperatedId}},
      {39900001, {&FunctionDataManager::IsItem}},
      {40000001, {&FunctionDataManager::IsIndex}},
      {40010001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_SecKind}},
      {40020001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_VocKind}},
      {40040001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_AreKind}},
      {40030116, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_BouKind}},
      {40050001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_RepKind}},
      {40060001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_InsKind}},
      {40070001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_BlockKind}},
      {40080001, {&FunctionDataManager::IsIndex, &FunctionDataManager::IsIndex_Other}},
      {41000001, {&FunctionDataManager::IsBlock}},
      {42000001, {&FunctionDataManager::IsIndustry}},
      {43000001, {&FunctionDataManager::IsOther}},
      {44000001, {&FunctionDataManager::IsIndex_Index}},
      {999, {}},
  };
  // Without the kind table every test answers false.
  for (const Test test : all) EXPECT_FALSE((facade.*test)(1000001));
  // Has to come after the loop above, which needs the table to be missing.
  KindTable();
  for (const Case& c : cases) {
    for (size_t t = 0; t < all.size(); ++t) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << ", test " << t);
      // The expectation is membership in the case's list. For 40010001 it is true for IsIndex and
      // IsIndex_SecKind and false for the other sixteen; for 999 it is false throughout.
      const bool expected = std::find(c.trueTests.begin(), c.trueTests.end(), all[t]) != c.trueTests.end();
      EXPECT_EQ((facade.*all[t])(c.id), expected);
    }
  }
}

// Each store is switched off while the other is present, which shows that either one missing is
// enough for the answer 0.
TEST_F(FunctionDataManagerTest, MarketIdsNeedTheQuoteStoreAndTheTableManager) {
  EXPECT_EQ(facade.GetBourseId_ShangHai(), 0);
  FakeSecuritiesLayer layer;
  // The layer registered itself in its constructor, so the same question now finds both stores.
  EXPECT_EQ(facade.GetBourseId_ShangHai(), 40030116);
  EXPECT_EQ(facade.GetBourseId_ShenZhen(), 40030115);
  EXPECT_EQ(facade.GetBourseId_HongKong(), 40030057);
  EXPECT_EQ(facade.GetBourseId_QingHe(), 40039999);
  layer.tableManager = false;
  EXPECT_EQ(facade.GetBourseId_ShenZhen(), 0);
  // Switched on again so that the next 0 can come from the missing quote store alone.
  layer.tableManager = true;
  layer.quoteStore = false;
  EXPECT_EQ(facade.GetBourseId_HongKong(), 0);
}

TEST_F(FunctionDataManagerTest, TheServerClockRunsOnFromTheLastReceivedTime) {
  // The fields follow SYSTEMTIME, where the day of the week stands before the day: 2 is Tuesday, 5
  // the day of the month. The clock is set up before the market records because their GetTickCount
  // values must come from simulated time.
  SimulatedClock clock({2024, 3, 2, 5, 9, 0, 0, 0});  // Tuesday 5 March 2024, 09:00
  FakeSecuritiesLayer layer;
  // A market record holds the received time, the tick count at that moment, the phase and whether
  // today is a trade date.
  layer.markets[40030116] = {MorLib::DateTime(2024, 3, 5, 10, 0, 0, 0, 0), GetTickCount(), 1, true};
  layer.markets[40030115] = {MorLib::DateTime(2024, 3, 5, 15, 0, 0, 0, 0), GetTickCount(), 3, false};
  // The ticks move on by 1500 ms, so 10:00:00.000 becomes 10:00:01.500 without a newly received
  // time.
  clock.Advance(1500);
  EXPECT_EQ(Parts(facade.GetServerCurDateTime_ShangHai()), (std::vector<int>{2024, 3, 5, 10, 0, 1, 500}));
  EXPECT_EQ(Parts(facade.GetCurDataDateTime_ShangHai()), (std::vector<int>{2024, 3, 5, 10, 0, 1, 500}));
  // After the close (phase 3) the data stands still, while the server's clock runs on.
  EXPECT_EQ(Parts(facade.GetServerCurDateTime_ShenZhen()), (std::vector<int>{2024, 3, 5, 15, 0, 1, 500}));
  // Phase 3 returns the received 15:00:00.000 as it stands, without the 1500 ms.
  EXPECT_EQ(Parts(facade.GetCurDataDateTime_ShenZhen()), (std::vector<int>{2024, 3, 5, 15, 0, 0, 0}));
  EXPECT_TRUE(facade.IsTodayTradeDate(40030116));
  EXPECT_FALSE(facade.IsTodayTradeDate(40030115));
  // A market without a record, or a layer without its stores, reads the local time.
  EXPECT_EQ(Parts(facade.GetServerCurDateTime(40030057)), (std::vector<int>{2024, 3, 5, 9, 0, 1, 500}));
  EXPECT_FALSE(facade.IsTodayTradeDate(40030057));
  // The market records are still there, so the local 09:00:01.500 below shows that the store is
  // asked for first.
  layer.quoteStore = false;
  EXPECT_EQ(Parts(facade.GetCurDataDateTime_ShangHai()), (std::vector<int>{2024, 3, 5, 9, 0, 1, 500}));
  EXPECT_FALSE(facade.IsTodayTradeDate(40030116));
}

// Covers both outcomes of a forward: the layer's own answer when the needed stores exist, and
// false or a null pointer when they do not.
TEST_F(FunctionDataManagerTest, ForwardsAnswerFalseWithoutTheTableManager) {
  int count = 0, head1 = 0, head2 = 0;
  EXPECT_FALSE(facade.RequestHighStatusNow());
  EXPECT_EQ(facade.GetFundInc(count, head1, head2), nullptr);
  FakeSecuritiesLayer layer;
  EXPECT_TRUE(facade.RequestHighStatusNow());
  EXPECT_TRUE(facade.AddTradeDetailRecord2CustomSecurity(4998600, MorLib::Time(), 1.0f, 2.0, 3.0, 0));
  // The table manager is still present here, so this call needs the quote store as well.
  layer.quoteStore = false;
  EXPECT_FALSE(facade.AddTradeDetailRecord2CustomSecurity(4998600, MorLib::Time(), 1.0f, 2.0, 3.0, 0));
  layer.tableManager = false;
  EXPECT_FALSE(facade.RequestHighStatusNow());
  // One high-status request and one trade detail got through. The refused calls did not reach the
  // layer, or the count would be higher.
  EXPECT_EQ(layer.forwards, 2);
}
