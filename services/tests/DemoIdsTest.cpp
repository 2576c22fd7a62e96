// Demo tables are added by many generators; two of one table id would
// overwrite each other's files, two of one indicator id would make the
// dictionary ambiguous.
#include <gtest/gtest.h>

#include <set>

#include "services/DemoIndicators.h"
#include "services/DemoTable.h"

namespace {

using namespace Qn::Services;

TEST(DemoIdsTest, TablesAndIndicatorsHaveIdsOfTheirOwn) {
  const DemoUniverse universe = MakeDemoUniverse();
  std::set<int32_t> tables;
  for (const DemoTable& table : *DemoKeyedTables(universe))
    EXPECT_TRUE(tables.insert(table.tableId).second) << "table " << table.tableId;
  std::set<int32_t> indicators;
  for (const DemoIndicatorEntry& entry : DemoIndicatorEntries(universe))
    EXPECT_TRUE(indicators.insert(entry.id).second) << "indicator " << entry.id;
}

}  // namespace
