// The fund chart's floating boxes: the information box of the point under
// the mouse and the statistics box of a selected interval. Both stand at the
// top of the plot on the side away from the mouse; the side is chosen only
// when the box changes kind, so a box does not jump while the mouse moves.
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartPaintTools.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundChartFormat.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins this file with the chart's others.
namespace boxes {

constexpr int kInfoBoxWidth = 135;
constexpr int kInfoBoxHeight = 128;
constexpr int kIntervalBoxWidth = 269;
constexpr int kIntervalBoxHeight = 110;
constexpr int kBoxRow = 20;

// The frame both boxes share: dark red, with black bands at the top and
// bottom and a black body under a dark red title band. Returns the body.
CRect DrawBoxFrame(CDC* dc, const CRect& box) {
  dc->FillSolidRect(&box, KChart::kFrame);
  CRect inside = box;
  inside.DeflateRect(1, 1);
  dc->FillSolidRect(inside.left, inside.top, inside.Width(), 2, KChart::kBlack);
  dc->FillSolidRect(inside.left, inside.bottom - 2, inside.Width(), 2, KChart::kBlack);
  const CRect body(inside.left, inside.top + 22, inside.right, inside.bottom - 3);
  dc->FillSolidRect(&body, KChart::kBlack);
  return body;
}

// Up for a rise, down for a fall, white when equal.
COLORREF ChangeColor(double change) {
  if (change > 0) return KChart::kUp;
  if (change < 0) return KChart::kDown;
  return KChart::kWhite;
}

CString FourPlaces(double value) {
  CString text;
  text.Format(u"%.4f", value);
  return text;
}

}  // namespace boxes

void FundKChartWnd::DrawInfoBox(CDC* dc) {
  if (m_boxMode != 1 && m_boxMode != 2) return;
  const int width = m_boxMode == 1 ? boxes::kInfoBoxWidth : boxes::kIntervalBoxWidth;
  const int height = m_boxMode == 1 ? boxes::kInfoBoxHeight : boxes::kIntervalBoxHeight;

  int index = -1;
  if (m_boxMode == 1) {
    const int under = GetIndexAtX(m_mouse.x);
    if (under >= 0 && under >= m_visibleFirst && under <= m_visibleLast) {
      UpdateInfoRows(under);
      index = under;
    } else if (m_lastInfoIndex >= 0 && m_lastInfoIndex >= m_visibleFirst && m_lastInfoIndex <= m_visibleLast) {
      index = m_lastInfoIndex;
    }
    if (index < 0) return;
  } else {
    if (m_intervalFirst < 0 || m_intervalLast < m_intervalFirst || m_intervalLast >= GetPointCount()) return;
    if (!GetSecurity(m_fundId)) return;
  }

  if (m_boxRect.Width() != width) {
    const bool mouseLeft = m_mouse.x < m_plotRect.left + m_plotRect.Width() / 2;
    const int left = mouseLeft ? m_plotRect.right - width : m_plotRect.left;
    m_boxRect = CRect(left, m_plotRect.top + 10, left + width, m_plotRect.top + 10 + height);
  }
  const CRect body = boxes::DrawBoxFrame(dc, m_boxRect);
  const CRect inside(m_boxRect.left + 1, m_boxRect.top + 1, m_boxRect.right - 1, m_boxRect.bottom - 1);
  const CRect titleBand(inside.left + 4, inside.top + 2, inside.right, body.top);

  if (m_boxMode == 1) {
    KChart::DrawLine(dc, PS_DOT, 1, KChart::kFrame, CPoint(inside.left + 62, body.top),
                     CPoint(inside.left + 62, body.bottom));
    KChart::DrawTextIn(dc, FormatDateWithWeekday(GetDateAt(index)), titleBand, DT_LEFT, KChart::kWhite);
    int top = body.top;
    for (const InfoRow& row : m_infoRows) {
      KChart::DrawTextIn(dc, row.label, CRect(inside.left, top, inside.left + 60, top + boxes::kBoxRow), DT_LEFT,
                         KChart::kWhite);
      KChart::DrawTextIn(dc, row.value, CRect(inside.right - 70, top, inside.right, top + boxes::kBoxRow),
                         row.value == u"-" ? DT_CENTER : DT_RIGHT, row.color);
      top += boxes::kBoxRow;
    }
    return;
  }

  // The interval statistics box.
  const bool hasPrevious = !IsNearZero(m_intervalPreviousClose);
  double change = 0;
  CString changeText = u"-";
  CString arrow;
  if (hasPrevious) {
    change = (m_intervalClose / m_intervalPreviousClose - 1) * 100;
    changeText.Format(u"%.2f%%", change);
    if (change > 0) arrow = u"↑";
    if (change < 0) arrow = u"↓";
  }
  const COLORREF changeColor = hasPrevious ? boxes::ChangeColor(change) : KChart::kWhite;
  const int bottomLine = body.bottom - 23;
  const int divider = inside.left + 134;
  dc->FillSolidRect(inside.left, bottomLine, inside.Width(), 1, KChart::kFrame);
  dc->FillSolidRect(divider, body.top, 1, bottomLine - body.top, KChart::kFrame);

  CString title;
  title.Format(u"%s [%s] %s %s", GetSecurity(m_fundId)->GetName(), m_navKind == kNavAccumulated ? u"累计净值" : u"净值",
               changeText, arrow);
  KChart::DrawTextIn(dc, title, titleBand, DT_LEFT, KChart::kWhite);

  // Bottom row: 区间 start 至 end (n[日]), the dates as links.
  const int rowTop = bottomLine + 1;
  const int rowBottom = rowTop + 22;
  int x = inside.left;
  const auto cell = [&](int cellWidth) {
    const CRect r(x, rowTop, x + cellWidth, rowBottom);
    x += cellWidth;
    return r;
  };
  KChart::DrawTextIn(dc, u"区间", cell(40), DT_CENTER, KChart::kWhite);
  m_intervalStartLink = cell(70);
  KChart::DrawTextIn(dc, u"至", cell(23), DT_CENTER, KChart::kWhite);
  m_intervalEndLink = cell(70);
  const CString dates[2] = {FormatShortDate(GetDateAt(m_intervalFirst)), FormatShortDate(GetDateAt(m_intervalLast))};
  const CRect* links[2] = {&m_intervalStartLink, &m_intervalEndLink};
  for (int i = 0; i < 2; ++i) {
    KChart::DrawTextIn(dc, dates[i], *links[i], DT_CENTER, KChart::kIntervalLink);
    const CSize size = dc->GetTextExtent(dates[i]);
    const int left = links[i]->left + (links[i]->Width() - size.cx) / 2;
    const int under = links[i]->top + (links[i]->Height() + size.cy) / 2;
    dc->FillSolidRect(left, under, size.cx, 1, KChart::kIntervalLink);
  }
  CString count;
  count.Format(u"(%d[日])", m_intervalLast - m_intervalFirst + 1);
  KChart::DrawTextIn(dc, count, CRect(x, rowTop, inside.right, rowBottom), DT_LEFT, KChart::kIntervalLink);

  // Two columns of three rows.
  const COLORREF highColor = boxes::ChangeColor(m_intervalHigh - m_intervalPreviousClose);
  const COLORREF lowColor = boxes::ChangeColor(m_intervalLow - m_intervalPreviousClose);
  struct Cell {
    const char16_t* label;
    CString value;
    COLORREF color;
  };
  const Cell columns[2][3] = {{{u"收盘价", boxes::FourPlaces(m_intervalClose), changeColor},
                               {u"最高价", boxes::FourPlaces(m_intervalHigh), highColor},
                               {u"涨  跌", boxes::FourPlaces(m_intervalClose - m_intervalPreviousClose), changeColor}},
                              {{u"前收价", boxes::FourPlaces(m_intervalPreviousClose), KChart::kWhite},
                               {u"最低价", boxes::FourPlaces(m_intervalLow), lowColor},
                               {u"收益率", changeText, changeColor}}};
  const int columnEdges[3] = {inside.left, divider, inside.right};
  for (int c = 0; c < 2; ++c) {
    int top = body.top;
    for (const Cell& item : columns[c]) {
      const int right = columnEdges[c + 1] - 4;
      KChart::DrawTextIn(dc, item.label, CRect(columnEdges[c] + 4, top, right, top + boxes::kBoxRow), DT_LEFT,
                         KChart::kWhite);
      KChart::DrawTextIn(dc, item.value, CRect(right - 74, top, right, top + boxes::kBoxRow), DT_RIGHT, item.color);
      top += boxes::kBoxRow;
    }
  }
}

}  // namespace Qn::MarketView
