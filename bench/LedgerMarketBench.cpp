// The ledger's market data over the benchmark universe (15,000 securities)
// on a started data layer whose K-line service answers from local day files.
//
// Valuing 50 holdings on each of 3,650 days with GetPriceOnDate, as a
// ten-year rebuild does: goal under 400 ms, beside reading the same closes
// from the daily bars directly. The code and name maps over the
// whole universe: goal under 50 ms each.
//
// A deposit through the event manager into an account of those 50 holdings
// with a year of daily snapshots: goal under 50 ms, beside the deposit's own
// events run and stored in one transaction without the manager (no backup
// or rebuild), so the ratio is what the manager adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchWorld.h"
#include "core/datetime/Date.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace {

using LedgerBench::kDays;
using LedgerBench::kHoldings;
using LedgerBench::World;

World& TheWorld() {
  static World world;
  return world;
}

double ValueWithLedger(const World& world) {
  Qn::AM::ExRateLoadDates& rateDates = Qn::AM::GetExRateLoadDates();
  double total = 0;
  for (const int32_t date : world.calendar.days)
    for (const int32_t id : world.holdings)
      total += Qn::AM::GetPriceOnDate(rateDates, date, id, false, false);
  return total;
}

// The bars' close of the date or the nearest earlier one (the first bar's
// before it), found in each security's bars by binary search.
double ValueFromBars(const World& world) {
  std::vector<std::vector<const Qn::Data::HisTradeData*>> histories;
  for (const int32_t id : world.holdings) {
    Qn::Data::Security* security = GetSecurity(id);
    std::vector<const Qn::Data::HisTradeData*>& bars = histories.emplace_back();
    for (int i = 0; i < security->GetTradeDataCount(); ++i)
      bars.push_back(security->GetTradeDataByIndex(i, 0, false));
  }
  double total = 0;
  for (const int32_t date : world.calendar.days)
    for (const auto& bars : histories) {
      auto after = std::upper_bound(bars.begin(), bars.end(), date,
                                    [](int32_t d, const Qn::Data::HisTradeData* bar) { return d < bar->date; });
      total += (after == bars.begin() ? bars.front() : *(after - 1))->close;
    }
  return total;
}

void BM_ValueHoldingsTenYears(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Pair pair;
  for (auto _ : state) {
    double ledger = 0, bars = 0;
    const Measured project = Measure([&] { ledger = ValueWithLedger(world); });
    const Measured anchor = Measure([&] { bars = ValueFromBars(world); });
    if (ledger != bars || ledger <= 0)
      state.SkipWithError("the ledger's closes are not the bars'");
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["valuations"] = static_cast<double>(kDays * kHoldings);
}
BENCHMARK(BM_ValueHoldingsTenYears)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_BuildSecurityCodeMap(benchmark::State& state) {
  if (!TheWorld().ready)
    return state.SkipWithError("the data layer did not start");
  Qn::AM::SecurityKeyMap map;
  for (auto _ : state)
    Qn::AM::BuildSecurityCodeMap(map);
  state.counters["keys"] = static_cast<double>(map.size());
}
BENCHMARK(BM_BuildSecurityCodeMap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildSecurityNameMap(benchmark::State& state) {
  if (!TheWorld().ready)
    return state.SkipWithError("the data layer did not start");
  Qn::AM::SecurityKeyMap map;
  for (auto _ : state)
    Qn::AM::BuildSecurityNameMap(map);
  state.counters["keys"] = static_cast<double>(map.size());
}
BENCHMARK(BM_BuildSecurityNameMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// A ledger with the account holding the world's 50 stocks, a snapshot of them
// on each of the calendar's last 365 days, and its state at the last one.
struct LedgerAccount {
  explicit LedgerAccount(const World& world) {
    const CString connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    ready = Qn::AM::CDBConnection::GetInstance()->Open(connection) &&
            Qn::AM::Testing::CreateAccountWithSysTables(Qn::AM::Testing::kAccountName, u"2020-01-01 09:00:00") &&
            account.CheckLoad() && Fill(world);
  }
  ~LedgerAccount() { Qn::AM::CDBConnection::GetInstance()->Close(); }

  bool Fill(const World& world) {
    Qn::AM::LC::CAssetDetails& details = *account.GetDetails();
    for (const int32_t id : world.holdings) details.holdings.emplace_back(id, 1000, 1000, 10, 10);
    details.F_TOTALCASH = details.F_USEABLECASH = details.F_ASSETSHARES = 1e6;
    Qn::AM::CDBConnection::CTransaction transaction;
    Qn::AM::GL::CAssetHisOutlineTab outlines(details.GetHisOutlineTableName());
    Qn::AM::GL::CAssetHisDetailTab snapshots(details.GetHisDetailTableName());
    const std::vector<int32_t>& days = world.calendar.days;
    for (auto day = days.end() - 365; day != days.end(); ++day) {
      Qn::AM::GL::CAssetHisOutlineTabRow outline;
      outline.date = Qn::AM::CQnAMDateTime(*day, 235959).Format();
      outline.totalCash = outline.usableCash = outline.assetShares = 1e6;
      if (!outlines.Insert(outline)) return false;
      for (Qn::AM::LC::CInvestItemRow row : details.holdings) {
        row.StampRow(*day, 235959);
        if (!snapshots.Insert(row)) return false;
      }
    }
    Qn::AM::GL::CAssetStateTabRow state;
    state.date = Qn::AM::CQnAMDateTime(days.back(), 235959).Format();
    state.money = state.usableCash = 1e6;
    return Qn::AM::GL::CAssetStateTab(account.GetEventTableName(40)).Insert(state) && details.Save() &&
           transaction.Commit();
  }

  TempFolder folder;
  Qn::AM::LC::CAssetAccount account{Qn::AM::Testing::kAccountName};
  bool ready = false;
};

void BM_DepositInto50Holdings(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  LedgerAccount ledger(world);
  if (!ledger.ready)
    return state.SkipWithError("the ledger account could not be made");
  // Each deposit a minute after the last, from the day after the snapshots,
  // with the server's clock on that day, so a rebuild runs from the last
  // deposit to it as on a working day.
  const int day = MorLib::Date::CalculateDateOffsetDays(world.calendar.days.back(), 1);
  SimulatedClock clock(LocalTimeOf(day, 10));
  Qn::AM::CQnAMDateTime stamp(day, 93000);
  Qn::AM::LC::CAssetDetails& details = *ledger.account.GetDetails();
  Pair pair;
  for (auto _ : state) {
    stamp.AddSeconds(60);
    clock.Advance(120'000);
    const Measured project = Measure([&] {
      if (Qn::AM::Testing::EnterCash(ledger.account, 0, 1000, stamp.GetDate(), stamp.GetTime()) != 0)
        state.SkipWithError("the deposit was refused");
    });
    stamp.AddSeconds(60);
    const Measured anchor = Measure([&] {
      Qn::AM::CDBConnection::CTransaction transaction;
      Qn::AM::LC::CCompositeAssetEvent entry(stamp.GetDate(), stamp.GetTime(), &details);
      auto* cash = new Qn::AM::LC::CCashInOutEvent(stamp.GetDate(), stamp.GetTime(), 0, &details);
      cash->SetRecord(u"", 1000);
      entry.AddEvent(cash);
      if (entry.Execute() != 0 || !entry.Save() || !details.Save() || !transaction.Commit())
        state.SkipWithError("the bare deposit failed");
      entry.DeleteEvents();
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
}
BENCHMARK(BM_DepositInto50Holdings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace
