/*
 * Paints the button from a state that the mouse handlers set. OnMouseMove takes the capture when
 * the pointer arrives and gives it back when it leaves; each change of state invalidates the
 * button, and DrawItem then draws it. DrawItem also records the rectangle used for the hit test.
 */
#include "widgets/controls/CMyButton.h"

#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CGdiObject.h"

IMPLEMENT_DYNAMIC(CMyButton, CButton)

BEGIN_MESSAGE_MAP(CMyButton, CButton)
  ON_WM_MOUSEMOVE()
  QN_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonUp)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CMyButton::SetColor(COLORREF face, COLORREF text, COLORREF border) {
  m_faceColor = face;
  m_textColor = text;
  m_borderColor = border;
  Invalidate(TRUE);
}

void CMyButton::SetMColor(COLORREF face, COLORREF text, COLORREF border) {
  m_hotFaceColor = face;
  m_hotTextColor = text;
  m_hotBorderColor = border;
  Invalidate(TRUE);
}

void CMyButton::SetText(const CString& text) {
  // DrawItem reads the window text when the cached one is empty. Text set by another route does
  // not show while the cache is filled.
  m_text.Empty();
  SetWindowText(text);
}

void CMyButton::DrawButton(CDC* dc) {
  // Replaces a hot state, so a disabled button does not keep the hot colours.
  if (GetStyle() & WS_DISABLED) m_state = kDisabled;
  const bool hot = m_state == kHot;
  CBrush face(hot ? m_hotFaceColor : m_faceColor);
  CPen border(PS_SOLID, 1, hot ? m_hotBorderColor : m_borderColor);
  CBrush* oldBrush = dc->SelectObject(&face);
  CPen* oldPen = dc->SelectObject(&border);
  dc->Rectangle(&m_rect);
  const COLORREF oldText = dc->SetTextColor(hot ? m_hotTextColor : m_textColor);
  dc->SetBkMode(TRANSPARENT);
  RECT text = m_rect;
  dc->DrawText(m_text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CMyButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  m_rect = dis->rcItem;
  if (m_text.IsEmpty()) GetWindowText(m_text);
  CDC* dc = CDC::FromHandle(dis->hDC);
  // Also restores the background mode, which DrawButton leaves transparent.
  const int saved = dc->SaveDC();
  DrawButton(dc);
  dc->RestoreDC(saved);
}

void CMyButton::PreSubclassWindow() {
  // Without this style the button would not be asked to draw itself through DrawItem.
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CMyButton::OnMouseMove(UINT, CPoint point) {
  if (GetCapture() != this) {
    m_hovering = true;
    SetCapture();
    m_state = kHot;
    Invalidate(TRUE);
  } else if (!::PtInRect(&m_rect, point)) {
    m_hovering = false;
    ::ReleaseCapture();
    m_state = kNormal;
    Invalidate(TRUE);
  }
  Default();
}

// Handles press and release alike, so the state stays pressed after the release. If the capture is
// gone by then, the next move makes the button hot again.
void CMyButton::OnLButtonUp(UINT, CPoint) {
  m_state = kPressed;
  Invalidate(TRUE);
  Default();
}
