// CalcWndBase's columns: adding them one by one or in groups, rebuilding
// them from sets, the parameter dialog, deleting all, and the templates.
#include "formula/config/CfgManager.h"
#include "formula/format/NumberFormat.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/param/DlgParamSet.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CFileDialog.h"
#include "screener/calc/CalcWndBase.h"

namespace Qn::Screener {

namespace calcwndcolumns {

constexpr const char16_t* kTemplateFilter = u"模板文件(*.xml)|*.xml|所有文件|*.*||";

// Deletes the sets and empties the vector, so the caller is left with no dangling pointers. It is
// meant for sets that no table has taken, such as those left by a failed template read.
void DeleteSets(std::vector<Ind_Param*>& sets) {
  for (Ind_Param* set : sets) delete set;
  sets.clear();
}

}  // namespace calcwndcolumns

// Gives a column the look that its set asks for: number format, title, then the reset of its
// values. A column without a set is left as it is, so callers need not test for one.
void CalcWndBase::FormatColumn(int column, bool showCondition) {
  const Ind_Param* set = m_table->GetColInd(column);
  if (!set) return;
  int decimals = 2;
  double ratio = 1.0;
  bool separator = false;
  // The three values start as defaults (2 decimals, ratio 1.0, no separator). When the set has no
  // format, the column keeps the one it has. SetColFormat hands back a pointer that is deleted
  // here, so that it does not leak.
  if (set->GetFormatParam(decimals, ratio, separator))
    delete m_table->SetColFormat(column, new NumberFormat(decimals, separator, ratio));
  m_table->SetColTitle(column, set->GetTitleString(ShowsParams(), showCondition));
  m_table->SetColInvalid(column, CString());
}

// Takes ownership of the set whatever the outcome. With 3 columns, positions -1 and 3 both append
// and return 3, while position 1 inserts and returns 1. The limit of kMaxColumns is not tested
// here; Calc_ExportWnd::InsertItem tests it before calling.
int CalcWndBase::InsertColumn(int position, Ind_Param* set, bool showCondition) {
  UnbindTable();
  int column = position;
  bool added = false;
  if (position < 0 || position >= m_table->GetColCount()) {
    added = m_table->AppendCol(set);
    column = m_table->GetColCount() - 1;
  } else {
    added = m_table->InsertCol(column, set);
  }
  if (!added) {
    // The table stays unbound until the next binding.
    delete set;
    return -1;
  }
  // Formatted while still unbound, so the grid is attached to a finished column.
  FormatColumn(column, showCondition);
  BindTable();
  return column;
}

int CalcWndBase::InsertGroup(int position, std::vector<IndicatorInfo*>& indicators) {
  if (indicators.empty()) return -1;
  // The whole group is refused, never a part of it: with 48 columns, 2 indicators pass (50) and 3
  // do not (51). Null entries count here although the loop skips them.
  if (static_cast<int>(indicators.size()) + m_table->GetColCount() > kMaxColumns) {
    AfxMessageBox(u"最多只能输出50列指标", MB_OK);
    return -1;
  }
  UnbindTable();
  // Settled once, before the loop, because the column count grows while the group goes in.
  const bool within = position >= 0 && position < m_table->GetColCount();
  int next = position;
  int first = -1;
  for (IndicatorInfo* indicator : indicators) {
    if (!indicator) continue;
    Ind_Param* set = NewOutputSet(indicator);
    int column = next;
    bool added = false;
    if (within) {
      added = m_table->InsertCol(column, set);
    } else {
      added = m_table->AppendCol(set);
      column = m_table->GetColCount() - 1;
    }
    // `next` does not move on a refusal, so the following indicator takes the free place and the
    // group stays unbroken. Inserting three at position 2 gives columns 2, 3 and 4, and the result
    // is 2.
    if (!added) {
      delete set;
      continue;
    }
    FormatColumn(column, OutputTitleCondition());
    if (first < 0) first = column;
    next = column + 1;
  }
  BindTable();
  return first;
}

// Refused sets are deleted while the caller's vector still holds their pointers, so the sets must
// not be reached through it afterwards.
void CalcWndBase::ResetGrid(const std::vector<Ind_Param*>& params) {
  UnbindTable();
  m_table->ClearCol();
  for (Ind_Param* set : params) {
    if (!set) continue;
    if (!m_table->AppendCol(set)) {
      delete set;
      continue;
    }
    // The index comes from the table, not from the loop, because skipped sets shift it: for A,
    // null, B the set B becomes column 1.
    FormatColumn(m_table->GetColCount() - 1, OutputTitleCondition());
  }
  BindTable();
}

// The dialog works on m_editList, and the table is written only after it was confirmed. The titles
// are rebuilt next because they can show the parameters, and the window's own step comes last.
void CalcWndBase::OnModifyParams() {
  if (RefuseWhenBusy(u"正在提取数据,等待提取完毕再输出！")) return;
  if (m_table->GetColCount() == 0) {
    AfxMessageBox(u"请先选择指标.", MB_OK);
    return;
  }
  m_editList.FromTable(m_table.get());
  // Kept before the dialog opens, because m_hWnd must not be read afterwards if this object has
  // been deleted.
  const HWND self = m_hWnd;
  if (!DlgParamSet::GetFuncList(&m_editList, m_current, ScreeningMode(), this)) return;
  // The dialog ran its own loop: this window may be gone.
  if (CWnd::FromHandlePermanent(self) != this) return;
  UnbindTable();
  m_editList.ToTable(m_table.get(), true);
  BindTable();
  ResetTitle();
  AfterParamsModified();
}

void CalcWndBase::OnDelAllCol() {
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  if (AfxMessageBox(u"是否删除全部列?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  UnbindTable();
  m_table->ClearCol();
  BindTable();
  AfterColumnsCleared();
}

void CalcWndBase::OnSaveTemplate() {
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  const CString initial = TemplateFolder() + u"\\MyFavorite.xml";
  CFileDialog dialog(FALSE, u"xml", initial, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, calcwndcolumns::kTemplateFilter,
                     this);
  if (dialog.DoModal() != IDOK) return;
  std::vector<Ind_Param*> sets;
  // These pointers are borrowed from the table, which goes on owning them, so they must not be
  // deleted after saving.
  for (int col = 0; col < m_table->GetColCount(); ++col)
    if (Ind_Param* set = m_table->GetColInd(col)) sets.push_back(set);
  Ind_Param::SaveIndParamArrayXML(dialog.GetPathName(), sets, TemplateCombination());
}

// On success the sets belong to the caller until ResetGrid takes them over. On failure those
// already read are deleted here.
bool CalcWndBase::ReadTemplate(const CString& path, std::vector<Ind_Param*>& sets, CString& combination) const {
  if (Ind_Param::LoadIndParamArrayXML(path, sets, combination)) return true;
  calcwndcolumns::DeleteSets(sets);
  return false;
}

void CalcWndBase::ApplyTemplate(const std::vector<Ind_Param*>& sets, const CString& combination) {
  ResetGrid(sets);
  AfterTemplateApplied(combination);
}

void CalcWndBase::OnLoadTemplate() {
  if (RefuseWhenBusy(kBusyCancelFirst)) return;
  const CString initial = TemplateFolder() + u"\\*.xml";
  CFileDialog dialog(TRUE, u"xml", initial, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     calcwndcolumns::kTemplateFilter, this);
  if (dialog.DoModal() != IDOK) return;
  std::vector<Ind_Param*> sets;
  CString combination;
  // An unreadable file keeps the user's columns, as Load_Calc does.
  if (!ReadTemplate(dialog.GetPathName(), sets, combination)) {
    AfxMessageBox(u"读取模板文件失败!", MB_OK);
    return;
  }
  ApplyTemplate(sets, combination);
}

// Unlike OnLoadTemplate it shows no message when the template cannot be read.
void CalcWndBase::Load_Calc(const CString& path) {
  std::vector<Ind_Param*> sets;
  CString combination;
  if (!ReadTemplate(path, sets, combination)) return;
  ApplyTemplate(sets, combination);
  OnCalc();
}

}  // namespace Qn::Screener
