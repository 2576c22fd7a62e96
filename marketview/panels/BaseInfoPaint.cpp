// The basic-information panel's picture: the background, the top line and
// the drawing list from top to bottom, each value laid out beside its label.
#include "data/securities/DataLayer.h"
#include "marketview/panels/BaseInfoWnd.h"
#include "widgets/draw/HQColor.h"
#include "widgets/draw/MemDC.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace baseinfopaint {

constexpr int kTopLineWidth = 4;
constexpr int kUnitWidth = 40;  // the strip at the right edge that holds a value's unit
constexpr double kLabelDigits = 9.5;

// Puts the DC's state back when the drawing ends.
class SavedDC {
 public:
  explicit SavedDC(CDC* dc) : m_dc(dc), m_level(dc->SaveDC()) {}
  ~SavedDC() { m_dc->RestoreDC(m_level); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  CDC* m_dc;
  int m_level;
};

void DrawLine(CDC* dc, int width, COLORREF color, int y, int left, int right) {
  CPen pen(PS_SOLID, width, color);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(left, y);
  dc->LineTo(right, y);
  dc->SelectObject(old);
}

}  // namespace baseinfopaint

int BaseInfoWnd::DrawItemText(CDC* dc, const CString& text, CRect rect, UINT format) {
  return dc->DrawText(text, &rect, format);
}

void BaseInfoWnd::Paint(CDC* target) {
  GetClientRect(&m_clientRect);
  if (m_clientRect.IsRectEmpty()) return;
  const HQColor* colors = HQColor::GetInstance();
  Qn::UI::MemDC dc(target, m_clientRect, colors->BK());
  if (m_fundId == kNoFund || !GetSecurity(m_fundId)) return;

  const baseinfopaint::SavedDC saved(&dc);
  baseinfopaint::DrawLine(&dc, baseinfopaint::kTopLineWidth, colors->Border(), m_clientRect.top, m_clientRect.left,
                          m_clientRect.right);
  dc.SelectObject(m_itemFont);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  int offset = 0;
  for (int i = 0; i < m_itemCount; ++i) {
    const ITEM_INFO& item = m_items[static_cast<size_t>(i)];
    dc.SelectObject(item.font);
    dc.SetTextColor(item.color);
    switch (item.kind) {
      case ITEM_LABEL:
        offset = DrawLabel(&dc, item);
        break;
      case ITEM_VALUE:
        offset = DrawValue(&dc, item, offset);
        break;
      case ITEM_SEPARATOR:
        offset = DrawSeparator(&dc, item);
        break;
      default:
        offset = 0;
    }
  }
}

int BaseInfoWnd::DrawLabel(CDC* dc, const ITEM_INFO& item) {
  const CRect rect(m_clientRect.left + m_digitWidth / 3, m_clientRect.top, m_clientRect.right,
                   m_clientRect.top + m_lineHeight);
  DrawItemText(dc, item.text, rect, DT_SINGLELINE | DT_VCENTER | item.format);
  // The label's row is shared with its value, so y stays.
  const int least = static_cast<int>(baseinfopaint::kLabelDigits * m_digitWidth);
  const int width = dc->GetTextExtent(item.text).cx;
  return width > least ? width : least;
}

int BaseInfoWnd::DrawValue(CDC* dc, const ITEM_INFO& item, int offset) {
  const UINT format = DT_WORDBREAK | item.format;
  const CRect rect(m_clientRect.left + m_digitWidth / 3 + offset, m_clientRect.top, m_clientRect.right,
                   m_clientRect.bottom);
  const int height = DrawItemText(dc, item.text, rect, format);
  const CString unit = UnitText(item.unit);
  if (!unit.IsEmpty())
    DrawItemText(dc, unit,
                 CRect(m_clientRect.right - baseinfopaint::kUnitWidth, m_clientRect.top, m_clientRect.right,
                       m_clientRect.bottom),
                 format);
  m_clientRect.top += height < m_digitHeight ? m_lineHeight : height;
  return 0;
}

int BaseInfoWnd::DrawSeparator(CDC* dc, const ITEM_INFO& item) {
  m_clientRect.top += 1;
  baseinfopaint::DrawLine(dc, 1, item.color, m_clientRect.top, m_clientRect.left, m_clientRect.right);
  m_clientRect.top += 2;
  return 0;
}

}  // namespace Qn::MarketView
