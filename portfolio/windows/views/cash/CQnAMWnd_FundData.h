#pragma once
// The cash records page's data window: the current account's deposits and
// withdrawals, newest first, with the net amount paid in up to each record.
#include <vector>

#include "portfolio/ledger/datamanage/CCashEntry.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_FundData : public CQnAMNormalDataWnd {
 public:
  enum Col : uint32_t { kDateCol, kTimeCol, kTypeCol, kAmountCol, kNetCol, kRemarkCol };
  static constexpr int kLockedCols = 2;

  // The focused rows as cash entries: the stamp from the date and time
  // columns, type 1 only for a row reading "转出", the amount and remark.
  std::vector<CCashEntry> GetFocusedEntries();

 protected:
  void QueryData() override;
  void BuildColumns() override;
  void FinishTable() override;
  int OnCreate() override;
  LRESULT Reload() override;

 private:
  CCashEntry EntryAt(uint32_t row) const;
};

}  // namespace Qn::AM::UI
