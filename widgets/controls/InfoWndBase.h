#pragma once
// A small information panel in a layered window: a dark-red frame with a
// drop shadow, a title strip the window is dragged by and a close box. A
// derived window draws the content in _DrawClient (the base draws a
// demonstration text) and hears of the close box in OnClosing.
#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CWnd.h"

class InfoWndBase : public CWnd {
  DECLARE_DYNAMIC(InfoWndBase)

 public:
  static constexpr COLORREF kTransparentColor = RGB(254, 0, 0);
  static constexpr COLORREF kShadowColor = RGB(102, 102, 102);
  // The frame around the client area.
  static constexpr int kLeft = 1, kTop = 23, kRight = 5, kBottom = 8;

  InfoWndBase();
  ~InfoWndBase() override;

  bool CreateInstance();
  void SetClientSize(CSize size);
  void SetLimitRect(const RECT& rect) { m_limitRect = rect; }
  // Shows an existing window at pt (screen), not activated, size unchanged.
  void ShowWnd(CPoint pt);
  void ShowCloseButton(bool show);
  // A DrawText horizontal alignment flag.
  void SetTitleAlign(UINT align);
  void SetTitle(const CString& title);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void _DrawClient(CDC* dc, const CRect& rect);
  virtual void OnClosing() {}

  int m_width = 0;
  int m_height = 0;
  CRect m_titleRect;  // window coordinates
  CRect m_closeRect;  // window coordinates; empty without the close box
  RECT m_limitRect{};
  bool m_showClose = true;
  UINT m_titleAlign = DT_CENTER;
  COLORREF m_clientColor = RGB(0, 0, 0);
  COLORREF m_frameColor = RGB(160, 0, 0);
  CString m_title;

 private:
  void LayOutFrame(int width);
  void NcPaint();
  void DrawTitle(CDC* dc) const;
  void DrawCloseBox(CDC* dc) const;
  // Lays the frame out and paints it again.
  void RecalcFrame();
  // A screen point in window coordinates.
  CPoint WindowPoint(LPARAM screen) const;
};
