// The table data manager on the demo universe's System folder, the stand-in
// serving in-process: the start chain up to events 7 and 9, the class
// tables, the big files, the institution collections and event 102.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/dictionary/CollectionManager.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/StartedDataLayer.h"
#include "platform/base/SimulatedClock.h"

namespace {

using namespace Qn::Data;
namespace fs = std::filesystem;

std::set<int32_t> IdsOf(Qn::Core::Table_Indicator* table) {
  std::set<int32_t> ids;
  if (!table)
    return ids;
  for (uint32_t row = 0; row < table->GetRowCount(); ++row) {
    int32_t id = 0;
    table->GetCell(0, row, id);
    ids.insert(id);
  }
  return ids;
}

using TableDataManagerTest = StartedDataLayerTest;

TEST_F(TableDataManagerTest, TheStartRaisesSevenAndNineAfterItsOwnEvents) {
  Follow({2, 3, 5, 6, 15, 4, 7, 9});
  ASSERT_TRUE(SecurityInit());
  ASSERT_TRUE(WaitForEvent(9));
  const std::vector<uint32_t> ids = events.Ids();
  const std::vector<uint32_t> start(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), 5));
  EXPECT_EQ(start, (std::vector<uint32_t>{2, 3, 5, 6, 15}));
  // Event 4 follows 15 on the starting thread while worker A runs, so only 7 before 9 is fixed.
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 4u), ids.end());
  EXPECT_LT(std::find(ids.begin(), ids.end(), 7u), std::find(ids.begin(), ids.end(), 9u));
  EXPECT_TRUE(DataStatus::GetInstance()->GetDATA_SECURITY_BASEMENT_LOADED());
  EXPECT_TRUE(DataStatus::GetInstance()->GetSecurityPropertyInited());
}

TEST_F(TableDataManagerTest, TheClassTablesHoldTheirSecurities) {
  ASSERT_TRUE(StartAndWait());
  std::set<int32_t> all, stocks, funds, bonds, indices;
  for (const auto& security : universe.securities) {
    const int32_t id = security.id;
    (id < 2000001 ? stocks : id < 3000001 ? funds : id < 4000001 ? bonds : indices).insert(id);
  }
  const std::set<int32_t> custom = {4998601, 4998602, 4998603};
  indices.insert(custom.begin(), custom.end());
  gpSecurityDataMem->ForEachSecurity([&](SecurityQuotation* security) {
    all.insert(security->GetId());
    return false;
  });
  const struct {
    int kind;
    std::set<int32_t> ids;
  } rows[] = {{kAllSecurities, all},       {kStockTable, stocks},      {kFundTable, funds},
              {kBondTable, bonds},         {kIndexTable, indices},     {kWarrantTable, {}},
              {kCustomIndexTable, custom}, {kRepurchaseTable, {}},     {kFuturesTable, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    Qn::Core::Table_Indicator* table = LogicalBusiness::GetSecurityTable(row.kind);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(IdsOf(table), row.ids);
    EXPECT_EQ(table->GetRowCount(), row.ids.size()) << "each security once";
    EXPECT_EQ(table->GetColCount(), 1u);
  }
  EXPECT_EQ(LogicalBusiness::GetSecurityTable(9), nullptr);
  EXPECT_EQ(LogicalBusiness::GetSecurityTable(-1), nullptr);
  EXPECT_NE(LogicalBusiness::GetSecurityTable(kFundTable)->FindValueIndex(2000001), Qn::Core::Table_Indicator::NO_ENTRY) << "indexed by id";
  EXPECT_EQ(LogicalBusiness::GetSecurityTable(kCustomIndexTable)->FindValueIndex(4998601),
            Qn::Core::Table_Indicator::NO_ENTRY)
      << "the custom-index table gets no index";
}

TEST_F(TableDataManagerTest, ASecurityWithoutAValidTypeIsNoBond) {
  ASSERT_TRUE(StartAndWait());
  // A bond id without a base-info record has no type: it goes through the
  // predicate chain, which finds no class for it.
  gpSecurityDataMem->CreateSecurity(3000099);
  Qn::Core::EventDispatcher::GetInstance()->Stimulate(DATA_SECURITY_INDICATOR_START, 0, 0, 0);
  ASSERT_TRUE(WaitForEvent(7, 2));
  EXPECT_TRUE(IdsOf(LogicalBusiness::GetSecurityTable(kAllSecurities)).count(3000099));
  for (int kind = kStockTable; kind < kSecurityTableCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(IdsOf(LogicalBusiness::GetSecurityTable(kind)).count(3000099));
  }
  EXPECT_EQ(IdsOf(LogicalBusiness::GetSecurityTable(kAllSecurities)).size(),
            LogicalBusiness::GetSecurityTable(kAllSecurities)->GetRowCount())
      << "a second build lists each security once";
}

TEST_F(TableDataManagerTest, TheInstitutionCollectionsHoldEntitiesAndSecurities) {
  ASSERT_TRUE(StartAndWait());
  CollectionManager* collections = CollectionManager::GetInstance();
  for (const int32_t id : {1000001, 2000001}) {
    SCOPED_TRACE(id);
    Security* security = GetSecurity(id);
    ASSERT_NE(security, nullptr);
    Collection* entity = collections->GetCollection(security->GetSecurity1Id());
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->Contains(id, false));
    Collection* institution = collections->GetCollection(security->GetInstitutionId());
    ASSERT_NE(institution, nullptr);
    EXPECT_TRUE(institution->Contains(security->GetSecurity1Id(), false));
  }
}

TEST_F(TableDataManagerTest, EventOneHundredTwoResetsTheInformationItems) {
  ASSERT_TRUE(StartAndWait());
  Follow({DATA_SECURITY_CACHE_RESET});
  auto* bus = Qn::Core::EventDispatcher::GetInstance();
  bus->Stimulate(EVT_RESET_CACHE, 4999990, 0, 0);
  EXPECT_TRUE(events.Ids().empty()) << "no answer for an unknown id";
  bus->Stimulate(EVT_RESET_CACHE, 1000001, 0, 0);
  EXPECT_EQ(events.Ids(), std::vector<uint32_t>{DATA_SECURITY_CACHE_RESET});
  EXPECT_EQ(events.Values().back(), (EventValues{1000001, 0, 0}));
}

TEST_F(TableDataManagerTest, TheEndStopsAndJoinsTheWorkers) {
  // The workers were once terminated rather than stopped. A start ended at
  // once, while worker A may still walk the securities, must join it before
  // anything is freed: the sanitizers see any use after the end.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    Follow({7, 9, 5000});
    ASSERT_TRUE(SecurityInit());
    ASSERT_TRUE(SecurityEnd());
    const std::vector<uint32_t> ids = events.Ids();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 5000u) << "the workers' events come before the end's";
    EXPECT_EQ(gpTableDataManager, nullptr);
  }
}

TEST_F(TableDataManagerTest, TheOneDayFileAnswersOutsideItsRecordsByItsPolicy) {
  ASSERT_TRUE(StartAndWait());
  std::vector<int32_t> ids;
  for (const auto& security : universe.securities)
    ids.push_back(security.id);
  std::sort(ids.begin(), ids.end());
  const int32_t day = universe.tradeDates.back();
  ASSERT_TRUE(gpTableDataManager->LoadOneDayTradeData(day));
  const DAY_HQ_ITEM* second = gpTableDataManager->GetOneDayTradeData(day, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->securityId, ids[1]);
  const struct {
    tag_Data_Invalid_index policy;
    int32_t id;  // 0: none
  } rows[] = {{Invalid_Index_First, ids.front()}, {Invalid_Index_Last, ids.back()}, {Invalid_Index_None, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.policy);
    gpTableDataManager->SetOneDayInvalidIndexPolicy(row.policy);
    const DAY_HQ_ITEM* item = gpTableDataManager->GetOneDayTradeData(day, -1);
    EXPECT_EQ(item ? item->securityId : 0, row.id);
  }
  EXPECT_EQ(gpTableDataManager->GetOneDayTradeData(universe.tradeDates.front(), 0), nullptr)
      << "no file for that day";
}

}  // namespace
