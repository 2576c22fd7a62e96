// The portfolio's trade records page on the ten-year ledger account, its
// trade table rewritten to 5,000 trades of its holdings, each with the state
// row of its stamp, on the headless backend with the account open in the
// login session as after a logon.
//
// One reload of the page (WM_AM_PAGE_SHOW: the trade query joining trades and
// states on their stamp, the 14 columns, codes and names, the grid attached,
// the progress window). Goals: under 200 ms, and within 3x its anchor timed
// in the same run: the page's join run by plain SQLite on the ledger file,
// every cell read as text. Both tables are keyed by their stamp, so the join
// needs no index of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AnchorPair.h"
#include "bench/LedgerAccountLogon.h"
#include "bench/LedgerTenYearAccount.h"
#include "bench/PlainSqliteRows.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PortfolioPages.h"

namespace {

using LedgerBench::AddDays;
using Qn::AM::CDBConnection;
using Qn::AM::CLoginSession;
using Qn::AM::LC::CAssetAccount;

constexpr int kTradeRows = 5'000;
constexpr int kTradesPerDay = 3;
constexpr int kFirstTradeDay = 20150105;

// The page in a top-level host over the account logged in the day after its
// last save, its trade table holding kTradeRows trades with their states.
struct Page : LedgerBench::AccountLogon {
  Page() {
    if (!loggedOn || !WriteTrades()) return;
    host.CreateEx(0, nullptr, u"组合", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 600, nullptr, nullptr);
    page = Qn::AM::UI::MakePortfolioPage(3002);
    ready = page && page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 600), &host, 3002);
    if (!ready) return;
    page->SendMessage(Qn::AM::UI::WM_AM_PAGE_SHOW, 0, 0);
    LedgerBench::PumpMessages();
    ready = page->GetDataWnd()->GetTable().GetRowCount() == kTradeRows;
  }
  ~Page() {
    page.reset();
    host.DestroyWindow();
  }
  static CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }
  // Three trades a day round the holdings, at stamps no state row of the
  // account holds already.
  static bool WriteTrades() {
    const std::vector<int32_t>& ids = LedgerBench::TheWorld().holdings;
    Qn::AM::GL::CTradeTab trades(Account().GetEventTableName(CAssetAccount::kTradeEventCode));
    Qn::AM::GL::CAssetStateTab states(Account().GetEventTableName(CAssetAccount::kAssetStateEventCode));
    CDBConnection::CTransaction transaction;
    if (!trades.DeleteAll()) return false;
    for (int i = 0; i < kTradeRows; ++i) {
      Qn::AM::GL::CTradeTabRow trade;
      trade.date = AddDays(kFirstTradeDay, i / kTradesPerDay);
      trade.time = 101713 + 100 * (i % kTradesPerDay);
      trade.securityId = ids[static_cast<size_t>(i) % ids.size()];
      trade.type = i % 2 == 0 ? 9 : 10;
      trade.price = 1.0 + 0.001 * (i % 997);
      trade.volume = 100.0 * (1 + i % 50) + 0.25;
      trade.charge = 5;
      Qn::AM::GL::CAssetStateTabRow state;
      state.date = Qn::AM::CQnAMDateTime(trade.date, trade.time).Format();
      state.type = trade.type;
      state.securityId = trade.securityId;
      state.profit = 0.5 * (i % 21) - 5;
      state.usableCash = 100000.0 + i;
      if (!trades.Insert(trade) || !states.Insert(state)) return false;
    }
    return transaction.Commit() != 0;
  }
  // The anchor: the page's query in plain SQLite, every cell read as text.
  int PlainJoin(const std::string& sql) const { return PlainSqliteRows(ledger.folder.Linux("Asset.mdb"), sql); }

  CWnd host;
  std::unique_ptr<Qn::AM::UI::CQnAMNormalWnd> page;
  bool ready = false;
};

void BM_TradePageReload(benchmark::State& state) {
  Page page;
  if (!page.ready) return state.SkipWithError("the ledger account's trade page could not be opened");
  const std::string sql = ToUtf8(Qn::AM::OpFn::CStockTradeInfoQuery().GetSQL().View());
  if (page.PlainJoin(sql) != kTradeRows) return state.SkipWithError("plain SQLite does not give the page's rows");
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { page.page->GetDataWnd()->SendMessage(Qn::AM::UI::WM_AM_PAGE_SHOW, 0, 0); });
    // The row selection it posted, and the grid's painting, are not the
    // reload's.
    LedgerBench::PumpMessages();
    const Measured anchor = Measure([&] { benchmark::DoNotOptimize(page.PlainJoin(sql)); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["goal_ms"] = 200;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_TradePageReload)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
