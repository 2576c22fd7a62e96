/*
 * Stores and reads the charge rates of one account table, a row per trade kind, with F_TYPE as the
 * key. Both writers check the kind, derive F_NAME from it and pass their values through one shared
 * helper, so the column lists in their statements must keep the helper's order. Reading goes the
 * other way: each cell arrives as text, is parsed as a double and narrowed to float. Creating a
 * table under a generated name ends by filling in the default rows.
 */
#include "portfolio/ledger/db/CChargeRateTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

// The eight rates in column order, widened for binding.
void AppendChargeRates(const CChargeRateTabRow& row, std::vector<_variant_t>& values) {
  // This order must match the rate columns in both the Insert and the Update text, because values
  // bind to the ? markers by position. Swapping two entries would store rates under the wrong
  // columns without an error.
  for (float rate : {row.rateOfCommission, row.lowLimitCommission, row.rateOfTransfer, row.lowLimitTransfer,
                     row.highLimitTransfer, row.rateOfStampTax, row.rateOfHandling, row.lowLimitHandling})
    values.emplace_back(static_cast<double>(rate));
}

// An empty or absent cell parses as 0, so a missing rate reads as no charge.
float ReadChargeRate(const CQnAMRecordSet& result, const char16_t* column, int row) {
  return static_cast<float>(ParseDouble(result.GetValue(column, row).View()));
}

}  // namespace

const char16_t* ChargeKindName(int32_t type) {
  // The trade-charge computation has two trading classes.
  static const char16_t* const kNames[kChargeKindCount] = {u"沪市基金买入", u"沪市基金卖出", u"深市基金买入",
                                                           u"深市基金卖出"};
  // The index is trading class * 2 plus 1 for a sale: class 1 sold gives 3, the last name. The
  // result points to static text, so callers must not free it.
  return type >= 0 && type < kChargeKindCount ? kNames[type] : u"";
}

void CChargeRateTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(10);
  def.columns[0].Set(u"F_TYPE", kColInteger, 4);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_NAME", kColVarChar, 64);
  // The column names spell "Commision" with one s; the statements and SelectAll use the same
  // spelling, so a change must reach all of them.
  def.columns[2].Set(u"F_RateOfCommision", kColReal, 0);
  def.columns[3].Set(u"F_LowLimit_Commision", kColReal, 0);
  def.columns[4].Set(u"F_RateOfTransfer", kColReal, 0);
  def.columns[5].Set(u"F_LowLimit_Transfer", kColReal, 0);
  def.columns[6].Set(u"F_HighLimit_Transfer", kColReal, 0);
  def.columns[7].Set(u"F_RateOfStampTax", kColReal, 0);
  def.columns[8].Set(u"F_RateOfHandling", kColReal, 0);
  def.columns[9].Set(u"F_LowLimit_Handling", kColReal, 0);
}

bool CChargeRateTab::Insert(const CChargeRateTabRow& row) {
  if (row.type < 0 || row.type >= kChargeKindCount) return false;
  std::vector<_variant_t> values{row.type, CString(ChargeKindName(row.type))};
  AppendChargeRates(row, values);
  return ExecuteOnTable(
      u"Insert Into %s ( \t\t\t\t\t F_TYPE,F_NAME,\t\t\t\t\t F_RateOfCommision,\t\t\t\t\t "
      u"F_LowLimit_Commision,\t\t\t\t\t F_RateOfTransfer,\t\t\t\t\t F_LowLimit_Transfer,\t\t\t\t\t "
      u"F_HighLimit_Transfer,\t\t\t\t\t F_RateOfStampTax,\t\t\t\t\t F_RateOfHandling,\t\t\t\t\t "
      u"F_LowLimit_Handling) Values (\t\t\t\t\t ?, ?,?,?,?,?,?,?,?,?)",
      values);
}

bool CChargeRateTab::Update(const CChargeRateTabRow& row) {
  if (row.type < 0 || row.type >= kChargeKindCount) return false;
  std::vector<_variant_t> values{CString(ChargeKindName(row.type))};
  AppendChargeRates(row, values);
  // The kind is bound last here, unlike in Insert, because its marker stands in the Where clause
  // after the nine Set markers.
  values.emplace_back(row.type);
  return ExecuteOnTable(
      u"Update %s Set F_NAME=?,\t\t\t\t\t  F_RateOfCommision=?,\t\t\t\t\t  F_LowLimit_Commision=?,\t\t\t\t\t  "
      u"F_RateOfTransfer=?,\t\t\t\t\t  F_LowLimit_Transfer=?,\t\t\t\t\t  F_HighLimit_Transfer=?,\t\t\t\t\t  "
      u"F_RateOfStampTax=?,\t\t\t\t\t  F_RateOfHandling=?,\t\t\t\t\t  F_LowLimit_Handling=? \t\t\t\t\t  "
      u"Where F_TYPE=?",
      values);
}

bool CChargeRateTab::SelectAll(std::vector<CChargeRateTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s order by F_TYPE", {}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) {
    // Rows are added behind whatever the caller's vector already holds. F_NAME is not read back,
    // as it follows from the kind.
    CChargeRateTabRow& out = rows.emplace_back();
    out.type = ParseDecimalLong(result.GetValue(u"F_TYPE", row).View());
    out.rateOfCommission = ReadChargeRate(result, u"F_RateOfCommision", row);
    out.lowLimitCommission = ReadChargeRate(result, u"F_LowLimit_Commision", row);
    out.rateOfTransfer = ReadChargeRate(result, u"F_RateOfTransfer", row);
    out.lowLimitTransfer = ReadChargeRate(result, u"F_LowLimit_Transfer", row);
    out.highLimitTransfer = ReadChargeRate(result, u"F_HighLimit_Transfer", row);
    out.rateOfStampTax = ReadChargeRate(result, u"F_RateOfStampTax", row);
    out.rateOfHandling = ReadChargeRate(result, u"F_RateOfHandling", row);
    out.lowLimitHandling = ReadChargeRate(result, u"F_LowLimit_Handling", row);
  }
  return true;
}

bool CChargeRateTab::InsertDefaultRows() {
  // Clearing first frees keys 0 to 3 for the inserts below.
  DeleteAll();
  for (int32_t type = 0; type < kChargeKindCount; ++type) {
    CChargeRateTabRow row;
    row.type = type;
    row.rateOfCommission = 0.003f;
    row.lowLimitCommission = 5.0f;
    if (!Insert(row)) {
      // Leaves no partial set: if kind 2 fails, the rows of kinds 0 and 1 are removed as well.
      DeleteAll();
      return false;
    }
  }
  return true;
}

}  // namespace Qn::AM::GL
