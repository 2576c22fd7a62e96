// The tab control: tabs inserted and deleted with the selection following,
// their rectangles in one row sized by the font, what the parent hears of a
// click (and of TCM_SETCURSEL: nothing), and the selected tab's drawing.
#include "GuiTestSupport.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/TabControl.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

constexpr UINT kTabId = 110;

std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A window at the screen's (0, 0) with a tab control at 10, 10 .. 310, 160.
// The parent notes each TCN_ code with the selection it saw then, and
// refuses TCN_SELCHANGING when told to (or does something else then).
class TabControlTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    tabs = CreateWindowEx(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 150, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTabId)), nullptr, nullptr);
    ASSERT_NE(tabs, nullptr);
    SetHandler([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      EXPECT_EQ(wParam, kTabId);
      EXPECT_EQ(hdr->idFrom, kTabId);
      EXPECT_EQ(hdr->hwndFrom, tabs);
      heard.emplace_back(hdr->code, CurSel());
      if (hdr->code == TCN_SELCHANGING && whileAsked) whileAsked();
      *result = hdr->code == TCN_SELCHANGING && refuse;
      return true;
    });
  }
  void TearDown() override {
    SetHandler(nullptr);
    GuiTest::TearDown();
  }
  int Insert(int index, const char16_t* text) const {
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPTSTR>(text);
    return static_cast<int>(
        SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
  }
  int Count() const { return static_cast<int>(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0)); }
  int CurSel() const { return static_cast<int>(SendMessage(tabs, TCM_GETCURSEL, 0, 0)); }
  int SetCurSel(int index) const {
    return static_cast<int>(SendMessage(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
  }
  RECT ItemRect(int index) const {
    RECT r{-1, -1, -1, -1};
    EXPECT_TRUE(SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) << index;
    return r;
  }
  // Clicks the middle of a tab, through the screen.
  void ClickTab(int index) {
    const RECT r = ItemRect(index);
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tabs, &pt);
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
    Pump();
  }

  Window parent{WS_POPUP | WS_VISIBLE, {0, 0, 400, 200}};
  HWND tabs = nullptr;
  std::vector<std::pair<UINT, int>> heard;
  bool refuse = false;
  std::function<void()> whileAsked;  // run as the parent is asked
};

TEST_F(TabControlTest, InsertingAndDeletingKeepTheSelectionOnItsTab) {
  EXPECT_EQ(CurSel(), -1);
  EXPECT_EQ(Insert(0, u"资产分布"), 0);
  EXPECT_EQ(CurSel(), 0);  // the first tab is selected
  EXPECT_EQ(Insert(9, u"浮动盈亏"), 1);  // beyond the end: appended
  EXPECT_EQ(Insert(0, u"资产变化"), 0);
  EXPECT_EQ(CurSel(), 1);  // still 资产分布
  EXPECT_EQ(Insert(-1, u"盈利变化"), -1);
  EXPECT_EQ(SendMessage(tabs, TCM_INSERTITEM, 0, 0), -1);
  EXPECT_EQ(Count(), 3);

  EXPECT_EQ(SetCurSel(2), 1);
  EXPECT_EQ(SetCurSel(3), -1);  // no such tab: nothing changes
  EXPECT_EQ(SetCurSel(-1), -1);
  EXPECT_EQ(CurSel(), 2);
  EXPECT_TRUE(heard.empty());  // selecting by message tells nobody

  EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(CurSel(), 1);
  EXPECT_FALSE(SendMessage(tabs, TCM_DELETEITEM, 2, 0));
  EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 1, 0));
  EXPECT_EQ(CurSel(), -1);  // the selected tab went
  EXPECT_EQ(Insert(1, u"盈利变化"), 1);
  EXPECT_EQ(CurSel(), -1);  // only a first tab is selected by itself
  EXPECT_TRUE(SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(CurSel(), -1);
  RECT r;
  EXPECT_FALSE(SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)));
}

TEST_F(TabControlTest, TabsLieInOneRowAsWideAsTheirTextInTheFont) {
  Insert(0, u"资产变化");
  Insert(1, u"移动平均成本价/市价");
  Insert(2, u"资产变化");
  const RECT first = ItemRect(0);
  const RECT second = ItemRect(1);
  const RECT third = ItemRect(2);
  EXPECT_GE(first.left, 0);
  EXPECT_GT(first.bottom, first.top);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(third.left, second.right);
  EXPECT_EQ(third.right - third.left, first.right - first.left);  // the same text, the same width
  EXPECT_GT(second.right - second.left, first.right - first.left);
  for (const RECT& r : {second, third})
    EXPECT_EQ(std::make_pair(r.top, r.bottom), std::make_pair(first.top, first.bottom));

  // The display area lies inside the body, below the row of tabs, and back.
  RECT area{0, 0, 300, 150};
  SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_GT(area.left, 0);
  EXPECT_GT(area.top, first.bottom);
  EXPECT_LT(area.right, 300);
  EXPECT_LT(area.bottom, 150);
  SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(Edges(area), (std::array<LONG, 4>{0, 0, 300, 150}));

  HFONT big = CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  SendMessage(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(tabs, WM_GETFONT, 0, 0)), big);
  const RECT larger = ItemRect(1);
  EXPECT_GT(larger.right - larger.left, second.right - second.left);
  EXPECT_GT(larger.bottom - larger.top, second.bottom - second.top);
  EXPECT_EQ(ItemRect(2).left, larger.right);
  SendMessage(tabs, WM_SETFONT, 0, FALSE);
  EXPECT_EQ(ItemRect(1).right, second.right);  // back to the default font
  DeleteObject(big);
}

TEST_F(TabControlTest, AClickAsksTheParentThenSelectsThenTellsIt) {
  for (const char16_t* text : {u"资产变化", u"盈利变化", u"资产分布"}) Insert(Count(), text);
  ClickTab(2);
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{TCN_SELCHANGING, 0}, {TCN_SELCHANGE, 2}}));
  EXPECT_EQ(CurSel(), 2);

  heard.clear();
  ClickTab(2);  // the selected tab: nothing to ask
  EXPECT_TRUE(heard.empty());

  refuse = true;
  ClickTab(1);
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{TCN_SELCHANGING, 2}}));
  EXPECT_EQ(CurSel(), 2);

  // A parent that takes the tabs away while it is asked gets no selection.
  heard.clear();
  refuse = false;
  whileAsked = [this] { SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0); };
  ClickTab(0);
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{TCN_SELCHANGING, 2}}));
  EXPECT_EQ(CurSel(), -1);
  whileAsked = nullptr;
  for (const char16_t* text : {u"资产变化", u"盈利变化", u"资产分布"}) Insert(Count(), text);
  SetCurSel(2);

  // Below the tabs, in the body, is no tab.
  heard.clear();
  const RECT r = ItemRect(0);
  POINT body{r.left + 5, r.bottom + 20};
  ClientToScreen(tabs, &body);
  InjectMouse(WM_LBUTTONDOWN, body);
  Pump();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(CurSel(), 2);
}

// Off its tabs the control lets the mouse through to a sibling laid over its
// body, as the pages of a settings sheet are, though the control lies above.
TEST_F(TabControlTest, TheBodyLetsTheMouseThroughToAPageBeneath) {
  for (const char16_t* text : {u"费率", u"利率设置"}) Insert(Count(), text);
  HWND page = CreateWindowEx(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 20, 60, 200, 80, parent, nullptr,
                             nullptr, nullptr);
  ASSERT_EQ(GetWindow(tabs, GW_HWNDNEXT), page) << "the tab control lies above the page";
  const RECT r = ItemRect(1);
  POINT onTab{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tabs, &onTab);
  POINT onBody{100, 100};
  ClientToScreen(parent, &onBody);
  EXPECT_EQ(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onTab.x, onTab.y)), HTCLIENT);
  EXPECT_EQ(SendMessage(tabs, WM_NCHITTEST, 0, MAKELPARAM(onBody.x, onBody.y)), HTTRANSPARENT);
  // The parent hears the page's click, and the tab control nothing.
  SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED && reinterpret_cast<HWND>(lParam) == page)
      heard.emplace_back(STN_CLICKED, CurSel());
    return false;
  });
  InjectMouse(WM_LBUTTONDOWN, onBody);
  InjectMouse(WM_LBUTTONUP, onBody);
  Pump();
  EXPECT_EQ(heard, (std::vector<std::pair<UINT, int>>{{STN_CLICKED, 0}}));
}

TEST_F(TabControlTest, TheSelectedTabStandsHigherAndJoinsTheBody) {
  Insert(0, u"资产变化");
  Insert(1, u"盈利变化");
  // Above the middle of each tab's top, and on the body's top line under it:
  // raised light edges for an unselected tab; for the selected one the tab's
  // edge two pixels higher and no line between it and the body.
  const auto looks = [&](int index) {
    Pump();
    const Image shot = CaptureWindow(parent);
    const RECT r = ItemRect(index);
    const int x = 10 + (r.left + r.right) / 2;
    return std::make_pair(shot.At(x, 10 + r.top - 2), shot.At(x, 10 + r.bottom));
  };
  const auto selected = std::make_pair(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNFACE));
  const auto unselected = std::make_pair(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(looks(0), selected);
  EXPECT_EQ(looks(1), unselected);
  SetCurSel(1);
  EXPECT_EQ(looks(0), unselected);
  EXPECT_EQ(looks(1), selected);
}

}  // namespace
}  // namespace guitest
