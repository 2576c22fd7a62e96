// The screening window on the headless backend over the demo universe, with
// a scripted request: adding conditions and output columns (limits, groups,
// drops), runs and the filter step, the busy refusals, the templates, and
// the four mends (busy refusals of column and sample changes, an unreadable
// template, a combination that is not true or false, condition numbering).
#include <gtest/gtest.h>

#include "formula/config/CfgManager.h"
#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/param/ConditionListBox.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/mfc/CBitmapButton.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/filter/Calc_FilterWnd.h"
#include "screener/filter/FilterToolbarWnd.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/StatusBarWnd.h"
#include "screener/module/ScreenerResource.h"
#include "screener/tests/CalcWndWorld.h"

namespace filterwndtest {

using namespace Qn::Screener;
using calcwndworld::Utf8;
using Texts = std::vector<std::string>;

// The tests share one cycle: add columns, call OnCalc, which leaves the window busy, hand over
// values with Deliver, then run Filter. The steps must come in this order, because rows are
// dropped only by the filter step, and that step compares the values Deliver has put in the table.
// A run that gets no values must be cancelled or fail before the window accepts changes again.
class FilterWndTest : public CalcWndTest<Calc_FilterWnd> {
 protected:
  // The two handles name the drop window in the wParam of the indicator messages, which is how a
  // test chooses between the condition list and the grid.
  HWND List() { return wnd.GetConditionSet().ConditionList().m_hWnd; }
  HWND Grid() { return wnd.GetGrid().m_hWnd; }
  // A double click on the indicator with the condition list as first drop window.
  void AddCondition(IndicatorInfo* indicator) {
    wnd.SendMessage(WM_INDICATOR_CHOSEN, reinterpret_cast<WPARAM>(List()), reinterpret_cast<LPARAM>(indicator));
  }
  void AddOutputs(int count) {
    // Position -1 appends, and false asks for an output column rather than a condition. A failed
    // ASSERT leaves only this helper, not the calling test, so a caller that depends on the exact
    // number checks Cols() afterwards.
    for (int i = 0; i < count; ++i) ASSERT_GE(wnd.InsertItem(-1, cond, false), 0);
  }
  int ListCount() { return wnd.GetConditionSet().ConditionList().GetCount(); }
  std::string Combination() {
    CString text;
    wnd.GetConditionSet().GetConditionCombinString(text);
    return Utf8(text);
  }
  void SetCombination(const char16_t* text) { wnd.GetConditionSet().SetConditionCombinString(text); }
  std::string Prompt() { return Utf8(wnd.GetStatusBar().GetProgressWnd().GetPrompt()); }
  bool Enabled(UINT id) {
    // A button that is not found counts as disabled, so the tests that expect a disabled button
    // also expect the same button to be enabled later on.
    CWnd* button = wnd.GetToolbar().Button(id);
    return button && button->IsWindowEnabled();
  }
  // Takes a copy, so the caller's list keeps its order. Both sides of a comparison go through it
  // where the order of the rows does not matter.
  static std::vector<int> Sorted(std::vector<int> list) {
    std::sort(list.begin(), list.end());
    return list;
  }
  // The samples of the rows left, in id order.
  std::vector<int> KeptIds() { return Sorted(Table().GetShownSampleIds()); }
  // The filter step, as timer 123 runs it.
  void Filter() { wnd.SendMessage(WM_TIMER, Calc_FilterWnd::TIMER_SCREEN_FILTER, 0); }
  // Values: the i-th sample (by `ids`) has value i in every column, except
  // that samples listed in `missing` have none.
  calcwndworld::Values ByPlace(std::vector<int> missing = {}) {
    // `missing` is captured by value because the function outlives this call, while `ids` is read
    // from the fixture each time a value is asked for. The unnamed first argument plays no part,
    // so ids[5] gives 5.0 in whichever column is asked. An id that is not in `ids` would get
    // ids.size().
    return [this, missing](int, int id) -> std::optional<double> {
      if (std::find(missing.begin(), missing.end(), id) != missing.end()) return std::nullopt;
      return static_cast<double>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    };
  }
};

TEST_F(FilterWndTest, TheWindowLaysOutItsBandsAndOffersItsDropWindows) {
  const auto place = [&](UINT id) {
    // GetWindowRect answers in screen coordinates, so the rectangle is mapped into the client area
    // of the window before it is compared.
    CRect r;
    ::GetWindowRect(::GetDlgItem(wnd.m_hWnd, static_cast<int>(id)), &r);
    wnd.ScreenToClient(&r);
    return r;
  };
  // Each band starts 6 pixels below the one above: the toolbar ends at 27 and the conditions start
  // at 33, they end at 271 and the grid starts at 277, it ends at 667 and the status bar starts at
  // 673. Toolbar and status bar are both 21 high.
  EXPECT_EQ(place(Calc_FilterWnd::kToolbarId), CRect(0, 6, 894, 27));
  EXPECT_EQ(place(Calc_FilterWnd::kConditionSetId), CRect(0, 33, 894, 271));
  EXPECT_EQ(place(Calc_FilterWnd::kGridId), CRect(0, 277, 894, 667));
  EXPECT_EQ(place(Calc_FilterWnd::kStatusBarId), CRect(0, 673, 894, 694));
  EXPECT_EQ(wnd.GetDropTarget().m_notifyWnd, wnd.m_hWnd);
  // The vectors are compared in order, so the condition list has to be the first drop window and
  // the grid the second.
  EXPECT_EQ(wnd.GetDropTarget().m_dropWnds, (std::vector<HWND>{List(), Grid()}));
  EXPECT_EQ(wnd.tips, 1) << "the template tip is offered once";
  EXPECT_EQ(Table().GetRowCount(), 8);
}

TEST_F(FilterWndTest, AddingColumnsKeepsItsLimits) {
  // May be null when the demo universe has no such indicator; the last part of the test is then
  // left out.
  IndicatorInfo* plain = calcwndworld::DemoIndicator(false);
  const struct {
    const char* name;
    int outputsBefore;        // output columns first
    int conditionsBefore;     // then conditions
    // Kept as a function so that it runs after the loop has put the case's starting columns in
    // place.
    std::function<int()> add;
    std::deque<int> answers;
    int columnsAfter;
    Texts texts;
  } cases[] = {
      {"a ninth condition, answered Yes, is an output column", 0, 8,
       [this] { return wnd.InsertItem(-1, cond, true); }, {IDYES}, 9,
       {"最多只能添加8个条件.\n是否仅作为输出项?"}},
      {"a ninth condition answered No adds nothing", 0, 8,
       [this] { return wnd.InsertItem(-1, cond, true); }, {IDNO}, 8,
       {"最多只能添加8个条件.\n是否仅作为输出项?"}},
      {"a 51st column", 50, 0, [this] { return wnd.InsertItem(-1, cond, false); }, {}, 50,
       {"最多只能输出50列指标\n(其中最多包含8个条件)"}},
      {"a group making 51 columns", 48, 0,
       [this] {
         // 48 + 3 = 51 is one over the limit, and the group is refused as a whole: the count stays
         // at 48 instead of being filled up to 50.
         std::vector<IndicatorInfo*> group(3, cond);
         return wnd.InsertItem(-1, group);
       },
       {}, 48, {"最多只能输出50列指标"}},
      {"a group making 50 columns", 48, 0,
       [this] {
         // 48 + 2 = 50 reaches the limit exactly, which is still allowed and brings no message.
         std::vector<IndicatorInfo*> group(2, cond);
         return wnd.InsertItem(-1, group);
       },
       {}, 50, {}},
      {"several indicators dropped on the condition list", 1, 0,
       [this] {
         // Dropped indicators are gathered one message at a time and judged when the drop ends.
         // Two on the condition list are refused together, so not even the first is added. The -1
         // returned below is a filler, since `added` is checked only for the ninth condition.
         for (int i = 0; i < 2; ++i)
           wnd.SendMessage(WM_INDICATOR_DROPPED, reinterpret_cast<WPARAM>(List()),
                             reinterpret_cast<LPARAM>(cond));
         wnd.SendMessage(WM_INDICATOR_DROP_END, reinterpret_cast<WPARAM>(List()), 0);
         return -1;
       },
       {}, 1, {"一次只能添加一个选股条件"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left behind, so that the starting counts hold.
    wnd.OnDelAllCol();
    AddOutputs(c.outputsBefore);
    for (int i = 0; i < c.conditionsBefore; ++i) AddCondition(cond);
    ASSERT_EQ(Cols(), c.outputsBefore + c.conditionsBefore);
    // Throws away messages from the setup; the comparison below then sees only those raised by the
    // case's own step.
    boxes.Take();
    boxes.answers = c.answers;
    const int added = c.add();
    EXPECT_EQ(Cols(), c.columnsAfter);
    EXPECT_EQ(boxes.Take(), c.texts);
    // True only for the ninth condition answered Yes, where 9 columns exceed 0 + 8. The new column
    // then has the zero-based index 8.
    if (c.columnsAfter > c.outputsBefore + c.conditionsBefore && c.conditionsBefore == 8) {
      EXPECT_EQ(added, 8);
      EXPECT_EQ(Table().GetColInd(added)->compOp, 0) << "an output column";
      EXPECT_FALSE(Table().GetColInd(added)->isVariable);
    }
  }
  if (plain) {
    SCOPED_TRACE("an indicator that cannot be a condition");
    wnd.OnDelAllCol();
    boxes.Take();
    // Answering No leaves the grid empty and Yes adds an output column. The messages are taken
    // only after both tries, which is why the same question is expected twice.
    boxes.answers = {IDNO};
    AddCondition(plain);
    EXPECT_EQ(Cols(), 0);
    boxes.answers = {IDYES};
    AddCondition(plain);
    EXPECT_EQ(Cols(), 1);
    EXPECT_EQ(Table().GetColInd(0)->compOp, 0);
    EXPECT_EQ(boxes.Take(), Texts(2, "不能作为选股指标, 是否将其作为输出指标?"));
  }
}

TEST_F(FilterWndTest, ConditionsJoinTheListAndTheDefaultCombination) {
  AddOutputs(1);
  for (int i = 0; i < 3; ++i) AddCondition(cond);
  EXPECT_EQ(ListCount(), 3);
  EXPECT_EQ(Combination(), "#1 AND #2 AND #3");
  EXPECT_EQ(wnd.GetGrid().GetCurrentCol(), 3) << "the new column is current";
  EXPECT_EQ(wnd.GetConditionSet().ConditionList().GetCurSel(), 2) << "clamped to the last item";
  // Column 0 is the output column, so conditions #1 to #3 sit in grid columns 1 to 3: a
  // condition's number is not its column index.
  for (int col = 1; col < 4; ++col) {
    const Ind_Param* set = Table().GetColInd(col);
    EXPECT_TRUE(set->isVariable);
    EXPECT_GT(set->compOp, 0) << "the list gave it its default comparison";
    EXPECT_EQ(set->compRatio, cond->GetDefaultUnit());
  }
  EXPECT_TRUE(Enabled(CMD_SCREENER_MODIFY_PARAMS));
  EXPECT_TRUE(Enabled(CMD_SCREENER_SAVE_TEMPLATE));
}

TEST_F(FilterWndTest, AGroupKeepsItsOrderAtTheDropColumnOrAtTheEnd) {
  // A second indicator, different from `cond`, makes the places within the group distinguishable.
  // An integer one is tried first, then one asked for with false.
  IndicatorInfo* other = calcwndworld::DemoIndicator(true, kTypeInteger);
  if (!other) other = calcwndworld::DemoIndicator(false);
  ASSERT_NE(other, nullptr);
  // Four columns, 0 to 3, stand before each case. Position 4 and position -1 therefore both put
  // the group in columns 4 to 6, while position 2 puts it in columns 2 to 4.
  const struct {
    const char* name;
    int position;
    int first;
  } cases[] = {{"right of the last column", 4, 4}, {"no column", -1, 4}, {"onto column 2", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wnd.OnDelAllCol();
    AddOutputs(4);
    std::vector<IndicatorInfo*> group{other, cond, other};
    EXPECT_EQ(wnd.InsertItem(c.position, group), c.first);
    ASSERT_EQ(Cols(), 7);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Table().GetColInd(c.first + i)->indicator, group[i]) << i;
      // Members of a group become output columns, even `cond`, which could be a condition when
      // added alone.
      EXPECT_EQ(Table().GetColInd(c.first + i)->compOp, 0);
    }
  }
}

TEST_F(FilterWndTest, ARunRemovesTheFalseRowsKeepsTheMissingAndCountsTheRest) {
  AddCondition(cond);  // default: 大于 0 once the list shows it
  // Set after AddCondition, because joining the list gives the column its default comparison. 16
  // is "greater than", and with a ratio of 1 the limit 4 is compared as written.
  Table().GetColInd(0)->compOp = 16;
  Table().GetColInd(0)->limits = u"4";
  Table().GetColInd(0)->compRatio = 1;
  SetCombination(u"");
  wnd.OnCalc();
  EXPECT_EQ(Combination(), "#1") << "the empty combination became the default";
  EXPECT_EQ(wnd.starts, 1);
  EXPECT_TRUE(wnd.IsBusy());
  EXPECT_FALSE(Enabled(CMD_SCREENER_CALC));
  EXPECT_FALSE(wnd.GetConditionSet().IsWindowEnabled());
  // Samples 0 .. 7 have the values 0 .. 7, except 2 and 7 which have none:
  // 0, 1, 3 and 4 are not above 4 and go; 2 and 7 stay.
  wnd.Deliver(ByPlace({ids[2], ids[7]}));
  // The arrival of the values and the removal of rows are separate steps: the table is already
  // valid here, and the rows go only with Filter.
  EXPECT_FALSE(Table().IsTableInvalid());
  Filter();
  // 5 and 6 pass the condition, 2 and 7 stay for want of a value, and the message counts all four.
  EXPECT_EQ(KeptIds(), Sorted({ids[2], ids[5], ids[6], ids[7]}));
  EXPECT_EQ(boxes.Take(), Texts{"满足条件的样本: 4 只."});
  EXPECT_EQ(Prompt(), "选股完成");
  EXPECT_TRUE(Enabled(CMD_SCREENER_CALC));
  EXPECT_TRUE(wnd.GetConditionSet().IsWindowEnabled());
}

TEST_F(FilterWndTest, TheValuesMayArriveFromTheNetworkThread) {
  AddCondition(cond);
  SetCombination(u"#1");
  wnd.OnCalc();
  ASSERT_TRUE(wnd.IsBusy());
  // With true the values are handed over from another thread, and the table is expected to be
  // valid as soon as Deliver returns.
  wnd.Deliver(ByPlace(), true);
  EXPECT_FALSE(Table().IsTableInvalid());
  Filter();
  EXPECT_EQ(Table().GetRowCount(), 7) << "only the sample with value 0 is not above 0";
}

TEST_F(FilterWndTest, CombinationsThatCannotScreenSendNothing) {
  AddCondition(cond);
  // Two conditions make #1 and #2 valid numbers, while #3 in the cases below refers to no
  // condition.
  AddCondition(cond);
  const struct {
    const char16_t* combination;
    Texts texts;
    int starts;
  } cases[] = {
      {u"#1 AND (", {"条件组合错误!"}, 0},
      {u"#3", {"条件组合错误!"}, 0},
      // Parses, but is a number: refused rather than keeping every row.
      {u"1 + 2", {"条件组合错误!"}, 0},
      {u"#1 OR #2", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.combination));
    SetCombination(c.combination);
    wnd.starts = 0;
    wnd.OnCalc();
    EXPECT_EQ(wnd.starts, c.starts);
    EXPECT_EQ(boxes.Take(), c.texts);
    // The valid combination leaves a run waiting for values; cancelling it frees the window for
    // the check that follows the loop.
    if (wnd.IsBusy()) wnd.SendMessage(WM_CALC_CANCEL, 0, 0);
  }
  SetCombination(u"#1");
  wnd.SendMessage(WM_COMMAND, CMD_CHECK_COMBINATION, 0);
  EXPECT_EQ(boxes.Take(), Texts{"条件组合有效!"});
}

TEST_F(FilterWndTest, OutputColumnsAloneKeepEveryRowWithoutACount) {
  AddOutputs(2);
  SetCombination(u"");
  wnd.OnCalc();
  // Without conditions there is no default to fill in, so the combination stays empty, and the run
  // is still started.
  EXPECT_EQ(Combination(), "");
  ASSERT_EQ(wnd.starts, 1);
  wnd.Deliver(ByPlace());
  Filter();
  EXPECT_EQ(Table().GetRowCount(), 8);
  EXPECT_TRUE(boxes.Take().empty()) << "no count message";
  EXPECT_EQ(Prompt(), "选股完成");
}

TEST_F(FilterWndTest, CancelAndFailureEnableTheControlsAgain) {
  AddCondition(cond);
  // Both messages go to the same window, so the second pass also shows that a new run can start
  // after a cancelled one.
  for (const UINT message : {WM_CALC_CANCEL, WM_CALC_FAILED}) {
    SCOPED_TRACE(message);
    wnd.OnCalc();
    ASSERT_FALSE(Enabled(CMD_SCREENER_CALC));
    if (message == WM_CALC_FAILED) wnd.m_request.isBusy = false;  // the request's failure ends it
    wnd.SendMessage(message, 0, 0);
    EXPECT_FALSE(wnd.IsBusy());
    EXPECT_TRUE(Enabled(CMD_SCREENER_CALC));
    EXPECT_TRUE(wnd.GetConditionSet().IsWindowEnabled());
    EXPECT_TRUE(Table().IsTableInvalid()) << "no values came";
  }
}

TEST_F(FilterWndTest, WhileBusyEveryChangeIsRefused) {
  AddCondition(cond);
  AddOutputs(1);
  wnd.OnCalc();
  ASSERT_TRUE(wnd.IsBusy());
  boxes.Take();
  files.path = u"never";
  // The inner function copies the arguments, since they are gone by the time the loop calls it.
  const auto send = [this](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return [=, this] { wnd.SendMessage(message, wParam, lParam); };
  };
  const auto command = [this](UINT id) { return [=, this] { wnd.SendMessage(WM_COMMAND, id, 0); }; };
  // Deleting the current column needs a current column; without one the answer could be the
  // request to select a column instead of the busy refusal.
  wnd.GetGrid().SetCurrentCol(1);
  const struct {
    const char* name;
    std::function<void()> act;
    const char* text;
  } cases[] = {
      {"run", command(CMD_SCREENER_CALC), "正在提取数据,要重新提取数据请先取消再提取！"},
      {"add one", [&] { AddCondition(cond); }, "正在计算, 不能添加指标."},
      {"add a group", send(WM_INDICATOR_DROP_END, reinterpret_cast<WPARAM>(Grid())), "正在计算, 不能添加指标."},
      {"parameters", command(CMD_SCREENER_MODIFY_PARAMS), "正在提取数据,等待提取完毕再输出！"},
      {"delete all", command(CMD_SCREENER_DELETE_ALL), "正在提取数据, 请先取消！"},
      {"save template", command(CMD_SCREENER_SAVE_TEMPLATE), "正在提取数据, 请先取消！"},
      {"load template", command(CMD_SCREENER_LOAD_TEMPLATE), "正在提取数据, 请先取消！"},
      {"save block", command(CMD_SCREENER_SAVE_BLOCK), "正在提取数据, 请先取消！"},
      {"Excel", command(CMD_SCREENER_EXCEL), "正在提取数据,等待提取完毕再输出！"},
      // The mended ones: the reply lands by row and column.
      {"delete the current column", command(CMD_SCREENER_DELETE_COLUMN), "正在提取数据, 请先取消！"},
      {"delete a condition from the list", send(WM_CONDITION_DELETE_COLUMN, 0), "正在提取数据, 请先取消！"},
      {"samples changed", send(WM_SAMPLES_CHANGED), "正在提取数据, 请先取消！"},
      {"samples imported", send(WM_SAMPLES_IMPORTED), "正在提取数据, 请先取消！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    // Exactly one message per action is expected, and the columns, rows and combination must be as
    // before, because the values on their way are placed by row and column.
    EXPECT_EQ(boxes.Take(), Texts{c.text});
    EXPECT_EQ(Cols(), 2);
    EXPECT_EQ(Table().GetRowCount(), 8);
    EXPECT_EQ(Combination(), "#1");
  }
  EXPECT_TRUE(files.requests.empty()) << "no file dialog";
  EXPECT_EQ(wnd.starts, 1);
}

TEST_F(FilterWndTest, ConditionsAreNumberedAsTheListShowsThem) {
  // A template's columns: an output column, a comparing column without the
  // variable flag, then a variable. The list shows the last two as #1 and
  // #2, and the combination means the same columns.
  std::vector<Ind_Param*> sets;
  for (const auto& [op, variable, limit] :
       {std::tuple{0, false, u"0"}, std::tuple{16, false, u"0"}, std::tuple{4, true, u"5"}}) {
    auto* set = new Ind_Param(cond);
    set->compOp = static_cast<int16_t>(op);
    set->isVariable = variable;
    set->limits = limit;
    set->compRatio = 1;
    sets.push_back(set);
  }
  wnd.ResetGrid(sets);
  // The list is rebuilt from the table's columns, so this has to follow ResetGrid.
  wnd.GetConditionSet().Reset(&Table());
  ASSERT_EQ(ListCount(), 2);
  // #2 must mean grid column 2, "below 5", which keeps 5 rows. Counting the output column as #1
  // would make it column 1, "above 0", and keep the 7 rows with values 1 to 7. Counting only
  // flagged columns would leave no #2 at all.
  SetCombination(u"#2");
  wnd.OnCalc();
  ASSERT_EQ(wnd.starts, 1);
  wnd.Deliver(ByPlace());
  Filter();
  // #2 is "below 5": samples 0 .. 4 stay.
  EXPECT_EQ(KeptIds(), Sorted(std::vector<int>(ids.begin(), ids.begin() + 5)));
}

TEST_F(FilterWndTest, DeletingColumnsRenumbersTheConditions) {
  for (int i = 0; i < 3; ++i) AddCondition(cond);
  // All three columns are conditions, so index 1 is the middle one both in the grid and in the
  // list. The remaining two are numbered afresh, without a gap at #2.
  wnd.SendMessage(WM_CONDITION_DELETE_COLUMN, 1, 0);
  EXPECT_EQ(Cols(), 2);
  EXPECT_EQ(Combination(), "#1 AND #2");
  wnd.GetGrid().SetCurrentCol(-1);
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_DELETE_COLUMN, 0);
  EXPECT_EQ(boxes.Take(), Texts{"请先选择一列."});
  boxes.answers = {IDNO};
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_DELETE_ALL, 0);
  EXPECT_EQ(Cols(), 2);
  // The single scripted No was used up by the first question. This one gets the message box's
  // default answer, which lets the deletion go ahead.
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_DELETE_ALL, 0);
  EXPECT_EQ(Cols(), 0);
  EXPECT_EQ(ListCount(), 0);
  EXPECT_EQ(Combination(), "");
  EXPECT_EQ(wnd.GetCurrentIndex(), -1);
  EXPECT_EQ(boxes.Take(), Texts(2, "是否删除全部列?"));
}

class FilterTemplateTest : public FilterWndTest {
 protected:
  // The scripted file dialog is pointed at this folder, which keeps the tests' templates out of
  // the configured template path.
  TempFolder folder;
};

TEST_F(FilterTemplateTest, TemplatesRoundTripWithoutCalculating) {
  AddOutputs(1);
  AddCondition(cond);
  AddCondition(cond);
  // Differs from the default "#1 AND #2", so finding it after loading proves that it came from the
  // file and was not rebuilt from the conditions.
  SetCombination(u"#1 OR #2");
  files.path = folder.Windows(u"mine.xml");
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_SAVE_TEMPLATE, 0);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_TRUE(files.requests[0].save);
  // The dialog is offered the favourite's name in the template path, but the file is written to
  // and read from files.path, the answer scripted above.
  EXPECT_EQ(Utf8(files.requests[0].fileName),
            Utf8(CfgManager::GetInstance()->GetFilterTemplatePath() + u"\\MyFavorite.xml"));
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_DELETE_ALL, 0);
  ASSERT_EQ(Cols(), 0);
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_LOAD_TEMPLATE, 0);
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(ListCount(), 2);
  EXPECT_EQ(Combination(), "#1 OR #2");
  EXPECT_EQ(wnd.GetCurrentIndex(), 0);
  EXPECT_EQ(wnd.starts, 0) << "a loaded template is not calculated";

  SCOPED_TRACE("an unreadable file keeps the columns");
  // Removes the question asked by "delete all", so that the read failure is the only message left
  // to compare.
  boxes.Take();
  files.path = folder.Windows(u"missing.xml");
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_LOAD_TEMPLATE, 0);
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(Combination(), "#1 OR #2");
  EXPECT_EQ(boxes.Take(), Texts{"读取模板文件失败!"});
  // Load_Calc calculates after a successful load; when the file cannot be read it must neither
  // touch the columns nor start a run on the old ones.
  wnd.Load_Calc(folder.Windows(u"missing.xml"));
  EXPECT_EQ(Cols(), 3);
  EXPECT_EQ(wnd.starts, 0);
}

TEST_F(FilterTemplateTest, AnEmptyTemplateLeavesTheRowsWithoutColumns) {
  files.path = folder.Windows(u"empty.xml");
  // Saved while the grid has no columns. The condition added next shows that loading replaces the
  // columns even when the template brings none, and the 8 sample rows stay.
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_SAVE_TEMPLATE, 0);
  AddCondition(cond);
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_LOAD_TEMPLATE, 0);
  EXPECT_EQ(Cols(), 0);
  EXPECT_EQ(Table().GetRowCount(), 8);
  EXPECT_EQ(wnd.GetCurrentIndex(), -1);
}

TEST_F(FilterTemplateTest, TheTipsTemplateIsCalculatedAtOnce) {
  AddCondition(cond);
  files.path = folder.Windows(u"tip.xml");
  wnd.SendMessage(WM_COMMAND, CMD_SCREENER_SAVE_TEMPLATE, 0);
  wnd.OnDelAllCol();
  wnd.tipPath = files.path;
  // The tip hands over tipPath, and its template takes the calculating route: the run starts
  // without a call to OnCalc here, unlike a load from the toolbar command.
  wnd.SendMessage(WM_SHOW_TEMPLATE_TIP, 0, 0);
  EXPECT_EQ(Cols(), 1);
  EXPECT_EQ(wnd.starts, 1);
  EXPECT_TRUE(wnd.IsBusy());
}

}  // namespace filterwndtest
