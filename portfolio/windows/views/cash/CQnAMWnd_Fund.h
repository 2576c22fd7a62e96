#pragma once
// The cash records page (item 3001): the account's deposits and withdrawals
// with the commands to record, delete and modify them.
#include "portfolio/windows/views/CQnAMNormalWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_FundData;

class CQnAMWnd_Fund : public CQnAMNormalWnd {
 public:
  CQnAMWnd_Fund();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs the dialog; 0 and RefreshAll after IDOK, else -1.
  template <class Dialog>
  LRESULT RunCashDialog();
  // Records the entries of a record import as one composite.
  LRESULT OnImportRecords();
  LRESULT OnDeleteRecords();
  LRESULT OnModifyRecord();
  CQnAMWnd_FundData& Data() const;
};

}  // namespace Qn::AM::UI
