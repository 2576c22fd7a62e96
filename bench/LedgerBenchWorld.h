#pragma once
// The ledger benchmarks' market: the benchmark universe (15,000 securities)
// on a started data layer whose K-line service answers from local day files
// of ten years (from 2015-01-01) and whose ex-file service serves the rest.
//
// By default the holdings are the universe's first 50 stocks. A world for
// replayed accounts holds exchange-traded funds (bought and sold on the
// exchange, valued at their bars) and open-end funds (purchased and redeemed,
// valued at ten years of daily net values), and loads the universe's stock
// distributions and rights issues, the funds' dividends and information, and
// the unit splits.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "core/datetime/Date.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/PathConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemPath.h"
#include "services/BaseInfoFiles.h"
#include "services/DataFileRecords.h"
#include "services/DataFormats.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoCorporateActions.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"

namespace LedgerBench {

constexpr size_t kHoldings = 50;
constexpr int kDays = 3'650;
constexpr int kFirstDay = 20150101;

inline bool KeepAll(const Qn::Services::DemoSecurity&) { return true; }

// Where the i-th of `count` trades spread evenly over the dates falls: its
// day, and its time, the day's trades a minute apart from 10:00.
struct TradeStamp {
  int32_t date;
  int32_t time;
};
inline TradeStamp SpreadTrade(const std::vector<int32_t>& dates, int i, int count) {
  const size_t day = dates.size() * static_cast<size_t>(i) / static_cast<size_t>(count);
  const int nth = i - static_cast<int>((day * static_cast<size_t>(count) + dates.size() - 1) / dates.size());
  return {dates[day], 100000 + nth / 60 * 10000 + nth % 60 * 100};
}

// The ten years' calendar days, and their weekdays as the bars' dates.
struct Calendar {
  Calendar() {
    int date = kFirstDay;
    for (int i = 0; i < kDays; ++i, date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
      days.push_back(date);
      const int weekday = MorLib::Date(date).GetDayOfWeek();
      if (weekday != 1 && weekday != 7)
        tradeDates.push_back(date);
    }
  }
  std::vector<int32_t> days, tradeDates;
};

struct WorldOptions {
  // Of the 50 holdings, how many are open-end funds and how many
  // exchange-traded funds; the rest are stocks.
  size_t openFunds = 0;
  size_t listedFunds = 0;
  // The securities load their distribution, rights-issue, fund-dividend and
  // net-value records.
  bool records = false;
  // The reference index (4000208) gets the weekdays as its trade-date
  // calendar, so that the ledger's trading-day checks see past days.
  bool referenceCalendar = false;
};

struct World {
  explicit World(const WorldOptions& options = {}) {
    namespace Services = Qn::Services;
    const Services::DemoUniverse universe = Services::MakeDemoUniverse(Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, KeepAll);
    const size_t stocks = kHoldings - options.openFunds - options.listedFunds;
    for (const Services::DemoSecurity& security : universe.securities) {
      if (Services::IsStock(security) && holdings.size() < stocks) {
        holdings.push_back(security.id);
        services.WriteDayFile(security.id, Walk(security.id, calendar.tradeDates, 10));
      } else if (Services::IsExchangeFund(security) && listedFunds.size() < options.listedFunds) {
        listedFunds.push_back(security.id);
        services.WriteDayFile(security.id, Walk(security.id, calendar.tradeDates, 2));
      } else if (Services::IsOpenEndFund(security) && !Services::IsExchangeFund(security) &&
                 !Services::IsMoneyMarketFund(security) && openFunds.size() < options.openFunds) {
        openFunds.push_back(security.id);
      }
    }
    holdings.insert(holdings.end(), listedFunds.begin(), listedFunds.end());
    holdings.insert(holdings.end(), openFunds.begin(), openFunds.end());
    bool written = true;
    if (options.records) written = WriteRecords(universe);
    if (options.referenceCalendar)
      written = written && Services::WriteExFile(services.ExFileFolder(), Services::kTradeDateFileKind,
                                                 Services::kReferenceIndexId, Services::kTradeDateFileKind,
                                                 Services::EncodeDateList(calendar.tradeDates));
    services.Start();
    ready = written && services.Ready() && SecurityInit() && holdings.size() == kHoldings;
    for (const int32_t id : holdings) {
      Qn::Data::Security* security = ready ? GetSecurity(id) : nullptr;
      const bool isOpenFund = std::find(openFunds.begin(), openFunds.end(), id) != openFunds.end();
      ready = security && (isOpenFund || (security->LoadHisTrade(false) && security->GetTradeDataCount() > 0));
    }
  }
  ~World() { SecurityEnd(); }

  // Ten years of daily net values of the open-end funds, the universe's
  // distributions and rights issues, and the switches that load them.
  bool WriteRecords(const Qn::Services::DemoUniverse& universe) {
    namespace Services = Qn::Services;
    const std::string served = services.ExFileFolder();
    for (const int32_t id : openFunds) {
      std::string navs;
      for (size_t day = 0; day < calendar.tradeDates.size(); ++day) {
        const double nav = 1.0 + static_cast<double>(id % 10) / 100.0 + static_cast<double>(day % 250) / 1000.0;
        navs += Services::EncodeNavRecord({calendar.tradeDates[day], nav, nav + 0.5});
      }
      if (!Services::WriteExFile(served, Services::kNavFileKind, id, Services::kNavFileKind, navs)) return false;
    }
    // The funds' dividends and information, and the unit splits of the first
    // open-end funds.
    std::string error, splits;
    if (!Services::WriteDemoFundSharedFiles(universe, served, error)) return false;
    for (const auto& [id, ratios] : Services::DemoShareRatios(universe)) {
      std::string records;
      for (const Services::ShareRatioRecord& ratio : ratios) records += Services::EncodeShareRatioRecord(ratio);
      splits += Services::EncodeSharedBlock(id, static_cast<int32_t>(ratios.size()), records);
    }
    using Services::kSharedFileKind;
    if (!Services::WriteExFile(served, kSharedFileKind, Services::kShareRatioFileId, kSharedFileKind, splits))
      return false;
    std::set<int32_t> bourses;
    for (const Services::BaseInfoRecord& record : Services::DemoBaseInfo(universe)) bourses.insert(record.marketId);
    // Net values (2), distributions (11), rights issues (12), fund dividends
    // (13) and unit splits (67).
    std::vector<Services::MarketLoadSwitches> switches;
    for (const int32_t bourse : bourses) switches.push_back({bourse, {2, 11, 12, 13, 67}, {1, 7}});
    const std::string system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    return Services::WriteWholeFile(std::filesystem::path(system) / Services::kDataLoadIniFile,
                                    Services::EncodeDataLoadIni(switches)) &&
           Services::WriteDemoCorporateActions(universe, served);
  }

  TempFolder folder;
  LocalFileServices services{folder};
  Calendar calendar;
  std::vector<int32_t> holdings;  // stocks, then exchange-traded funds, then open-end funds
  std::vector<int32_t> listedFunds, openFunds;
  bool ready = false;
};

}  // namespace LedgerBench
