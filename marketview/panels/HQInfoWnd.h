#pragma once
// The quote panel of the fund chart frame: the fund's code and name, the
// date of its data and a column of its latest figures. An ordinary fund shows
// its latest and accumulated NAV with its NAV growth over five periods; a
// money-market fund its yield per 10,000 units and four annualised yields.
// The figures are those of the fund's master (a closed-end fund is its own).
// Setting a fund only marks the panel: the next paint first sends it
// WM_INFO_RELOAD, which reads the figures again. Clicking the date opens a
// month calendar; a chosen date asks the main window for the fund's page.
#include <cstdint>
#include <memory>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include "widgets/controls/PopPicker.h"

class CDC;
class PopMonthCalCtrl;

namespace Qn::Data {
struct FundNavRaise;
}

namespace Qn::MarketView {

class HQInfoWnd : public CWnd {
  DECLARE_DYNAMIC(HQInfoWnd)

 public:
  static constexpr UINT WM_INFO_REFRESH = 1084;  // mark for a reload; answers 1
  static constexpr UINT WM_INFO_RELOAD = 1135;   // reload now; answers 1
  static constexpr UINT WM_CALENDAR_DATE = PopPicker::kAnswerMessage;
  // Sent to the main window with the security id before its page is asked for.
  static constexpr UINT kSecurityChosenMessage = 1032;
  // Posted to the parent with the calendar's wParam and date.
  static constexpr UINT kDateChosenMessage = 1591;

  // The nine value texts, in the order the panel keeps them.
  enum ValueText {
    kLatestNav,  // or the yield per 10,000 units
    kAccumulatedNav,
    kShares,
    kRiskLevel,
    kStyle,
    kYield7,
    kYield14,
    kYield21,
    kYield28,
    kValueTextCount
  };

  HQInfoWnd();
  ~HQInfoWnd() override;

  // The caller invalidates the window.
  void SetFundId(int32_t fundId) {
    m_fundId = fundId;
    m_navRaise = nullptr;
    m_refreshOnPaint = true;
  }
  int32_t GetFundId() const { return m_fundId; }

  // The fund whose figures stand for the fund (below 1: none), and whether
  // they take the money-market layout.
  static int32_t MasterOf(int32_t fundId, bool& moneyMarketLayout);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnInfoRefresh(WPARAM wParam, LPARAM lParam);
  LRESULT OnCalendarDate(WPARAM wParam, LPARAM lParam);

  void Reload();
  void LoadNavLayout(int32_t master);
  void LoadMoneyMarketLayout();
  void Draw(CDC* dc);
  // Draws one row's label and right-aligned value; answers the label's width.
  virtual int DrawRow(CDC* dc, const CRect& row, const CString& label, const CString& value);

  int32_t m_fundId = 0;
  int32_t m_dataDate = -1;  // yyyymmdd
  bool m_refreshOnPaint = true;
  int32_t m_cachedMaster = -1;
  const Qn::Data::FundNavRaise* m_navRaise = nullptr;  // borrowed from the data layer
  CString m_values[kValueTextCount];
  CRect m_clientRect;
  CRect m_dateRect;  // where the date text was drawn
  COLORREF m_titleColor = 0;
  std::unique_ptr<PopMonthCalCtrl> m_calendar;
  CFont* m_measureFont = nullptr;  // borrowed from GDIResource
  CFont* m_drawFont = nullptr;
  int m_digitHeight = 0;
  int m_titleLineHeight = 0;
  int m_rowHeight = 0;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::MarketView
