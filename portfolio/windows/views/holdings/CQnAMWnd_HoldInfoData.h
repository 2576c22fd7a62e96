#pragma once
// The holdings page's data window: the account's holdings valued at current
// prices with a totals row kept last, column groups the user shows, hides
// and orders ("显示设置"), the choice kept in "ColConfig.ini", and a reload
// on a timer during trading hours when the account's settings ask for it.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalDataWnd.h"
#include "portfolio/windows/views/holdings/HoldingsValuation.h"

namespace Qn::AM::UI {

class CQnAMWnd_HoldInfoData : public CQnAMNormalDataWnd {
 public:
  static constexpr UINT_PTR kRefreshTimer = 5;
  static constexpr int kLockedCols = 3;

  CQnAMWnd_HoldInfoData() = default;

  // Below or above the security's row, in the middle of this window, in
  // screen coordinates; (-1, -1) and 0 when the security has no row.
  int GetPointBelowSecurity(int securityId, CPoint& point) override;
  int GetPointAboveSecurity(int securityId, CPoint& point) override;

  bool IsRefreshTimerRunning() const { return m_timerRunning; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void QueryData() override;
  void BuildColumns() override;
  void FinishTable() override;
  int OnCreate() override;
  LRESULT Reload() override;
  // A negative row is first the security's row; 0 when it has none.
  LRESULT OnSelectRow(WPARAM wParam, LPARAM lParam) override;
  // The prices the page values at; the ledger's unless a test prices.
  virtual std::unique_ptr<HoldingPricer> MakePricer();

 private:
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void OnAutoRefreshSettings();
  LRESULT OnDisplaySettings();
  void AddHeaderGroups();
  void StartAutoRefresh();
  int PointBeside(int securityId, CPoint& point, bool below);

  bool m_timerRunning = false;
};

}  // namespace Qn::AM::UI
