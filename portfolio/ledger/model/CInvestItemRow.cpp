/*
 * Applies share changes to a holding only when the result is not negative, and stamps the row with
 * a date before it is stored.
 */
#include "portfolio/ledger/model/CInvestItemRow.h"

#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

CInvestItemRow::CInvestItemRow(int32_t securityId, double number, double saleableNumber, double costPrice,
                               double averageBuyPrice)
    : F_SECURITIES_ID(securityId),
      F_NUMBER(number),
      F_SALEABLE_NUMBER(saleableNumber),
      F_AVERAGE_BUY_PRICE(averageBuyPrice),
      F_COST_PRICE(costPrice) {}

CInvestItemRow CInvestItemRow::Assign(const CInvestItemRow& source) {
  *this = source;
  return *this;
}

namespace {

// Exact: a rounding remainder below zero is refused like any other shortage.
bool AddSharesNotBelowZero(double& field, double delta) {
  // Summed aside, so a refused change leaves the field alone: 100 with -100 becomes 0, 100 with
  // -100.5 is refused.
  const double sum = field + delta;
  if (sum < 0) return false;
  field = sum;
  return true;
}

}  // namespace

// Leaves F_SALEABLE_NUMBER alone; a caller that changes both counts makes both calls and checks
// both answers.
bool CInvestItemRow::AddNumber(double delta) { return AddSharesNotBelowZero(F_NUMBER, delta); }

bool CInvestItemRow::AddSaleableNumber(double delta) { return AddSharesNotBelowZero(F_SALEABLE_NUMBER, delta); }

void CInvestItemRow::StampRow(int date, int time) { F_DATE = CQnAMDateTime(date, time).Format(); }

bool CInvestItemRow::InsertInto(const CString& tableName) {
  GL::CInvestItemTab table(tableName);
  // Replaces an earlier stamp in this row, also when the insert then fails.
  F_DATE = GetServerNowText();
  return table.Insert(*this);
}

}  // namespace Qn::AM::LC
