/*
 * Drives the export window from toolbar commands and indicator drops to a sorted result. Commands
 * come in through OnCommand, while dropped indicators become columns at the drop position through
 * the two InsertItem forms. OnCalc lets a run start only with rows and columns present; StartRun
 * turns the toolbar off, and OnValuesArrived sorts the rows and turns it on again. Between the
 * two, adding, deleting and changing columns is refused.
 */
#include "screener/export/Calc_ExportWnd.h"

#include "formula/config/CfgManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "platform/mfc/AfxMessageBox.h"
#include "screener/export/ExportToolbarWnd.h"
#include "screener/frames/CalcFrameMessages.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(Calc_ExportWnd, CalcWndBase)

namespace exportwnd {

// The toolbar starts at 6 and is kRowHeight (21) high, so it ends at 27, 6 pixels above the grid.
constexpr int kToolbarTop = 6;
constexpr int kGridTop = 33;

}  // namespace exportwnd

Calc_ExportWnd::Calc_ExportWnd()
    : CalcWndBase({kGridId, kStatusBarId, exportwnd::kGridTop}), m_toolbar(std::make_unique<ExportToolbarWnd>()) {}

// The window is destroyed here rather than in the base destructor, because by then m_toolbar would
// be gone and messages would no longer reach this class's overrides.
Calc_ExportWnd::~Calc_ExportWnd() {
  // The children go with this window, before their objects.
  if (m_hWnd) DestroyWindow();
}

void Calc_ExportWnd::CreateBars() {
  m_toolbar->Create(nullptr, nullptr, kCalcChildStyle, CRect(0, 0, 0, 0), this, kToolbarId);
}

void Calc_ExportWnd::OnChildrenCreated() {
  if (::IsWindow(GetGrid().m_hWnd)) GetGrid().SetHeaderHeight(kHeaderWithParams);
}

void Calc_ExportWnd::LayoutBars(const CRect& client) {
  if (!::IsWindow(m_toolbar->m_hWnd)) return;
  // The width stops kMargin short of the right edge: a client 800 wide gives a toolbar of 794.
  m_toolbar->MoveWindow(client.left, client.top + exportwnd::kToolbarTop, client.Width() - kMargin, kRowHeight);
}

std::vector<HWND> Calc_ExportWnd::DropWindows() const { return {GetGrid().m_hWnd}; }

void Calc_ExportWnd::EnableControls(bool enable) { m_toolbar->EnableButtons(enable); }

// Without the test an empty table would be sorted by a column 0 that does not exist.
void Calc_ExportWnd::SortByFirstColumn() {
  if (m_table->GetColCount() > 0)
    GetGrid().Sort(0, false);
  else
    GetGrid().UnSort();
}

void Calc_ExportWnd::OnValuesArrived() {
  SortByFirstColumn();
  EnableControls(true);
}

// The caller owns the new set until it passes it to InsertColumn, which keeps or deletes it.
Ind_Param* Calc_ExportWnd::NewOutputSet(IndicatorInfo* indicator) const { return new Ind_Param(indicator); }

int Calc_ExportWnd::InsertItem(int position, IndicatorInfo* indicator) {
  // Tested before the set is made: at 49 columns one more is taken, at 50 it is refused.
  if (m_table->GetColCount() > kMaxColumns - 1) {
    AfxMessageBox(u"最多只能输出50列指标", MB_OK);
    return -1;
  }
  if (!indicator) return -1;
  return InsertColumn(position, NewOutputSet(indicator), false);
}

void Calc_ExportWnd::OnIndicatorChosen(HWND, IndicatorInfo* indicator) {
  if (IsBusy()) {
    AfxMessageBox(u"正在计算, 不能添加指标.", MB_OK);
    return;
  }
  if (!indicator) return;
  // DropColumn reads the position of the current message, so it has to be called while that
  // message is being handled.
  const int column = InsertItem(DropColumn(), indicator);
  if (column >= 0) SelectColumn(column);
}

void Calc_ExportWnd::OnIndicatorDropEnd(HWND) {
  if (IsBusy()) {
    AfxMessageBox(u"正在计算, 不能添加指标.", MB_OK);
    return;
  }
  const int first = InsertItem(DropColumn(), m_pending);
  // Emptied even when the group was refused for its size, so the next drop does not bring these
  // indicators again. The indicators themselves are not deleted.
  m_pending.clear();
  if (first >= 0) SelectColumn(first);
}

void Calc_ExportWnd::OnCalc() {
  // The busy test comes first, so a running request is reported before any lack of samples or
  // columns.
  if (RefuseWhenBusy(u"正在提取数据,要重新提取数据请先取消再提取！")) return;
  if (m_table->GetRowCount() == 0) {
    AfxMessageBox(u"请先选择样本.", MB_OK);
    return;
  }
  if (m_table->GetColCount() == 0) {
    AfxMessageBox(u"请先选择指标.", MB_OK);
    return;
  }
  StartRun();
}

void Calc_ExportWnd::OnDelCurCol() {
  const int column = CurrentGridColumn();
  if (column < 0) return;
  // The reply writes by column, so no column goes while it runs.
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  // A column without a set is removed without a question; a set without an indicator gets the
  // question that gives no name.
  if (const Ind_Param* set = m_table->GetColInd(column)) {
    CString question;
    if (set->indicator)
      question.Format(u"是否删除<%s>列?", set->indicator->GetName().GetString());
    else
      question = u"是否删除当前列?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  GetGrid().RemoveCol(column);
}

// New parameters may change what the first column holds, so the order is renewed; an empty table
// is left alone.
void Calc_ExportWnd::AfterParamsModified() {
  if (m_table->GetColCount() > 0) GetGrid().Sort(0, false);
}

CString Calc_ExportWnd::TemplateFolder() const { return CfgManager::GetInstance()->GetExportTemplatePath(); }

// True means that the id is known, not that the action took place: a refused calculation answers
// true as well.
bool Calc_ExportWnd::OnCommand(UINT id) {
  switch (id) {
    case CMD_EXPORT_CALC: OnCalc(); return true;
    case CMD_EXPORT_EXCEL: OnExport2Excel(); return true;
    case CMD_EXPORT_MODIFY_PARAMS: OnModifyParams(); return true;
    case CMD_EXPORT_DELETE_COLUMN: OnDelCurCol(); return true;
    case CMD_EXPORT_DELETE_ALL: OnDelAllCol(); return true;
    case CMD_EXPORT_SAVE_TEMPLATE: OnSaveTemplate(); return true;
    case CMD_EXPORT_LOAD_TEMPLATE: OnLoadTemplate(); return true;
  }
  return false;
}

LRESULT Calc_ExportWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERY_CALCULATING) return IsBusy() ? 1 : 0;
  return CalcWndBase::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
