#pragma once
// One holding of an account: the row the account model keeps per security in
// memory, and the row the holdings and history-detail tables store one column
// per field (the field names are the column names).
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::AM::LC {

struct CInvestItemRow {
  CString F_DATE;  // stamp when stored, "yyyy-mm-dd hh:mm:ss"; empty in memory
  int32_t F_SECURITIES_ID = 0;
  double F_NUMBER = 0;             // all shares held
  double F_SALEABLE_NUMBER = 0;    // shares that may be sold now
  double F_AVERAGE_BUY_PRICE = 0;  // purchase outlay with fees per share
  double F_COST_PRICE = 0;         // after realised proceeds and cash distributions
  double F_HIS_PROFIT = 0;         // realised on the security so far
  double F_DATE_AVBUYPRICE = 0;    // the four day figures
  double F_DATE_AVSELLPRICE = 0;
  double F_DATE_CLOSEPRICE = 0;
  double F_DATE_AVPRICE = 0;
};

}  // namespace Qn::AM::LC
