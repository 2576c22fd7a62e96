#pragma once
// The small pop-up toolbar shown under a column title of the simple grid:
// sort and move buttons that post their commands to the grid. It hides 2
// seconds after the mouse leaves it.
#include "platform/base/CStringArray.h"
#include "platform/mfc/CWnd.h"

class CQNGridPopToolbarWnd : public CWnd {
  DECLARE_DYNAMIC(CQNGridPopToolbarWnd)

 public:
  static constexpr UINT kFirstCommand = 1725;
  static constexpr UINT_PTR kHideTimer = 1;
  static constexpr UINT kHideDelay = 2000;

  CQNGridPopToolbarWnd();
  // A topmost bordered pop-up of the toolbar's class, owned by `owner`.
  BOOL CreateToolbar(CWnd* owner);
  void SetTarget(CWnd* target) { m_target = target; }
  void SetCaption(const CString& caption) { m_caption = caption; }
  const CString& GetCaption() const { return m_caption; }
  // corner: the title cell's bottom-left in screen coordinates.
  void ShowToolbar(POINT corner, int fixedRowHeight);
  void HideToolbar();
  int GetHoverItem() const { return m_hoverItem; }
  int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  int HoverItemAtCursor() const;

  CStringArray m_items;
  CString m_caption = u"操作:";
  int m_itemHeight = 20;
  int m_itemWidth = 40;
  bool m_tracking = false;
  int m_hoverItem = -1;
  bool m_autoHide = true;
  CWnd* m_target = nullptr;
};
