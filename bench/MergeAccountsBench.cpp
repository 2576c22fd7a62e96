// Merging two accounts of 2,000 exchange trades and 500 deposits each, on
// the trading days of the benchmark universe's last year, into a new account
// (collected, inserted at free seconds and recalculated). The two sources
// hold their records at the same seconds, so half of the rows move. Goal:
// under 2 s, and within 3x of the anchor: the merged account's rows inserted
// into a fresh account through the tables' bound inserts in one transaction,
// timed in the same run. Reported beside it: the merge's recalculation, timed
// apart on the merged account.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchWorld.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/CUserInfo.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace {

using Qn::AM::CDBConnection;
using Qn::AM::LC::CAssetAccount;
using Qn::AM::LC::CCashInOutEvent;
using Qn::AM::LC::CStockExchangeEvent;

constexpr int kTrades = 2'000;
constexpr int kDeposits = 500;
constexpr const char16_t* kUser = u"QnUser";
const std::vector<CString> kSources{u"SourceA", u"SourceB"};

int AddDays(int date, int days) { return MorLib::Date::CalculateDateOffsetDays(date, days); }

LedgerBench::World& TheWorld() {
  static LedgerBench::World world({.listedFunds = LedgerBench::kHoldings});
  return world;
}

CString TradeTableOf(const CAssetAccount& account) { return account.GetEventTableName(CAssetAccount::kTradeEventCode); }
CString CashTableOf(const CAssetAccount& account) { return account.GetEventTableName(CCashInOutEvent::kCashIn); }

// The default user, logged in with its default account current, and the two
// source accounts, created on the year's first day and filled alike: the
// deposits on the year's first trading days at 09:30, then a buy of each
// fund and rounds of sells and buys, a minute apart from 10:00.
struct MergeLedger {
  explicit MergeLedger(const LedgerBench::World& world) {
    firstDay = AddDays(world.calendar.days.back(), -365);
    today = AddDays(world.calendar.days.back(), 1);
    SimulatedClock clock(LocalTimeOf(firstDay, 9));
    Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
    CDBConnection::GetInstance()->Close();
    ready = CDBConnection::GetInstance()->Open(Qn::AM::Testing::MakeLedgerDatabase(folder)) &&
            Qn::AM::CreateSystemTables() && Qn::AM::CreateDefaultUser() == 1;
    session->Logout();
    ready = ready && session->LoginUser(kUser, Qn::AM::GetDefaultUserPassword()) == 0 &&
            session->LoginAccount(kUser, u"QnUser_default") == 1;
    for (const CString& name : kSources) {
      clock.Advance(1000);  // table names carry their creation stamp
      ready = ready && Qn::AM::CreateAccount(name, kUser) == 0 && Fill(world, name);
    }
  }

  bool Fill(const LedgerBench::World& world, const CString& name) {
    CAssetAccount account(name);
    if (!account.CheckLoad()) return false;
    std::vector<int32_t> dates;
    for (const int32_t date : world.calendar.tradeDates)
      if (date > firstDay && date < AddDays(today, -7)) dates.push_back(date);
    CDBConnection::CTransaction transaction;
    Qn::AM::GL::CFundTab cash(CashTableOf(account));
    for (int i = 0; i < kDeposits; ++i) {
      const int32_t date = dates[static_cast<size_t>(i) % dates.size()];
      const Qn::AM::GL::CFundTabRow deposit{
          FormatString(u"%04d-%02d-%02d 09:30:%02d", date / 10000, date / 100 % 100, date % 100,
                       i / static_cast<int>(dates.size())),
          CCashInOutEvent::kCashIn, 1e7, u""};
      if (!cash.Insert(deposit)) return false;
    }
    Qn::AM::GL::CTradeTab trades(TradeTableOf(account));
    Qn::AM::ExRateLoadDates& rateDates = Qn::AM::GetExRateLoadDates();
    for (int i = 0; i < kTrades; ++i) {
      Qn::AM::GL::CTradeTabRow row;
      const LedgerBench::TradeStamp stamp = LedgerBench::SpreadTrade(dates, i, kTrades);
      row.date = stamp.date;
      row.time = stamp.time;
      row.charge = 5;
      const int round = i / static_cast<int>(LedgerBench::kHoldings);
      row.securityId = world.listedFunds[static_cast<size_t>(i) % world.listedFunds.size()];
      row.type = round % 2 == 1 ? CStockExchangeEvent::kSell : CStockExchangeEvent::kBuy;
      row.volume = round == 0 ? 100'000 : row.type == CStockExchangeEvent::kSell ? 500 : 1'000;
      row.price = Qn::AM::GetPriceOnDate(rateDates, row.date, row.securityId, false, false);
      if (!trades.Insert(row)) return false;
    }
    return transaction.Commit() != 0;
  }

  TempFolder folder;
  int firstDay = 0;
  int today = 0;
  bool ready = false;
};

// The anchor: the merged account's rows inserted into the new account
// through the tables' bound inserts in one transaction; false on a failure.
bool InsertRows(const CString& accountName, const std::vector<Qn::AM::GL::CTradeTabRow>& tradeRows,
                const std::vector<Qn::AM::GL::CFundTabRow>& cashRows) {
  CAssetAccount account(accountName);
  if (!account.CheckLoad()) return false;
  Qn::AM::GL::CTradeTab trades(TradeTableOf(account));
  Qn::AM::GL::CFundTab cash(CashTableOf(account));
  CDBConnection::CTransaction transaction;
  for (const Qn::AM::GL::CTradeTabRow& row : tradeRows)
    if (!trades.Insert(row)) return false;
  for (const Qn::AM::GL::CFundTabRow& row : cashRows)
    if (!cash.Insert(row)) return false;
  return transaction.Commit() != 0;
}

void BM_MergeAccounts(benchmark::State& state) {
  LedgerBench::World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer did not start");
  static MergeLedger ledger(world);
  if (!ledger.ready) return state.SkipWithError("the ledger could not be prepared");
  SimulatedClock clock(LocalTimeOf(ledger.today, 10));
  Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
  Pair pair;
  double recalcSeconds = 0;
  int n = 0;
  for (auto _ : state) {
    clock.Advance(1000);  // a new account's table names carry the time
    const CString merged = FormatString(u"Merged%d", n);
    const CString plain = FormatString(u"Plain%d", n++);
    int result = -1;
    bool created = false;
    const Measured merging = Measure([&] { result = Qn::AM::MergeAccounts(*session, kSources, merged, created); });
    if (result != 0) return state.SkipWithError(("the merge failed: " + std::to_string(result)).c_str());
    CAssetAccount& account = *session->GetCurrentAccount();
    std::vector<Qn::AM::GL::CTradeTabRow> trades;
    std::vector<Qn::AM::GL::CFundTabRow> cash;
    Qn::AM::GL::CTradeTab(TradeTableOf(account)).SelectAll(trades);
    Qn::AM::GL::CFundTab(CashTableOf(account)).SelectAll(cash);
    if (trades.size() != 2 * kTrades || cash.size() != 2 * kDeposits)
      return state.SkipWithError("the merged account lacks records");
    // The merge's last step again on the merged account.
    const Measured recalculating =
        Measure([&] { result = Qn::AM::LC::CAssetEventManagerProxy(&account).RecalculateFromModifyTime(); });
    if (result != 0) return state.SkipWithError("the merged account does not recalculate");
    recalcSeconds += recalculating.seconds;

    clock.Advance(1000);
    if (Qn::AM::CreateAccount(plain, kUser) != 0) return state.SkipWithError("the anchor's account failed");
    bool inserted = false;
    const Measured inserting = Measure([&] { inserted = InsertRows(plain, trades, cash); });
    if (!inserted) return state.SkipWithError("the anchor's inserts failed");
    pair.Add(state, merging, inserting);

    session->UnloadAccount();
    Qn::AM::DeleteAccount(merged, kUser);
    Qn::AM::DeleteAccount(plain, kUser);
  }
  pair.Report(state);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["recalc_ms"] = recalcSeconds / iterations * 1e3;
  state.counters["goal_ms"] = 2000;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_MergeAccounts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
