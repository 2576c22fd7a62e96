// The portfolio grid and its adapter on the headless screen: the right-button
// menus and menu-bar entries by page kind, commands leaving as messages, row
// selection, hidden columns and order, the row notice and the double click
// that asks the main window to show a security.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/controls/PopupMenuData.h"
#include "platform/mfc/CWinApp.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/views/CAdapterTab_AM.h"
#include "portfolio/windows/views/CQnAMGridWnd.h"

namespace Qn::AM::Testing {
namespace {

using Qn::Core::dtype_double;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;
using UI::CQnAMGridWnd;

// Builds a small table, an adapter over it and a real grid window whose parent records the
// messages it receives. Tests drive the grid with window messages or call the adapter directly,
// then pump the queue before looking at host.notices, since some messages are posted.
class CQnAMGridWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Column 0 the security ids 101, 0, 103; then a double and three texts.
    const Qn::Core::tagDataType types[] = {dtype_int4, dtype_double, dtype_val_string, dtype_val_string,
                                           dtype_val_string};
    for (size_t i = 0; i < std::size(types); ++i) {
      table.AddCol(types[i], false);
      table.SetTitle(static_cast<uint32_t>(i), FormatString(u"c%d", static_cast<int>(i)));
    }
    table.AddRow(3);
    const int32_t ids[] = {101, 0, 103};
    // Row 1 gets the id 0, which the adapter treats as no security; the notice and double-click
    // tests depend on it.
    for (uint32_t row = 0; row < 3; ++row) table.SetCell(0, row, ids[row]);
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 4098));
    adapter.SetSecurityCol(0);
    adapter.AssignTable(&table);
    grid.AssignAdapter(&adapter);
    // Handles what creating and filling the grid has queued, so that it does not mix with a test's
    // own messages.
    PumpMessages();
  }

  CPoint CellCentre(int row, int col) {
    CRect cell;
    grid.GetCellRect(row, col, cell);
    return cell.CenterPoint();
  }
  // The entries of the menu a right-button release at the point tracks
  // ("id text", "-" for a separator); the menu is closed unchosen.
  std::vector<std::string> RightClickMenu(CPoint at) {
    // A tracked menu runs its own message loop inside the WM_RBUTTONUP call, so nothing after that
    // call can inspect it. The inspection is therefore queued beforehand as a step, which the
    // menu's loop dispatches while the menu is open.
    std::vector<std::string> entries;
    CPoint screen = at;
    grid.ClientToScreen(&screen);
    host.step = [&] {
      // The menu opens at the click point, so a spot 8 pixels right and down of it lies inside the
      // menu window.
      const HWND shown = ::WindowFromPoint(POINT{screen.x + 8, screen.y + 8});
      // MN_GETHMENU asks the menu window for its menu handle. If no menu is found the list stays
      // empty and the caller's comparison fails.
      const MenuData* menu = MenuFromHandle(reinterpret_cast<HMENU>(::SendMessage(shown, MN_GETHMENU, 0, 0)));
      for (const MenuEntry& entry : menu ? menu->entries : std::vector<MenuEntry>{})
        entries.push_back(entry.Separator() ? "-" : std::to_string(entry.id) + " " + ToUtf8(entry.text.Str()));
      ::InjectKey(WM_KEYDOWN, VK_ESCAPE);
    };
    host.PostMessage(RecordingWnd::kRunStep);
    grid.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // The step refers to local variables of this function, so it must be gone before they are.
    host.step = nullptr;
    PumpMessages();
    return entries;
  }
  // The menu-bar entries after the grid's own, from the "|" separator on,
  // wherever the bar moved them (it folds what does not fit into a submenu).
  std::vector<std::string> PortfolioBarEntries() {
    std::vector<std::string> entries;
    // Set at the first "|" separator and shared by all levels of the walk, so entries folded into
    // a submenu after it are still collected.
    bool ours = false;
    std::function<void(const MenuNode*)> walk = [&](const MenuNode* node) {
      for (int i = 0; i < node->GetChildCount(); ++i) {
        const MenuNode* child = node->GetChild(i);
        const MenuNodeData& item = child->GetItem();
        // A node with children only groups others: its children are reported in its place and it
        // is not listed itself.
        if (child->GetChildCount() > 0) {
          walk(child);
          continue;
        }
        // The separator that sets the flag is recorded as well, which is why each expected bar
        // list begins with "|". An entry reads as id, text, slash, tip, so an empty tip leaves a
        // trailing slash.
        ours = ours || (item.IsSeparator() && item.GetMenuText() == u"|");
        if (!ours) continue;
        entries.push_back(item.IsSeparator() ? "|"
                                             : std::to_string(item.GetCommandId()) + " " +
                                                   ToUtf8(item.GetMenuText().Str()) + "/" +
                                                   ToUtf8(item.GetTipText().Str()));
      }
    };
    walk(grid.GetMenuBarRoot());
    return entries;
  }

  // Members are destroyed in reverse order: the grid goes before the adapter it points to, the
  // adapter before its table, and the parent window last.
  RecordingWnd host;
  Qn::Core::Table_Display table;
  UI::CAdapterTab_AM adapter;
  CQnAMGridWnd grid;
};

using Lines = std::vector<std::string>;

TEST_F(CQnAMGridWndTest, MenusFollowThePageKind) {
  const Lines tail = {"1168 刷新", "1169 重新计算"};
  const Lines funds = {"1158 买入基金", "1159 卖出基金", "1162 认购基金", "1163 申购基金", "1164 赎回基金"};
  const auto join = [](std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const struct {
    int kind;
    Lines menu;
    Lines bar;
  } cases[] = {
      {CQnAMGridWnd::kCashRecords,
       join({{"1156 转入资金", "1157 转出资金", "1167 导入记录", "1165 删除记录", "1166 修改记录", "-"}, tail}),
       {"|"}},
      {CQnAMGridWnd::kTradeRecords,
       join({funds, {"1160 批量输入", "1161 组合导入", "1165 删除记录", "1166 修改记录", "-"}, tail}),
       {"|"}},
      {CQnAMGridWnd::kHoldings, join({funds, {"-"}, tail, {"-", "1172 自动刷新设置"}}),
       {"|", "1172 自动刷新设置/", "1174 显示设置/"}},
      {CQnAMGridWnd::kInterestInfo, join({tail, {"-", "1173 利息显示设置"}}), {"|", "1173 利息显示设置/"}},
      {CQnAMGridWnd::kNavAnalysis, tail, {"|"}},
  };
  // One grid goes through all the kinds, so each change must also remove the entries of the kind
  // before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    grid.SetPageKind(c.kind);
    EXPECT_EQ(RightClickMenu(CellCentre(1, 1)), c.menu);
    EXPECT_EQ(PortfolioBarEntries(), c.bar);
  }
}

TEST_F(CQnAMGridWndTest, AChosenEntryReachesTheParentOnceAsItsMessage) {
  grid.SetPageKind(CQnAMGridWnd::kCashRecords);
  const CPoint at = CellCentre(0, 0);
  // With nothing highlighted at first, the first Down lands on 1156 and the second on 1157, which
  // Return chooses.
  host.step = [] {
    for (const UINT vk : {VK_DOWN, VK_DOWN, VK_RETURN}) ::InjectKey(WM_KEYDOWN, vk), ::InjectKey(WM_KEYUP, vk);
  };
  host.PostMessage(RecordingWnd::kRunStep);
  grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  PumpMessages();
  // Comparing the whole list checks that the command arrived exactly once and that nothing else
  // came with it.
  EXPECT_EQ(host.notices, (std::vector<Notice>{{UI::WM_AM_CASH_OUT, 0, 0}}));
  host.notices.clear();
  grid.SendMessage(WM_COMMAND, 1130, 0);  // the grid's own sort command stays in the grid
  // 1175 lies just above 1174, the highest id among the entries listed in the test before, and
  // must not reach the parent.
  grid.SendMessage(WM_COMMAND, 1175, 0);
  PumpMessages();
  EXPECT_EQ(host.notices, std::vector<Notice>{});
}

TEST_F(CQnAMGridWndTest, ARightClickKeepsTheSelection) {
  // Row 0 is selected and the menu opened over row 2, so a right click that moved the selection
  // would show in either row.
  grid.SelectRow(0);
  RightClickMenu(CellCentre(2, 1));
  EXPECT_EQ(grid.GetClickedRow(), 0);
  EXPECT_TRUE(grid.IsCellSelected(0, 1));
  EXPECT_FALSE(grid.IsCellSelected(2, 1));
}

TEST_F(CQnAMGridWndTest, SelectRowClampsToTheRows) {
  const struct {
    int asked;
    // With three rows, 3 and 99 end at the last row, 2, while a negative row clears the choice and
    // gives -1.
    int row;  // the clicked row after, and the selected one when >= 0
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {99, 2}, {-1, -1}, {-5, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // Each case starts with row 0 selected, so a SelectRow that did nothing would be noticed.
    grid.SelectRow(0);
    grid.SelectRow(c.asked);
    EXPECT_EQ(grid.GetClickedRow(), c.row);
    if (c.row < 0) continue;
    const int visible = grid.GetColCount();
    // The first and last shown cells stand for the whole row being selected.
    EXPECT_TRUE(grid.IsCellSelected(c.row, 0) && grid.IsCellSelected(c.row, visible - 1));
    EXPECT_FALSE(grid.IsCellSelected(c.row == 0 ? 1 : 0, 0));
  }
  grid.AssignAdapter(nullptr);
  grid.SelectRow(2);
  EXPECT_EQ(grid.GetClickedRow(), -1) << "no adapter, no rows";
}

TEST_F(CQnAMGridWndTest, HiddenColumnsAndOrderDecideTheShownColumns) {
  const struct {
    const char* name;
    // Hidden columns and the order both use table column numbers, not positions on screen. An
    // order with hidden columns simply skips them: 4, 3, 2, 1, 0 without 1 and 3 becomes 4, 2, 0.
    std::vector<int> hidden;
    std::vector<int> order;
    std::vector<int> shown;
  } cases[] = {
      {"hidden 1 and 3", {1, 3}, {}, {0, 2, 4}},
      {"an order", {}, {4, 3, 2, 1, 0}, {4, 3, 2, 1, 0}},
      {"an order with hidden columns", {1, 3}, {4, 3, 2, 1, 0}, {4, 2, 0}},
      {"an order of the wrong length is the table's", {0}, {2, 1}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    adapter.SetHiddenCols(c.hidden);
    adapter.SetColOrder(c.order);
    // The table is assigned again after the settings change, so that the shown columns are worked
    // out from the new settings.
    adapter.AssignTable(&table);
    std::vector<int> shown;
    for (int col = 0; col < adapter.GetVisibleColCount(); ++col) shown.push_back(adapter.ColIndexGridToActual(col));
    EXPECT_EQ(shown, c.shown);
    // Hiding affects only the visible count; the table's own five columns are still reported.
    EXPECT_EQ(adapter.GetActualColCount(), 5);
    EXPECT_EQ(adapter.GetColTitle(0), FormatString(u"c%d", c.shown[0]));
  }
}

TEST_F(CQnAMGridWndTest, ARowNoticeCarriesTheSecurityOrOne) {
  adapter.SetNotifyWnd(&host);
  const struct {
    const char* name;
    int securityCol;
    int row;
    // The notice carries 1 when the row has no usable id: id 0, no such row or column, or a column
    // that is not of integer type. The row number is passed on unchanged, even -1.
    WPARAM id;
  } cases[] = {
      {"a security", 0, 0, 101}, {"a zero id", 0, 1, 1},         {"no row", 0, -1, 1},
      {"no column", -1, 2, 1},   {"a double column", 1, 0, 1}, {"past the columns", 9, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.notices.clear();
    adapter.SetSecurityCol(c.securityCol);
    adapter.NotifyRow(c.row);
    PumpMessages();
    EXPECT_EQ(host.notices, (std::vector<Notice>{{UI::WM_AM_ROW_SELECTED, c.id, c.row}}));
  }
  // Puts back the real id column, which the last case had set to 9, before the click through the
  // grid.
  adapter.SetSecurityCol(0);
  host.notices.clear();
  const CPoint at = CellCentre(1, 2);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  PumpMessages();
  EXPECT_EQ(grid.GetClickedRow(), 1);
  ASSERT_FALSE(host.notices.empty());
  // How many notices a click makes is left open, but each must name row 1 and carry 1, since that
  // row's id is 0.
  for (const Notice& notice : host.notices) EXPECT_EQ(notice, Notice(UI::WM_AM_ROW_SELECTED, 1, 1));
}

TEST_F(CQnAMGridWndTest, ADoubleClickAsksTheMainWindowForTheSecurity) {
  CWinApp app(u"portfolio");
  // The adapter is never handed this window; it finds it through the application object.
  app.m_pMainWnd = &host;
  const struct {
    const char* name;
    int row;
    std::vector<Notice> notices;
  } cases[] = {
      {"a security", 2, {{Qn::App::WM_MAIN_ACTIVITY_HINT, 1, 0}, {Qn::App::WM_SHOW_SECURITY, 103, 0}}},
      {"a zero id", 1, {}},
      {"no row", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.notices.clear();
    adapter.OnRowDblClk(c.row);
    PumpMessages();
    EXPECT_EQ(host.notices, c.notices);
  }
  host.notices.clear();
  // The list is compared before pumping, so it shows which message is sent directly. The security
  // request appears only once the queue has been pumped.
  adapter.OnCellDblClk(0, 3);
  EXPECT_EQ(host.notices, (std::vector<Notice>{{Qn::App::WM_MAIN_ACTIVITY_HINT, 1, 0}})) << "1027 is posted";
  PumpMessages();
  EXPECT_EQ(host.notices.size(), 2u);
  // The main window pointer is cleared while the application object still exists, so a double
  // click must cope with a null main window.
  app.m_pMainWnd = nullptr;
  host.notices.clear();
  adapter.OnRowDblClk(0);
  PumpMessages();
  EXPECT_EQ(host.notices, std::vector<Notice>{}) << "without a main window";
}

}  // namespace
}  // namespace Qn::AM::Testing
