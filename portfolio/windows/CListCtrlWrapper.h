#pragma once
// The small class through which the portfolio dialogs handle their report
// lists. It does not own the list. Every operation asks whether the list
// still has a window and answers as for no list when it has none; most of
// them act in report view only.
#include <vector>

#include "platform/mfc/CListCtrl.h"

namespace Qn::AM::UI::DLG {

class CListCtrlWrapper {
 public:
  // Binds the list (see Bind); null binds none.
  explicit CListCtrlWrapper(CListCtrl* list = nullptr);

  // Gives the list full-row selection with grid lines, replacing its other
  // extended styles.
  void Bind(CListCtrl* list);

  // The selected rows in list order; empty when none or unbound.
  void GetSelectedItems(std::vector<int>& rows) const;
  // The first selected row, or -1.
  int GetFirstSelected() const;
  // The cell's text; empty when unbound or the row or column is negative or
  // beyond the list's.
  void GetItemText(int row, int column, CString& text) const;
  // The first row whose first-column text equals the text ignoring case; -1
  // when none, and always for an empty list, another view or no column.
  int FindItem(const CString& text) const;
  // Selects and focuses the row when it exists; other rows keep their state.
  void SelectItem(int row);
  // Removes the selected and focused state from every selected row.
  void ClearSelection();

  // -1 when unbound; the number of columns in report view; 0 otherwise.
  int GetColumnCount() const;
  // Removes every column of a report list.
  void DeleteAllColumns();
  // A left-aligned column at the end or at the index, as wide as its title;
  // its index, or -1 when refused or not in report view.
  int AddColumn(const CString& title);
  int InsertColumn(int index, const CString& title);
  // Each column as wide as the wider of its widest cell and its title.
  void AutoSizeColumns();
  // Appends a row with the text in the first column: its index, or -1 when
  // unbound, not in report view or without columns.
  int AddRow(const CString& text);

 private:
  bool IsBound() const;
  bool IsReport() const;

  CListCtrl* m_list = nullptr;
};

}  // namespace Qn::AM::UI::DLG
