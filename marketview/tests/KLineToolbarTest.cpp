// The chart toolbar on the headless screen: its items and their pictures,
// the row cut on a narrow bar, the "测算均价" button of the five names, the
// commands it posts, the fund web pages (master funds included), the date
// pop-up's answer, and its place on the chart.
#include "marketview/toolbar/KLineToolbar.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "data/dictionary/ReferenceMaps.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/toolbar/KLineMenuDrawers.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "marketview/toolbar/MarketViewResource.h"
#include "platform/gui/Resource.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CWinThread.h"
#include "profile/UserInfo.h"
#include "services/DemoDictionary.h"
#include "widgets/menu/MenuWndBase.h"
#include "widgets/tests/MenuTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace klinetoolbartest {

using Qn::MarketView::BlackBKMenuDrawer;
using Qn::MarketView::KLine_Toolbar;
using Qn::MarketView::KLineBmpMenuDrawer;
using Qn::MarketView::KlinePopMonthCalCtrl;

// One recorded message with its parameters. The defaulted comparison lets a test compare whole
// vectors, so order, count and both parameters are checked together.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted& o) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as numbers
// instead of raw bytes.
void PrintTo(const Posted& p, std::ostream* os) { *os << "{" << p.message << ", " << p.wParam << ", " << p.lParam << "}"; }

// A top-level window that records WM_COMMAND and every message from WM_USER on.
class Recorder : public CWnd {
 public:
  explicit Recorder(const CRect& rect) {
    // The window is made in the constructor body, when the vector is already constructed, so
    // messages arriving during creation can be recorded.
    CreateEx(0, MenuWndBase::WindowClass(), nullptr, WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(),
             rect.Height(), nullptr, nullptr);
  }
  ~Recorder() override {
    // Destroying here, while the object is still a Recorder, lets the last messages reach the
    // override below. The check covers a window that is already gone.
    if (::IsWindow(m_hWnd)) DestroyWindow();
  }
  // Pumps first, because a posted message stays in the queue until it is dispatched, then hands
  // over the list and leaves it empty. Each call therefore reports what came since the last one,
  // and a call whose result is ignored discards earlier noise.
  std::vector<Posted> Take() {
    pumptest::Pump();
    return std::exchange(posted, {});
  }
  std::vector<Posted> posted;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_USER is 1024, so the bar's own messages such as 1096 and the calendar's 1051 are kept,
    // while painting and mouse messages are left out. WM_COMMAND lies below that limit and needs
    // its own test.
    if (message == WM_COMMAND || message >= WM_USER) posted.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Opens members of the toolbar to the tests through using-declarations and adds readers for its
// layout; it overrides nothing, so the behaviour tested is the toolbar's own.
class ProbeBar : public KLine_Toolbar {
 public:
  using KLine_Toolbar::m_drop;
  using KLine_Toolbar::m_hiddenButton;
  using KLine_Toolbar::m_menuRoot;
  using KLine_Toolbar::m_pictureDrawer;
  using KLine_Toolbar::m_textDrawer;
  // Counts the items that got a place in the row. On a narrow bar this is less than the menu's
  // child count, for example 9 against 10.
  int DrawnItems() const { return static_cast<int>(m_itemRects.size()); }
  CRect ItemRect(int i) const {
    CRect r;
    _GetItemRect(i, r);
    return r;
  }
  CRect ButtonRect() const {
    CRect r;
    // The window rectangle comes in screen coordinates; converting it to the bar's client area
    // makes it comparable with the item rectangles.
    m_hiddenButton->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
};

struct MainThread : CWinThread {
  using CWinThread::BindToCurrentThread;
};

// Sets a bar between two recorders: the chart, its parent and command target, and a main window
// that takes the commands the chart does not. The bar is declared last and so destroyed first,
// before the windows it refers to.
class KLineToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    thread.BindToCurrentThread();
    // Makes the recorder the thread's main window, so that commands sent on to the main window can
    // be observed.
    thread.m_pMainWnd = &main;
  }
  void TearDown() override {
    // The user name belongs to a process-wide object, so a name left here would show the hidden
    // button in later tests.
    Qn::Core::UserInfo::GetInstance()->SetUserName(CString());
    if (::IsWindow(bar.m_hWnd)) bar.DestroyWindow();
    thread.m_pMainWnd = nullptr;
    pumptest::Pump();
  }
  // The bar as the chart makes it, a child of the chart at (0, 0), 23 high.
  void Show(int width) {
    // Created with an empty rectangle; the size comes from Resize. Being a child of the chart does
    // not make the chart the receiver of commands, which is why the target is set separately.
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), &chart, 4117));
    bar.SetCommandTarget(&chart);
    Resize(width);
  }
  void Resize(int width) {
    bar.MoveWindow(0, 0, width, 23, TRUE);
    pumptest::Pump();
    // Forces a synchronous repaint even if the width has not changed, as when a test changes just
    // the user name and calls Resize(700) again.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pumptest::Pump();
  }
  // Asks the item for its own width, so the expected positions hold whatever the text measures in
  // the current font.
  int FitWidth(int index) const { return bar.m_menuRoot->GetChild(index)->GetItem().GetFitSize().cx; }

  MainThread thread;
  Recorder main{CRect(900, 0, 1000, 100)};
  Recorder chart{CRect(0, 0, 800, 500)};
  ProbeBar bar;
};

TEST_F(KLineToolbarTest, ItemsInOrderWithTheirTipsDrawersAndCells) {
  const MenuNode* root = bar.m_menuRoot.get();
  MenuDrawer* picture = bar.m_pictureDrawer.get();
  MenuDrawer* text = bar.m_textDrawer.get();
  // The columns are text, tip, command id, drawer and picture cell. The export item has command 0
  // and carries a submenu instead; the text links have an empty tip, and their cell value is not
  // checked.
  const std::vector<std::tuple<CString, CString, int, MenuDrawer*, int>> expected = {
      {u"放大", u"放大", 1096, picture, 4},
      {u"缩小", u"缩小", 1097, picture, 5},
      {u"选择叠加股票...", u"选择叠加股票...", 1896, picture, 7},
      {u"输出行情数据或图形...", u"输出行情数据或图形...", 0, picture, 8},
      {u"显示基金经理线...", u"显示基金经理线...", 1104, picture, Qn::MarketView::kCellManagers},
      {u"基金经理报告", u"", 12628, text, 0},
      {u"基金公司", u"", 12621, text, 0},
      {u"基金经理", u"", 12622, text, 0},
      {u"基金业绩", u"", 12623, text, 0},
      {u"重仓股", u"", 12624, text, 0},
  };
  ASSERT_EQ(root->GetChildCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& [label, tip, id, drawer, cell] = expected[i];
    const MenuNodeData& item = root->GetChild(static_cast<int>(i))->GetItem();
    EXPECT_EQ(item.GetMenuText(), label);
    EXPECT_EQ(item.GetTipText(), tip) << i;
    EXPECT_EQ(item.GetCommandId(), id) << i;
    EXPECT_EQ(item.GetMenuDrawer(), drawer) << i;
    // Fixed size and picture cells apply to the picture items alone; a text link's width depends
    // on its text.
    if (drawer != picture) continue;
    EXPECT_EQ(item.GetFitSize(), CSize(24, 23)) << i;
    EXPECT_EQ(KLineBmpMenuDrawer::CellOf(item, 0), cell) << i;
    // The highlighted picture lies 11 cells after the normal one: 放大 uses cell 4 and, highlighted,
    // cell 15.
    EXPECT_EQ(KLineBmpMenuDrawer::CellOf(item, 2), cell + 11) << "highlighted " << i;
  }
  const MenuNode* exportItem = root->GetChild(3);
  ASSERT_EQ(exportItem->GetChildCount(), 4);
  const std::pair<CString, int> exports[] = {
      {u"输出到Excel...", 1825}, {u"输出到Text...", 1826}, {u"输出到剪贴板...", 1827}, {u"输出图形...", 1872}};
  for (int i = 0; i < 4; ++i) {
    const MenuNodeData& item = exportItem->GetChild(i)->GetItem();
    EXPECT_EQ(item.GetMenuText(), exports[i].first);
    EXPECT_EQ(item.GetCommandId(), exports[i].second);
    EXPECT_TRUE(item.GetTipText().IsEmpty());
    EXPECT_EQ(item.GetMenuDrawer(), nullptr);
  }

  // Cells of the commands and titles no item of this layout uses.
  const std::pair<MenuNodeData, int> others[] = {
      {MenuNodeData(u"选择K线的分析周期", 0), 2}, {MenuNodeData(u"选择叠加股票...", 0), 7},
      {MenuNodeData(u"别的", 0), 0},           {MenuNodeData(u"", 1095), 1},
      {MenuNodeData(u"", 1099), 3},            {MenuNodeData(u"", 1103), 10},
      {MenuNodeData(u"", 1895), 6},            {MenuNodeData(u"", 1098), 0},
  };
  // With command 0 the title picks the cell, otherwise the id does. An unknown title and the
  // unlisted id 1098 both give cell 0.
  for (const auto& [item, cell] : others) EXPECT_EQ(KLineBmpMenuDrawer::CellOf(item, 0), cell) << item.GetCommandId();

  // The black scheme's strip: 30 cells of 36 x 22.
  const BmpList* strip = bar.m_pictureDrawer->GetBmpList();
  EXPECT_EQ(strip->GetCount(), 30);
  EXPECT_EQ(strip->GetItemSize(), CSize(36, 22));
  // The bitmap id must resolve to this module's resources, not to another module that is searched
  // as well.
  EXPECT_EQ(::FindBitmapModule(MAKEINTRESOURCE(18011)), Qn::MarketView::MarketViewResourceHandle());
}

TEST_F(KLineToolbarTest, TheRowStopsAtTheFirstItemThatDoesNotFitAndTheButtonFollowsIt) {
  Qn::Core::UserInfo::GetInstance()->SetUserName(u"daz");
  // The exact width for all ten items: a margin of 8 on either side plus the item widths. The
  // hidden button is not counted.
  int all = 8 + 8;
  for (int i = 0; i < 10; ++i) all += FitWidth(i);
  Show(all);
  ASSERT_EQ(bar.DrawnItems(), 10);
  int x = 8;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(bar.ItemRect(i), CRect(x, 2, x + FitWidth(i), 21)) << i;
    x += FitWidth(i);
  }
  // The button starts where the last item ends. At this width it reaches 52 pixels past the bar's
  // right edge, since 60 pixels begin 8 before it, and its position is still not adjusted.
  EXPECT_EQ(bar.ButtonRect(), CRect(x, 2, x + 60, 21));

  // One pixel short of 重仓股: the row ends after 基金业绩, nothing folds away.
  Resize(all - 1);
  // An item that does not fit is left out whole, not clipped. It stays in the menu tree, and its
  // rectangle is empty.
  EXPECT_EQ(bar.DrawnItems(), 9);
  EXPECT_EQ(bar.m_menuRoot->GetChildCount(), 10);
  EXPECT_TRUE(bar.ItemRect(9).IsRectEmpty());
  const int ninth = bar.ItemRect(8).right;
  EXPECT_EQ(bar.ButtonRect(), CRect(ninth, 2, ninth + 60, 21));

  // The pictures alone.
  Resize(8 + 5 * 24 + 8 + 10);
  // The bar is 146 wide and the pictures end at 128. With the right margin of 8 kept free, 10
  // pixels remain, too few for the first text link.
  EXPECT_EQ(bar.DrawnItems(), 5);
  EXPECT_EQ(bar.ButtonRect().left, 8 + 5 * 24);
}

TEST_F(KLineToolbarTest, OnlyTheFiveNamesAsWrittenSeeTheHiddenButton) {
  for (const char16_t* name : {u"daz", u"vaz2", u"vazaz", u"ruzizir", u"vereve"})
    EXPECT_TRUE(KLine_Toolbar::ShowsHiddenButton(name));
  for (const char16_t* name : {u"DAZ", u"Daz", u"daz ", u"", u"vereve2"})
    EXPECT_FALSE(KLine_Toolbar::ShowsHiddenButton(name));

  Qn::Core::UserInfo::GetInstance()->SetUserName(u"DAZ");
  Show(700);
  // The button window exists for any user; for a name outside the list it merely has an empty
  // rectangle.
  ASSERT_TRUE(::IsWindow(bar.m_hiddenButton->m_hWnd));
  EXPECT_EQ(bar.m_hiddenButton->GetDlgCtrlID(), 8193);
  CString caption;
  bar.m_hiddenButton->GetWindowText(caption);
  EXPECT_EQ(caption, u"测算均价");
  EXPECT_TRUE(bar.ButtonRect().IsRectEmpty()) << "upper case is another name";

  Qn::Core::UserInfo::GetInstance()->SetUserName(u"daz");
  // The name is read again at layout, so a changed user shows the button without the bar being
  // created anew.
  Resize(700);
  EXPECT_EQ(bar.ButtonRect().Size(), CSize(60, 19));
}

TEST_F(KLineToolbarTest, EachCommandReachesTheChartOrTheMainWindow) {
  Show(700);
  // An arbitrary marker: it shows which commands keep their lParam and which are posted with
  // zeros.
  const LPARAM from = 77;
  // Three outcomes for the chart: many ids become a message of the same number with zero
  // parameters, 1104 stays a WM_COMMAND with its lParam, and 12601, 12626 and the links arrive as
  // 1125.
  const std::vector<std::pair<UINT, std::vector<Posted>>> cases = {
      {1094, {{1094, 0, 0}}},
      {1096, {{1096, 0, 0}}},
      {1097, {{1097, 0, 0}}},
      {1099, {{1099, 0, 0}}},
      {1103, {{1103, 0, 0}}},
      {1825, {{1825, 0, 0}}},
      {1826, {{1826, 0, 0}}},
      {1827, {{1827, 0, 0}}},
      {1830, {{1830, 0, 0}}},
      {1872, {{1872, 0, 0}}},
      {1895, {{1895, 0, 0}}},
      {1896, {{1896, 0, 0}}},
      {1104, {{WM_COMMAND, 1104, from}}},
      {1330, {{1330, 0, 0}}},
      {2236, {{2236, 0, 0}}},
      {12601, {{1125, 0, 0}}},
      {12626, {{1125, 0, 0}}},
      // The links: the bar has no fund, so no page opens.
      {12621, {{1125, 0, 0}}},
      {12628, {{1125, 0, 0}}},
  };
  for (const auto& [id, expected] : cases) {
    bar.SendMessage(WM_COMMAND, id, from);
    EXPECT_EQ(chart.Take(), expected) << id;
    EXPECT_TRUE(main.Take().empty()) << id;
  }
  // Ids the bar does not turn into a chart message go to the main window as the same WM_COMMAND,
  // lParam included.
  for (const UINT id : {8193u, 12603u, 12627u, 1098u}) {
    bar.SendMessage(WM_COMMAND, id, from);
    EXPECT_TRUE(chart.Take().empty()) << id;
    EXPECT_EQ(main.Take(), (std::vector<Posted>{{WM_COMMAND, id, from}})) << id;
  }

  // The hidden button's click goes to the main window with the button.
  Qn::Core::UserInfo::GetInstance()->SetUserName(u"vazaz");
  Resize(700);
  const CRect button = bar.ButtonRect();
  CPoint centre = button.CenterPoint();
  bar.ClientToScreen(&centre);
  menutest::Click(centre);
  EXPECT_EQ(main.Take(), (std::vector<Posted>{{WM_COMMAND, 8193, reinterpret_cast<LPARAM>(bar.m_hiddenButton->m_hWnd)}}));

  // Without a target (or with a dead one) every command is dropped.
  bar.SetCommandTarget(nullptr);
  // One id normally bound for the chart and one for the main window, so both routes are shown to
  // depend on the target.
  for (const UINT id : {1096u, 8193u}) {
    bar.SendMessage(WM_COMMAND, id, 0);
    EXPECT_TRUE(chart.Take().empty());
    EXPECT_TRUE(main.Take().empty());
  }
}

TEST_F(KLineToolbarTest, ChoosingTextExportFromThePopUpPostsItsMessage) {
  Show(700);
  CPoint item = bar.ItemRect(3).CenterPoint();
  bar.ClientToScreen(&item);
  menutest::Click(item);
  // Discards whatever opening the pop-up sent, so the final check sees the chosen entry alone.
  chart.Take();
  ASSERT_NE(bar.m_drop, nullptr);
  ASSERT_TRUE(bar.m_drop->IsWindowVisible());
  CRect rect;
  bar.m_drop->GetWindowRect(&rect);
  // 36 pixels down is the middle of the second row when rows are 24 high, which is the text
  // export, 1826.
  menutest::Click({rect.left + 100, rect.top + 24 + 12});
  EXPECT_EQ(chart.Take(), (std::vector<Posted>{{1826, 0, 0}}));
}

TEST(KlinePopMonthCalCtrlTest, AChosenDayReachesTheOwnerUnderTheCalendarsId) {
  Recorder owner(CRect(0, 0, 600, 400));
  // The number given here comes back as wParam of message 1051, which lets an owner tell several
  // calendars apart.
  KlinePopMonthCalCtrl calendar(3);
  calendar.PopWindow(CPoint(10, 10), 20141027, &owner);
  ASSERT_TRUE(::IsWindow(calendar.m_hWnd));
  owner.Take();

  // Plays the inner calendar's answer: wParam 1 means a day was chosen, 0 that the choice was
  // cancelled, and lParam carries the date as yyyymmdd.
  calendar.PostMessage(Qn::MarketView::WM_CALENDAR_DATE, 1, 20141027);
  EXPECT_EQ(owner.Take(), (std::vector<Posted>{{1051, 3, 20141027}}));
  // The window is hidden, not destroyed, and the same object is popped up again below.
  EXPECT_FALSE(calendar.IsWindowVisible());

  // Cancelled: hidden, the owner hears nothing.
  calendar.PopWindow(CPoint(10, 10), 20141028, &owner);
  owner.Take();
  calendar.PostMessage(Qn::MarketView::WM_CALENDAR_DATE, 0, 20141028);
  EXPECT_TRUE(owner.Take().empty());
  EXPECT_FALSE(calendar.IsWindowVisible());
}

// The web pages and the chart's toolbar on the demo universe.
class KLineToolbarDemoTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    // Loaded after the data layer has started; the map is process-wide, so TearDown clears it
    // again.
    Qn::Data::FundNV2MasterMap::GetInstance()->Load();
  }
  void TearDown() override {
    Qn::Data::FundNV2MasterMap::GetInstance()->Clear();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }
};

TEST_F(KLineToolbarDemoTest, TheFiveLinksNameTheMasterFund) {
  const auto masters = Qn::Services::DemoMasterFunds(universe);
  ASSERT_FALSE(masters.empty());
  const auto [fund, masterId] = masters[1];
  ASSERT_EQ(Qn::Data::FundNV2MasterMap::GetInstance()->GetMasterId(fund), masterId);
  Qn::Data::Security* master = GetSecurity(masterId);
  ASSERT_NE(master, nullptr);
  ASSERT_NE(GetSecurity(fund), nullptr);
  const CString name = master->GetName();
  ASSERT_FALSE(name.IsEmpty());
  // The holdings and report pages take this id as FundID, while the other three take the master's
  // own id as TransObjId.
  const int32_t entity = master->GetSecurity1Id();
  const CString base = u"http://127.0.0.1:8080/web";

  const std::vector<KLine_Toolbar::WebPage> expected = {
      {FormatString(u"%s/fundmessage/fundco.aspx?TransObjId=%d", base, masterId), u"基金公司-[" + name + u"]", false},
      {FormatString(u"%s/fundmessage/FundManger.aspx?TransObjId=%d", base, masterId), u"基金经理-[" + name + u"]",
       false},
      {FormatString(u"%s/fundmessage/FundPerformance.aspx?TransObjId=%d", base, masterId),
       u"基金业绩-[" + name + u"]", false},
      {FormatString(u"%s/fundmessage/StockHolding.aspx?FundID=%d", base, entity), u"重仓股-[" + name + u"]", false},
      {FormatString(u"%s/QnWebReview/Fund_Manger_Report.html?FundID=%d", base, entity),
       u"基金经理报告-[" + name + u"]", true},
  };
  // The indexes follow the link commands counted from 12621: 12624 is index 3, and 12628, the
  // manager report, is index 7.
  const int indexes[] = {0, 1, 2, 3, 7};
  for (size_t i = 0; i < expected.size(); ++i) {
    KLine_Toolbar::WebPage page;
    ASSERT_TRUE(KLine_Toolbar::GetWebPage(indexes[i], fund, base, page)) << indexes[i];
    EXPECT_EQ(page.url, expected[i].url);
    EXPECT_EQ(page.title, expected[i].title);
    EXPECT_EQ(page.dialog, expected[i].dialog);
  }
  KLine_Toolbar::WebPage page;
  // The gaps between the links and the values just outside the range give no page.
  for (const int index : {4, 5, 6, -1, 8}) EXPECT_FALSE(KLine_Toolbar::GetWebPage(index, fund, base, page)) << index;
  EXPECT_FALSE(KLine_Toolbar::GetWebPage(0, 1999999999, base, page)) << "no security";

  // A security without a master (the demo's funds all have one) names itself.
  ASSERT_EQ(Qn::Data::FundNV2MasterMap::GetInstance()->GetMasterId(1000001), -1);
  ASSERT_TRUE(KLine_Toolbar::GetWebPage(0, 1000001, base, page));
  EXPECT_EQ(page.url, base + u"/fundmessage/fundco.aspx?TransObjId=1000001");
}

// Opens the title rectangle, from which the toolbar's expected place is computed.
class ChartWithToolbar : public Qn::MarketView::FundKChartWnd {
 public:
  using FundKChartWnd::m_titleRect;
};

TEST_F(KLineToolbarDemoTest, TheChartPlacesItsToolbarOverTheTitleStripAndTellsItTheFund) {
  ChartWithToolbar chart;
  ASSERT_TRUE(chart.CreateEx(0, nullptr, u"基金走势", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, nullptr));
  pumptest::Pump();
  KLine_Toolbar* toolbar = chart.GetToolbar();
  ASSERT_TRUE(::IsWindow(toolbar->m_hWnd));
  EXPECT_EQ(toolbar->GetDlgCtrlID(), 4117);
  EXPECT_EQ(toolbar->GetParent(), &chart);
  const CRect title = chart.m_titleRect;
  CRect placed;
  toolbar->GetWindowRect(&placed);
  chart.ScreenToClient(&placed);
  // The toolbar leaves the first 480 pixels of the title strip free, runs to its right end and is
  // 23 high, whatever the strip's own height.
  EXPECT_EQ(placed, CRect(title.left + 480, title.top, title.right, title.top + 23));
  // The id is 0 until a fund is set; SetFund must then pass the new id on to the toolbar.
  EXPECT_EQ(toolbar->GetSecurityId(), 0);

  chart.SetFund(2000001);
  EXPECT_EQ(toolbar->GetSecurityId(), 2000001);

  // Its commands go to the chart, which leaves them alone for now.
  toolbar->SendMessage(WM_COMMAND, 1096, 0);
  // Delivers the posted command while the chart still exists; destroying the chart first would
  // leave it unhandled.
  pumptest::Pump();
  chart.DestroyWindow();
  pumptest::Pump();
}

}  // namespace klinetoolbartest
