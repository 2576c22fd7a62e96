#include "business/stat/ReadyMadeIndicators.h"

#include "business/stat/FigureProgress.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"

namespace Qn::Business {

IndicatorsAdded PrepareReadyMadeTable(Data::LogicalBusiness& logic, const std::set<int>& securities,
                                      Core::Table_Indicator& table, std::initializer_list<int32_t> indicators,
                                      FigureProgress& progress) {
  table.Clear();
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(securities.size()));
  uint32_t row = 0;
  for (const int id : securities)
    table.SetCell(kReadyMadeIdColumn, row++, static_cast<int32_t>(id));
  progress.SetFraction(0.3);
  for (const int32_t indicator : indicators) {
    const Data::IndicatorData* record = ::GetIndicatorData(indicator);
    if (!record)
      return IndicatorsAdded::kMissing;
    if (!logic.SetIndicatorIntoTable(record, &kReadyMadeIdColumn, 1, table))
      return IndicatorsAdded::kFailed;
  }
  return IndicatorsAdded::kAll;
}

}  // namespace Qn::Business
