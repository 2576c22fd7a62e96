// B shares in yuan: the rate files' record of the date, the default rates
// when a file is missing, fails to download or is of broken length, and a
// download at most once a server day.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/securities/Trade.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "data/tests/TypeIdBits.h"
#include "portfolio/ledger/model/LedgerExRates.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "data/securities/SecurityTrade.h"
#include "portfolio/tests/LedgerMarketWorld.h"
#include "services/DemoExRates.h"
#include "services/KLineFiles.h"

namespace Qn::AM::ExRatesTest {
namespace {

using namespace LedgerMarketWorld;

constexpr int kShanghaiB = 1000911;
constexpr int kShenzhenB = 1000912;
constexpr int32_t kBShareType = Type(0, 0, 1);

class LedgerExRatesTest : public LedgerMarketTest {
 protected:
  // The engine keeps ex-files in the data folder's "QnExFile" (where a
  // same-day read finds the local copy), not in the test world's own folder.
  void SetUp() override {
    LedgerMarketTest::SetUp();
    CString root = Core::SystemPath::GetInstance()->GetDataPath();
    Drive::IO::Directory::FormatPath(root);
    root += u"QnExFile\\";
    tree = ToLinuxPath(root.GetString());
    ASSERT_FALSE(std::filesystem::exists(tree)) << "left by another test";
    Drive::Engine::SysConfig::GetInstance()->SetAt(Drive::Engine::SysConfig::ExFileRoot, root.GetString());
    Drive::Engine::FileSvr::ExFileSvr::GetInstance().Stop();
    ASSERT_TRUE(Drive::Engine::FileSvr::ExFileSvr::GetInstance().Start());
    const std::pair<int, int32_t> fixtures[] = {{kShanghaiB, Services::kShanghaiBourse},
                                                {kShenzhenB, Services::kShenzhenBourse}};
    for (const auto& [id, bourse] : fixtures) {
      Data::SecurityQuotation* security = AddFixture(id, kBShareType, bourse);
      ASSERT_NE(security, nullptr);
      ASSERT_TRUE(security->IsStockB());
      security->GetTradePointer()->SetClosePrice(1);
      security->GetTradePointer()->SetPreClosePrice(2);
    }
  }
  void TearDown() override {
    LedgerMarketTest::TearDown();
    std::error_code error;
    std::filesystem::remove_all(tree, error);
  }
  std::vector<Services::ExRateRecord> Rates(int32_t fileId) const { return Services::DemoExRates(universe, fileId); }
  // The downloads of the rate file the stand-in answered.
  size_t Downloads(int32_t fileId) const {
    const std::vector<std::string> targets = RequestTargets(server, "/PIEFile");
    return std::count_if(targets.begin(), targets.end(), [fileId](const std::string& target) {
      return target.find("st=2") != std::string::npos &&
             target.find("fid=" + std::to_string(fileId)) != std::string::npos;
    });
  }
  // Puts the served file in the fault's state; the engine's service starts
  // again, so that it fetches the file index anew.
  void Fault(int32_t fileId, Services::ExRateFault fault) {
    ASSERT_TRUE(Services::SetExRateFault(server.ExFiles(), universe, Served(), fileId, fault));
    Drive::Engine::FileSvr::ExFileSvr::GetInstance().Stop();
    ASSERT_TRUE(Drive::Engine::FileSvr::ExFileSvr::GetInstance().Start());
  }

  ExRateLoadDates rateDates{0, 0};
  std::filesystem::path tree;
};

TEST_F(LedgerExRatesTest, TheRateOfTheDateOrTheNearestEarlier) {
  const auto dollars = Rates(Services::kUsDollarRateFileId);
  const auto hongKong = Rates(Services::kHongKongDollarRateFileId);
  ASSERT_GT(dollars.size(), 10u);
  ASSERT_EQ(hongKong.size(), dollars.size());
  // A gap of calendar days between two records: its first day reads the earlier record.
  size_t gap = 1;
  while (gap < dollars.size() && dollars[gap].date == dollars[gap - 1].date + 1)
    ++gap;
  ASSERT_LT(gap, dollars.size());
  const struct {
    const char* name;
    int date;
    size_t record;
  } rows[] = {
      {"a record's date", dollars[5].date, 5},
      {"a day without a record", dollars[gap - 1].date + 1, gap - 1},
      {"before the file", 20190102, 0},
      {"date 0", 0, 0},
      {"after the file", kToday, dollars.size() - 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, row.date), dollars[row.record].rate);
    EXPECT_DOUBLE_EQ(GetShenzhenBRate(rateDates, row.date), hongKong[row.record].rate);
  }
  EXPECT_EQ(rateDates, (ExRateLoadDates{kToday, kToday}));

  // Prices in yuan: Shanghai's at the dollar, Shenzhen's at the Hong Kong dollar.
  EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kShanghaiB, rateDates), dollars.back().rate);
  EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kShenzhenB, rateDates), hongKong.back().rate);
  EXPECT_DOUBLE_EQ(GetPreClosePriceInYuan(rateDates, kShanghaiB), 2 * dollars.back().rate);
  EXPECT_DOUBLE_EQ(GetPriceOnDate(rateDates, kToday, kShenzhenB, false, false), hongKong.back().rate);
  // A past date's prices at that date's rate.
  const Services::KLineBar bar{dollars[5].date, 1.5f, 1.5f, 2.5f, 1.25f, 2, 1000, 2000};
  Drive::Engine::FileSvr::KLineSvr::GetInstance().Stop();
  ASSERT_TRUE(Services::WriteKLineFile(Served(), kShanghaiB, 3, {bar}));
  ASSERT_TRUE(StartKLines());
  EXPECT_DOUBLE_EQ(GetClosePriceOnDate(rateDates, bar.date, kShanghaiB), 2 * dollars[5].rate);
  EXPECT_DOUBLE_EQ(GetHighPriceOnDate(rateDates, bar.date, kShanghaiB), 2.5 * dollars[5].rate);
  EXPECT_DOUBLE_EQ(GetLowPriceOnDate(rateDates, bar.date, kShanghaiB), 1.25 * dollars[5].rate);
  EXPECT_DOUBLE_EQ(GetAvgPriceOnDate(kShanghaiB, bar.date), 2) << "the average is never converted";
  EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kStock, rateDates), GetTradeSecurity(kStock)->GetClosePrice(true) < 0
                                                                ? 0
                                                                : GetTradeSecurity(kStock)->GetClosePrice(true))
      << "an A share is not converted";
}

// Without a usable file a Shanghai B-share price of 1.0 is 6.84 yuan (a
// Shenzhen one 0.883), and the load date stays as it was.
TEST_F(LedgerExRatesTest, WithoutAUsableFileTheDefaultRate) {
  const double hongKong = Rates(Services::kHongKongDollarRateFileId).back().rate;
  // (Once downloaded, a copy stays to be read when the file goes missing.)
  Fault(Services::kHongKongDollarRateFileId, Services::ExRateFault::kMissing);
  EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kShenzhenB, rateDates), 0.883);
  EXPECT_EQ(rateDates.second, 0);
  Fault(Services::kHongKongDollarRateFileId, Services::ExRateFault::kNone);
  const struct {
    const char* name;
    Services::ExRateFault fault;
  } rows[] = {
      {"missing", Services::ExRateFault::kMissing},
      {"download fails", Services::ExRateFault::kDownloadFails},
      {"broken length", Services::ExRateFault::kBrokenLength},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    rateDates = {0, 0};
    Fault(Services::kUsDollarRateFileId, row.fault);
    EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kShanghaiB, rateDates), 6.84);
    EXPECT_EQ(GetShanghaiBRate(rateDates, 20240102), kDefaultShanghaiBRate);
    EXPECT_EQ(rateDates.first, 0) << "only a load that succeeds is noted";
    EXPECT_DOUBLE_EQ(GetLatestPriceInYuan(kShenzhenB, rateDates), hongKong) << "the other file is sound";
    EXPECT_EQ(rateDates.second, kToday);
    Fault(Services::kUsDollarRateFileId, Services::ExRateFault::kNone);
  }
}

// The file is read at every call but downloaded only when the day's load
// date is not today: a file changed on the server shows the next server day.
TEST_F(LedgerExRatesTest, TheFileIsDownloadedOnceAServerDay) {
  const auto dollars = Rates(Services::kUsDollarRateFileId);
  EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, kToday), dollars.back().rate);
  const size_t first = Downloads(Services::kUsDollarRateFileId);
  EXPECT_EQ(first, 1u);

  std::string changed;
  for (Services::ExRateRecord record : dollars) {
    record.rate += 0.5;
    changed += Services::EncodeExRateRecord(record);
  }
  Serve(Services::kExRateFileKind, Services::kUsDollarRateFileId, changed);
  EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, kToday), dollars.back().rate) << "today's copy, read again";
  EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, dollars[3].date), dollars[3].rate);
  EXPECT_EQ(Downloads(Services::kUsDollarRateFileId), first);

  clock.Advance(24ull * 3600 * 1000);
  ASSERT_EQ(GetServerDate(), kToday + 1);
  EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, kToday), dollars.back().rate + 0.5) << "the next day's download";
  EXPECT_EQ(rateDates.first, kToday + 1);
  EXPECT_EQ(Downloads(Services::kUsDollarRateFileId), first + 1);
  EXPECT_DOUBLE_EQ(GetShanghaiBRate(rateDates, kToday), dollars.back().rate + 0.5);
  EXPECT_EQ(Downloads(Services::kUsDollarRateFileId), first + 1);
}

}  // namespace
}  // namespace Qn::AM::ExRatesTest
