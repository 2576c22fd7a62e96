/*
 * Lists the demo's periodic reports as a table from report key to entity, year and period code.
 */
#include "services/DemoReportIdTable.h"

#include "services/DemoFundReports.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

DemoTable DemoReportIdTable(const DemoUniverse& universe) {
  DemoTable table{kReportIdTable, kReportIdKeyFile, {{'I', 4}}, {}, {}, {}, 2};
  // Value files 42001 to 42003; their order must match the three values given to AddDemoRecord
  // below.
  for (int32_t part = 0; part < 3; ++part)
    table.values.push_back({kReportEntityIndicator + part, kReportIdKeyFile + 1 + part, {'I', 4}, {}});
  for (const DemoPeriodicReport& report : DemoPeriodicReports(universe))
    AddDemoRecord(table, PieceInteger(report.key, 4),
                  {PieceInteger(report.entity, 4), PieceInteger(report.year, 4), PieceInteger(report.code, 4)});
  return table;
}

}  // namespace Qn::Services
