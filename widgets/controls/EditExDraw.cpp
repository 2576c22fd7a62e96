// The edit's frame: inset strips, caption label, border and the button faces.
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/EditEx.h"

namespace {

constexpr COLORREF kDisabledLabel = RGB(85, 85, 85);

// An absent frame part has an empty rectangle and is skipped, so callers need not test each inset
// or strip first.
void Fill(CDC* dc, const CRect& rect, COLORREF colour) {
  if (!rect.IsRectEmpty()) dc->FillSolidRect(&rect, colour);
}

}  // namespace

// Paints in window coordinates, with (0, 0) at the window's corner, not the client's. The order
// matters: the inset bands go down first, then strip, label and borders, and the buttons last,
// because a later step may cover pixels of an earlier one.
void EditEx::OnNcPaint() {
  CDC* dc = GetWindowDC();
  if (!dc) return;
  const int width = m_windowRect.Width();
  const int height = m_windowRect.Height();
  const CRect& in = m_insets;
  Fill(dc, CRect(0, 0, width, in.top), m_backColor);
  Fill(dc, CRect(0, height - in.bottom, width, height), m_backColor);
  Fill(dc, CRect(0, 0, in.left, height), m_backColor);
  Fill(dc, CRect(width - in.right, 0, width, height), m_backColor);
  Fill(dc, m_strip, GetSysColor(COLOR_BTNFACE));
  const bool enabled = IsWindowEnabled() != FALSE;
  if (!m_labelArea.IsRectEmpty()) {
    Fill(dc, m_labelArea, GetSysColor(COLOR_BTNFACE));
    CFont* old = dc->SelectObject(m_font ? m_font : &m_ownFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(enabled ? GetSysColor(COLOR_WINDOWTEXT) : kDisabledLabel);
    CRect text = m_labelArea;
    UINT align = DT_CENTER;
    if (m_labelAlign == 0) {
      text.left += m_labelMargin;
      align = DT_LEFT;
    } else if (m_labelAlign == 2) {
      text.right -= m_labelMargin;
      align = DT_RIGHT;
    }
    dc->DrawText(m_labelText, &text, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    dc->SelectObject(old);
  }
  CRect frame = m_frameArea;
  if (GetStyle() & WS_BORDER) {
    dc->Draw3dRect(&frame, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    // The borders nest: the rectangle shrinks by the line just drawn, so a client edge, itself two
    // rings, lands inside it.
    frame.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  }
  if (GetExStyle() & WS_EX_CLIENTEDGE) {
    dc->Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    frame.DeflateRect(1, 1);
    dc->Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
  }
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    // A button looks pressed only while it is both the hot and the pressed one; an index of -1
    // matches no button.
    _DrawNCButton(dc, m_buttons[i].rect, m_buttons[i].kind, index == m_hot && index == m_pressed, enabled);
  }
  ReleaseDC(dc);
}

void EditEx::_DrawNCButton(CDC* dc, const CRect& rect, int kind, bool pressed, bool enabled) {
  switch (kind) {
    case kDown: _DrawTriangleButton(1, dc, rect, pressed, enabled); break;
    case kUp: _DrawTriangleButton(0, dc, rect, pressed, enabled); break;
    case kDots: _Draw3DotsButton(dc, rect, pressed, enabled); break;
    case kUnitLabel: _DrawLabelButton(dc, rect, u"单位", enabled); break;
    default: break;
  }
}

void EditEx::_Draw3DButton(CDC* dc, const CRect& rect, bool pressed) {
  Fill(dc, rect, GetSysColor(COLOR_BTNFACE));
  CRect edge = rect;
  if (pressed)
    dc->Draw3dRect(&edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  else
    dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
}

void EditEx::_DrawTriangleButton(int direction, CDC* dc, const CRect& rect, bool pressed, bool enabled) {
  if (direction < 0 || direction > 3) direction = 0;
  if (enabled) {
    _Draw3DButton(dc, rect, pressed);
    CRect inner = rect;
    // Deflating by 3, 3, 1, 1 leaves the same size as 2 on each side but moves the triangle one
    // pixel right and down, following the press.
    if (pressed)
      inner.DeflateRect(3, 3, 1, 1);
    else
      inner.DeflateRect(2, 2);
    _DrawTriangle(dc, inner, direction, GetSysColor(COLOR_WINDOWTEXT));
    return;
  }
  _Draw3DButton(dc, rect, false);
  CRect inner = rect;
  // The disabled face is embossed: a highlight triangle first, then a shadow triangle one pixel up
  // and left, where the enabled one stands. In the other order the highlight would cover part of
  // the shadow.
  inner.DeflateRect(3, 3, 1, 1);
  _DrawTriangle(dc, inner, direction, GetSysColor(COLOR_BTNHIGHLIGHT));
  inner.OffsetRect(-1, -1);
  _DrawTriangle(dc, inner, direction, GetSysColor(COLOR_BTNSHADOW));
}

void EditEx::_DrawTriangle(CDC* dc, const CRect& rect, int direction, COLORREF colour) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const bool vertical = direction == 0 || direction == 1;
  // With height 15 and direction 1, usable is 13 and n is 3: the apex is at top + 9 and the widest
  // row, 7 pixels, at top + 6, so the triangle points down. Small rectangles shrink it: height 5
  // gives n = 2, and height 2 gives n = -1, where the loop draws nothing.
  const int usable = (vertical ? rect.Height() : rect.Width()) - 2;
  const int n = usable >= 5 ? 3 : usable - 1;
  // The apex, then rows (or columns) of 3, 5, 7 pixels away from it.
  const int along = (vertical ? rect.top : rect.left) + 1 + (usable - n) / 2 + (direction == 1 || direction == 3 ? n : 0);
  const int centre = vertical ? rect.left + rect.Width() / 2 : rect.top + rect.Height() / 2;
  const int away = direction == 0 || direction == 2 ? 1 : -1;
  for (int k = 0; k <= n; ++k) {
    const int at = along + away * k;
    if (vertical)
      dc->FillSolidRect(centre - k, at, 2 * k + 1, 1, colour);
    else
      dc->FillSolidRect(at, centre - k, 1, 2 * k + 1, colour);
  }
}

void EditEx::_Draw3Dots(CDC* dc, const CRect& rect, COLORREF colour, int offset) {
  // Three dots of 2 pixels, 4 apart, span 10 pixels: a width of 16 starts them at left + 3, and a
  // width of 10 or less at the left edge.
  int left = rect.left + (rect.Width() > 10 ? (rect.Width() - 10) / 2 : 0);
  const int half = rect.Height() / 2;
  const int top = rect.top + half + (half > 6 ? 1 : 0) + offset;
  left += offset;
  for (int i = 0; i < 3; ++i) dc->FillSolidRect(left + 4 * i, top, 2, 2, colour);
}

void EditEx::_Draw3DotsButton(CDC* dc, const CRect& rect, bool pressed, bool enabled) {
  _Draw3DButton(dc, rect, pressed && enabled);
  if (enabled) {
    CRect inner = rect;
    inner.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    _Draw3Dots(dc, inner, GetSysColor(COLOR_BTNTEXT), pressed ? 1 : 0);
    return;
  }
  _Draw3Dots(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), 1);
  _Draw3Dots(dc, rect, GetSysColor(COLOR_BTNSHADOW), 0);
}

// This face is flat and has no pressed look. The text mode and font are put back because the
// caller goes on drawing with the same DC.
void EditEx::_DrawLabelButton(CDC* dc, const CRect& rect, const CString& text, bool enabled) {
  Fill(dc, rect, GetSysColor(COLOR_BTNFACE));
  CFont* old = dc->SelectObject(&m_ownFont);
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  CRect box = rect;
  dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SetBkMode(mode);
  dc->SelectObject(old);
}
