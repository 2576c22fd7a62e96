// The sector statistics over a whole stock market of 5,000 stocks on a
// started data layer (LocalFileServices): the stocks' basic facts, company
// and valuation figures and the day quote files of the first and last day of
// a year as ex-files, and the reference indices' day files for the merged
// calendar.
//
// BlockCycleRateAdv over the year with its files cached: goal under 1 s.
// GetBlockPricedFuture of the whole market: goal under 200 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/stat/QnBusiness.h"
#include "core/datetime/Date.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoDayQuotes.h"
#include "services/DemoPricingRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"
#include "services/ExFileTree.h"

namespace {

constexpr int32_t kStocks = 5'000;
constexpr int32_t kFirstStock = 1'000'001;
constexpr int32_t kStockType = 0;
constexpr int32_t kShanghai = 40030116;

float PriceOf(int32_t id) { return 5.0f + static_cast<float>(id % 50); }

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kStocks,
                                .suffix = ".SH",
                                .firstId = kFirstStock,
                                .typeId = kStockType,
                                .name = "Stock",
                                .firstCode = 600000});
    // The valuation (0), stock (2) and company (5) slots besides the registry's.
    const std::string system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    Qn::Services::WriteWholeFile(std::filesystem::path(system) / Qn::Services::kDataLoadIniFile,
                                 Qn::Services::EncodeDataLoadIni({{kShanghai, {}, {0, 1, 2, 5, 7}}}));
    WriteRecords();
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId}) {
      std::vector<Qn::Services::KLineBar> bars;
      for (const int32_t date : dates)
        bars.push_back({date, 3000, 3000, 3010, 2990, 3005, 1e9, 3e12});
      services.WriteDayFile(index, bars);
    }
    services.Start();
    ready = services.Ready() && SecurityInit();
    for (int32_t id = kFirstStock; ready && id < kFirstStock + kStocks; ++id) {
      stocks.insert(id);
      if (auto* security = static_cast<Qn::Data::SecurityQuotation*>(GetSecurity(id)))
        security->GetTradePointer()->SetClosePrice(PriceOf(id));
    }
  }
  ~World() { SecurityEnd(); }

  // The facts, figures and the two day quote files, one record per stock.
  void WriteRecords() {
    using namespace Qn::Services;
    std::string facts, companies, valuations, first, last;
    for (int32_t i = 0; i < kStocks; ++i) {
      const int32_t id = kFirstStock + i;
      const double total = 1e8 * (1 + i % 20);
      DemoStockInfo info{id, "上海", kCsrcFinance, kDemoOrvaneIndustries[0], total, total * 0.6, 20100104, 5.0, "",
                         total, total * 0.2};
      facts += EncodeStockNewInfo(info);
      const double earnings = i % 7 == 0 ? -1e7 : 1e7 * (1 + i % 5);
      const double netAssets = i % 11 == 0 ? -5e7 : 2e8 * (1 + i % 3);
      companies += EncodeCompanyFigures({id, 4, netAssets, earnings / 2, earnings, earnings / 4, earnings, earnings});
      valuations += EncodeValuationFigures({id, netAssets / total, earnings / total, 0, 0, 0});
      const float price = PriceOf(id);
      first += EncodeDayQuote({id, price, price, price, price, price, price, 1000, 1e6, 1e6 * price, 1e9, 1e9 * price,
                               total * 0.6, total, 100, 0.1});
      last += EncodeDayQuote({id, price, price, price * 1.1f, price, price * 1.05f, price * 1.05f, 1261, 2e6,
                              2e6 * price, 1.3e9, 1.3e9 * price, total * 0.6, total, 160, 0.2});
    }
    const std::string data = services.ExFileFolder();
    WriteExFile(data, kBigFileFolder, kStockNewInfoFileId, kBigFileFolder, facts);
    WriteExFile(data, kBigFileFolder, kInstitutionInfoFileId, kBigFileFolder, companies);
    WriteExFile(data, kBigFileFolder, kPePbFileId, kBigFileFolder, valuations);
    WriteExFile(data, kDayQuoteFolder, dates.front(), kDayQuoteFolder, first);
    WriteExFile(data, kDayQuoteFolder, dates.back(), kDayQuoteFolder, last);
  }

  TempFolder folder;
  LocalFileServices services{folder};
  std::vector<int32_t> dates = WeekdaysOf2024();
  std::set<int> stocks;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_BlockCycleRateAdvYear(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Business::QnBusiness business;
  for (auto _ : state) {
    Qn::Core::Table_Indicator table;
    if (!business.BlockCycleRateAdv(world.stocks, world.dates.front(), world.dates.back(), false, 0, table, 0, 0,
                                    false) ||
        table.GetRowCount() != static_cast<uint32_t>(kStocks))
      state.SkipWithError("the period statistic failed");
  }
  state.counters["securities"] = kStocks;
}
BENCHMARK(BM_BlockCycleRateAdvYear)->Unit(benchmark::kMillisecond);

// Argument 0: the figures of the whole market; 1: the merged table of both
// markets and the whole market.
void BM_GetBlockPricedFuture(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Business::QnBusiness business;
  for (auto _ : state) {
    Qn::Core::Table table;
    if (state.range(0) == 1)
      business.GetBlockPricedFuture(world.stocks, table, 0);
    else if (!business.GetBlockPricedFuture(world.stocks, table, 0, 0))
      state.SkipWithError("no stock was included");
  }
  state.counters["securities"] = kStocks;
}
BENCHMARK(BM_GetBlockPricedFuture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
