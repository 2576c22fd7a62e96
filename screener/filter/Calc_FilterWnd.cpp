/*
 * Sets up the screening window's bars and keeps the table's columns, the condition list and the
 * combination in step. Indicators arrive one at a time in OnIndicatorChosen or as a collected
 * group in OnIndicatorDropEnd, and InsertItem turns a single one into a condition or an output
 * column. Changes to the conditions go to the table first, then to the list through
 * ShowConditions, and last to the combination, because its "#n" numbers follow column order.
 * Commands, grid messages and condition list messages all end in these same steps, and changes to
 * columns are refused while a run is busy.
 */
#include "screener/filter/Calc_FilterWnd.h"

#include <algorithm>

#include "formula/config/CfgManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/parser/ExprParser.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/param/ConditionListBox.h"
#include "platform/mfc/AfxMessageBox.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/filter/FilterToolbarWnd.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/StatusBarWnd.h"
#include "toolbox/CUserDefBkDlg.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(Calc_FilterWnd, CalcWndBase)

namespace filterwnd {

// The bands above the grid, below the window's top.
constexpr int kToolbarTop = 6;
constexpr int kConditionSetTop = 33;
// The condition set is 271 - 33 = 238 pixels high, which leaves a gap of 6 before the grid at 277.
constexpr int kConditionSetBottom = 271;
constexpr int kGridTop = 277;

}  // namespace filterwnd

// The grid's top goes to the base, which must leave the band above it free for the two bars that
// LayoutBars places.
Calc_FilterWnd::Calc_FilterWnd()
    : CalcWndBase({kGridId, kStatusBarId, filterwnd::kGridTop}),
      m_parser(std::make_unique<ExprParser>()),
      m_toolbar(std::make_unique<FilterToolbarWnd>()),
      m_conditionSet(std::make_unique<ConditionSetWnd>()) {}

Calc_FilterWnd::~Calc_FilterWnd() {
  // The children go with this window, before their objects.
  if (m_hWnd) DestroyWindow();
}

// Both bars start with an empty rectangle; LayoutBars gives them their place.
void Calc_FilterWnd::CreateBars() {
  const CRect none(0, 0, 0, 0);
  m_toolbar->Create(nullptr, nullptr, kCalcChildStyle, none, this, kToolbarId);
  m_conditionSet->Create(nullptr, nullptr, kCalcChildStyle, none, this, kConditionSetId);
}

void Calc_FilterWnd::OnChildrenCreated() { ResetTitle(); }

void Calc_FilterWnd::LayoutBars(const CRect& client) {
  using namespace filterwnd;
  // Either bar may not have its window yet, and then neither is moved.
  if (!::IsWindow(m_toolbar->m_hWnd) || !::IsWindow(m_conditionSet->m_hWnd)) return;
  const int width = client.Width() - kMargin;
  m_toolbar->MoveWindow(client.left, client.top + kToolbarTop, width, kRowHeight);
  m_conditionSet->MoveWindow(client.left, client.top + kConditionSetTop, width, kConditionSetBottom - kConditionSetTop);
}

// The two targets mean different things: the condition list takes one condition at a time, the
// grid takes output columns.
std::vector<HWND> Calc_FilterWnd::DropWindows() const {
  return {m_conditionSet->ConditionList().m_hWnd, GetGrid().m_hWnd};
}

void Calc_FilterWnd::EnableControls(bool enable) {
  // The toolbar combines the flag with the count and index it last received, so enabling does not
  // turn on every button.
  m_toolbar->EnableButtons(enable);
  if (::IsWindow(m_conditionSet->m_hWnd)) m_conditionSet->EnableWindow(enable);
}

// Indicators dropped on the grid are collected and inserted together by OnIndicatorDropEnd; those
// for the condition list are handled singly.
bool Calc_FilterWnd::CollectsDropOn(HWND dropWnd) const { return dropWnd == GetGrid().m_hWnd; }

// Operator 0 without the variable flag keeps the column out of the condition list and its
// numbering. The caller receives a newly allocated object.
Ind_Param* Calc_FilterWnd::NewOutputSet(IndicatorInfo* indicator) const {
  auto* set = new Ind_Param(indicator);
  set->compOp = 0;
  set->compRatio = static_cast<int16_t>(indicator->GetDefaultUnit());
  return set;
}

CString Calc_FilterWnd::Combination() const {
  CString text;
  m_conditionSet->GetConditionCombinString(text);
  return text;
}

// Replaces whatever combination stands in the edit. It follows changes that can shift the numbers:
// with the first of three conditions deleted, the old "#2" is now "#1".
void Calc_FilterWnd::WriteDefaultCombination() {
  m_conditionSet->SetConditionCombinString(m_conditionSet->GetDefaultConditionString());
}

// Counts 0 while the list has no window, so callers treat it as empty.
int Calc_FilterWnd::ConditionCount() const {
  const ConditionListBox& list = m_conditionSet->ConditionList();
  return ::IsWindow(list.m_hWnd) ? list.GetCount() : 0;
}

void Calc_FilterWnd::ShowConditions() {
  // The list is refilled before it is counted, since the clamp below needs the new count.
  m_conditionSet->Reset(m_table.get());
  const int count = ConditionCount();
  if (count < 1) {
    m_current = -1;
  } else {
    // After a deletion the index may lie past the end: 3 with three conditions left becomes 2. An
    // index of -1 stays -1 and selects nothing.
    m_current = std::min(m_current, count - 1);
    if (m_current >= 0) m_conditionSet->ConditionList().SetCurSel(m_current);
  }
  m_toolbar->EnableButtons(count, m_current);
}

// Returns -1 for a null indicator, a refused question or a full table, and otherwise the result of
// InsertColumn. Callers must not select or renumber anything on a negative result.
int Calc_FilterWnd::InsertItem(int position, IndicatorInfo* indicator, bool asCondition) {
  if (!indicator) return -1;
  if (asCondition) {
    int comparing = 0;
    for (int col = 0; col < m_table->GetColCount(); ++col)
      if (const Ind_Param* set = m_table->GetColInd(col); set && set->compOp > 0) ++comparing;
    if (comparing > kMaxConditions - 1) {
      // "No" is the default button, so only a deliberate "Yes" goes on, with the indicator as an
      // output column.
      if (AfxMessageBox(u"最多只能添加8个条件.\n是否仅作为输出项?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return -1;
      asCondition = false;
    }
  }
  // This limit also holds for a condition just turned into an output. It is tested before the set
  // is allocated, so a refusal leaves nothing to free.
  if (m_table->GetColCount() >= kMaxColumns) {
    AfxMessageBox(u"最多只能输出50列指标\n(其中最多包含8个条件)", MB_OK);
    return -1;
  }
  auto* set = new Ind_Param(indicator);
  // -1 marks a condition whose operator is not chosen yet; TestCondition gives it a default
  // comparison before it is evaluated.
  set->compOp = static_cast<int16_t>(asCondition ? -1 : 0);
  if (asCondition) set->isVariable = true;
  set->compRatio = static_cast<int16_t>(indicator->GetDefaultUnit());
  return InsertColumn(position, set, asCondition);
}

void Calc_FilterWnd::OnIndicatorChosen(HWND dropWnd, IndicatorInfo* indicator) {
  if (IsBusy()) {
    AfxMessageBox(u"正在计算, 不能添加指标.", MB_OK);
    return;
  }
  if (!indicator) return;
  if (dropWnd == m_conditionSet->ConditionList().m_hWnd) {
    // An indicator with filter logic 0 cannot be a condition, so it is only offered as an output
    // column.
    if (indicator->GetFilterLogic() != 0) {
      const int column = InsertItem(-1, indicator, true);
      if (column < 0) return;
      m_current = column;
      // m_current holds a column index here and is clamped to the list: column 3 with three listed
      // conditions selects entry 2.
      ShowConditions();
      WriteDefaultCombination();
      GetGrid().SetCurrentCol(column);
      return;
    }
    if (AfxMessageBox(u"不能作为选股指标, 是否将其作为输出指标?", MB_YESNO) != IDYES) return;
    const int column = InsertItem(-1, indicator, false);
    if (column >= 0) SelectColumn(column);
    return;
  }
  if (dropWnd == GetGrid().m_hWnd) {
    // A single indicator dropped on the grid becomes an output column even if it could serve as a
    // condition.
    const int column = InsertItem(DropColumn(), indicator, false);
    if (column >= 0) SelectColumn(column);
  }
}

// Ends a drag of several indicators: the grid takes the collected group at the drop column, the
// condition list refuses it.
void Calc_FilterWnd::OnIndicatorDropEnd(HWND dropWnd) {
  if (IsBusy()) {
    AfxMessageBox(u"正在计算, 不能添加指标.", MB_OK);
    return;
  }
  if (dropWnd == m_conditionSet->ConditionList().m_hWnd) {
    AfxMessageBox(u"一次只能添加一个选股条件", MB_OK);
    return;
  }
  if (dropWnd != GetGrid().m_hWnd) return;
  const int first = InsertItem(DropColumn(), m_pending);
  // Emptied even when the insertion failed, or the next drop would add the same indicators again.
  m_pending.clear();
  if (first < 0) return;
  SelectColumn(first);
  ShowConditions();
  WriteDefaultCombination();
}

void Calc_FilterWnd::OnDelCurCol(int column) {
  // The reply writes by column, so no column goes while it runs.
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  if (column < 0 || column >= m_table->GetColCount()) return;
  // The column must be gone before the list is rebuilt from the table, or it would still be
  // numbered.
  GetGrid().RemoveCol(column);
  ShowConditions();
  WriteDefaultCombination();
}

void Calc_FilterWnd::OnDeleteCurrentColumn() {
  const int column = CurrentGridColumn();
  if (column < 0 || !m_table->GetColInd(column)) return;
  OnDelCurCol(column);
}

// Whether a column is listed depends on its operator and flag, so list and numbering are rebuilt
// from the table after an edit.
void Calc_FilterWnd::AfterParamsModified() {
  ShowConditions();
  WriteDefaultCombination();
}

void Calc_FilterWnd::AfterColumnsCleared() {
  m_conditionSet->Reset(m_table.get());
  // No current index: the run and load buttons stay on, the parameter and save buttons go off.
  m_current = -1;
  m_toolbar->EnableButtons(ConditionCount(), -1);
  // Left empty instead of default; OnCalc fills in the default when it finds no combination.
  m_conditionSet->SetConditionCombinString(CString());
}

CString Calc_FilterWnd::TemplateFolder() const { return CfgManager::GetInstance()->GetFilterTemplatePath(); }

CString Calc_FilterWnd::TemplateCombination() const { return Combination(); }

void Calc_FilterWnd::AfterTemplateApplied(const CString& combination) {
  // Selects the first condition; ShowConditions turns this into -1 if the template brought none.
  m_current = 0;
  ShowConditions();
  // The template's own combination is written instead of the default, so its joining of the
  // conditions is kept.
  m_conditionSet->SetConditionCombinString(combination);
}

void Calc_FilterWnd::BeforeTemplateTip() { m_toolbar->EnableButtons(ConditionCount(), m_current); }

void Calc_FilterWnd::OnSaveBlock() {
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  Qn::UsBk::CUserDefBkDlg::QuickAddToBk(m_table->GetShownSampleIds());
}

bool Calc_FilterWnd::OnCommand(UINT id) {
  switch (id) {
    case CMD_SCREENER_CALC: OnCalc(); return true;
    case CMD_SCREENER_EXCEL: OnExport2Excel(); return true;
    case CMD_SCREENER_MODIFY_PARAMS: OnModifyParams(); return true;
    case CMD_SCREENER_DELETE_COLUMN: OnDeleteCurrentColumn(); return true;
    case CMD_SCREENER_DELETE_ALL: OnDelAllCol(); return true;
    case CMD_SCREENER_SAVE_TEMPLATE: OnSaveTemplate(); return true;
    case CMD_SCREENER_LOAD_TEMPLATE: OnLoadTemplate(); return true;
    case CMD_SCREENER_SAVE_BLOCK: OnSaveBlock(); return true;
    // Passing true also reports a valid combination; the run and the filter step pass false and
    // report only errors.
    case CMD_CHECK_COMBINATION: TestCondition(true); return true;
  }
  return false;
}

LRESULT Calc_FilterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      // Other timers go on to the base class.
      if (wParam != TIMER_SCREEN_FILTER) break;
      OnFilterTimer();
      return 0;
    case WM_GRID_COLUMN_MOVED:
      // Moving a column can change the order of the conditions, so the list is refilled and the
      // combination renumbered.
      m_conditionSet->Reset(m_table.get());
      WriteDefaultCombination();
      return 0;
    case WM_GRID_CURRENT_COLUMN:
      m_conditionSet->EnableButtons(static_cast<int>(lParam), static_cast<int>(wParam));
      return 0;
    case WM_CONDITION_SELECT_COLUMN:
      SelectColumn(static_cast<int>(wParam));
      return 1;
    case WM_CONDITION_DELETE_COLUMN: {
      const int column = static_cast<int>(wParam);
      // The range is tested before OnDelCurCol, so an invalid column is dropped silently even
      // during a run, without the busy message.
      if (column >= 0 && column < m_table->GetColCount()) OnDelCurCol(column);
      return 1;
    }
  }
  return CalcWndBase::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
