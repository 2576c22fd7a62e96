/*
 * Paints one cell of the strip and places its child control, if it has one. SetRects fixes the
 * three rectangles that Draw later fills and writes into, so it has to run first and again
 * whenever the layout changes.
 */
#include "portfolio/windows/frame/HeadItem.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::AM::UI {

namespace {

void DrawCellText(CDC* dc, const CString& text, const CRect& rect, UINT format) {
  CRect inner = rect;
  // Takes 2 pixels off each side: 100 by 20 becomes 96 by 16.
  inner.DeflateRect(2, 2);
  dc->DrawText(text, inner, format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

HeadItem::HeadItem() : textColor(::GetSysColor(COLOR_WINDOWTEXT)), backColor(::GetSysColor(COLOR_MENU)) {}

void HeadItem::Draw(CDC* dc) {
  DcStateSaver saved(dc);
  dc->SetTextColor(textColor);
  dc->SetBkMode(TRANSPARENT);
  // Beside a control only the label and control rectangles are filled; without one the whole cell
  // is.
  if (control) {
    dc->FillSolidRect(m_labelRect, backColor);
    DrawCellText(dc, label, m_labelRect, labelFormat);
    dc->FillSolidRect(m_controlRect, backColor);
  } else {
    dc->FillSolidRect(m_cellRect, backColor);
    DrawCellText(dc, label, m_labelRect, labelFormat);
  }
  DrawCellText(dc, value, m_controlRect, valueFormat);
}

void HeadItem::SetRects(const CRect& cellRect, const CRect& labelRect, const CRect& controlRect) {
  if (cellRect.IsRectEmpty()) {
    m_cellRect = m_labelRect = m_controlRect = CRect();
  } else {
    m_cellRect = cellRect;
    m_labelRect = labelRect;
    m_controlRect = controlRect;
  }
  // The rectangles are stored even when there is no window to move.
  if (!control || !::IsWindow(control->m_hWnd)) return;
  // In an empty cell a combo box still gets its fixed height, but no width.
  const int height = control->IsKindOf(RUNTIME_CLASS(CComboBox)) ? kComboBoxHeight : m_controlRect.Height();
  control->MoveWindow(m_controlRect.left, m_controlRect.top, m_controlRect.Width(), height);
}

}  // namespace Qn::AM::UI
