// The unit scaling of chart tables: the ranges that keep 元 or turn the
// values into 万元 and 亿元, tables too small to scale, and no-value cells,
// which neither decide the unit nor change.
#include <gtest/gtest.h>

#include <vector>

#include "core/table/NoValue.h"
#include "driver/tables/Table_Display.h"
#include "portfolio/windows/views/ScaleChartValues.h"

namespace Qn::AM::Testing {
namespace {

using Qn::Core::NOVALUE_DOUBLE;

// Column 0 the dates, then one double column per values list.
Qn::Core::Table_Display ChartTable(const std::vector<std::vector<double>>& series) {
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_int4, false);
  for (size_t i = 0; i < series.size(); ++i) table.AddCol(Qn::Core::dtype_double, false);
  // The first series sets the row count for the whole table, so the lists of a case must be
  // equally long: a shorter later one would be read past its end. {{}} gives a value column
  // without rows, {} only the date column.
  const size_t rows = series.empty() ? 0 : series[0].size();
  table.AddRow(static_cast<uint32_t>(rows));
  // Values start at column 1; the cells of the date column are never set here.
  for (size_t col = 0; col < series.size(); ++col)
    for (size_t row = 0; row < rows; ++row)
      table.SetCell(static_cast<uint32_t>(col + 1), static_cast<uint32_t>(row), series[col][row]);
  return table;
}

std::vector<double> Column(const Qn::Core::Table& table, uint32_t col) {
  std::vector<double> values;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    // Starts at 0 in each row, so a read that stored nothing could not repeat the cell above.
    double value = 0;
    table.GetCell(col, row, value);
    values.push_back(value);
  }
  return values;
}

TEST(ScaleChartValuesTest, TheLargestSizeDecidesTheUnit) {
  const struct {
    const char* name;
    std::vector<std::vector<double>> series;
    // The index ChartUnitText takes: 2 divides by 10000 (250000 becomes 25), 4 by 100000000 (3e9
    // becomes 30).
    int unit;
    std::vector<std::vector<double>> scaled;
  } cases[] = {
      {"within ±100000", {{100000, -100000, 5}}, 0, {{100000, -100000, 5}}},
      {"250000 in 万元", {{250000, 1000}}, 2, {{25, 0.1}}},
      {"-250000 in 万元", {{-250000}}, 2, {{-25}}},
      {"3e9 in 亿元", {{3e9, 5e7}}, 4, {{30, 0.5}}},
      {"the extremes of every value column", {{1000}, {-4e5}}, 2, {{0.1}, {-40}}},
      {"a no-value cell is passed over and kept", {{NOVALUE_DOUBLE, 250000}}, 2, {{NOVALUE_DOUBLE, 25}}},
      {"only no-value cells", {{NOVALUE_DOUBLE}}, 0, {{NOVALUE_DOUBLE}}},
      {"no rows", {{}}, 0, {{}}},
      {"no value column", {}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Qn::Core::Table_Display table = ChartTable(c.series);
    // Scales the table in place, so the columns are read back only after this call.
    EXPECT_EQ(UI::ScaleChartValues(table), c.unit);
    // Compares whole vectors exactly, length included; with no value column only the returned unit
    // is checked.
    for (size_t col = 0; col < c.scaled.size(); ++col)
      EXPECT_EQ(Column(table, static_cast<uint32_t>(col + 1)), c.scaled[col]) << "column " << col + 1;
  }
}

TEST(ScaleChartValuesTest, UnitTextsByIndex) {
  const std::vector<CString> texts = {u"元", u"千元", u"万元", u"百万元", u"亿元", u"", u""};
  // Paired with texts by position; 5 and -1 lie outside the units and give an empty text.
  const int indexes[] = {0, 1, 2, 3, 4, 5, -1};
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(UI::ChartUnitText(indexes[i]), texts[i]) << indexes[i];
}

}  // namespace
}  // namespace Qn::AM::Testing
