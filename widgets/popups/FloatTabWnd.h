#pragma once
// A small tab that floats over a target window at a fixed offset from the
// target's top-left corner: dark red, with a slanted lower end and its
// caption written top to bottom. A click toggles the caption between
// "隐藏板块列表" and "显示板块列表" and posts the target kToggleList (wParam 1:
// hide the list, 0: show it). The tab is a layered pop-up with a colour key,
// so only its shape shows; it never takes part in its target's layout.
// Nothing moves it with the target unless its owner starts timer
// kTraceTimer on it, with a period of the owner's choice.
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

class FloatTabWnd : public CWnd {
  DECLARE_DYNAMIC(FloatTabWnd)

 public:
  static constexpr int kWidth = 22;
  static constexpr int kHeight = 140;
  static constexpr UINT_PTR kTraceTimer = 5;
  static constexpr UINT kToggleList = 2640;
  static constexpr COLORREF kKeyColor = RGB(254, 0, 254);
  static constexpr COLORREF kTabColor = RGB(144, 0, 0);
  static constexpr COLORREF kCaptionColor = RGB(255, 255, 255);
  static constexpr const char16_t* kHideCaption = u"隐藏板块列表";
  static constexpr const char16_t* kShowCaption = u"显示板块列表";

  FloatTabWnd() = default;
  ~FloatTabWnd() override = default;

  // Makes the window once (owned by the main window); false when it cannot.
  bool CreateInstance();
  // A new target is followed at once; the same one again does nothing.
  void SetTargetWnd(CWnd* target);
  // The offset in screen pixels; the tab is placed again even when it is unchanged.
  void AnchorTarget(CPoint offset);
  // Shows the tab over a live target, hides it otherwise; makes the window first.
  void TraceTarget();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The target's top-level window, which the click would show as inactive, is told it is active.
  void _KeepActivate();
  void _DrawTab(CDC* dc, const CRect& rect);
  bool TargetIsLive() const { return m_target && ::IsWindow(m_target->m_hWnd); }

  CWnd* m_target = nullptr;  // not owned
  CPoint m_offset{0, 0};
  int m_width = kWidth;
  int m_height = kHeight;
  CString m_caption = kHideCaption;
};
