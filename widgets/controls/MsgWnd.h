#pragma once
// A captioned message window that slides up (or fades in) at the bottom
// right of an area (the work area unless set) and hides itself after a time.
// A derived window draws the message; this one draws nothing of its own.
#include "platform/mfc/CWnd.h"

class MsgWnd : public CWnd {
  DECLARE_DYNAMIC(MsgWnd)

 public:
  static constexpr UINT_PTR kAutoHideTimer = 101;
  static constexpr int kBlend = 1;

  MsgWnd();
  ~MsgWnd() override;

  // 0 keeps the window shown until Hide.
  void SetAutoHideTime(UINT ms) { m_autoHideTime = ms; }
  void SetAnimateTime(UINT ms) { m_animateTime = ms; }
  void SetLimitRect(const RECT& rect) { m_limitRect = rect; }
  // kBlend fades; anything else slides.
  void SetAnimateMode(int mode) { m_animateMode = mode; }
  // The client size wanted; with a window, the window size follows from it.
  void SetFitSize(CSize size);
  void Show();
  void Hide();
  void SlideShow();
  void BlendShow();
  void SlideHide();
  void BlendHide();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Makes the window once; false when it cannot be made.
  bool _Create();

  CSize m_fitSize{320, 240};
  CSize m_windowSize{320, 240};
  UINT m_animateTime = 800;
  UINT m_autoHideTime = 4000;
  int m_animateMode = 0;
  DWORD m_windowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
  RECT m_limitRect{};

 private:
  void AnimatedShow(DWORD flags);
  void AnimatedHide(DWORD flags);
};
