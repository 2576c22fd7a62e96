#pragma once
// A flat owner-drawn push button: a face colour with a one-pixel border and
// centred text, in one colour set normally and another while the mouse is
// over it (the button holds the capture while it is). Pressed and disabled
// buttons draw in the normal set.
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDC.h"

class CMyButton : public CButton {
  DECLARE_DYNAMIC(CMyButton)

 public:
  enum State { kNormal = 0, kHot = 1, kPressed = 2, kDisabled = 3 };

  void SetColor(COLORREF face, COLORREF text, COLORREF border);
  void SetMColor(COLORREF face, COLORREF text, COLORREF border);
  // The next drawing shows the new window text.
  void SetText(const CString& text);
  void DrawButton(CDC* dc);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  int GetDrawState() const { return m_state; }

 protected:
  void PreSubclassWindow() override;
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

 private:
  int m_state = kNormal;
  bool m_hovering = false;
  CString m_text;
  RECT m_rect{};
  COLORREF m_textColor = RGB(255, 255, 255);
  COLORREF m_faceColor = RGB(45, 43, 228);
  COLORREF m_borderColor = RGB(19, 18, 192);
  COLORREF m_hotFaceColor = RGB(220, 152, 62);
  COLORREF m_hotTextColor = RGB(255, 255, 255);
  COLORREF m_hotBorderColor = RGB(179, 102, 0);

  DECLARE_MESSAGE_MAP()
};
