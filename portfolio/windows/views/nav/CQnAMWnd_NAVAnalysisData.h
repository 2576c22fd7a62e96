#pragma once
// The NAV analysis page's data window: a strip with the period's two date
// controls and a query button above the grid of the account's daily unit net
// asset value and its growth since the period's first listed day. After every
// build it sends its table to the page (WM_AM_NAV_TABLE) for the chart.
#include <memory>
#include <vector>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "portfolio/windows/frame/HeadItem.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::Core {
class ProgressWnd;
}

namespace Qn::AM::UI {

// The number a number cell shows, at the decimals it shows them, its thousands
// separators dropped; 0 for a cell that shows none.
double ShownNumber(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row);

class CQnAMWnd_NAVAnalysisData : public CQnAMNormalDataWnd {
 public:
  enum Column : uint32_t { kDateCol, kAssetsCol, kSharesCol, kNavCol, kGrowthCol };
  static constexpr UINT kStartDateId = 258;
  static constexpr UINT kEndDateId = 259;
  static constexpr UINT kQueryId = 260;
  // No period may start earlier.
  static constexpr int kEarliestDate = 19910101;

  // The two months up to the data server's date.
  CQnAMWnd_NAVAnalysisData();

  // yyyymmdd.
  int GetStartDate() const { return m_startDate; }
  int GetEndDate() const { return m_endDate; }
  const CRect& GetHeadRect() const { return m_headRect; }
  const CRect& GetGridRect() const { return m_gridRect; }
  const std::vector<HeadItem>& GetHeadItems() const { return m_headItems; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate() override;

 private:
  void CreateControls();
  void LayoutHead();
  void PaintHead();
  // Puts the stored period into the date controls; false when either is missing.
  bool SetControlDates();
  bool HasDateControls() const;
  // Takes the period from the date controls and builds; a refused period
  // gives the stored one back to the controls.
  void OnQuery();
  // Rebuilds the table for the stored period; false when busy or the period
  // is refused.
  bool BuildTable();
  // The rows of the period's trading days, from the account's history.
  void FillRows(Qn::Core::ProgressWnd& progress);

  int m_startDate = 0;
  int m_endDate = 0;
  std::unique_ptr<CDateTimeCtrl> m_startCtrl;
  std::unique_ptr<CDateTimeCtrl> m_endCtrl;
  std::unique_ptr<CButton> m_queryButton;
  std::vector<HeadItem> m_headItems;
  CRect m_headRect;
  CRect m_gridRect;
};

}  // namespace Qn::AM::UI
