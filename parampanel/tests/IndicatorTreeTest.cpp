// The indicator tree on the headless backend, over a small catalogue of its
// own: the selection model driven by clicks and keys, what the owner hears
// of double-clicks, Enter and drops, the drag threshold, the hit tests a
// drop window gets during a drag (an IndGrid's drop mark among them), and
// the keyboard hook that lives only as long as the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/tests/IndicatorPickerFixture.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"

namespace {

using pickertest::IndicatorRecorder;
using pickertest::ItemNamed;
using pickertest::Mouse;
using pickertest::OnLabel;
using pumptest::Pump;
using Notices = std::vector<IndicatorRecorder::Notice>;

constexpr DWORD kIndTreeStyle =
    WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// The tree's state, and the keys that reach it.
class IndicatorTreeProbe : public IndicatorTreeCtrl {
 public:
  std::vector<UINT> keysDown;  // virtual keys of WM_KEYDOWN and WM_SYSKEYDOWN

  DragWnd& Drag() { return m_dragWnd; }
  int DragState() const { return m_dragState; }
  HTREEITEM PressItem() const { return m_pressItem; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) keysDown.push_back(static_cast<UINT>(wParam));
    return IndicatorTreeCtrl::WindowProc(message, wParam, lParam);
  }
};

// A drop window: the hit tests it is sent.
class DropRecorder : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> hitTests;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GRID_DROP_HITTEST) {
      hitTests.emplace_back(wParam, lParam);
      return -1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class IndicatorTreeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 50, 50, 700, 500, nullptr, nullptr);
    ASSERT_TRUE(tree.CreateEx(WS_EX_CLIENTEDGE, u"SysTreeView32", nullptr, kIndTreeStyle, CRect(10, 10, 210, 400),
                              &host, 4097));
    tree.Fill(pickertest::SmallDictionary::Get());
    pickertest::ExpandAll(tree);
    dropA.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(300, 10, 500, 200), &host, 1);
    dropB.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(300, 250, 500, 450), &host, 2);
    dropChild.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 120), &dropA, 3);
    target.m_notifyWnd = host.m_hWnd;
    target.m_dropWnds = {dropA.m_hWnd, dropB.m_hWnd};
    tree.SetDropTarget(&target);
    Pump();  // the image list goes on
  }
  void TearDown() override {
    tree.DestroyWindow();
    host.DestroyWindow();
    Pump();
  }

  HTREEITEM Item(const char* name) const { return ItemNamed(tree, name); }
  std::vector<std::string> Names(const std::vector<HTREEITEM>& items) const {
    std::vector<std::string> names;
    for (HTREEITEM item : items) names.push_back(pickertest::Utf8(tree.GetItemText(item)));
    return names;
  }
  std::vector<std::string> Selected() const {
    std::vector<HTREEITEM> items;
    tree._GetSelectedItems(items);
    return Names(items);
  }
  // The items drawn selected, in the tree's order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item, TVGN_NEXTVISIBLE))
      if (tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) shown.push_back(pickertest::Utf8(tree.GetItemText(item)));
    return shown;
  }
  std::string Caret() const { return pickertest::Utf8(tree.GetItemText(tree.GetSelectedItem())); }

  // A click on the label; a second click on the same item lands 5 pixels
  // away, so that no two clicks make a double click.
  void Click(const char* name, bool ctrl = false) {
    const CPoint pt = OnLabel(tree, Item(name), 4 + 5 * (m_clicks++ % 2));
    if (ctrl) ::InjectKey(WM_KEYDOWN, VK_CONTROL);
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
    if (ctrl) ::InjectKey(WM_KEYUP, VK_CONTROL);
    Pump();
  }
  void DoubleClick(const char* name) {
    const CPoint pt = OnLabel(tree, Item(name));
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}) ::InjectMouse(message, pt);
    Pump();
  }
  // Presses on the item, moves 10 pixels, then to `to`, runs `during` and
  // lets go there.
  void DragTo(const char* name, CPoint to, const std::function<void()>& during = {}) {
    StartDrag(name);
    Mouse(WM_MOUSEMOVE, to);
    if (during) during();
    Mouse(WM_LBUTTONUP, to);
  }
  // Presses on the item and moves 10 pixels: the drag runs. Answers where the mouse is.
  CPoint StartDrag(const char* name) {
    const CPoint from = OnLabel(tree, Item(name), 4 + 5 * (m_clicks++ % 2));
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, from + CPoint(10, 0));
    EXPECT_TRUE(tree.IsDragging());
    return from + CPoint(10, 0);
  }
  // Presses `keys` in order and lets them go in reverse; whether the last
  // one's key-down reached the tree.
  bool KeysReachTree(const std::vector<UINT>& keys) {
    tree.keysDown.clear();
    for (UINT vk : keys) ::InjectKey(WM_KEYDOWN, vk);
    for (auto vk = keys.rbegin(); vk != keys.rend(); ++vk) ::InjectKey(WM_KEYUP, *vk);
    Pump();
    return std::find(tree.keysDown.begin(), tree.keysDown.end(), keys.back()) != tree.keysDown.end();
  }
  void Reset() {
    pickertest::ExpandAll(tree);  // a double-click may have closed a category
    tree._SelectItem(Item("常用"), false);
    host.notices.clear();
    Pump();
  }

  IndicatorRecorder host;
  IndicatorTreeProbe tree;
  DropRecorder dropA;
  DropRecorder dropB;
  CWnd dropChild;  // in dropA's top-left part
  DropTargetInfo target;
  int m_clicks = 0;
};

TEST_F(IndicatorTreeWindows, TheHeaderBandStandsAboveTheItems) {
  CRect window;
  CRect client;
  tree.GetWindowRect(&window);
  tree.GetClientRect(&client);
  tree.ClientToScreen(&client);
  EXPECT_EQ(client.top - window.top, 20 + GetSystemMetrics(SM_CYEDGE));
  tree.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  host.UpdateWindow();
  const Image pixels = CaptureWindow(tree.m_hWnd);
  EXPECT_EQ(pixels.At(window.Width() - 8, 6), RGB(212, 208, 200)) << "the band, right of its title";
  EXPECT_EQ(reinterpret_cast<HFONT>(tree.SendMessage(WM_GETFONT)), static_cast<HFONT>(tree.TreeFont()));
}

TEST_F(IndicatorTreeWindows, ClicksCtrlClicksAndKeysMakeTheSelection) {
  const struct {
    const char* name;
    std::vector<std::string> steps;  // "name" a click, "^name" a Ctrl-click, "up" the Up key
    std::vector<std::string> selected;
    std::vector<std::string> shown;
    std::string caret;
  } cases[] = {
      {"a click selects the item alone", {"夏普比率"}, {"夏普比率"}, {"夏普比率"}, "夏普比率"},
      {"Ctrl-clicking the only listed item leaves it", {"Alpha收益", "^Alpha收益"}, {"Alpha收益"}, {"Alpha收益"}, "Alpha收益"},
      {"the first Ctrl-click keeps the clicked indicator", {"Alpha收益", "^规模"}, {"Alpha收益", "规模"},
       {"Alpha收益", "规模"}, "规模"},
      {"Ctrl-clicking one of two takes it out, the caret stays", {"Alpha收益", "^规模", "^Alpha收益"}, {"规模"},
       {"规模"}, "规模"},
      {"Ctrl-clicking the caret item of two takes it out, the caret stays", {"Alpha收益", "^规模", "^规模"},
       {"Alpha收益"}, {"Alpha收益"}, "规模"},
      {"a Ctrl-click on a category does nothing", {"Alpha收益", "^业绩"}, {"Alpha收益"}, {"Alpha收益"}, "Alpha收益"},
      {"an arrow key leaves the caret alone", {"近一月收益", "^Alpha收益", "^规模", "up"}, {"夏普比率"}, {"夏普比率"},
       "夏普比率"},
      {"a click on a listed item keeps the list for a drag", {"Alpha收益", "^规模", "Alpha收益"},
       {"Alpha收益", "规模"}, {"Alpha收益", "规模"}, "规模"},
      {"a click on an unlisted item starts afresh", {"Alpha收益", "^规模", "最大回撤"}, {"最大回撤"}, {"最大回撤"},
       "最大回撤"},
      {"a clicked category gives no selection", {"业绩"}, {}, {"业绩"}, "业绩"},
      {"a click on the caret item taken out of the list selects it alone", {"Alpha收益", "^规模", "^规模", "规模"},
       {"规模"}, {"规模"}, "规模"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (const std::string& step : c.steps) {
      if (step == "up") pumptest::Key(VK_UP);
      else if (step[0] == '^') Click(step.c_str() + 1, true);
      else Click(step.c_str());
    }
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Caret(), c.caret);
    EXPECT_EQ(tree.DragState(), 0);
  }
}

TEST_F(IndicatorTreeWindows, DoubleClickAndEnterAddToTheFirstDropWindow) {
  const HWND a = dropA.m_hWnd;
  const struct {
    const char* name;
    std::function<void()> act;
    Notices heard;
  } cases[] = {
      {"a double-click on an indicator", [&] { DoubleClick("夏普比率"); }, {{WM_INDICATOR_CHOSEN, a, 102}}},
      {"a double-click on a category", [&] { DoubleClick("收益"); }, {}},
      {"Enter on one indicator", [&] { Click("最大回撤"); pumptest::Key(VK_RETURN); }, {{WM_INDICATOR_CHOSEN, a, 301}}},
      {"Enter on a category", [&] { Click("风险"); pumptest::Key(VK_RETURN); }, {}},
      {"Enter on three Ctrl-selected, in list order",
       [&] {
         Click("规模");
         Click("近一年收益", true);
         Click("Alpha收益", true);
         pumptest::Key(VK_RETURN);
       },
       {{WM_INDICATOR_DROPPED, a, 103},
        {WM_INDICATOR_DROPPED, a, 202},
        {WM_INDICATOR_DROPPED, a, 101},
        {WM_INDICATOR_DROP_END, a, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.act();
    EXPECT_EQ(host.notices, c.heard);
  }
  // Without a usable target nothing is sent.
  for (DropTargetInfo unusable : {DropTargetInfo{}, DropTargetInfo(target)}) {
    if (unusable.m_notifyWnd) unusable.m_dropWnds.clear();
    tree.SetDropTarget(&unusable);
    Reset();
    DoubleClick("夏普比率");
    EXPECT_TRUE(host.notices.empty());
  }
  tree.SetDropTarget(nullptr);
  Reset();
  DoubleClick("夏普比率");
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(IndicatorTreeWindows, DropsReachOnlyTheDropWindows) {
  const HWND a = dropA.m_hWnd;
  const HWND b = dropB.m_hWnd;
  const auto selectThree = [&] {
    Click("Alpha收益");
    Click("规模", true);
    Click("近一月收益", true);
  };
  const struct {
    const char* name;
    std::function<void()> select;
    const char* dragged;
    HWND onto;
    Notices heard;
    std::string caption;
  } cases[] = {
      {"one indicator", [&] { Click("夏普比率"); }, "夏普比率", a, {{WM_INDICATOR_CHOSEN, a, 102}}, "添加指标(1)"},
      {"three selected, dragged by one of them", selectThree, "规模", b,
       {{WM_INDICATOR_DROPPED, b, 101},
        {WM_INDICATOR_DROPPED, b, 103},
        {WM_INDICATOR_DROPPED, b, 201},
        {WM_INDICATOR_DROP_END, b, 0}},
       "添加指标(3)"},
      {"onto a child of a drop window", selectThree, "规模", dropChild.m_hWnd, {}, "添加指标(3)"},
      {"onto the owner itself", [] {}, "最大回撤", nullptr, {}, "添加指标(1)"},
      {"a category with its own indicators", [] {}, "常用", a,
       {{WM_INDICATOR_DROPPED, a, 101},
        {WM_INDICATOR_DROPPED, a, 102},
        {WM_INDICATOR_DROPPED, a, 103},
        {WM_INDICATOR_DROP_END, a, 0}},
       "添加指标(3)"},
      {"a category with sub-categories only", [] {}, "业绩", a, {}, "添加指标(0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.select();
    CPoint to = c.onto ? pickertest::CentreOf(c.onto) : CPoint(600, 450);  // else the owner's own client area
    if (c.onto == a) to = CPoint(180, 170);  // clear of dropChild
    if (!c.onto || c.onto == a) ::ClientToScreen(c.onto ? a : host.m_hWnd, &to);
    std::string caption;
    DragTo(c.dragged, to, [&] {
      caption = pickertest::Utf8(tree.Drag().Caption());
      EXPECT_TRUE(tree.Drag().IsWindowVisible());
    });
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(host.notices, c.heard);
    EXPECT_FALSE(tree.IsDragging());
    EXPECT_FALSE(tree.Drag().IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(tree.PressItem(), nullptr);
  }
}

TEST_F(IndicatorTreeWindows, ADragStartsBeyondFivePixels) {
  const struct {
    int dx, dy;
    bool drags;
  } cases[] = {{5, 0, false}, {0, 5, false}, {5, -5, false}, {6, 0, true}, {0, 6, true}, {-6, 0, true}, {0, -6, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    Reset();
    const CPoint from = OnLabel(tree, Item("夏普比率"), 4 + 5 * (m_clicks++ % 2));
    Mouse(WM_LBUTTONDOWN, from);
    Mouse(WM_MOUSEMOVE, from + CPoint(c.dx, c.dy));
    EXPECT_EQ(tree.IsDragging(), c.drags);
    EXPECT_EQ(tree.Drag().IsWindowVisible() != FALSE, c.drags);
    if (c.drags) {
      // Laid over the label from 20 pixels above, 164 x 44, at the start's alpha.
      CRect label;
      tree.GetItemRect(Item("夏普比率"), &label, TRUE);
      tree.ClientToScreen(&label);
      CRect window;
      tree.Drag().GetWindowRect(&window);
      EXPECT_EQ(window.Size(), CSize(164, 44));
      EXPECT_EQ(window.TopLeft(), CPoint(label.left - 22, label.top - 22));
      BYTE alpha = 0;
      ::GetLayeredWindowAttributes(tree.Drag().m_hWnd, nullptr, &alpha, nullptr);
      EXPECT_EQ(alpha, IndicatorTreeCtrl::DragWnd::kStartAlpha);
    }
    Mouse(WM_LBUTTONUP, from + CPoint(c.dx, c.dy));
    EXPECT_FALSE(tree.IsDragging());
  }
}

TEST_F(IndicatorTreeWindows, DropWindowsUnderTheMouseAreAskedWhereADropWouldLand) {
  Reset();
  Click("夏普比率");
  CPoint overA(180, 170);
  dropA.ClientToScreen(&overA);
  DragTo("夏普比率", overA, [&] { Mouse(WM_MOUSEMOVE, overA + CPoint(3, 4)); });
  ASSERT_EQ(dropA.hitTests.size(), 2u) << "one per move over it";
  EXPECT_EQ(dropA.hitTests[1], std::make_pair(WPARAM{1}, static_cast<LPARAM>(MAKELPARAM(overA.x + 3, overA.y + 4))));
  EXPECT_TRUE(dropB.hitTests.empty());
}

// An IndGrid as the drop window: the drag shows its drop mark, the drop
// lands on it. A drop released over the mark itself used to be lost: the
// window under the mouse was the mark, no drop window; the second case lets
// go one pixel right of the column's left edge, inside the 4-pixel mark.
TEST_F(IndicatorTreeWindows, AnIndGridShowsItsDropMarkUnderTheDragAndTakesDropsOverIt) {
  std::vector<std::unique_ptr<IndSample>> samples;
  IndSampleTable table;
  struct HeaderedGrid : IndGrid {
    using IndGrid::_GetColHeaderRect;
  } grid;
  ASSERT_TRUE(grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(220, 10, 690, 300), &host, 100));
  for (int col = 0; col < 2; ++col) {
    table.AppendCol(kTypeReal, uintptr_t{0});
    table.SetColTitle(col, col ? u"近一年收益" : u"规模");
  }
  samples.push_back(std::make_unique<IndSample>(1000, u"000001", u"基金甲"));
  table.AppendRow(1);
  table.SetRowData(0, reinterpret_cast<uintptr_t>(samples[0].get()));
  grid.AssignTable(&table);
  target.m_dropWnds = {grid.m_hWnd};
  // The fixture's drop windows would cover part of the header.
  dropA.ShowWindow(SW_HIDE);
  dropB.ShowWindow(SW_HIDE);
  Pump();
  const HWND mark = ::GetDlgItem(grid.m_hWnd, IndGrid::kPosWndId);
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(::IsWindowVisible(mark));
  CRect header;
  ASSERT_TRUE(grid._GetColHeaderRect(1, header));
  CPoint onCell = header.CenterPoint();  // the mark goes to the column's left edge, away from the mouse
  CPoint onMark(header.left + 1, header.CenterPoint().y);
  grid.ClientToScreen(&onCell);
  grid.ClientToScreen(&onMark);
  for (const CPoint release : {onCell, onMark}) {
    SCOPED_TRACE(release == onCell ? "released over the header cell" : "released over the mark");
    Reset();
    Click("夏普比率");
    StartDrag("夏普比率");
    Mouse(WM_MOUSEMOVE, onCell);
    Mouse(WM_MOUSEMOVE, release);
    CRect placed;
    ::GetWindowRect(mark, &placed);
    const bool markShown = ::IsWindowVisible(mark) != FALSE;
    const bool underMouse = placed.PtInRect(release) != FALSE;
    Mouse(WM_LBUTTONUP, release);
    EXPECT_TRUE(markShown);
    EXPECT_EQ(underMouse, release == onMark);
    EXPECT_EQ(host.notices, (Notices{{WM_INDICATOR_CHOSEN, grid.m_hWnd, 102}}));
  }
  grid.DestroyWindow();
}

TEST_F(IndicatorTreeWindows, TheHookKeepsSwitchingKeysFromTheWindowsOnlyWhileADragRuns) {
  Reset();
  Click("夏普比率");
  ASSERT_EQ(::GetFocus(), tree.m_hWnd);
  EXPECT_TRUE(KeysReachTree({VK_MENU, VK_TAB})) << "no drag, no hook";
  const CPoint at = StartDrag("夏普比率");
  const struct {
    const char* name;
    std::vector<UINT> keys;
    bool reaches;
  } cases[] = {
      {"Alt+Tab", {VK_MENU, VK_TAB}, false},      {"Alt+Esc", {VK_MENU, VK_ESCAPE}, false},
      {"Ctrl+Esc", {VK_CONTROL, VK_ESCAPE}, false}, {"left Windows key", {VK_LWIN}, false},
      {"right Windows key", {VK_RWIN}, false},     {"Tab", {VK_TAB}, true},
      {"Esc", {VK_ESCAPE}, true},                  {"Ctrl+Tab", {VK_CONTROL, VK_TAB}, true},
      {"a letter", {'A'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeysReachTree(c.keys), c.reaches);
  }
  Mouse(WM_LBUTTONUP, at);
  EXPECT_TRUE(KeysReachTree({VK_MENU, VK_TAB})) << "the drag ended, the hook went";
}

// The drag used to keep its hook, picture and state when the tree lost the
// capture without seeing the button go up; the capture's loss now ends it.
TEST_F(IndicatorTreeWindows, LosingTheCaptureEndsTheDrag) {
  Reset();
  Click("夏普比率");
  StartDrag("夏普比率");
  ASSERT_EQ(::GetCapture(), tree.m_hWnd);
  host.SetCapture();  // another window takes the mouse
  Pump();
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_FALSE(tree.Drag().IsWindowVisible());
  EXPECT_EQ(tree.PressItem(), nullptr);
  ::ReleaseCapture();
  EXPECT_TRUE(KeysReachTree({VK_MENU, VK_TAB})) << "the hook went with the drag";
  // The button that goes up later over a drop window drops nothing.
  Mouse(WM_LBUTTONUP, pickertest::CentreOf(dropA.m_hWnd));
  EXPECT_TRUE(host.notices.empty());
}

TEST_F(IndicatorTreeWindows, DestroyingTheTreeDuringADragTakesTheHookAway) {
  Reset();
  Click("夏普比率");
  StartDrag("夏普比率");
  tree.DestroyWindow();
  Pump();
  EXPECT_FALSE(tree.Drag().IsWindowVisible());
  EXPECT_EQ(::GetCapture(), nullptr);
  host.SetFocus();
  ::InjectKey(WM_KEYDOWN, VK_MENU);
  ::InjectKey(WM_KEYDOWN, VK_TAB);
  EXPECT_NE(::GetAsyncKeyState(VK_TAB) & 0x8000, 0) << "Tab went through";
  ::InjectKey(WM_KEYUP, VK_TAB);
  ::InjectKey(WM_KEYUP, VK_MENU);
  Pump();
}

}  // namespace
