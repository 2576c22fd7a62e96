// The big files on the demo universe: the System folder's two files parsed
// before event 7, the served big files reaching each security on its first
// question, once a day, and a failed load tried again only after a minute.
#include <filesystem>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/DataKind.h"
#include "data/tests/StartedDataLayer.h"
#include "platform/base/SimulatedClock.h"
#include "services/DemoCorporateActions.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoSystemBigFiles.h"

namespace {

using namespace Qn::Data;
namespace fs = std::filesystem;

class TableDataManagerBigFilesTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    ASSERT_NE(gpTableDataManager, nullptr);
  }
  static bool Parsed(int kind) { return DataStatus::GetInstance()->GetSecurityBigFileStatus(K(kind)); }
  int CostLines() const { return Logged(u"TableDataManager::ParseBigFiles(dt_Exdividend--30007\\30092.dat) cost = "); }
};

TEST_F(TableDataManagerBigFilesTest, TheSystemFilesReachTheSecuritiesBeforeEventSeven) {
  Security* stock = GetSecurity(1000001);
  ASSERT_NE(stock, nullptr);
  // Read the objects as the files left them: the getters would ask for the served big files.
  auto* events = static_cast<SecurityDataFileOf<7>*>(stock->GetDataPointer(K(7), false));
  auto* dates = static_cast<SecurityDataFileOf<15>*>(stock->GetDataPointer(K(15), false));
  ASSERT_NE(events, nullptr);
  ASSERT_NE(dates, nullptr);
  EXPECT_EQ(events->count, static_cast<int>(Qn::Services::DemoExdividendEvents(universe, 1000001).size()));
  EXPECT_EQ(dates->count, static_cast<int>(Qn::Services::DemoInfoDates(universe, 1000001).size()));
  EXPECT_EQ(Logged(u"缓存除权数据[system\\T_EVENT_EXCLUDING_DIVIDEND.dat]"), 1);
  EXPECT_EQ(Logged(u"缓存信息雷日期索引数据[system\\T_info.dat]"), 1);
  EXPECT_FALSE(Parsed(7)) << "the System files mark nothing";
  EXPECT_FALSE(Parsed(15));
}

TEST_F(TableDataManagerBigFilesTest, EachSecurityGetsItsRecordsFromTheServedBigFiles) {
  const int32_t fund = Qn::Services::DemoShareRatios(universe).front().first;
  const struct {
    const char* name;
    int32_t id;
    int kind;
    size_t expected;
  } rows[] = {
      {"share capital", 1000002, 5, Qn::Services::DemoShareCapital(universe, 1000002).size()},
      {"fund shares", 2000001, 6, 2},
      {"stock bonus", 1000003, 11, Qn::Services::DemoStockBonuses(universe, 1000003).size()},
      {"rights issue", 1000001, 12, Qn::Services::DemoRightsIssues(universe, 1000001).size()},
      {"fund bonus", 2000001, 13, Qn::Services::DemoFundBonuses(universe, 2000001).size()},
      {"earnings estimate", 1000004, 66, 1},
      {"fund unit splits", fund, 67, Qn::Services::DemoShareRatios(universe).front().second.size()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(Parsed(row.kind));
    Security* security = GetSecurity(row.id);
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(security->GetDataCount(K(row.kind)), static_cast<int>(row.expected));
    EXPECT_TRUE(Parsed(row.kind));
  }
}

TEST_F(TableDataManagerBigFilesTest, KindsOutsideTheTableAndKindEighteen) {
  const struct {
    const char* name;
    int kind;
    bool marked;
  } rows[] = {{"kind 18 is only marked", 18, true}, {"kind 3 is no big file", 3, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(row.kind)));
    EXPECT_EQ(Parsed(row.kind), row.marked);
  }
}

TEST_F(TableDataManagerBigFilesTest, TheExdividendFileLoadsOnceADay) {
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(7)));
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(7)));
  EXPECT_EQ(CostLines(), 1);
  EXPECT_TRUE(Parsed(7));
  DataStatus::GetInstance()->Reset(kBourseShangHai);  // a new trading day
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(7)));
  EXPECT_EQ(CostLines(), 2);
}

TEST_F(TableDataManagerBigFilesTest, AFailedLoadIsTriedAgainAfterAMinute) {
  // A failed load used to mark the kind parsed, so one failure at start-up
  // cost every security the kind for the whole day.
  const std::string info = System(Qn::Services::kSystemInfoDatesFile);
  fs::rename(info, info + ".away");
  SimulatedClock clock({2024, 12, 2, 1, 9, 30, 0, 0});
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_FALSE(Parsed(15)) << "not marked after a failure";
  fs::rename(info + ".away", info);
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_FALSE(Parsed(15)) << "not tried again within the minute";
  clock.Advance(TableDataManager::kBigFileRetryMs);
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_TRUE(Parsed(15));
}

}  // namespace
