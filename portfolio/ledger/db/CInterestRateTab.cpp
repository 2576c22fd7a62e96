/*
 * Stores dated interest rates and answers which one applies on a given day. Rates stay in percent
 * in the table and in SelectAll; GetRateOn alone converts to a fraction, so the two results must
 * not be mixed.
 */
#include "portfolio/ledger/db/CInterestRateTab.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/model/LedgerCorporateActions.h"

namespace Qn::AM::GL {

void CInterestRateTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(3);
  def.columns[0].Set(u"F_DATE", kColInteger, 4);
  def.columns[0].primaryKey = 1;
  // The mixed case does not matter to the readers, since the record set upper-cases column names.
  def.columns[1].Set(u"F_Rate", kColReal, 0);
  def.columns[2].Set(u"F_REMARK", kColVarChar, 255);
}

bool CInterestRateTab::Insert(const CInterestRateTabRow& row) {
  if (row.date <= 0) return false;
  return ExecuteOnTable(u"Insert Into %s (F_DATE, F_RATE, F_REMARK) Values \t\t\t\t\t (?, ?, ?)",
                        {row.date, row.rate, row.remark});
}

double CInterestRateTab::GetRateOn(int32_t date) const {
  if (date <= 0) return 0;
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select Top 1, * from %s Where F_DATE<=? order by F_Date desc", {date}, result)) return 0;
  // Newest first puts the applicable rate in row 0: with rows dated 20110101 and 20120101, asking
  // for 20111231 finds the former. A stored 0.72 is answered as 0.0072.
  if (result.GetRowCount() <= 0) return 0;
  return ParseDouble(result.GetValue(u"F_RATE", 0).View()) / 100.0;
}

bool CInterestRateTab::SelectAll(std::vector<CInterestRateTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s Where F_DATE>? order by F_Date desc", {int32_t{19700101}}, result))
    return false;
  for (int row = 0; row < result.GetRowCount(); ++row)
    rows.push_back({ParseDecimalLong(result.GetValue(u"F_DATE", row).View()),
                    ParseDouble(result.GetValue(u"F_RATE", row).View()), result.GetValue(u"F_REMARK", row)});
  return true;
}

bool CInterestRateTab::InsertDefaultRows() {
  std::vector<BenchmarkRate> rates;
  GetBenchmarkRates(rates);
  // Emptying the table first keeps old rows from clashing with the defaults on the F_DATE key.
  DeleteAll();
  for (const BenchmarkRate& rate : rates) {
    if (!Insert({rate.date, rate.rate, u"Added by default"})) {
      DeleteAll();
      return false;
    }
  }
  return true;
}

}  // namespace Qn::AM::GL
