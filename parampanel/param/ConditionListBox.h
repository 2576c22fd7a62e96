#pragma once
// ConditionListBox: the list in which the screening window shows its
// conditions, one entry per condition column of its sample table, numbered
// "#1", "#2", ...: the indicator's name in blue, its parameters, the
// operator word in red and the value. The selected entry carries "修改" and
// "删除" buttons; a right click offers the same two commands in a menu. The
// list tells its parent which condition to edit or delete and never changes
// the table itself, except that it gives columns whose operator is still
// unset (negative) a default comparison. Create it with LBS_OWNERDRAWFIXED
// | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT as a child of a CWnd.
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/indparam/IndEditArray.h"
#include "parampanel/common/HeaderListBox.h"

class IndSampleTable;

// Sent to the parent when the user deletes a condition: wParam the
// entry's position (its table column index), lParam 0.
constexpr UINT WM_CONDITION_DELETE_COLUMN = 2528;

class ConditionListBox : public HeaderListBox {
  DECLARE_DYNAMIC(ConditionListBox)

 public:
  // The pop-up menu's commands, reported to the list itself.
  static constexpr UINT kEditCommand = 1035;
  static constexpr UINT kDeleteCommand = 1036;
  // Width of each of the two buttons at the right of the selected entry.
  static constexpr int kButtonWidth = 32;

  ConditionListBox();
  ~ConditionListBox() override;

  // Deletes every entry and empties the list box when it exists.
  void Clear();
  // One entry per column whose set compares (operator not 0) or is a
  // variable, each holding a clone of the set. A negative operator first
  // gets the default comparison of the indicator's data type in the
  // table's own set. Nothing without a table or a window.
  void ResetList(IndSampleTable* table);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // The entry height comes from the deferred initialisation.
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Nothing for an index outside the list or an entry without a set.
  virtual void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool current);
  void _DrawHeader(CDC* dc, const CRect& rect) override;

  int32_t m_stripWidth = 20;  // the grey number strip at the left
  COLORREF m_backColor = RGB(255, 255, 255);
  std::vector<std::unique_ptr<IndEditItem>> m_entries;

 private:
  void Paint();
  // The entry of item `index`, or null.
  IndEditItem* EntryAt(int index) const;
  // The item under a client point that carries an entry; -1 for none.
  int EntryItemAt(CPoint pt) const;
  LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnRightButtonDown(WPARAM wParam, LPARAM lParam);
  void NotifyEdit();
  void NotifyDelete(const IndEditItem& entry);
  void RepaintNow();
};
