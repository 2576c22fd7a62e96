// Rebuilding a ledger account of 50 holdings over the benchmark universe
// with ten years of local market data, from a prepared ledger file copied for
// each run. The holdings are 45 exchange-traded funds and the universe's 5
// open-end funds that are neither listed nor money-market: the ledger keeps
// no holding of a stock bought on the exchange.
//
// The full rebuild (RecalculateFromModifyTime) replays a deposit and 1,000
// stored trades (exchange buys and sells, fund purchases and redemptions)
// with ten years of daily interest and snapshots and the distributions the
// universe has for the holdings. Goal: within 5x a plain SQLite loop
// inserting as many rows as the rebuild ran statements, one prepared
// statement in one transaction, timed in the same run. Reported beside it:
// the statement count, and the share of the rebuild's time that valuing the
// holdings takes, timed apart after the rebuild as the rebuild values them:
// twice a day (the day's interest record and its snapshot) and once a trade
// (its settlement's record).
//
// The logon rebuild (RecalculateFromLastState) of that account last saved
// 1, 7 and 30 days before the clock: goals under 100 ms, 300 ms and 1 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerTenYearAccount.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/LedgerCorporateActions.h"

namespace {

using LedgerBench::AddDays;
using LedgerBench::Ledger;
using LedgerBench::TheLedger;
using LedgerBench::TheWorld;
using LedgerBench::World;
using Qn::AM::CDBConnection;

// The fund dividends and splits of the holdings over the ten years.
size_t CountDistributions(const World& world) {
  const int from = world.calendar.days.front(), to = world.calendar.days.back();
  size_t count = 0;
  for (const int32_t id : world.holdings) {
    std::vector<Qn::AM::FundDividendEntry> dividends;
    Qn::AM::GetFundDividendList(from, to, id, dividends);
    std::vector<Qn::AM::FundSplitEntry> splits;
    Qn::AM::GetFundSplitList(id, from, to, splits);
    count += dividends.size() + splits.size();
  }
  return count;
}

// The plain anchor: `rows` rows of a holding snapshot's shape inserted with
// one prepared statement in one transaction into a fresh table.
double InsertPlainRows(const std::string& path, uint64_t rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return -1;
  sqlite3_exec(db, "DROP TABLE IF EXISTS PLAIN", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE PLAIN (F_DATE DATETIME, F_ID INTEGER, F_NUMBER DOUBLE, F_SALEABLE DOUBLE, "
               "F_COST DOUBLE, F_PRICE DOUBLE, F_PROFIT DOUBLE, F_REMARK TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO PLAIN VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
  const auto start = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  bool good = insert != nullptr;
  for (uint64_t r = 0; good && r < rows; ++r) {
    char date[32];
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d 23:59:59", static_cast<int>(15 + r / 20000 % 10),
                  static_cast<int>(1 + r / 1500 % 12), static_cast<int>(1 + r / 50 % 28));
    sqlite3_bind_text(insert, 1, date, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, static_cast<int>(2000001 + r % 50));
    for (int f = 3; f <= 7; ++f) sqlite3_bind_double(insert, f, static_cast<double>(r) * 1.25 + f);
    sqlite3_bind_text(insert, 8, "", 0, SQLITE_STATIC);
    good = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return good ? elapsed.count() : -1;
}

void BM_FullRebuildTenYears(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer did not start");
  Ledger& ledger = TheLedger();
  if (!ledger.ready) return state.SkipWithError("the ledger could not be prepared");
  // The server's clock on the day after the ten years.
  const int today = AddDays(world.calendar.days.back(), 1);
  SimulatedClock clock(LocalTimeOf(today, 10));
  Pair pair;
  uint64_t statements = 0;
  double valuing = 0, rebuilding = 0;
  for (auto _ : state) {
    if (!ledger.Use("Stored.mdb")) return state.SkipWithError("the ledger file could not be opened");
    const uint64_t before = CDBConnection::GetStatementCount();
    int result = 0;
    const Measured project = Measure([&] { result = ledger.Rebuild(); });
    if (result != Qn::AM::kResultOk) return state.SkipWithError("the rebuild failed");
    statements = CDBConnection::GetStatementCount() - before;
    // The holdings the rebuild ends with, valued on each snapshot day.
    Qn::AM::LC::CAssetDetails& details = *ledger.account->GetDetails();
    if (details.GetHoldingCount() != static_cast<int>(LedgerBench::kHoldings))
      return state.SkipWithError("the rebuilt account lacks holdings");
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (const int32_t day : world.calendar.days) sum += details.CalcStockValueOn(day) + details.CalcStockValueOn(day);
    for (const int32_t day : ledger.tradeDays) sum += details.CalcStockValueOn(day);
    const std::chrono::duration<double> valued = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(sum);
    const double plain = InsertPlainRows(ledger.folder.Linux("Plain.db"), statements);
    if (plain < 0) return state.SkipWithError("the plain insert failed");
    pair.Add(state, project, {plain, 0});
    valuing += valued.count();
    rebuilding += project.seconds;
  }
  pair.Report(state);
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["value_share"] = rebuilding > 0 ? valuing / rebuilding : 0;
  state.counters["value_ms"] = valuing / static_cast<double>(state.iterations()) * 1e3;
  state.counters["valuations"] = static_cast<double>(2 * world.calendar.days.size() + ledger.tradeDays.size());
  state.counters["distributions"] = static_cast<double>(CountDistributions(world));
  state.counters["goal_ratio"] = 5;
}
BENCHMARK(BM_FullRebuildTenYears)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_LogonRebuild(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer did not start");
  Ledger& ledger = TheLedger();
  if (!ledger.ready) return state.SkipWithError("the ledger could not be prepared");
  const int days = static_cast<int>(state.range(0));
  SimulatedClock clock(LocalTimeOf(AddDays(ledger.saveDay, days), 10));
  uint64_t statements = 0;
  for (auto _ : state) {
    if (!ledger.Use("Saved.mdb")) return state.SkipWithError("the ledger file could not be opened");
    const uint64_t before = CDBConnection::GetStatementCount();
    int result = 0;
    const Measured measured = Measure(
        [&] { result = Qn::AM::LC::CAssetEventManagerProxy(&*ledger.account).RecalculateFromLastState(); });
    if (result != Qn::AM::kResultOk) return state.SkipWithError("the logon rebuild failed");
    if (ledger.account->GetDetails()->GetHoldingCount() != static_cast<int>(LedgerBench::kHoldings))
      return state.SkipWithError("the account lacks holdings");
    statements = CDBConnection::GetStatementCount() - before;
    state.SetIterationTime(measured.seconds);
  }
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["goal_ms"] = days <= 1 ? 100 : days <= 7 ? 300 : 1000;
}
BENCHMARK(BM_LogonRebuild)->Arg(1)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
