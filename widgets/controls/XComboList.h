#pragma once
// The list half of the toolkit's owner-drawn combo: a child window holding
// an owner-drawn list (OwnerDrawListBoxEx) and, beside it, a scroll bar of
// its own (CXScrollBar) that keeps step with the list. It tells its parent
// (the window's real parent) of the list's selection changes (kSelChanged,
// sent) and choices by double-click or Enter (kChosen, posted), as
// WM_COMMAND with the low word kListId and the window as lParam, and passes
// on the list's item moves (OwnerDrawListBoxEx::kItemMovedMessage).
// SetActive lays the two out; call it after creation and every resize.
#include "widgets/controls/OwnerDrawListBoxEx.h"
#include "widgets/controls/XScrollBar.h"

class CXComboList : public CWnd {
  DECLARE_DYNAMIC(CXComboList)

 public:
  static constexpr UINT kListId = 4096;
  static constexpr UINT kSideBarId = 8192;
  static constexpr WORD kSelChanged = 1;
  static constexpr WORD kChosen = 2;

  explicit CXComboList(CWnd* parent);
  // The window goes first, while the list and the side bar can still hear their parent.
  ~CXComboList() override;

  int AddString(LPCTSTR text) { return m_list.AddString(text); }
  int GetCount() const { return m_list.GetCount(); }
  void GetText(int index, CString& text) const { m_list.GetText(index, text); }
  int FindStringExact(int start, LPCTSTR text) const { return m_list.FindStringExact(start, text); }
  int SetCurSel(int index) { return m_list.SetCurSel(index); }
  int GetCurSel() const { return m_list.GetCurSel(); }
  int SetItemHeight(int index, UINT height) { return m_list.SetItemHeight(index, height); }
  DWORD_PTR GetItemData(int index) const { return m_list.GetItemData(index); }
  int SetItemData(int index, DWORD_PTR data) { return m_list.SetItemData(index, data); }
  int SetTopIndex(int index) { return m_list.SetTopIndex(index); }
  void ResetContent() { m_list.ResetContent(); }
  void SetFont(CFont* font, BOOL redraw = TRUE) { m_list.SetFont(font, redraw); }
  void SetTextColor(COLORREF normal, COLORREF selected) { m_list.SetTextColor(normal, selected); }
  void SetBKColor(COLORREF normal, COLORREF selected) { m_list.SetBKColor(normal, selected); }

  // Lays the list and the side bar out; the bar takes width pixels at the
  // right unless every item fits. Nothing before the list exists or while
  // activation is not allowed.
  void SetActive(int width);
  virtual CScrollBar* GetScrollBarCtrl(int) const;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SendRegisteredMessage(UINT, UINT, LPARAM) {}

  OwnerDrawListBoxEx m_list;
  CXScrollBar m_sideBar;
  CWnd* m_parent;
  int m_activationAllowed = 1;

 private:
  int OnCreate();
  // Rows in the client height: at least one, whatever the item height.
  int PageRows() const;
  int BarMaximum();
  // Clamps the side bar's position to 0..maximum, sets it and redraws the window.
  void SetBarPos(int position);
  void OnSideBarScroll(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(UINT key);
  // The side bar's position for a key about to reach the list; false to leave it.
  bool KeyPosition(UINT key, int* position);
  void OnListCommand(WORD code);
  void NotifyParent(WORD code, bool post);
};
