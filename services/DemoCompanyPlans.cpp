/*
 * Makes the two plan tables by walking the stocks by place and adding records only for the first
 * few. Each table starts as a column list, and the fields of a record must follow that list in
 * order and width. Figures without a meaning of their own come from FigureField, so a reader can
 * work out the expected value from indicator and place.
 */
#include "services/DemoCompanyPlans.h"

#include <string>
#include <vector>

#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"

namespace Qn::Services {

namespace {

// The field of a plain figure: its indicator's last two digits + k.
std::string FigureField(const PieceColumn& column, int32_t indicator, size_t k) {
  // Indicator 30300073 at place 2 gives 73 + 2 = 75, written as a 4-byte integer, as the text
  // "方案75" or as a double, depending on the column's type.
  const int64_t value = indicator % 100 + static_cast<int64_t>(k);
  if (column.type == 'I')
    return PieceInteger(value, 4);
  if (column.type == 'S')
    return PieceText(Utf16("方案" + std::to_string(value)), column.size);
  return PieceDouble(static_cast<double>(value));
}

}  // namespace

DemoTable DemoDistributionPlanTable(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, PieceColumn>> columns{
      {30300067, kIntColumn}, {30300068, kIntColumn}, {30300069, kTextColumn}};
  for (const int32_t id : {30300073, 30300074, 30300075, 30300076, 30300077, 30300080, 30300079})
    columns.push_back({id, kDoubleColumn});
  DemoTable table = DemoTableOf(kDistributionPlanTable, {kIntColumn, kIntColumn}, columns);
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    // Ending the walk here relies on the places coming in ascending order.
    if (k > 3)
      break;
    const auto plan = [&, k = k, id = id](int32_t date, int32_t year, int32_t period) {
      std::vector<std::string> fields{PieceInteger(year, 4), PieceInteger(period, 4),
                                      PieceText(Utf16("10派" + std::to_string(k) + "元"), 32)};
      // Starts at 3 because the year, the period and the plan text fill the first three columns.
      // Going by the column list keeps the fields right although 30300080 stands before 30300079.
      for (size_t n = 3; n < columns.size(); ++n)
        fields.push_back(FigureField(kDoubleColumn, columns[n].first, k));
      AddDemoRecord(table, PieceInteger(DemoCompanyOf(id), 4) + PieceInteger(date, 4), std::move(fields));
    };
    // Place 1 thus has three records and the other places two, added in order of their
    // announcement dates.
    if (k == 1)
      plan(20240320, 2023, 40040009);
    plan(20240820, 2024, 40040003);
    plan(20250320, 2024, 40040009);
  }
  return table;
}

DemoTable DemoFinancingPlanTable(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, PieceColumn>> columns;
  // Gives 14 columns. The flags choose each one's type, with double for whatever no flag names.
  for (int32_t id = 30600036; id <= 30600049; ++id) {
    const bool text = id == 30600036 || id == 30600042 || id == 30600047;
    const bool vote = id == 30600043 || id == 30600044;
    const bool whole = id == 30600041 || id == 30600048;
    columns.push_back({id, text ? kTextColumn : vote ? PieceColumn{'U', 1} : whole ? kIntColumn : kDoubleColumn});
  }
  DemoTable table = DemoTableOf(kFinancingPlanTable, {kIntColumn, kIntColumn, {'U', 1}}, columns);
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    if (k > 1)
      break;
    for (const int32_t date : {20240315, 20240916}) {
      std::vector<std::string> fields;
      for (const auto& [indicator, column] : columns) {
        // Place 1 gets an amount of exactly 0, so the table holds plans with and without an
        // amount.
        if (indicator == 30600039)
          fields.push_back(PieceDouble(k == 0 ? 2345678.0 : 0.0));
        else if (indicator == 30600043 || indicator == 30600044)
          fields.push_back(PieceInteger(indicator == 30600043 ? 1 : 2, 1));
        else
          fields.push_back(FigureField(column, indicator, k));
      }
      // The round takes one byte, as the third key column declares; the key is 4 + 4 + 1 = 9 bytes
      // long.
      AddDemoRecord(table, PieceInteger(DemoCompanyOf(id), 4) + PieceInteger(date, 4) + PieceInteger(1, 1),
                    std::move(fields));
    }
  }
  return table;
}

}  // namespace Qn::Services
