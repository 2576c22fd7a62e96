#pragma once
// SimpleTabWnd: the flat tab strip above the picker trees. It only shows
// its tabs and which one is current; it tells its parent nothing.
#include <vector>

#include "platform/mfc/CWnd.h"

class SimpleTabWnd : public CWnd {
  DECLARE_DYNAMIC(SimpleTabWnd)

 public:
  SimpleTabWnd() = default;
  ~SimpleTabWnd() override = default;

  // The new tab's index. Its width is the text's width in the calculation
  // font plus 14, at least 40.
  int AddTab(const CString& text);
  // An index outside the tabs gives -1 (no current tab).
  void SetCurTab(int index);
  int GetCurTab() const { return m_current; }
  int GetTabCount() const { return static_cast<int>(m_texts.size()); }
  int GetTabWidth(int index) const;
  // The tab under a client point, or -1.
  int HitTest(CPoint point) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Calls fn(index, rect) for each tab as it is laid out in the client
  // area, until one reaches the right edge.
  template <class Fn>
  void ForEachTab(const CRect& client, Fn fn) const;
  void Paint();

  std::vector<CString> m_texts;
  std::vector<int> m_widths;
  int m_current = -1;
};
