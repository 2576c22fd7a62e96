#pragma once
// A balloon tip: a rounded box with a pointer rising from its top left,
// drawn in the frame of a layered window whose corners are transparent,
// held inside a limit rectangle and hidden after a time. A derived window
// draws the content in _DrawClient; the base draws a demonstration text.
#include "platform/mfc/CWnd.h"

class TipWnd : public CWnd {
  DECLARE_DYNAMIC(TipWnd)

 public:
  static constexpr UINT_PTR kAutoHideTimer = 5;
  static constexpr COLORREF kFrameColor = RGB(85, 85, 85);

  TipWnd();
  ~TipWnd() override;

  // Makes the window once; false when it cannot be made.
  bool CreateInstance();
  // The window grows by the frame: the inset on three sides, the pointer above.
  void SetClientSize(CSize size);
  void SetLimitRect(const RECT& rect) { m_limitRect = rect; }
  // Shows the window with its top left at pt (screen), not activated; it
  // hides itself after the auto-hide time unless that is below 1.
  void PopTip(CPoint pt);
  void _KeepActivate() {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void _DrawClient(CDC* dc, const CRect& rect);

  COLORREF m_bkColor;
  COLORREF m_textColor = RGB(0, 0, 255);
  COLORREF m_transparentColor = RGB(254, 0, 0);
  int m_width = 150;
  int m_height = 100;
  RECT m_limitRect{};
  int m_autoHideTime = 5000;
  int m_radius = 24;
  int m_pointerHeight = 30;
  int m_pointerWidth = 18;
  int m_pointerOffset = 20;
  int m_inset;

 private:
  void NcPaint();
};
