#pragma once
// CSBTreeCtrl: the tree control whose scroll bars the toolkit can draw
// (CustomScrollBars.h) instead of the system. EnableCoolScroll(true) before
// the window is created installs them, flat and hot-tracked; the tree then
// keeps them informed of its scroll state after every scroll, resize,
// expansion and mouse action, and takes them off when the window goes.
// Without it the tree keeps the system's bars.
#include "platform/mfc/CTreeCtrl.h"
#include "widgets/trees/CustomBarMirror.h"

class CSBTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CSBTreeCtrl)

 public:
  CSBTreeCtrl();
  ~CSBTreeCtrl() override;

  // Only a call before the window is created installs the bars; the
  // handlers follow the flag at all times.
  void EnableCoolScroll(bool enable) { m_coolScroll = enable; }
  // Vertical arrow cy and thickness cx, horizontal arrow cx and thickness cy,
  // in pixels or negative multiples of the system's; stored always, given to
  // the bars when both are non-zero and within -8..256. Redraws the window.
  void SetScrollBarSize(int cx, int cy);
  // The tree's scroll state of SB_HORZ or SB_VERT (1), nothing for others (0).
  int GetScrollInfoEx(int bar, tagSCROLLINFOEX* info, unsigned mask);
  // Does nothing.
  int SetScrollInfoEx(int, tagSCROLLINFOEX*, int) { return 1; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTvnItemexpanded(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CustomBarMirror m_bars{13};
  bool m_coolScroll = false;
};
