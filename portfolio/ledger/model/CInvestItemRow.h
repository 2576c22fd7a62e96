#pragma once
// One holding of an account: the row the account model keeps per security in
// memory, and the row the holdings and history-detail tables store one column
// per field (the field names are the column names). A plain value type,
// copied into and out of the account model's vector.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::AM::LC {

struct CInvestItemRow {
  CInvestItemRow() = default;
  // F_DATE empty, F_HIS_PROFIT and the day figures 0. The events create a new
  // holding as (id, 0, 0, 0, price).
  CInvestItemRow(int32_t securityId, double number, double saleableNumber, double costPrice,
                 double averageBuyPrice);

  // Copies every field of the source and answers a copy of the result.
  CInvestItemRow Assign(const CInvestItemRow& source);

  // Add the signed delta to F_NUMBER (F_SALEABLE_NUMBER). A sum of exactly 0
  // is taken (a whole holding sold); a sum below 0 leaves the field and
  // answers false, so neither field ever turns negative through them.
  bool AddNumber(double delta);
  bool AddSaleableNumber(double delta);

  // F_DATE := the text of (yyyymmdd, hhmmss).
  void StampRow(int date, int time);
  // Stamps this row with the server's now and inserts it into the holdings
  // table of that name; false when the table refuses it (no date, a security
  // id of 0 or less) or the insert fails.
  bool InsertInto(const CString& tableName);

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
