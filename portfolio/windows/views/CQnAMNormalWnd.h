#pragma once
// A portfolio page: the outer window the work window shows, holding the
// page's data window. It owns the page's commands: the grid's menu commands
// reach it through the data window, it recalculates the current account
// through the ledger's event manager and refreshes the page and the
// information strip's totals. The last page to go closes the ledger
// connection.
#include <memory>

#include "platform/mfc/CWnd.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI {

class CQnAMNormalWnd : public CWnd {
 public:
  static constexpr UINT kDataWndId = 4097;

  // Null makes a page without data.
  explicit CQnAMNormalWnd(std::unique_ptr<CQnAMNormalDataWnd> dataWnd);
  ~CQnAMNormalWnd() override;

  // Recalculates the current account from its modify time, then RefreshAll;
  // a refusal is shown with the module's error text first.
  virtual void Recalculate();
  // Makes the data window reload.
  virtual void ReloadData();
  // Reloads, then has the module's totals window recompute its totals.
  virtual void RefreshAll();

  CQnAMNormalDataWnd* GetDataWnd() const { return m_dataWnd.get(); }
  // Pages whose objects live.
  static int GetLiveCount() { return s_liveCount; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // For a trade command (IsTradeCommand), runs its dialog for the focused
  // row's security, beside that row when `besideRow`, and refreshes after
  // IDOK; false for any other message.
  bool OpenTradeDialog(UINT message, bool besideRow);

  std::unique_ptr<CQnAMNormalDataWnd> m_dataWnd;

 private:
  // Runs one of the event manager's recalculations on the current account
  // (nothing without one), then RefreshAll.
  template <class Recalculation>
  void RecalculateAccount(Recalculation recalculation);
  bool HasDataWindow() const { return m_dataWnd && ::IsWindow(m_dataWnd->m_hWnd); }

  static int s_liveCount;
};

}  // namespace Qn::AM::UI
