// The portfolio page base on the headless screen: pages made by id with
// their grid kinds, grid commands reaching the page once, row selection
// through the data window, the reload guard, the totals after a refresh, and
// the last page closing the ledger connection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/views/PortfolioPages.h"

namespace Qn::AM::Testing {
namespace {

using UI::CQnAMNormalDataWnd;
using UI::CQnAMNormalWnd;

constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// A data window with a table of ids 1 to rows; each reload is counted and,
// when asked, the next one asks for another reload while it runs, as a
// progress window pumping a queued reload would.
class SmallDataWnd : public CQnAMNormalDataWnd {
 public:
  explicit SmallDataWnd(int rows) : m_rows(rows) {}
  int reloads = 0;
  bool reloadWhileRunning = false;

 protected:
  // Runs within a reload, so the message sent here asks for a second one before the first has
  // finished. The flag is cleared first: if the guard let the second through, reloads would reach
  // 2 instead of recursing without end.
  void QueryData() override {
    ++reloads;
    if (!reloadWhileRunning) return;
    reloadWhileRunning = false;
    SendMessage(UI::WM_AM_PAGE_SHOW);
  }
  void BuildColumns() override {
    // Each reload builds the columns again, so without clearing first they would pile up.
    m_table.Clear();
    AddColumn(u"代码", Qn::Core::dtype_int4, Qn::Core::FORMAT_STYLE_PLAIN, -1);
    AddColumn(u"金额", Qn::Core::dtype_double, Qn::Core::FORMAT_STYLE_MONEY, 2);
    m_table.AddRow(static_cast<uint32_t>(m_rows));
    // Ids begin at 1, so no row carries the 0 that stands for no security.
    for (int row = 0; row < m_rows; ++row) m_table.SetCell(0, static_cast<uint32_t>(row), int32_t{row + 1});
  }

 private:
  int m_rows;
};

// A page that records the grid commands reaching it.
class RecordingPage : public CQnAMNormalWnd {
 public:
  explicit RecordingPage(std::unique_ptr<CQnAMNormalDataWnd> data) : CQnAMNormalWnd(std::move(data)) {}
  std::vector<Notice> notices;

 protected:
  // Records the command and still passes it on, so the page behaves as it would without the
  // recording.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= UI::kFirstGridCommand && message <= UI::kLastGridCommand)
      notices.emplace_back(message, wParam, lParam);
    return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
  }
};

class CQnAMNormalWndTest : public ::testing::Test {
 protected:
  void Create(CQnAMNormalWnd& page, int id = 3003) {
    ASSERT_TRUE(page.Create(nullptr, u"资产管理->持仓管理", kPageStyle, CRect(), &host, id));
    // The page is created with an empty rectangle and sized afterwards, so its children are laid
    // out by the size change.
    page.MoveWindow(0, 0, 500, 300);
    PumpMessages();
  }
  // Pages are local to the tests, so they are destroyed before this parent window.
  RecordingWnd host;
};

TEST_F(CQnAMNormalWndTest, PagesByIdGetTheirGridKinds) {
  // Entry i belongs to page id 3001 + i: page 3003, for example, must have grid kind 4.
  const int kinds[] = {1, 2, 4, 6, 10, 15};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(3001 + i);
    std::unique_ptr<CQnAMNormalWnd> page = UI::MakePortfolioPage(3001 + i);
    ASSERT_NE(page, nullptr);
    Create(*page, 3001 + i);
    CQnAMNormalDataWnd* data = page->GetDataWnd();
    ASSERT_TRUE(data && ::IsWindow(data->m_hWnd));
    EXPECT_EQ(data->GetDlgCtrlID(), 4097);
    EXPECT_EQ(data->GetGrid().GetDlgCtrlID(), 4098);
    EXPECT_EQ(data->GetGrid().GetPageKind(), kinds[i]);
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    EXPECT_EQ(data->GetGrid().GetAdapter(), &data->GetAdapter()) << "an empty grid is shown";
    EXPECT_EQ(data->GetGrid().GetRowCount(), 0);
  }
  // 3000 and 3007 lie just outside the range of known pages and give a null pointer.
  EXPECT_EQ(UI::MakePortfolioPage(3000), nullptr);
  EXPECT_EQ(UI::MakePortfolioPage(3007), nullptr);
}

TEST_F(CQnAMNormalWndTest, EachGridCommandReachesThePageOnce) {
  RecordingPage page(std::make_unique<SmallDataWnd>(2));
  Create(page);
  UI::CQnAMGridWnd& grid = page.GetDataWnd()->GetGrid();
  for (UINT id = UI::kFirstGridCommand; id <= UI::kLastGridCommand; ++id) {
    SCOPED_TRACE(id);
    page.notices.clear();
    // The command id becomes the number of the message the page receives, and the 77 must not
    // travel with it: both parameters arrive as 0.
    grid.SendMessage(WM_COMMAND, id, 77);
    PumpMessages();
    EXPECT_EQ(page.notices, (std::vector<Notice>{{id, 0, 0}}));
  }
}

TEST_F(CQnAMNormalWndTest, RowSelectionThroughTheDataWindow) {
  CQnAMNormalWnd page(std::make_unique<SmallDataWnd>(4));
  Create(page);
  page.SendMessage(UI::WM_AM_PAGE_SHOW);
  CQnAMNormalDataWnd& data = *page.GetDataWnd();
  ASSERT_EQ(data.GetGrid().GetRowCount(), 4);
  // The four rows are 0 to 3, so 4 and 99 end at row 3, while -1 leaves no row focused.
  const struct {
    LPARAM row;
    int focused;  // -1 for none
  } cases[] = {{2, 2}, {0, 0}, {-1, -1}, {4, 3}, {99, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(data.SendMessage(UI::WM_AM_ROW_SELECTED, 1, c.row), 1);
    // The list is filled beforehand to prove that GetFocusedRows replaces its contents and does
    // not append to them.
    std::vector<int> rows = {7, 8};
    data.GetFocusedRows(rows);
    EXPECT_EQ(rows, c.focused < 0 ? std::vector<int>{} : std::vector<int>{c.focused});
  }
  // Hiding the page takes the adapter off the grid and empties the table, so a hidden page holds
  // no data until it is shown again.
  page.SendMessage(UI::WM_AM_PAGE_HIDE);
  std::vector<int> rows;
  data.GetFocusedRows(rows);
  EXPECT_EQ(rows, std::vector<int>{}) << "a hidden page keeps no rows";
  EXPECT_EQ(data.GetGrid().GetAdapter(), nullptr);
  EXPECT_EQ(data.GetTable().GetColCount(), 0u);
}

TEST_F(CQnAMNormalWndTest, AReloadAskedForWhileOneRunsIsDropped) {
  auto owned = std::make_unique<SmallDataWnd>(3);
  // The reference is taken before ownership moves into the page and stays valid for as long as the
  // page keeps the data window.
  SmallDataWnd& data = *owned;
  CQnAMNormalWnd page(std::move(owned));
  Create(page);
  Portfolio::CQnAMModule::GetInstance()->SetAssetTotalInfoWnd(&host);
  data.reloadWhileRunning = true;
  page.RefreshAll();
  EXPECT_EQ(data.reloads, 1);
  // A single totals message shows that the dropped reload did not announce totals of its own.
  EXPECT_EQ(host.notices, (std::vector<Notice>{{UI::WM_AM_UPDATE_TOTALS, 0, 0}}));
  // The guard must be released when a reload ends; otherwise this second one would be dropped as
  // well.
  page.ReloadData();
  EXPECT_EQ(data.reloads, 2) << "the next reload runs";
  EXPECT_EQ(data.GetGrid().GetRowCount(), 3);
  // The module is a shared instance that outlives this test, so it must not keep a pointer to the
  // host window.
  Portfolio::CQnAMModule::GetInstance()->SetAssetTotalInfoWnd(nullptr);
}

class LastPageTest : public LedgerDbTest {};

TEST_F(LastPageTest, TheLastPageToGoClosesTheLedgerConnection) {
  // A page left alive by another test would keep the connection open and spoil the final check.
  ASSERT_EQ(CQnAMNormalWnd::GetLiveCount(), 0);
  ASSERT_EQ(OpenLedger(), 1);
  // A temporary table lives only as long as the connection that made it.
  ASSERT_EQ(CDBConnection::Execute(u"create temp table T_PAGE (A int)"), 1);
  RecordingWnd host;
  std::vector<std::unique_ptr<CQnAMNormalWnd>> pages;
  for (int id = 3001; id <= 3006; ++id) {
    pages.push_back(UI::MakePortfolioPage(id));
    ASSERT_TRUE(pages.back()->Create(nullptr, u"", kPageStyle, CRect(), &host, id));
  }
  CQnAMRecordSet result;
  // After each of the first five pages goes, the temporary table must still answer, which proves
  // that the connection has not been replaced.
  while (pages.size() > 1) {
    pages.pop_back();
    EXPECT_EQ(CDBConnection::Query(u"select count(*) as N from T_PAGE", result), 1) << pages.size() << " left";
  }
  pages.clear();
  EXPECT_EQ(CQnAMNormalWnd::GetLiveCount(), 0);
  // The query may reopen the database from the remembered string, but the temporary table went
  // with the old connection, so the select fails.
  EXPECT_EQ(CDBConnection::Query(u"select count(*) as N from T_PAGE", result), 0) << "a new connection";
}

}  // namespace
}  // namespace Qn::AM::Testing
