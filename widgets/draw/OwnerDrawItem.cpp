/*
 * Paints small buttons and menu items with GDI calls, choosing fills, frames and text colours from
 * the state passed to Draw. The looks share three helpers for frames, text and caption glyphs; the
 * text helper saves and restores the DC, so one item's font or colour does not reach the next.
 * Drawing takes the state from its argument and not from m_state. The drop-down button also splits
 * its hit area in two and can show its entries as a menu, which its owner has to ask for.
 */
#include "widgets/draw/OwnerDrawItem.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMenu.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace {

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr COLORREF kFloatFrame = RGB(230, 235, 247);
constexpr COLORREF kFloatPressed = RGB(144, 158, 185);
constexpr COLORREF kFloatText = RGB(9, 37, 61);

void Frame(CDC* dc, const CRect& rect, COLORREF color) {
  CBrush brush(color);
  dc->FrameRect(&rect, &brush);
}

// Text in one of the cache's fonts; a colour of -1 keeps the DC's.
void Text(CDC* dc, const CString& text, CRect rect, UINT format, bool bold, COLORREF color = CLR_INVALID) {
  DcStateSaver saver(dc);
  dc->SelectObject(GDIResource::Font(0, 0, bold));
  if (color != CLR_INVALID) dc->SetTextColor(color);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &rect, format);
}

void DrawCaption(CDC* dc, CRect rect, UINT kind, int state) {
  dc->DrawFrameControl(&rect, DFC_CAPTION, kind | (state == 1 ? DFCS_PUSHED : 0));
}

}  // namespace

// PtInRect leaves out the right and bottom edges, so neighbours that share an edge do not both
// claim a point.
bool OwnerDrawItem::HitTest(CPoint point, UINT&) const { return m_rect.PtInRect(point); }

void OwnerDrawButton::Draw(CDC* dc, int state) {
  dc->FillSolidRect(&m_rect, ::GetSysColor(COLOR_BTNFACE));
  CRect inner(m_rect);
  inner.DeflateRect(1, 1);
  if (state == 1) {
    Frame(dc, m_rect, RGB(0, 0, 0));
    Frame(dc, inner, ::GetSysColor(COLOR_BTNSHADOW));
  } else {
    // The first colour goes to the top and left sides, the second to the bottom and right, which
    // makes the face look raised.
    dc->Draw3dRect(&m_rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    dc->Draw3dRect(&inner, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));
  }
}

void OwnerDrawCloseButton::Draw(CDC* dc, int state) { DrawCaption(dc, m_rect, DFCS_CAPTIONCLOSE, state); }

void OwnerDrawMinButton::Draw(CDC* dc, int state) { DrawCaption(dc, m_rect, DFCS_CAPTIONMIN, state); }

void OwnerDrawMaxButton::Draw(CDC* dc, int state) {
  DrawCaption(dc, m_rect, m_maximize ? DFCS_CAPTIONMAX : DFCS_CAPTIONRESTORE, state);
}

void OwnerDrawMenuItem::Draw(CDC* dc, int) {
  dc->FillSolidRect(&m_rect, ::GetSysColor(COLOR_BTNFACE));
  Text(dc, m_text, m_rect, kCentred, false);
}

// Measured in bold even though this class draws in the normal weight: the derived looks turn bold
// when active, and the item then needs no new layout.
CSize OwnerDrawMenuItem::GetFitSize() const { return Qn::UI::MemDC::GetTextSize(m_text, GDIResource::Font(0, 0, true)); }

void OwnerDrawMenuItem_1::Draw(CDC* dc, int state) {
  CRect rect(m_rect);
  if (m_active) {
    // The active tab reaches one row further down, over the strip's edge.
    rect.bottom += 1;
    Frame(dc, rect, state == 1 ? RGB(128, 128, 128) : RGB(139, 147, 159));
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    dc->FillSolidRect(&inner, RGB(255, 255, 255));
  } else if (state == 1) {
    // The fill covers the whole rectangle, so the frame has to come after it. An inactive item in
    // state 0 paints no background, and what the owner drew there stays visible.
    dc->FillSolidRect(&rect, RGB(214, 216, 222));
    Frame(dc, rect, RGB(128, 128, 128));
  }
  // Items with exactly one of these two texts are written in dark red, the others in black. The
  // match is on the displayed text, so a renamed item loses its colour.
  const bool marked = m_text == u"下单" || m_text == u"理财";
  Text(dc, m_text, rect, kCentred, m_active, marked ? RGB(160, 0, 0) : RGB(0, 0, 0));
}

void OwnerDrawMenuItem_2::Draw(CDC* dc, int state) {
  if (m_active) {
    Text(dc, m_text, m_rect, kCentred, true, RGB(0, 0, 0));
  } else if (state == 1) {
    Frame(dc, m_rect, RGB(128, 128, 128));
    Text(dc, m_text, m_rect, kCentred, false);
  } else {
    Text(dc, m_text, m_rect, kCentred, false, kFloatText);
  }
}

void OwnerDrawFloatButton::Draw(CDC* dc, int state) {
  // Filled before the frame, which the fill would otherwise cover. In state 0 only the text is
  // drawn, over the owner's background.
  if (state == 2) dc->FillSolidRect(&m_rect, kFloatPressed);
  if (state == 1 || state == 2) Frame(dc, m_rect, kFloatFrame);
  CRect text(m_rect);
  text.DeflateRect(1, 1);
  Text(dc, m_text, text, kCentred | DT_END_ELLIPSIS, false, state == 1 || state == 2 ? CLR_INVALID : kFloatText);
}

bool OwnerDrawDropdownButton::HitTest(CPoint point, UINT& code) const {
  // Cleared before the test, unlike in the base class, so a value the caller passed in does not
  // survive a miss.
  code = 0;
  if (!m_rect.PtInRect(point)) return false;
  code = point.x > m_rect.right - nDropdownButtonWidth ? 2 : 1;
  return true;
}

void OwnerDrawDropdownButton::Draw(CDC* dc, int state) {
  if (m_rect.Width() < 5 || m_rect.Height() < 2) return;
  CRect text(m_rect);
  text.right -= nDropdownButtonWidth;
  CRect arrow(text.right, m_rect.top, m_rect.right, m_rect.bottom);
  // Leaves 13 - 4 = 9 pixels across for the arrow, whose widest line takes 7.
  arrow.DeflateRect(2, 0);
  COLORREF color = kFloatText;
  if (state == 1) {
    Frame(dc, m_rect, kFloatFrame);
    color = CLR_INVALID;
  } else if (state == 2) {
    dc->FillSolidRect(&m_rect, kFloatPressed);
    Frame(dc, m_rect, kFloatFrame);
    color = RGB(255, 255, 255);
  }
  Qn::UI::MemDC::DrawTriangle(dc, arrow, 1, RGB(0, 0, 1));
  Text(dc, m_text, text, kCentred | DT_END_ELLIPSIS, false, color);
}

void OwnerDrawDropdownButton::PopMenu(CWnd* owner) {
  if (!owner || !::IsWindow(owner->GetSafeHwnd()) || m_entries.empty()) return;
  CMenu menu;
  menu.CreatePopupMenu();
  for (const MenuEntry& entry : m_entries) menu.AppendMenu(MF_STRING, entry.id, entry.text);
  CPoint corner(m_rect.right, m_rect.bottom);
  // m_rect is in the owner's client coordinates, while TrackPopupMenu expects screen coordinates.
  owner->ClientToScreen(&corner);
  // Does not return until the menu is closed, so the local menu lives long enough.
  menu.TrackPopupMenu(TPM_RIGHTALIGN, corner.x, corner.y, owner);
}
