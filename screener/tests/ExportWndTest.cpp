// The indicator export window on the headless backend over the demo
// universe, with a scripted request: its layout, the column limits, runs and
// the order of the arrived rows, deleting a column, the busy refusals with
// WM_QUERY_CALCULATING, and its templates.
#include <gtest/gtest.h>

#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "screener/export/Calc_ExportWnd.h"
#include "screener/export/ExportToolbarWnd.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/tests/CalcWndWorld.h"

namespace exportwndtest {

using namespace Qn::Screener;
using calcwndworld::Utf8;
using Texts = std::vector<std::string>;

// Starts from the base fixture's opened window with eight samples chosen, no columns and an empty
// box record. Calculation is scripted, so a run stays busy until a test delivers values, clears
// the flag or cancels.
class ExportWndTest : public CalcWndTest<Calc_ExportWnd> {
 protected:
  // Index -1 appends, and the same indicator may be inserted repeatedly. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void AddColumns(int count) {
    for (int i = 0; i < count; ++i) ASSERT_GE(wnd.InsertItem(-1, cond), 0);
  }
  // A button the toolbar does not have counts as not enabled.
  bool Enabled(UINT id) {
    CWnd* button = wnd.GetToolbar().Button(id);
    return button && button->IsWindowEnabled();
  }
  LRESULT Calculating() { return wnd.SendMessage(WM_QUERY_CALCULATING, 0, 0); }
};

// The window is 900 x 700 and keeps 6 pixels free at the top, right and foot. Bar and status bar
// are 21 high with gaps of 6, so the grid runs from 6 + 21 + 6 = 33 to 700 - 33 = 667.
TEST_F(ExportWndTest, TheWindowLaysOutItsBarGridAndStatusBar) {
  const auto place = [&](UINT id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(wnd.m_hWnd, static_cast<int>(id)), &r);
    wnd.ScreenToClient(&r);
    return r;
  };
  EXPECT_EQ(place(Calc_ExportWnd::kToolbarId), CRect(0, 6, 894, 27));
  EXPECT_EQ(place(Calc_ExportWnd::kGridId), CRect(0, 33, 894, 667));
  EXPECT_EQ(place(Calc_ExportWnd::kStatusBarId), CRect(0, 673, 894, 694));
  // The seven buttons in a row, 6 pixels apart.
  CRect last;
  ::GetWindowRect(wnd.GetToolbar().Button(CMD_EXPORT_LOAD_TEMPLATE)->m_hWnd, &last);
  wnd.GetToolbar().ScreenToClient(&last);
  // The seventh button has index 6; at 80 pixels plus a gap of 6 each it starts at 516 and ends at
  // 596.
  EXPECT_EQ(last, CRect(6 * 86, 0, 6 * 86 + 80, 21));
  EXPECT_EQ(wnd.GetDropTarget().m_dropWnds, std::vector<HWND>{wnd.GetGrid().m_hWnd});
  // Opening the window has already asked for the template tip once; the script answered with an
  // empty path.
  EXPECT_EQ(wnd.tips, 1);
}

// A group goes in whole or not at all: 48 and 3 would make 51, so none of the three is added,
// while 48 and 2 reach exactly 50.
TEST_F(ExportWndTest, ColumnsStopAtFifty) {
  const struct {
    const char* name;
    int before;
    int group;  // 0: one indicator alone
    int after;
    Texts texts;
  } cases[] = {
      {"a 51st column", 50, 0, 50, {"最多只能输出50列指标"}},
      {"48 and a group of three", 48, 3, 48, {"最多只能输出50列指标"}},
      {"48 and a group of two", 48, 2, 50, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wnd.OnDelAllCol();
    AddColumns(c.before);
    // Drops whatever the clearing and filling showed, so that only the box of the insertion under
    // test is compared.
    boxes.Take();
    if (c.group == 0) {
      EXPECT_EQ(wnd.InsertItem(-1, cond), -1);
    } else {
      std::vector<IndicatorInfo*> group(static_cast<size_t>(c.group), cond);
      wnd.InsertItem(-1, group);
    }
    EXPECT_EQ(Cols(), c.after);
    EXPECT_EQ(boxes.Take(), c.texts);
  }
  for (int col = 0; col < Cols(); ++col) {
    // `cond` was picked because it can serve as a condition, yet in the export its column has no
    // operator.
    EXPECT_EQ(Table().GetColInd(col)->compOp, 0) << "never a comparison";
    EXPECT_FALSE(Table().GetColInd(col)->isVariable);
  }
}

// A run is refused without columns first, then without samples. Neither refusal reaches
// StartCalculation, so the counter stays at 0 until both are there.
TEST_F(ExportWndTest, ARunOrdersTheRowsByTheFirstColumnLargestFirst) {
  wnd.OnCalc();
  EXPECT_EQ(boxes.Take(), Texts{"请先选择指标."});
  AddColumns(2);
  wnd.Choose({});
  wnd.OnCalc();
  EXPECT_EQ(boxes.Take(), Texts{"请先选择样本."});
  EXPECT_EQ(wnd.starts, 0);

  wnd.Choose(ids);
  wnd.OnCalc();
  EXPECT_EQ(wnd.starts, 1);
  EXPECT_EQ(Calculating(), 1);
  EXPECT_FALSE(Enabled(CMD_EXPORT_CALC));
  // Column 0 holds the id's last digits times 7 modulo 10: an order unlike the rows'.
  wnd.Deliver([](int col, int id) -> std::optional<double> { return col == 0 ? (id * 7) % 10 : 1.0; });
  EXPECT_EQ(Calculating(), 0);
  EXPECT_TRUE(Enabled(CMD_EXPORT_CALC));
  std::vector<double> shown;
  // Works the values out again from the ids in the order shown: an id ending in 3 gives 1, one
  // ending in 7 gives 9.
  for (const int id : Table().GetShownSampleIds()) shown.push_back((id * 7) % 10);
  ASSERT_EQ(shown.size(), ids.size());
  // Read backwards, the values must not fall; equal ones may stand in any order.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "largest first";
}

TEST_F(ExportWndTest, DeletingAColumnAsksWithItsName) {
  AddColumns(2);
  wnd.GetGrid().SetCurrentCol(-1);
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_DELETE_COLUMN, 0);
  EXPECT_EQ(boxes.Take(), Texts{"请先选择一列."});
  wnd.GetGrid().SetCurrentCol(1);
  const std::string question = "是否删除<" + Utf8(cond->GetName()) + ">列?";
  // One scripted No, used up by the first question; the second falls back to the script's default
  // Yes, and only then does the column go.
  boxes.answers = {IDNO};
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_DELETE_COLUMN, 0);
  EXPECT_EQ(Cols(), 2);
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_DELETE_COLUMN, 0);
  EXPECT_EQ(Cols(), 1);
  EXPECT_EQ(boxes.Take(), Texts(2, question));
}

TEST_F(ExportWndTest, WhileBusyEveryChangeIsRefusedAndTheQueryAnswersOne) {
  AddColumns(2);
  EXPECT_EQ(Calculating(), 0);
  // The three ways a run can end. Each must clear the busy state and enable the run button again.
  for (const UINT end : {WM_CALC_DATA_ARRIVED, WM_CALC_FAILED, WM_CALC_CANCEL}) {
    SCOPED_TRACE(end);
    wnd.OnCalc();
    ASSERT_EQ(Calculating(), 1);
    // The scripted request never finishes by itself, so the test clears its flag for an arrival or
    // a failure. For a cancel the flag stays set, and the window has to clear it.
    if (end != WM_CALC_CANCEL) wnd.m_request.isBusy = false;  // the request ends itself
    wnd.SendMessage(end, 0, 0);
    EXPECT_EQ(Calculating(), 0);
    EXPECT_TRUE(Enabled(CMD_EXPORT_CALC));
  }
  wnd.OnCalc();
  ASSERT_TRUE(wnd.IsBusy());
  boxes.Take();
  // With a path set, a file dialog would succeed and be recorded, so the empty request list at the
  // end proves that none was opened.
  files.path = u"never";
  // With a column selected, the refused deletion can only be due to the run, not to a missing
  // selection.
  wnd.GetGrid().SetCurrentCol(0);
  // The id is captured by copy because the returned function outlives this call's parameter.
  const auto command = [this](UINT id) { return [=, this] { wnd.SendMessage(WM_COMMAND, id, 0); }; };
  const auto send = [this](UINT message, WPARAM wParam = 0) {
    return [=, this] { wnd.SendMessage(message, wParam, 0); };
  };
  const struct {
    const char* name;
    std::function<void()> act;
    const char* text;
  } cases[] = {
      {"run", command(CMD_EXPORT_CALC), "正在提取数据,要重新提取数据请先取消再提取！"},
      {"add one", [&] { wnd.SendMessage(WM_INDICATOR_CHOSEN, 0, reinterpret_cast<LPARAM>(cond)); },
       "正在计算, 不能添加指标."},
      {"add a group", send(WM_INDICATOR_DROP_END), "正在计算, 不能添加指标."},
      {"parameters", command(CMD_EXPORT_MODIFY_PARAMS), "正在提取数据,等待提取完毕再输出！"},
      {"delete all", command(CMD_EXPORT_DELETE_ALL), "正在提取数据, 请先取消！"},
      {"save template", command(CMD_EXPORT_SAVE_TEMPLATE), "正在提取数据, 请先取消！"},
      {"load template", command(CMD_EXPORT_LOAD_TEMPLATE), "正在提取数据, 请先取消！"},
      {"Excel", command(CMD_EXPORT_EXCEL), "正在提取数据,等待提取完毕再输出！"},
      // The mended ones: the reply lands by row and column.
      {"delete the current column", command(CMD_EXPORT_DELETE_COLUMN), "正在提取数据, 请先取消！"},
      {"samples changed", send(WM_SAMPLES_CHANGED), "正在提取数据, 请先取消！"},
      {"samples imported", send(WM_SAMPLES_IMPORTED), "正在提取数据, 请先取消！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(boxes.Take(), Texts{c.text});
    EXPECT_EQ(Cols(), 2);
    EXPECT_EQ(Table().GetRowCount(), 8);
  }
  EXPECT_TRUE(files.requests.empty());
  // Three runs in the loop and one after it; the refused run did not start a fifth.
  EXPECT_EQ(wnd.starts, 4);
}

TEST_F(ExportWndTest, TheTipsTemplateIsCalculatedAndALoadedOneIsNot) {
  TempFolder folder;
  AddColumns(3);
  // The one path answers both the save dialog and the load dialog.
  files.path = folder.Windows(u"report.xml");
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_SAVE_TEMPLATE, 0);
  boxes.answers = {IDYES};
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_DELETE_ALL, 0);
  // With no columns left, the three that appear next can only come from the file.
  ASSERT_EQ(Cols(), 0);
  wnd.SendMessage(WM_COMMAND, CMD_EXPORT_LOAD_TEMPLATE, 0);
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(wnd.starts, 0);
  wnd.tipPath = files.path;
  wnd.SendMessage(WM_SHOW_TEMPLATE_TIP, 0, 0);
  // Still three and not six: the tip's template replaces the columns already there.
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(wnd.starts, 1);
}

}  // namespace exportwndtest
