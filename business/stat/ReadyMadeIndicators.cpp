/*
 * Prepares an indicator table for the data engine and labels its rows once the engine has filled
 * it. The two steps share no state but the set of securities: a row is found by its position in
 * that set, so both calls need the same ids.
 */
#include "business/stat/ReadyMadeIndicators.h"

#include "business/stat/QnBusiness.h"
#include "business/stat/StatProgress.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

IndicatorsAdded PrepareReadyMadeTable(Data::LogicalBusiness& logic, const std::set<int>& securities,
                                      Core::Table_Indicator& table, std::initializer_list<int32_t> indicators,
                                      StatProgress& progress) {
  table.Clear();
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(securities.size()));
  uint32_t row = 0;
  // The set iterates in ascending order without duplicates, so the rows match the size reserved
  // above.
  for (const int id : securities)
    table.SetCell(kReadyMadeIdColumn, row++, static_cast<int32_t>(id));
  progress.SetFraction(0.3);
  for (const int32_t indicator : indicators) {
    const Data::IndicatorData* record = ::GetIndicatorData(indicator);
    // An early return leaves the table with its ids and the indicators bound so far.
    if (!record)
      return IndicatorsAdded::kMissing;
    if (!logic.SetIndicatorIntoTable(record, &kReadyMadeIdColumn, 1, table))
      return IndicatorsAdded::kFailed;
  }
  return IndicatorsAdded::kAll;
}

void LabelReadyMadeRows(QnBusiness& business, const std::set<int>& securities, Core::Table_Indicator& table,
                        bool withPrice) {
  constexpr uint32_t kPriceColumn = 4;
  // Inserting moves the columns from 4 on one place to the right, so indicator positions after it
  // differ with and without prices.
  if (withPrice)
    table.InsertCol(kPriceColumn, Core::dtype_float, false);
  uint32_t row = 0;
  for (const int id : securities) {
    // The row advances before the lookup: if 8 is unknown in {3, 8, 9}, then 9 still labels row 2.
    const uint32_t r = row++;
    Data::SecurityQuotation* security = business.GetSecurityNow(id);
    if (!security)
      continue;
    table.SetCell(0, r, security->GetName());
    table.SetCell(1, r, security->GetCode(false));
    table.SetCell(kReadyMadeIdColumn, r, static_cast<int32_t>(id));
    if (withPrice)
      table.SetCell(kPriceColumn, r, security->GetClosePrice(true));
  }
}

}  // namespace Qn::Business
