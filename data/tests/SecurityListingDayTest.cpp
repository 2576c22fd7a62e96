// What a stock's basic facts (global slot 2) tell the quote classes: no price
// limit on the listing day, and the turnover rate over the tradable share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/TableDataManager.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/DayClock.h"
#include "data/tests/ServedExFiles.h"
#include "data/tests/ServedIniFiles.h"
#include "data/tests/TypeIdBits.h"
#include "platform/base/SimulatedClock.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

constexpr int32_t kListed = 20240109;

// Works without a full start of the layer: SetUp serves the files and creates the one global slot,
// and each test builds its own securities. The table manager and security memory stay null unless
// a row asks for them.
class SecurityListingDayTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    for (const char* name : kServedIniFiles)
      UseServedSystemFile(name);
    DataStatus::GetInstance()->LoadDataStatusArray(0, true);
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{2}));
    std::string records;
    // The four encoded records are joined into one file with the same share and listing day. The
    // fund has a record too, so its result depends on its type and not on missing data. Id 1000009
    // is left out for the turnover test.
    for (const int32_t id : {1000001, 1000002, 1000003, 2000001})
      records += Services::EncodeStockNewInfo({.id = id, .tradableShare = 1e6, .listingDate = kListed});
    Serve(Services::kBigFileFolder, Services::kStockNewInfoFileId, records);
  }
  void TearDown() override {
    // Cleared before the base class tears down, so no global is left pointing at an object local
    // to a test.
    gpTableDataManager = nullptr;
    gpSecurityDataMem = nullptr;
    DeleteGlobalDataFiles();
    ServedExFilesTest::TearDown();
  }
  static std::unique_ptr<SecurityQuotation> Make(int32_t id, int32_t type, int32_t bourse) {
    auto security = std::make_unique<SecurityQuotation>();
    security->SetId(id);
    security->SetSecurityTypeId(type);
    security->SetBourseId(bourse);
    // Starts with the status set, so a 0 from HighStatus() means that the listing day or market
    // rule suppressed it.
    security->SetHighStatus(1);
    return security;
  }
};

TEST_F(SecurityListingDayTest, PriceLimitsOfMainlandStocksButOnTheirListingDay) {
  // Stocks of both mainland exchanges lose the limit when the clock's date equals the listing day.
  // The day before it, 20240108, still gives 1, so the test is for equality and not for a later
  // date. Shanghai also needs the tables, while Shenzhen answers without them.
  const struct {
    const char* name;
    bool tables;
    int32_t id, type, bourse;
    int date;
    int status;
  } rows[] = {
      {"a Shenzhen stock", false, 1000001, kStockType, kBourseShenZhen, kListed + 1, 1},
      {"a Shenzhen stock on its listing day", false, 1000001, kStockType, kBourseShenZhen, kListed, 0},
      {"a Shanghai stock without the tables", false, 1000002, kStockType, kBourseShangHai, kListed + 1, 0},
      {"a Shanghai stock", true, 1000002, kStockType, kBourseShangHai, kListed + 1, 1},
      {"a Shanghai stock on its listing day", true, 1000002, kStockType, kBourseShangHai, kListed, 0},
      {"a Shenzhen stock with the tables", true, 1000001, kStockType, kBourseShenZhen, kListed - 1, 1},
      {"a Hong Kong stock", true, 1000003, kStockType, kBourseHongKong, kListed + 1, 0},
      {"a Shenzhen fund", true, 2000001, kOpenFundType, kBourseShenZhen, kListed + 1, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before the security is made and asked, because the rule compares the current date with
    // the listing day.
    SimulatedClock clock(LocalTimeOf(row.date));
    TableDataManager manager;
    SecurityDataMem holder;
    // Both objects exist in every row, but the globals point at them only where the row wants the
    // tables, so their presence is the only thing that changes.
    gpTableDataManager = row.tables ? &manager : nullptr;
    gpSecurityDataMem = row.tables ? &holder : nullptr;
    EXPECT_EQ(Make(row.id, row.type, row.bourse)->HighStatus(), row.status);
    // Must happen before the end of the pass, when the manager and the holder are destroyed and
    // the pointers would dangle.
    gpTableDataManager = nullptr;
    gpSecurityDataMem = nullptr;
  }
}

TEST_F(SecurityListingDayTest, TurnoverIsTheVolumeInSharesOverTheTradableShare) {
  // The rate is a percentage: 12345 / 1e6 * 100 = 1.2345. Zero volume gives the no-value rather
  // than a rate of 0, as does an id without a stock record, where there is no share count to
  // divide by.
  const struct {
    const char* name;
    int32_t id;
    double volume;
    double rate;
  } rows[] = {
      {"a stock", 1000001, 12345, 1.2345},
      {"no volume", 1000001, 0, Qn::Core::NOVALUE_DOUBLE},
      {"no stock record", 1000009, 12345, Qn::Core::NOVALUE_DOUBLE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto stock = Make(row.id, kStockType, kBourseShenZhen);
    // Volume is the only trade figure set, so the rate can draw on nothing else from the quote.
    stock->GetTradePointer()->SetVolume(row.volume);
    EXPECT_DOUBLE_EQ(stock->GetTradeRate(), row.rate);
  }
}

}  // namespace
