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
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchWorld.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"
#include "portfolio/ledger/model/LedgerCorporateActions.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace {

namespace fs = std::filesystem;
using LedgerBench::World;
using Qn::AM::CDBConnection;

constexpr int kTrades = 1'000;
constexpr const char16_t* kCreated = u"2015-01-01 09:00:00";
// The logon account was last saved this many days before the calendar's end.
constexpr int kLogonLead = 30;

World& TheWorld() {
  static World world({.openFunds = 5, .listedFunds = 45, .records = true});
  return world;
}

int AddDays(int date, int days) { return MorLib::Date::CalculateDateOffsetDays(date, days); }

// The ledger files: the account with its deposit and trade rows and nothing
// replayed (Stored.mdb), and the same replayed up to the logon save day
// (Saved.mdb). Each run copies one to Asset.mdb, the file the connection opens.
struct Ledger {
  explicit Ledger(const World& world) {
    connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    saveDay = AddDays(world.calendar.days.back(), -kLogonLead);
    ready = Open() &&
            Qn::AM::Testing::CreateAccountWithSysTables(Qn::AM::Testing::kAccountName, kCreated) && Fill(world);
    CDBConnection::GetInstance()->Close();
    ready = ready && Keep("Stored.mdb");
    // The logon account: replayed up to 10:00 of the save day.
    if (ready) {
      SimulatedClock clock(LocalTimeOf(saveDay, 10));
      ready = Use("Stored.mdb") && Rebuild() == Qn::AM::kResultOk;
      CDBConnection::GetInstance()->Close();
      ready = ready && Keep("Saved.mdb");
    }
  }

  bool Open() { return CDBConnection::GetInstance()->Open(connection) != 0; }
  bool Keep(const char* name) {
    std::error_code error;
    return fs::copy_file(folder.Linux("Asset.mdb"), folder.Linux(name), fs::copy_options::overwrite_existing, error);
  }
  // Copies the kept file to the connection's and loads the account from it.
  bool Use(const char* name) {
    CDBConnection::GetInstance()->Close();
    std::error_code error;
    if (!fs::copy_file(folder.Linux(name), folder.Linux("Asset.mdb"), fs::copy_options::overwrite_existing, error))
      return false;
    account.emplace(Qn::AM::Testing::kAccountName);
    return Open() && account->CheckLoad();
  }
  int Rebuild() { return Qn::AM::LC::CAssetEventManagerProxy(&*account).RecalculateFromModifyTime(); }

  // A deposit, then 1,000 trades on trading days up to the week before the
  // save day: first a buy or purchase of each holding, then round the
  // holdings in turn, buys and sells, purchases and redemptions.
  bool Fill(const World& world) {
    Qn::AM::LC::CAssetAccount stored(Qn::AM::Testing::kAccountName);
    if (!stored.CheckLoad()) return false;
    CDBConnection::CTransaction transaction;
    Qn::AM::GL::CFundTabRow deposit;
    deposit.date = u"2015-01-01 09:30:00";
    deposit.sum = 1e8;
    if (!Qn::AM::GL::CFundTab(stored.GetEventTableName(0)).Insert(deposit)) return false;

    std::vector<int32_t> dates;
    for (const int32_t date : world.calendar.tradeDates)
      if (date > LedgerBench::kFirstDay && date < AddDays(saveDay, -7)) dates.push_back(date);
    Qn::AM::GL::CTradeTab trades(stored.GetEventTableName(Qn::AM::LC::CAssetAccount::kTradeEventCode));
    Qn::AM::ExRateLoadDates& rateDates = Qn::AM::GetExRateLoadDates();
    const std::vector<int32_t>& listed = world.listedFunds;
    const std::vector<int32_t>& open = world.openFunds;
    for (int i = 0; i < kTrades; ++i) {
      Qn::AM::GL::CTradeTabRow row;
      row.date = dates[dates.size() * i / kTrades];
      row.time = 100000 + i % 50 * 100;
      row.charge = 5;
      const int round = i < 50 ? 0 : 1 + (i - 50) / 50;
      const int slot = i % 50;
      if (i < 45 || (i >= 50 && slot < 35)) {
        // Listed funds: 10,000 shares first, then 1,000 bought or 500 sold.
        row.securityId = listed[static_cast<size_t>(slot) % listed.size()];
        row.type = round % 2 == 1 ? Qn::AM::LC::CStockExchangeEvent::kSell : Qn::AM::LC::CStockExchangeEvent::kBuy;
        row.volume = round == 0 ? 10'000 : row.type == Qn::AM::LC::CStockExchangeEvent::kSell ? 500 : 1'000;
        row.price = Qn::AM::GetPriceOnDate(rateDates, row.date, row.securityId, false, false);
      } else {
        // Open-end funds: 100,000 yuan first, then 10,000 yuan or 3,000 units.
        row.securityId = open[static_cast<size_t>(slot) % open.size()];
        const bool redeem = round % 2 == 1;
        row.type = redeem ? Qn::AM::LC::CFundRedemptionEvent::kPriced : Qn::AM::LC::CFundPurchaseEvent::kPriced;
        row.volume = round == 0 ? 100'000 : redeem ? 3'000 : 10'000;
        row.price = redeem ? 0 : 1;
      }
      if (!trades.Insert(row)) return false;
      tradeDays.push_back(row.date);
    }
    return transaction.Commit() != 0;
  }

  TempFolder folder;
  CString connection;
  int saveDay = 0;
  std::vector<int32_t> tradeDays;
  std::optional<Qn::AM::LC::CAssetAccount> account;
  bool ready = false;
};

Ledger& TheLedger() {
  static Ledger ledger(TheWorld());
  return ledger;
}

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
