#pragma once
// FunctionListBox: the list of chosen indicators in the parameter dialog.
// Each entry's item data is an IndEditItem of the dialog's edited column
// list (not owned), its text the indicator's name. Entries are reordered by
// dragging the current entry's button. The entries whose indicators share
// the current entry's parameter structure form the same-kind set: each
// shows a check box in the grey strip at the left deciding whether the
// current entry's parameters are copied to it (SameParam). The header reads
// "已选%d个指标，其中有%d个同类指标".
#include <map>

#include "parampanel/drag/DragListBoxBase.h"

class IndEditItem;

class FunctionListBox : public DragListBoxBase {
  DECLARE_DYNAMIC(FunctionListBox)

 public:
  FunctionListBox();
  ~FunctionListBox() override;

  // Empties the list box (its window must exist) and the same-kind set.
  void Clear();
  // Members of the same-kind set, the current entry included; 0 without one.
  int GetSameCount() const { return static_cast<int>(m_same.size()); }
  // The entry whose parameters are shown and copied; -1 for none.
  int GetCurrent() const { return m_current; }
  // Whether entry `index` is in the same-kind set with its apply flag set.
  bool IsSameApplied(int index) const;
  bool GetAutoSame() const { return m_autoSame; }

  // Also rebuilds the same-kind set.
  bool MoveItem(int from, int to) override;
  // Rebuilds the same-kind set around the current selection.
  void ResetSame();
  // The apply flag same-kind entries get when the set is rebuilt; rebuilds it.
  void SetAutoSame(bool autoSame);
  // Deletes the current entry's line (the entry stays with its owner). False
  // without a window or a current entry.
  bool DelCurrent();
  // Deletes the lines of the whole same-kind set. False without a window or
  // with an empty set.
  bool DelSame();
  // Copies the parameters of entry `index` to the other members of the set
  // whose apply flag is set, marking them modified (state 2). False without
  // a window, when the index is not in the set or has no entry.
  bool SameParam(int index);
  // The selection changed: rebuilds the set.
  void OnLbnSelchange();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // marked: the entry is the current entry.
  void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool marked) override;
  void _DrawHeader(CDC* dc, const CRect& rect) override;
  bool IsMarkedItem(const DRAWITEMSTRUCT& dis) const override;
  void PaintBackground(CDC* dc) override;
  // A press in the strip on a member of the set: flips the flag of a member
  // that is not current.
  bool TakePress(CPoint point) override;
  void OnEntryPressed(int index) override;

  int32_t m_stripWidth = 18;  // the check-box strip at the left
  int32_t m_current = -1;
  std::map<int, bool> m_same;  // entry index -> apply flag
  bool m_autoSame = true;

 private:
  IndEditItem* EntryAt(int index) const;
  // Makes `index` current (-1 none), selects it and rebuilds the set.
  void SelectCurrent(int index);
};
