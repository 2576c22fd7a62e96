// The portfolio's NAV analysis page on a ledger account whose history
// outline holds one record a calendar day over the ledger benchmarks' ten
// years, their market's reference index trading on the weekdays, on the
// headless backend with the account open in the login session.
//
// One query of the whole ten years (about 2,600 trading days): the history
// query, the trading-day filter, the five columns, the grid attached and
// sorted, and the chart pane's table and chart from the posted table. Goals:
// under 200 ms, and within 3x its anchor timed in the same run: the page's
// history query run by plain SQLite on the ledger file, every cell read as
// text.
//
// The holdings page's asset-change series on the same account: the last
// year's daily records, the trading-day filter and today's figures. Goal:
// under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchWorld.h"
#include "bench/PlainSqliteRows.h"
#include "bench/PumpMessages.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisData.h"

namespace {

using Data = Qn::AM::UI::CQnAMWnd_NAVAnalysisData;
using Qn::AM::CDBConnection;
using Qn::AM::CLoginSession;
using Qn::AM::LC::CAssetAccount;

LedgerBench::World& TheWorld() {
  static LedgerBench::World world({.referenceCalendar = true});
  return world;
}

int NextDay(int date) { return MorLib::Date::CalculateDateOffsetDays(date, 1); }

// The page in a top-level host over the account, logged in the day after the
// calendar's end, its period the whole calendar.
struct Page {
  Page() : clock(LocalTimeOf(NextDay(TheWorld().calendar.days.back()), 10)) {
    const std::vector<int32_t>& days = TheWorld().calendar.days;
    first = days.front();
    last = days.back();
    const CString connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    if (!TheWorld().ready || CDBConnection::GetInstance()->Open(connection) == 0 ||
        !Qn::AM::Testing::CreateAccountWithSysTables(Qn::AM::Testing::kAccountName, u"2015-01-01 09:00:00") ||
        CLoginSession::GetInstance()->LoadAccount(Qn::AM::Testing::kAccountName, u"bench") == 0 || !WriteHistory())
      return;
    host.CreateEx(0, nullptr, u"组合", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 800, nullptr, nullptr);
    page = Qn::AM::UI::MakePortfolioPage(3006);
    ready = page && page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), &host, 3006);
    if (!ready) return;
    data = static_cast<Data*>(page->GetDataWnd());
    SetControl(Data::kStartDateId, first);
    SetControl(Data::kEndDateId, last);
    Query();
    ready = data->GetTable().GetRowCount() > 2'000;
  }
  ~Page() {
    page.reset();
    host.DestroyWindow();
    CLoginSession::GetInstance()->UnloadAccount();
    CDBConnection::GetInstance()->Close();
  }
  static CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }
  // A record for every calendar day, weekends included, as the ledger keeps
  // them.
  bool WriteHistory() {
    const CString table = Account().GetDetails()->GetHisOutlineTableName();
    Qn::AM::GL::CAssetHisOutlineTab outline(table);
    CDBConnection::CTransaction transaction;
    int i = 0;
    for (int date = first; date <= last; date = NextDay(date), ++i) {
      Qn::AM::GL::CAssetHisOutlineTabRow row;
      row.date = Qn::AM::CQnAMDateTime(date, 0).Format();
      row.totalCash = 20000.0 + 3.0 * (i % 101);
      row.stockValue = 80000.0 + 25.0 * (i % 397);
      row.assetShares = 100000.0 + 10.0 * (i / 30);
      if (!outline.Insert(row)) return false;
    }
    records = i;
    return transaction.Commit() != 0;
  }
  void SetControl(UINT id, int date) const {
    const SYSTEMTIME value = Qn::AM::UI::DLG::PickerValue(date, 0);
    ::SendMessage(::GetDlgItem(data->m_hWnd, static_cast<int>(id)), DTM_SETSYSTEMTIME, GDT_VALID,
                  reinterpret_cast<LPARAM>(&value));
  }
  // The query button, then the chart update it posted.
  void Query() const {
    data->SendMessage(WM_COMMAND, MAKEWPARAM(Data::kQueryId, BN_CLICKED), 0);
    LedgerBench::PumpMessages();
  }
  // The page's history query as SQLite reads it: the ledger keeps its stamps
  // as "yyyy-mm-dd hh:mm:ss" texts.
  std::string PlainSql() const {
    CString sql;
    sql.Format(u"select F_DATE, F_TOTALCASH, F_STOCKVALUE, F_ASSETSHARES from %s where F_DATE>='%s' and "
               u"F_DATE<='%s' order by F_DATE",
               Account().GetDetails()->GetHisOutlineTableName(), Qn::AM::CQnAMDateTime(first, 0).Format(),
               Qn::AM::CQnAMDateTime(last, 235959).Format());
    return ToUtf8(sql.View());
  }
  // The anchor: the page's query in plain SQLite, every cell read as text.
  int PlainQuery(const std::string& sql) const { return PlainSqliteRows(folder.Linux("Asset.mdb"), sql); }

  TempFolder folder;
  SimulatedClock clock;
  CWnd host;
  std::unique_ptr<Qn::AM::UI::CQnAMNormalWnd> page;
  Data* data = nullptr;
  int first = 0;
  int last = 0;
  int records = 0;
  bool ready = false;
};

void BM_NavPageQuery(benchmark::State& state) {
  Page page;
  if (!page.ready) return state.SkipWithError("the ledger account's NAV page could not be opened");
  const std::string sql = page.PlainSql();
  if (page.PlainQuery(sql) != page.records) return state.SkipWithError("plain SQLite does not give the page's history");
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { page.Query(); });
    const Measured anchor = Measure([&] { benchmark::DoNotOptimize(page.PlainQuery(sql)); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["rows"] = page.data->GetTable().GetRowCount();
  state.counters["goal_ms"] = 200;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_NavPageQuery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_MarketValueSeries(benchmark::State& state) {
  Page page;
  if (!page.ready) return state.SkipWithError("the ledger account could not be opened");
  Qn::AM::OpFn::CHisSerialDataProvider provider(&Page::Account());
  Qn::Core::Table_Display table;
  for (auto _ : state)
    if (!provider.GetMarketValueSeries(table)) return state.SkipWithError("the series query failed");
  if (table.GetRowCount() < 200) return state.SkipWithError("the series does not hold the year's trading days");
  state.counters["rows"] = table.GetRowCount();
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_MarketValueSeries)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
