#pragma once
// The portfolio's information strip: the band at the top of the frame that
// shows the logged-in user and the open account in two drop-down lists, from
// which the user switches user or account or makes a new one, and seven
// totals of the open account, recomputed every five seconds while the strip
// is visible and whenever a page tells it (WM_AM_UPDATE_TOTALS).
#include <array>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CWnd.h"
#include "portfolio/windows/frame/CDrawtext.h"
#include "portfolio/windows/frame/HeadItem.h"

namespace Qn::AM::UI {

class AMInfoWnd : public CWnd {
 public:
  static constexpr UINT kUserListId = 258;
  static constexpr UINT kAccountListId = 259;
  static constexpr UINT kFirstTotalId = 260;  // to 266
  // The totals in the order of their fields 260 to 266.
  enum Total { kAssets, kCash, kFunds, kInterest, kTotalProfit, kRealizedProfit, kFloatingProfit, kTotalCount };
  static constexpr UINT_PTR kTotalsTimer = 5;
  static constexpr UINT kTotalsPeriod = 5000;  // ms
  // The last entry of each list, which makes a new user or account.
  static constexpr const WCHAR* kNewUserEntry = u"新建用户";
  static constexpr const WCHAR* kNewAccountEntry = u"新建账户";

  AMInfoWnd() = default;

  // The frame told of user and account changes (WM_AM_REFRESH_PAGE); not owned.
  void SetFrame(CWnd* frame) { m_frame = frame; }

  // The labelled cells in display order: the two lists, then the totals. A
  // control whose window could not be made has no cell.
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  const HeadItem& GetCell(int index) const { return m_cells.at(static_cast<size_t>(index)); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Refills both lists for the logged-in user (nothing without one); a list
  // whose query fails or finds nothing keeps its entries. The current user's
  // entry is selected (the first when missing), and the open account's
  // (none when no account is open or it is missing).
  void ReloadLists();
  // Computes and shows the totals of the open account and starts the timer;
  // without an open account (or while computing already) nothing changes.
  void UpdateTotals();
  void OnUserSelChange();
  // Opens the chosen account; a new one is made first, the current one is
  // only refreshed. Also run by WM_AM_REAPPLY_ACCOUNT.
  void OnAccountSelChange();
  // The name of a user or account made for the choice; empty when none was.
  CString NewUser();
  CString NewAccount();

 private:
  void CreateControls();
  void AddCell(const WCHAR* label, UINT labelFormat, CWnd* control);
  void Layout();
  void Paint();
  void OnTotalsTimer();
  // False without an open account with loaded details.
  bool ComputeTotals();
  // The computed totals, or empty fields when `known` is false.
  void ShowTotals(bool known);
  // Runs the user's password check and switch; true when the user changed.
  bool SwitchUser(const CString& userName);
  // Releases the current account and logs the chosen one in; a refusal is
  // told and leaves no account open.
  bool OpenAccount(const CString& userName, const CString& accountName);
  void SelectUser(const CString& userName);
  void SelectAccount(const CString& accountName);
  void RefreshPage();

  CComboBox m_userList;
  CComboBox m_accountList;
  std::array<CDrawtext, kTotalCount> m_totalFields;
  std::vector<HeadItem> m_cells;
  std::array<double, kTotalCount> m_totals{};
  bool m_refreshing = false;
  CWnd* m_frame = nullptr;
};

}  // namespace Qn::AM::UI
