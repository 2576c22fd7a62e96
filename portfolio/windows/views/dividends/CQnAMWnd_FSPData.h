#pragma once
// The dividends and rights page's data window: the account's bonus records,
// newest first, then its rights records, newest first, each with the shares
// held before and what the event added. A rights record adds neither shares
// nor cash here: those cells stay empty.
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_FSPData : public CQnAMNormalDataWnd {
 public:
  // The table's columns.
  enum Column : uint32_t {
    kRegisterDateCol,
    kExDateCol,
    kTypeCol,
    kSecurityIdCol,  // always hidden
    kCodeCol,
    kNameCol,
    kOldSharesCol,
    kAddedSharesCol,
    kAddedCashCol,
    kRemarkCol,
  };

  CQnAMWnd_FSPData() = default;

 protected:
  int OnCreate() override;
  LRESULT Reload() override;
  // Both queries' rows; the page has no common query.
  void FinishTable() override;

 private:
  // Runs the query and appends a row per record under a progress window;
  // the record's fields are read by position.
  template <class Query, class FillAdded>
  void AppendRecords(const char16_t* progressText, int remarkField, FillAdded fillAdded);
};

}  // namespace Qn::AM::UI
