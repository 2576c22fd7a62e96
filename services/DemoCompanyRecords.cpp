/*
 * Makes four tables of company records from the stocks' places, with values computed from place,
 * indicator and position. Each method declares its columns through TableOf, then packs a key with
 * Ints and adds the fields in column order. The number of key parts given to TableOf has to match
 * the number of values given to Ints. Officers and express reports stop after place 2, while
 * report dates and pre-announcements cover every stock.
 */
#include "services/DemoCompanyRecords.h"

#include <string>
#include <utility>
#include <vector>

#include "services/DemoFundRecords.h"
#include "services/DemoStockFigures.h"
#include "services/DemoTable.h"

namespace Qn::Services {

namespace {

using Columns = std::vector<std::pair<int32_t, PieceColumn>>;

// Declares every key part as a 4-byte integer, which is the form Ints writes.
DemoTable TableOf(int32_t id, size_t keyParts, const Columns& columns) {
  return DemoTableOf(id, std::vector<PieceColumn>(keyParts, PieceColumn{'I', 4}), columns);
}

// Joins the parts in the order given, 4 bytes each, so three parts make a 12-byte key.
std::string Ints(std::initializer_list<int32_t> parts) {
  std::string key;
  for (const int32_t part : parts)
    key += PieceInteger(part, 4);
  return key;
}

}  // namespace

DemoTable DemoOfficerTable(const DemoUniverse& universe) {
  DemoTable table = TableOf(kOfficerTable, 3,
                            {{30400223, kIntColumn},
                             {30400224, kTextColumn},
                             {30400226, kTextColumn},
                             {30400228, kTextColumn},
                             {30400227, kDoubleColumn},
                             {30400234, kDoubleColumn},
                             {30400229, kTextColumn},
                             {30400230, kDoubleColumn},
                             {30400231, kDoubleColumn},
                             {30400232, kDoubleColumn},
                             {30400233, kDoubleColumn},
                             {30400235, kTextColumn}});
  const char16_t* const names[] = {u"张董事", u"李总经理", u"王前任"};
  const char16_t* const titles[] = {u"董事长", u"总经理", u"董事"};
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    if (k > 2)
      break;
    for (int32_t order = 1; order <= 3; ++order) {
      // The fields follow the column list above, which is not in indicator order: pay (30400234)
      // comes straight after the birth year. Order 2 at place 0 starts on 20200301, with birth
      // year 1962.5 and pay 100000.5.
      std::vector<std::string> fields{PieceInteger(20200101 + order * 100, 4), PieceText(names[order - 1], 32),
                                      PieceText(titles[order - 1], 32), PieceText(u"男", 32),
                                      PieceDouble(1960.5 + order), PieceDouble((k + 1) * 100000.5),
                                      PieceText(u"硕士", 32)};
      // Fills the four columns 30400230 to 30400233; order 2 gives 20, 21, 22 and 23.
      for (int32_t last = 0; last <= 3; ++last)
        fields.push_back(PieceDouble(order * 10 + last));
      fields.push_back(PieceText(u"简历", 32));
      // The term end comes before the order in the key, so the officer who left has a smaller key
      // than the two serving, although added last.
      AddDemoRecord(table, Ints({DemoCompanyOf(id), order == 3 ? 20231231 : kServingTermEnd, order}),
                    std::move(fields));
    }
  }
  return table;
}

DemoTable DemoReportDateTable(const DemoUniverse& universe) {
  Columns columns;
  for (int32_t indicator = 30500001; indicator <= 30500006; ++indicator)
    columns.push_back({indicator, kIntColumn});
  DemoTable table = TableOf(kReportDateTable, 3, columns);
  // The annual report is planned for 2025 but keyed under 2024, the year it reports on.
  const std::pair<int32_t, int32_t> periods[] = {
      {40040001, 20240420}, {40040003, 20240820}, {40040005, 20241020}, {40040009, 20250320}};
  for (const auto& [k, id] : DemoStockPlaces(universe))
    for (const auto& [code, planned] : periods) {
      std::vector<std::string> fields;
      // Adds to the yyyymmdd number directly. Each planned date falls on day 20 and the largest
      // step is 5, so the result stays within its month: 20240420 runs to 20240425.
      for (int32_t step = 0; step < 6; ++step)
        fields.push_back(PieceInteger(planned + step, 4));
      AddDemoRecord(table, Ints({DemoCompanyOf(id), 2024, code}), std::move(fields));
    }
  return table;
}

DemoTable DemoExpressReportTable(const DemoUniverse& universe) {
  Columns columns;
  // Skipping 30600016 leaves 16 columns. The fields below are made from the same list, so the gap
  // needs no second check.
  for (int32_t indicator = 30600001; indicator <= 30600017; ++indicator)
    if (indicator != 30600016)
      columns.push_back({indicator, kDoubleColumn});
  DemoTable table = TableOf(kExpressReportTable, 3, columns);
  for (const auto& [k, id] : DemoStockPlaces(universe)) {
    if (k > 2)
      break;
    for (const int32_t date : {20240115, 20250115}) {
      std::vector<std::string> fields;
      // Indicator 30600017 at place 2 gives 17 × 1000 + 2 = 17002.
      for (const auto& [indicator, column] : columns)
        fields.push_back(PieceDouble((indicator - 30600000) * 1000.0 + static_cast<double>(k)));
      AddDemoRecord(table, Ints({DemoCompanyOf(id), date, 1}), std::move(fields));
    }
  }
  return table;
}

DemoTable DemoPreAnnouncementTable(const DemoUniverse& universe) {
  DemoTable table =
      TableOf(kPreAnnouncementTable, 4,
              {{30700003, {'U', 1}}, {30700004, kTextColumn}, {30700005, kTextColumn}, {30700013, kDoubleColumn}});
  // The kind runs through 1, 2 and 3 over the places: place 4 gets kind 2 and a change of 50.0.
  for (const auto& [k, id] : DemoStockPlaces(universe))
    AddDemoRecord(table, Ints({DemoCompanyOf(id), 20250110, 2024, 4}),
                  {PieceInteger(static_cast<int64_t>(k % 3 + 1), 1), PieceText(u"预计净利润增长", 32),
                   PieceText(u"主营业务增长", 32), PieceDouble((static_cast<double>(k) + 1) * 10.0)});
  return table;
}

}  // namespace Qn::Services
