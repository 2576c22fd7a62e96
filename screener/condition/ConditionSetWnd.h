#pragma once
// ConditionSetWnd: the middle band of the screening window. It lists the
// screening conditions (one entry per condition column of the calculation
// table, "#1", "#2", ...), keeps the text that combines them under the label
// "选股条件组合" with the button "编辑" that opens the formula editor on it,
// and carries the bitmap buttons "删除一列", "删除所有条件", "输出到Excel" and
// "结果存为板块". It screens nothing itself: its buttons, a double click on a
// condition and the list's delete requests go to its parent, the screening
// window. Every operation skips a child window that does not exist.
#include <memory>

#include "platform/mfc/CBitmapButton.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CWnd.h"

class ConditionListBox;
class IndSampleTable;

namespace Qn::Screener {

// Sent to the parent before the parameter dialog is asked for: wParam the
// table column of the double-clicked condition, lParam 0.
inline constexpr UINT WM_CONDITION_SELECT_COLUMN = 2527;

class ConditionSetWnd : public CWnd {
  DECLARE_DYNAMIC(ConditionSetWnd)

 public:
  static constexpr UINT kListId = 4097;
  static constexpr UINT kCombinationId = 4098;

  ConditionSetWnd();
  ~ConditionSetWnd() override;

  // Empties the condition list and the combination text.
  void Clear();
  // Rebuilds the condition list from the table's condition columns; a
  // condition without comparison gets its default one in the table. Nothing
  // for a null table.
  void Reset(IndSampleTable* table);
  // "#1 AND #2 ..." over the entries that compare (operator not 0); empty
  // when none does.
  CString GetDefaultConditionString() const;
  void GetConditionCombinString(CString& text) const;
  void SetConditionCombinString(const CString& text);
  // Keeps the condition count and the current index, then enables.
  void EnableButtons(int count, int current);
  // Enabling: "删除一列" needs a condition and a current index of 0 or more,
  // "删除所有条件" a condition; the other two are always on. Disabling turns
  // all four off.
  void EnableButtons(bool enable);
  // Shows a non-empty text in an error box, then selects `length`
  // characters of the combination text from `start` and scrolls to them.
  void ReportError(const CString& text, int start, int length);

  // The list, for the screening window's drop targets.
  ConditionListBox& ConditionList() const { return *m_list; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void Layout();
  void Paint();
  void EditCombination();
  void OpenSelectedCondition();

  std::unique_ptr<ConditionListBox> m_list;
  std::unique_ptr<CEdit> m_combination;
  std::unique_ptr<CButton> m_editButton;
  std::unique_ptr<CBitmapButton> m_deleteColumn;
  std::unique_ptr<CBitmapButton> m_deleteAll;
  std::unique_ptr<CBitmapButton> m_saveBlock;
  std::unique_ptr<CBitmapButton> m_excel;
  int m_count = 0;
  int m_current = -1;
};

}  // namespace Qn::Screener
