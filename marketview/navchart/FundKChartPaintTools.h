#pragma once
// The fund chart's fixed colours and the small drawing pieces its painting
// files share. Every piece leaves the DC's pen and text colour as it found
// them.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"

namespace Qn::MarketView::KChart {

inline constexpr COLORREF kFrame = RGB(160, 0, 0);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kCross = RGB(204, 204, 204);
inline constexpr COLORREF kLabelBox = RGB(230, 230, 255);
inline constexpr COLORREF kUp = RGB(255, 85, 82);
inline constexpr COLORREF kDown = RGB(0, 252, 248);
inline constexpr COLORREF kOrange = RGB(255, 153, 51);
inline constexpr COLORREF kIntervalLink = RGB(128, 64, 64);
inline constexpr COLORREF kIntervalFill = RGB(70, 70, 62);
inline constexpr COLORREF kNavigatorTop = RGB(128, 128, 128);
inline constexpr COLORREF kNavigatorArea = RGB(90, 90, 90);
inline constexpr COLORREF kNavigatorOutline = RGB(54, 54, 54);

// A pen selected into the DC for the life of the object.
class SelectedPen {
 public:
  SelectedPen(CDC* dc, int style, int width, COLORREF color) : m_dc(dc), m_pen(style, width, color) {
    m_old = m_dc->SelectObject(&m_pen);
  }
  ~SelectedPen() { m_dc->SelectObject(m_old); }
  SelectedPen(const SelectedPen&) = delete;
  SelectedPen& operator=(const SelectedPen&) = delete;

 private:
  CDC* m_dc;
  CPen m_pen;
  CPen* m_old = nullptr;
};

inline void DrawLine(CDC* dc, int style, int width, COLORREF color, CPoint from, CPoint to) {
  SelectedPen pen(dc, style, width, color);
  dc->MoveTo(from);
  dc->LineTo(to);
}

inline void DrawPolyline(CDC* dc, int style, int width, COLORREF color, const std::vector<POINT>& points) {
  if (points.empty()) return;
  SelectedPen pen(dc, style, width, color);
  dc->Polyline(points.data(), static_cast<int>(points.size()));
}

// One line of text in the rectangle, in the colour; format adds to
// DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX.
inline void DrawTextIn(CDC* dc, const CString& text, CRect rect, UINT format, COLORREF color) {
  const COLORREF old = dc->SetTextColor(color);
  dc->DrawText(text, &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetTextColor(old);
}

}  // namespace Qn::MarketView::KChart
