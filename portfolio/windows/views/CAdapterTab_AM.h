#pragma once
// The adapter of every portfolio grid: a display table with hidden columns,
// a column order, the column holding each row's security id and a window
// told (posted WM_AM_ROW_SELECTED) when the user picks a row. A double click
// asks the main program to show the row's security.
#include <vector>

#include "widgets/grid/GridAdapterTable.h"

class CWnd;

namespace Qn::AM::UI {

class CAdapterTab_AM : public GridAdapterTable_Display {
 public:
  ~CAdapterTab_AM() override = default;

  // Display-column indices.
  void SetHiddenCols(std::vector<int> cols) { m_hiddenCols = std::move(cols); }
  const std::vector<int>& GetHiddenCols() const { return m_hiddenCols; }
  // Adds the column to the hidden ones unless it is there already.
  void AddHiddenCol(int col);
  // An order that is not each column exactly once is replaced by the table
  // order at the next InitAdapter.
  void SetColOrder(std::vector<int> order) { m_colOrder = std::move(order); }
  const std::vector<int>& GetColOrder() const { return m_colOrder; }
  // -1 for none; a column that is not of the int type counts as none.
  void SetSecurityCol(int col) { m_securityCol = col; }
  int GetSecurityCol() const { return m_securityCol; }
  // Not owned; null for none.
  void SetNotifyWnd(CWnd* wnd) { m_notifyWnd = wnd; }
  CWnd* GetNotifyWnd() const { return m_notifyWnd; }

  // Replaces the sort rules by one; a negative column sorts nothing but is
  // kept as the rule.
  void SetSortRule(int col, bool ascending) { m_sortKeys.assign(1, SortKey{col, ascending}); }
  // Orders the table by the first sort rule again, after the table was
  // rebuilt; nothing for a column outside the table.
  void ApplySortRule();
  // A title spanning `count` shown columns from display position `first` on
  // the upper of two header rows.
  void AddHeaderGroup(int first, int count, const CString& title) {
    AddFixedRowComplexCell(ComplexCell{1, first, count, title});
  }

  void InitAdapter() override;
  // Posts WM_AM_ROW_SELECTED (the row's security id, 1 when it has none;
  // the row) to the notify window.
  void NotifyRow(int row);

  void OnCellClicked(int row, int col) override;
  void OnCellDblClk(int row, int col) override;
  void OnRowClicked(int row) override;
  void OnRowDblClk(int row) override;
  void OnFocusCellChanged(int row, int col) override;

  // The row's security id; 0 without a table, a usable security column or
  // a value in range.
  int SecurityIdAt(int row) const;

 private:
  std::vector<int> m_hiddenCols;
  std::vector<int> m_colOrder;
  int m_securityCol = -1;
  CWnd* m_notifyWnd = nullptr;
};

}  // namespace Qn::AM::UI
