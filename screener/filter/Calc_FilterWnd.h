#pragma once
// Calc_FilterWnd: the work window of the screening frame. Above the grid it
// carries its button bar (FilterToolbarWnd) and the condition set window
// (ConditionSetWnd), which lists the condition columns as "#1", "#2", ...
// and keeps the combination that joins them. A run calculates every column
// for the block's samples; 500 ms after the values arrive (timer 123) the
// combination is evaluated for every row and the rows whose value is present
// and not true are removed, then "满足条件的样本: %d 只." names the rest.
//
// A condition column has the variable flag and an operator (-1 until one is
// chosen); an output column has operator 0. Conditions are numbered in
// column order among the columns the condition list shows (an operator or
// the flag), both in the list and in the combination.
#include <memory>
#include <vector>

#include "screener/calc/CalcWndBase.h"

class ExprParser;

namespace Qn::Screener {

class ConditionSetWnd;
class FilterToolbarWnd;

class Calc_FilterWnd : public CalcWndBase {
  DECLARE_DYNAMIC(Calc_FilterWnd)

 public:
  static constexpr UINT kToolbarId = 4097;
  static constexpr UINT kConditionSetId = 4098;
  static constexpr UINT kGridId = 4099;
  static constexpr UINT kStatusBarId = 4100;
  static constexpr UINT_PTR TIMER_SCREEN_FILTER = 123;
  static constexpr UINT kFilterDelayMs = 500;
  static constexpr int kMaxConditions = 8;

  Calc_FilterWnd();
  ~Calc_FilterWnd() override;

  void OnCalc() override;
  // Evaluates the combination and removes the rows that fail it.
  void OnCalcFilter();
  // Makes the condition variables and parses the combination; false after
  // "条件组合错误!" when it does not parse or is not a true-or-false
  // expression, and "条件组合有效!" on success when `report`.
  bool TestCondition(bool report);
  // One column: a condition, or an output column. Its index, or -1.
  int InsertItem(int position, IndicatorInfo* indicator, bool asCondition);
  // Output columns in their order; the first one's index, or -1.
  int InsertItem(int position, std::vector<IndicatorInfo*>& indicators) { return InsertGroup(position, indicators); }
  // Removes the column at once and renumbers the conditions.
  void OnDelCurCol(int column);
  void OnSaveBlock();

  FilterToolbarWnd& GetToolbar() const { return *m_toolbar; }
  ConditionSetWnd& GetConditionSet() const { return *m_conditionSet; }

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
  bool CollectsDropOn(HWND dropWnd) const override;
  bool OnCommand(UINT id) override;
  bool TitleCondition(bool showParams) const override { return showParams; }
  bool OutputTitleCondition() const override { return true; }
  Ind_Param* NewOutputSet(IndicatorInfo* indicator) const override;
  bool ScreeningMode() const override { return true; }
  void AfterParamsModified() override;
  void AfterColumnsCleared() override;
  CString TemplateFolder() const override;
  CString TemplateCombination() const override;
  void AfterTemplateApplied(const CString& combination) override;
  DlgTip::ReportType TipKind() const override { return DlgTip::kFilterTemplate; }
  void BeforeTemplateTip() override;

 private:
  int ConditionCount() const;
  // Refills the condition list, selects the current index clamped to it
  // (-1 for an empty list), sets the bar's state and writes the default combination.
  void ShowConditions();
  void WriteDefaultCombination();
  CString Combination() const;
  void OnDeleteCurrentColumn();
  void OnFilterTimer();

  std::unique_ptr<ExprParser> m_parser;
  std::unique_ptr<FilterToolbarWnd> m_toolbar;
  std::unique_ptr<ConditionSetWnd> m_conditionSet;
};

}  // namespace Qn::Screener
