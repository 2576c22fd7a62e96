#pragma once
// The fund chart window: one fund's unit or accumulated NAV over its whole
// history, optionally adjusted for distributions, with other securities
// overlaid as percentage changes, manager tenures, information-post and
// dividend marks, a navigator of the whole history, a cross-hair and an
// information box.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "marketview/shared/ChartMessages.h"
#include "marketview/shared/FundChartTypes.h"
#include "marketview/shared/FundManagerJobs.h"
#include "marketview/yieldchart/CurrencyChartWnd.h"
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Data {
struct VaZeroShareData;
}
namespace Qn::Core {
class CExcel;
}
class CToolTipCtrl;

namespace Qn::MarketView {

class KLine_Toolbar;
class KlinePopMonthCalCtrl;

class FundKChartWnd : public CWnd {
  DECLARE_DYNAMIC(FundKChartWnd)

 public:
  // One entry per visible point: its date and one number per series.
  struct ViewPoint {
    int32_t date = 0;
    std::vector<double> values;
  };
  // A diamond of the mark band and the post dates it stands for.
  struct PostMark {
    CRect box;
    std::vector<int32_t> dates;
  };
  struct DividendTip {
    int x = 0;
    CString text;
  };
  struct InfoRow {
    CString label;
    CString value;
    COLORREF color = 0;
  };
  // An entry of the chart's pop-up menus.
  struct MenuEntry {
    UINT id = 0;  // 0 with no text: a separator
    CString text;
    bool checked = false;
    std::vector<MenuEntry> submenu;
  };

  static constexpr UINT kToolbarId = 4117;
  // The chart's own messages; the rest are in ChartMessages.h.
  static constexpr UINT kOverlaySettingsMessage = 1896;
  static constexpr UINT kAddOverlayMessage = 2224;
  static constexpr UINT kRemoveOverlayMessage = 2225;

  FundKChartWnd();
  ~FundKChartWnd() override;

  // Data (loading, overlays, kinds and the export).
  void SetFund(int32_t fundId);
  void ClearData();
  bool AddOverlay(int32_t securityId);
  bool RemoveOverlay(int32_t securityId);
  void SaveOverlays();
  void SetNavKind(int kind);
  void SetAdjustMode(int mode);
  void BuildViewPoints();
  void BuildExportText(CString& text);
  int GetPointCount() const;
  double GetValueAt(int index) const;
  int32_t GetDateAt(int index) const;

  // Geometry and view.
  void CalcLayout();
  void ResetView();
  void SetView(int count, int first);
  void ZoomIn();
  void ZoomOut();
  void ScrollToStart();
  void ScrollToEnd();
  void Relayout();
  void Redraw();
  void CalcScales();
  void CalcNavigatorScale();
  int GetPointX(int index) const;
  int GetPointY(int index) const;
  int GetIndexAtX(int x) const;
  void UpdateInfoRows(int index);

  // Interaction: the part of the picture at a client point (0 for none, see
  // FundKChartInput.cpp for the codes), the selected interval, a date range
  // chosen from the calendars, the cross-hair stepped by the arrow keys.
  int HitTest(int x, int y) const;
  void SetInterval(int last, int first);
  bool SetDateRange(int32_t& start, int32_t& end, bool asInterval);
  void MoveCrossLeft();
  void MoveCrossRight();
  // The tip of the dividend mark within 4 pixels of x; empty for none.
  void GetTipText(int x, CString& text) const;
  // "输出图形...": the painted picture as a BMP file the user names.
  void ExportPicture();
  BOOL PreTranslateMessage(MSG* msg) override;

  // The toolbar window (id 4117) over the title strip's right part, this
  // window its command target.
  void CreateToolbar();
  KLine_Toolbar* GetToolbar() const { return m_toolbar.get(); }
  // The money-market yield chart (child 4369), shown over this window for
  // money-market funds; while shown it takes the zoom and export messages.
  static constexpr UINT kCurrencyChartId = 4369;
  CurrencyChartWnd* GetCurrencyChart() const { return m_currencyChart.get(); }
  bool IsCurrencyChartShown() const { return ::IsWindow(m_currencyChart->m_hWnd) && m_currencyChart->IsWindowVisible(); }

  int32_t GetFundId() const { return m_fundId; }
  int GetNavKind() const { return m_navKind; }
  int GetAdjustMode() const { return m_adjustMode; }
  const std::vector<ChartSeries>& GetSeries() const { return m_series; }
  const std::vector<ViewPoint>& GetViewPoints() const { return m_viewPoints; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Painting, in the order the picture is built.
  void OnPaint();
  // The whole picture; the picture export leaves out the cross-hair and its box.
  void PaintChart(CDC* dc, bool withCrossHair);
  void DrawTitle(CDC* dc);
  void DrawGrid(CDC* dc);
  void DrawLines(CDC* dc);
  void DrawDateAxis(CDC* dc);
  void DrawNavigator(CDC* dc);
  void DrawDividendMarks(CDC* dc);
  void DrawCrossLabels(CDC* dc);
  void DrawInfoBox(CDC* dc);
  void DrawRightEdge(CDC* dc);
  // Painting helpers: the cross-hair with its labels; the y of a value on
  // the plot's scale; a level's percent label (false when it has none: one
  // series with a minimum at or below 0).
  void DrawCrossHair(CDC* dc);
  int GetValueY(double value) const;
  bool PercentOfLevel(double level, double& percent) const;

  // Loads an overlay's backward-adjusted points and appends it; the fund's
  // own id and ids already shown are refused.
  bool AppendOverlay(int32_t securityId);
  // The main series from the unit or accumulated points, adjusted with the mode.
  void RebuildMainSeries(int mode);
  // No interval, no rubber band, no box.
  void ClearInterval();

  // Interaction (FundKChartInput.cpp, FundKChartMenus.cpp, FundKChartExport.cpp).
  bool OnChartMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void OnMouseMove(CPoint point);
  void OnLeftDown(CPoint point);
  void OnLeftUp(CPoint point);
  void OnRightDown(CPoint point);
  void OnDragMove();
  bool OnChartCommand(UINT id);
  void OnCalendarDate(WPARAM calendarId);
  void PopCalendar(int calendarId, const CRect& link, int32_t date);
  void AfterOverlayChange();
  void RestartView();
  void OnOverlaySettings();
  std::vector<MenuEntry> KindMenu() const;
  std::vector<MenuEntry> AdjustMenu() const;
  std::vector<MenuEntry> ContextMenu() const;
  void TrackMenu(const std::vector<MenuEntry>& entries, CPoint screen);
  // The view's point count; lays out again when the navigator comes or goes.
  void SetVisibleCount(int count);
  void PlaceCross(int index);
  // The index under a navigator x.
  int NavigatorIndex(int x) const;
  int BandRightOf(int last) const;
  void ExportToExcel();
  void ExportToText();
  void ExportToClipboard();
  // The export text pasted into the sheet at A1.
  void FillWorkbook(Qn::Core::CExcel& excel);

  // Data.
  int32_t m_fundId = 0;
  std::vector<NavPoint> m_unitNav;
  std::vector<NavPoint> m_accumulatedNav;
  std::vector<Qn::Data::VaZeroShareData*> m_shareRecords;  // owned by the security
  std::vector<int32_t> m_postDates;
  std::vector<DividendNote> m_dividendNotes;
  std::vector<AdjustFactor> m_adjustFactors;
  std::vector<ChartSeries> m_series;  // [0] the fund, then the overlays in the order added
  int m_navKind = kNavUnit;
  int m_adjustMode = kAdjustNone;
  int m_visibleFirst = -1;
  int m_visibleLast = -1;
  std::vector<ViewPoint> m_viewPoints;
  double m_minimum = 0;
  double m_maximum = 0;
  int m_minimumIndex = 0;  // relative to the visible first point
  int m_maximumIndex = 0;
  CString m_valueFormat;
  CString m_singleFormat;   // "%.4f"
  CString m_overlayFormat;  // "%.2f%%"
  std::vector<COLORREF> m_overlayColors;
  std::unique_ptr<FundManagerJobs> m_managerJobs;
  std::unique_ptr<KLine_Toolbar> m_toolbar;
  std::unique_ptr<CurrencyChartWnd> m_currencyChart = std::make_unique<CurrencyChartWnd>();

  // Geometry and view.
  CRect m_titleRect;
  CRect m_plotRect;
  CRect m_valueAxisRect;
  CRect m_percentAxisRect;
  CRect m_dateAxisRect;
  CRect m_navigatorRect;
  CRect m_thumbRect;
  CRect m_startDateLink;
  CRect m_endDateLink;
  bool m_showGrid = true;
  bool m_showDividendMarks = true;
  bool m_showValueAxis = true;
  bool m_showPercentAxis = true;
  bool m_showManagerMarks = false;
  bool m_sideFlag = true;
  int m_visibleCount = 80;
  int m_minimumVisibleCount = 6;
  double m_pixelsPerPoint = 0;
  double m_pixelsPerValue = 0;
  double m_navigatorMinimum = 0;
  double m_navigatorPixelsPerValue = 0;
  double m_navigatorPixelsPerPoint = 0;
  std::vector<int32_t> m_visibleDates;
  std::vector<int32_t> m_viewPostDates;
  std::vector<PostMark> m_postMarks;
  std::vector<CRect> m_legendRects;  // [0] kind box, [1] empty, [2] adjustment box, [3..] overlay names
  std::vector<DividendTip> m_dividendTips;
  std::vector<InfoRow> m_infoRows;
  CRect m_boxRect;
  int m_boxMode = 0;  // 0 none, 1 information box, 2 interval statistics box
  int m_lastInfoIndex = -1;
  int m_intervalFirst = -1;
  int m_intervalLast = -1;
  CRect m_intervalHighlight;
  CRect m_rubberBand;
  bool m_draggingBand = false;
  CRect m_intervalStartLink;
  CRect m_intervalEndLink;
  double m_intervalClose = 0;
  double m_intervalPreviousClose = 0;
  double m_intervalHigh = 0;
  double m_intervalLow = 0;
  CPoint m_mouse{-1, -1};
  int m_hotLegend = -1;  // the legend rectangle under the mouse, -1 none

  // Interaction.
  int m_dragState = 0;  // 0 none, 1 dragging a rectangle, 20 drawing the rubber band
  int m_dragKind = 0;   // the hit code that started a rectangle drag
  CRect m_dragRect;
  int m_dragMinLeft = 0, m_dragMinTop = 0, m_dragMaxRight = 0, m_dragMaxBottom = 0;
  CPoint m_dragStart;
  std::unique_ptr<KlinePopMonthCalCtrl> m_startCalendar;
  std::unique_ptr<KlinePopMonthCalCtrl> m_endCalendar;
  std::unique_ptr<CToolTipCtrl> m_toolTip;
  CString m_tipText;
  HCURSOR m_cursor = nullptr;
};

}  // namespace Qn::MarketView
