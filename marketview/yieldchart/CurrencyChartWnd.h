#pragma once
// The money-market fund's chart: the yield per 10,000 units above, the
// seven-day annualised yield below, a date bar and an overview strip of the
// whole history with a marker of the shown window. The NAV chart owns it and
// shows it over itself for money-market funds.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "marketview/shared/ChartMessages.h"
#include "marketview/yieldchart/YieldFile.h"
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

class CDC;

namespace Qn::Core {
class CExcel;
}

namespace Qn::MarketView {

class KlinePopMonthCalCtrl;

class CurrencyChartWnd : public CWnd {
  DECLARE_DYNAMIC(CurrencyChartWnd)

 public:
  // Commands of the window and of its export menu, and what it posts.
  static constexpr UINT kThirdSwitchCommand = 1625;
  static constexpr UINT kGridCommand = 1627;
  static constexpr UINT kAxisLabelsCommand = 1629;
  static constexpr UINT kExcelMenuCommand = 1645;
  static constexpr UINT kTextMenuCommand = 1646;
  static constexpr UINT kClipboardMenuCommand = 1647;
  static constexpr UINT kPictureMenuCommand = 1648;

  // Hit codes of the overview marker and the date bar.
  enum Hit { kHitNone = 0, kHitMarkerLeft = 11, kHitMarker = 12, kHitMarkerRight = 13, kHitStartDate = 14,
             kHitEndDate = 15 };

  CurrencyChartWnd();
  ~CurrencyChartWnd() override;

  void LoadFund(int32_t fundId);
  int32_t GetFundId() const { return m_fundId; }
  const std::vector<YieldPoint>& GetPoints() const { return m_points; }
  int GetFirst() const { return m_first; }
  int GetLast() const { return m_last; }
  int GetWantedCount() const { return m_wantedCount; }

  // Navigation, as the keys, the wheel and the NAV chart ask for it.
  void ZoomIn();
  void ZoomOut();
  void ShowFirstPage();
  void ShowLastPage();
  void MoveCrossLeft();
  void MoveCrossRight();
  // A calendar's answer: which = 0 the start date, 1 the end date.
  void OnCalendarDate(int which, int32_t date);

  // Every point as text: a header line, then date and both values a line.
  // Empty when the fund id names no security.
  CString BuildExportText() const;
  void ExportToExcel();
  void ExportToText();
  void ExportToClipboard();
  void ExportPicture();

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The points as the fund's, the latest wanted-count of them shown.
  void ShowPoints(std::vector<YieldPoint> points);
  void Layout();
  void CalcScales();
  // n points from index s; see the guards in the definition.
  void SetRange(int s, int n);
  // Shows n points ending at the last shown one (from 0 when there are fewer).
  void ShowEndingAtLast(int n);
  void SetWantedCount(int count);
  void CalcOverview();
  int GetPointX(int index) const;
  int GetValueY(int series, double value) const;
  // The shown point whose column holds x; -1 for none.
  int GetIndexAtX(int x) const;
  CRect GetMarkerRect() const;
  int HitTest(CPoint point) const;
  void PlaceCursorOn(int index);

  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);
  void OnLButtonUp();
  void OnContextMenu(CPoint point);
  void DragTo(CPoint point);

  // Painting; the picture export paints the same without the cross-hair.
  void OnPaint();
  void PaintChart(CDC* dc, bool crossHair);
  void DrawTitles(CDC* dc);
  void DrawPlot(CDC* dc, int series);
  void DrawSeries(CDC* dc, int series);
  void DrawDateBar(CDC* dc);
  void DrawOverview(CDC* dc);
  void DrawCrossHair(CDC* dc);

  // Data.
  int32_t m_fundId = 0;
  std::vector<YieldPoint> m_points;
  std::vector<double> m_overviewValues;  // per 10,000 units, a missing value as the previous one's
  int m_first = -1;
  int m_last = -1;
  int m_wantedCount = 80;
  int m_minimumCount = 6;
  double m_pointWidth = 0;
  std::array<double, 2> m_minimum{};
  std::array<double, 2> m_maximum{};
  std::array<int, 2> m_minimumIndex{};
  std::array<int, 2> m_maximumIndex{};
  std::array<double, 2> m_scale{};
  double m_overviewMinimum = 0;
  double m_overviewScale = 0;
  double m_overviewPixelsPerPoint = 1;
  bool m_showGrid = true;
  bool m_showAxisLabels = true;
  bool m_thirdSwitch = true;
  std::array<CString, 2> m_formats;

  // Geometry.
  std::array<CRect, 2> m_headerRects;
  std::array<CRect, 2> m_axisRects;
  std::array<CRect, 2> m_plotRects;
  CRect m_dateBarRect;
  CRect m_overviewRect;
  CRect m_startDateBox;
  CRect m_endDateBox;

  // Mouse.
  CPoint m_mouse{-1, -1};
  int m_dragHit = kHitNone;
  CRect m_dragRect;
  int m_dragLow = 0;   // limits of the dragged left edge (x)
  int m_dragHigh = 0;
  CPoint m_dragMouse;

  std::array<std::unique_ptr<KlinePopMonthCalCtrl>, 2> m_calendars;
  std::unique_ptr<Qn::Core::CExcel> m_excel;  // the last workbook shown
};

}  // namespace Qn::MarketView
