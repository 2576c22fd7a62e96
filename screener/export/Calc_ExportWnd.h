#pragma once
// Calc_ExportWnd: the work window of the indicator export frame: the
// screening window without conditions, combination or filter step. Every
// column is an output column; when the values arrive the rows are ordered
// by the first column, largest first.
#include <vector>

#include "screener/calc/CalcWndBase.h"

namespace Qn::Screener {

class ExportToolbarWnd;

class Calc_ExportWnd : public CalcWndBase {
  DECLARE_DYNAMIC(Calc_ExportWnd)

 public:
  static constexpr UINT kToolbarId = 8193;
  static constexpr UINT kGridId = 8194;
  static constexpr UINT kStatusBarId = 8195;

  Calc_ExportWnd();
  ~Calc_ExportWnd() override;

  // Calculates the rows present; no rows are rebuilt first.
  void OnCalc() override;
  // One output column; its index, or -1.
  int InsertItem(int position, IndicatorInfo* indicator);
  // Output columns in their order; the first one's index, or -1.
  int InsertItem(int position, std::vector<IndicatorInfo*>& indicators) { return InsertGroup(position, indicators); }
  // Asks, then removes the grid's current column.
  void OnDelCurCol();

  ExportToolbarWnd& GetToolbar() const { return *m_toolbar; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void CreateBars() override;
  void OnChildrenCreated() override;
  void LayoutBars(const CRect& client) override;
  std::vector<HWND> DropWindows() const override;
  void EnableControls(bool enable) override;
  void OnValuesArrived() override;
  void OnIndicatorChosen(HWND dropWnd, IndicatorInfo* indicator) override;
  void OnIndicatorDropEnd(HWND dropWnd) override;
  bool CollectsDropOn(HWND) const override { return true; }
  bool OnCommand(UINT id) override;
  bool TitleCondition(bool) const override { return false; }
  bool OutputTitleCondition() const override { return false; }
  Ind_Param* NewOutputSet(IndicatorInfo* indicator) const override;
  bool ScreeningMode() const override { return false; }
  void AfterParamsModified() override;
  void AfterColumnsCleared() override {}
  CString TemplateFolder() const override;
  CString TemplateCombination() const override { return CString(); }
  void AfterTemplateApplied(const CString&) override {}
  DlgTip::ReportType TipKind() const override { return DlgTip::kReportTemplate; }

 private:
  // Sorted by the first column, largest first; unsorted without columns.
  void SortByFirstColumn();

  std::unique_ptr<ExportToolbarWnd> m_toolbar;
};

}  // namespace Qn::Screener
