// The big files on the demo universe: the System folder's two files parsed
// before event 7, the served big files reaching each security on its first
// question, once a day, and a failed load tried again only after a minute.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/DataKind.h"
#include "data/tests/RecordBytes.h"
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

TEST_F(TableDataManagerBigFilesTest, AFileCutShortAtABadBlockIsTriedAgainAfterAMinuteForTheRest) {
  // A file whose walk stopped at a bad block counted as loaded, so the
  // securities of the blocks past it kept what they had for the whole day.
  // The third of four blocks announces more dates than the file holds; each
  // security's object is read as the files left it.
  const int32_t ids[] = {1000001, 1000002, 1000003, 1000004};
  const auto block = [](int32_t id, int32_t announced, int32_t dates) {
    RecordBytes bytes;
    bytes.I32(id).I32(announced);
    for (int32_t i = 0; i < dates; ++i)
      bytes.I32(20240102 + i);
    return bytes.bytes;
  };
  const auto counts = [&] {
    std::vector<int> found;
    for (const int32_t id : ids)
      found.push_back(static_cast<SecurityDataFileOf<15>*>(GetSecurity(id)->GetDataPointer(K(15), false))->count);
    return found;
  };
  // The start-up's System file gave each its dates, which a security takes
  // once: they are let go, so that the test's files are what it takes.
  for (const int32_t id : ids)
    ASSERT_TRUE(GetSecurity(id)->Reset(K(15)));
  const std::vector<int> before = counts();
  ASSERT_NE(before[2], 5);
  ASSERT_NE(before[3], 6);
  std::ofstream(System(Qn::Services::kSystemInfoDatesFile), std::ios::binary)
      << WithHead(block(ids[0], 1, 1) + block(ids[1], 2, 2) + block(ids[2], 50, 3) + block(ids[3], 1, 1));
  SimulatedClock clock({2024, 12, 2, 1, 9, 30, 0, 0});
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_FALSE(Parsed(15)) << "a file cut short is not loaded";
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, before[2], before[3]})) << "the blocks before the bad one";

  std::ofstream(System(Qn::Services::kSystemInfoDatesFile), std::ios::binary)
      << WithHead(block(ids[0], 1, 1) + block(ids[1], 2, 2) + block(ids[2], 5, 5) + block(ids[3], 6, 6));
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_FALSE(Parsed(15)) << "not tried again within the minute";
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, before[2], before[3]}));
  clock.Advance(TableDataManager::kBigFileRetryMs);
  EXPECT_TRUE(gpTableDataManager->ParseBigFiles(K(15)));
  EXPECT_TRUE(Parsed(15));
  EXPECT_EQ(counts(), (std::vector<int>{1, 2, 5, 6})) << "the securities past the bad block have theirs";
}

}  // namespace
