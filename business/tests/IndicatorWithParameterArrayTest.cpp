// Indicator lists on the started data layer: the table layouts of Stat,
// StatFull and BuildTableIndicator, the fill of a basic figure, and the
// lists the menu-item dictionary gives.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/indicators/IndicatorFile.h"
#include "business/indicators/IndicatorWithParameterArray.h"
#include "business/tests/CellValues.h"
#include "business/tests/StatWorld.h"
#include "data/securities/Security.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoMenuPages.h"
#include "services/DemoTables.h"

namespace {

using Qn::Business::IndicatorFile;
using Qn::Business::IndicatorWithParameter;
using Qn::Business::IndicatorWithParameterArray;
using Qn::Core::Table_Indicator;
using Qn::Core::VariantData;

using StatWorld::kStock;
using StatWorld::kOtherStock;
using StatWorld::kUnknown;

// The fixture starts the world and keeps piece files served beside it, so the tests can compare
// filled figures with values worked out from the same universe.
class IndicatorListTest : public StatWorldTest {
 protected:
  // The demo's issue date of a security: the calendar's date at id x 37 modulo half the calendar.
  int32_t DemoIssueDate(int32_t id) const {
    // The modulus is half the number of dates, so the calendar needs at least two of them. With
    // 1000 dates, security 2000001 gives 74000037 % 500 = 37 and so the date at index 37.
    const auto& dates = universe.tradeDates;
    return dates[static_cast<size_t>(id) * 37 % (dates.size() / 2)];
  }

  // A member initializer runs while the fixture is constructed, so the files exist before SetUp is
  // called, and they go after TearDown.
  ServedPieceFiles pieces{universe, Served()};
};

// The result lists table columns, not values: each entry is the index of the column that feeds the
// next parameter of the indicator in `col`.
std::vector<uint32_t> Parameters(Table_Indicator& table, uint32_t col) { return table.GetColumn(col)->m_params; }

TEST_F(IndicatorListTest, StatLaysOutKeysParametersAndIndicatorColumns) {
  // The items' order fixes the order of the columns below.
  IndicatorWithParameterArray list;
  list.emplace_back(StatWorld::kDated);
  list.emplace_back(StatWorld::kReportKeyed);
  list.emplace_back(StatWorld::kBare);
  std::vector<VariantData> values;
  // SetParameterValue refuses a vector of another length or with other types, so the current
  // values are read first and one entry is replaced.
  list[0].GetParameterValueArray(values);
  values[1] = int32_t{20240630};
  list[0].SetParameterValue(values);
  list[1].GetParameterValueArray(values);
  // A report period is one int4 with the year in the high 16 bits and the period in the low ones:
  // 2024 x 65536 + 2 = 132644866.
  values[1] = static_cast<int32_t>((2024 << 16) | 2);
  list[1].SetParameterValue(values);

  // The unknown id stands in the middle to show that it keeps its row and does not shift the
  // security after it.
  std::vector<int> ids{kStock, kUnknown, kOtherStock};
  list.Stat(ids);
  Table_Indicator& table = list.GetTableIndicator();
  // Three keys, three values of the dated item, one report key and two indicator columns make 9.
  // The item without parameters gets no column here, only a title in the display table.
  ASSERT_EQ(table.GetColCount(), 9u);
  ASSERT_EQ(table.GetRowCount(), 3u);
  EXPECT_EQ(table.GetParameterCount(), 7u) << "three keys, three single values of the dated item, one report key";
  using namespace Qn::Core;
  const tagDataType types[] = {dtype_int4, dtype_int4, dtype_int4, dtype_int4, dtype_int2, dtype_int4, dtype_int8};
  for (uint32_t col = 0; col < 7; ++col)
    EXPECT_EQ(table.GetColType(col), types[col]) << col;
  // The date is the same for every security and is stored once. The report key depends on the
  // row's institution, so its column has a cell per row.
  EXPECT_TRUE(table.GetColumn(3)->m_bSingleCell);
  EXPECT_FALSE(table.GetColumn(6)->m_bSingleCell);
  EXPECT_EQ(IndicatorCell<int32_t>(table, 3, 2), 20240630) << "a single value for every row";
  EXPECT_EQ(table.GetIID(7), static_cast<uint32_t>(StatWorld::kDated));
  // The first parameter is fed by key column 0, the other three by the value columns 3 to 5.
  EXPECT_EQ(Parameters(table, 7), (std::vector<uint32_t>{0, 3, 4, 5}));
  EXPECT_EQ(table.GetIID(8), static_cast<uint32_t>(StatWorld::kReportKeyed));
  EXPECT_EQ(Parameters(table, 8), (std::vector<uint32_t>{6}));

  // A cell nobody has written to shows what an untouched int4 key reads as. The comparison takes
  // that value from a fresh table instead of assuming a number.
  Table_Indicator fresh;
  fresh.AddCol(dtype_int4, false);
  fresh.AddRow(1);
  const int32_t newRowKey = IndicatorCell<int32_t>(fresh, 0, 0);
  const int32_t keys[] = {kStock, newRowKey, kOtherStock};
  for (uint32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(IndicatorCell<int32_t>(table, 0, row), keys[row]);
    Qn::Data::Security* security = GetSecurity(keys[row]);
    // The unknown security has no institution, so its report key is expected to be built from the
    // untouched key value.
    const int32_t institution = security ? security->GetInstitutionId() : newRowKey;
    if (security) {
      EXPECT_EQ(IndicatorCell<int32_t>(table, 1, row), security->GetSecurity1Id());
      EXPECT_EQ(IndicatorCell<int32_t>(table, 2, row), institution);
    }
    EXPECT_EQ(IndicatorCell<int64_t>(table, 6, row), list[1].GetReportKey(institution));
  }

  Qn::Core::Table_Display& display = list.GetTableDisplay();
  ASSERT_EQ(display.GetColCount(), 3u) << "the last three columns, one per item";
  EXPECT_EQ(display.GetRowCount(), 3u);
  EXPECT_EQ(display.GetTitle(0), CString(u"区间收益"));
  EXPECT_EQ(display.GetTitle(1), CString(u"净利润"));
  EXPECT_EQ(display.GetTitle(2), CString(u"常数"));
}

TEST_F(IndicatorListTest, StatOfNoSecuritiesBuildsOneRowWithoutKeys) {
  IndicatorWithParameterArray list;
  list.emplace_back(StatWorld::kTotalShares);
  std::vector<int> none;
  list.Stat(none);
  Table_Indicator& table = list.GetTableIndicator();
  ASSERT_EQ(table.GetRowCount(), 1u);
  // Three keys and one indicator column make 4. The item's one parameter is fed by key column 0,
  // which is why its parameter list below is just {0}.
  ASSERT_EQ(table.GetColCount(), 4u) << "one parameter: no parameter column";
  Table_Indicator fresh;
  fresh.AddCol(Qn::Core::dtype_int4, false);
  fresh.AddRow(1);
  for (uint32_t col = 0; col < 3; ++col)
    EXPECT_EQ(IndicatorCell<int32_t>(table, col, 0), IndicatorCell<int32_t>(fresh, 0, 0)) << col;
  EXPECT_EQ(Parameters(table, 3), std::vector<uint32_t>{0});

  // This second run on the same list starts the table over: one row, not the earlier row plus
  // another.
  list.Stat(0);
  EXPECT_EQ(list.GetTableIndicator().GetRowCount(), 1u) << "the attribute collections hold no securities";
}

TEST_F(IndicatorListTest, StatFillsABasicFigureForEachSecurity) {
  IndicatorWithParameterArray list;
  list.emplace_back(Qn::Services::kIssueDateIndicator);
  std::vector<int> ids{kStock, kOtherStock, 2000001};
  list.Stat(ids);
  Table_Indicator& table = list.GetTableIndicator();
  ASSERT_EQ(table.GetRowCount(), 3u);
  // Rows follow the order of `ids`. The item adds no parameter column, so its figure stands in
  // column 3, right after the keys.
  for (uint32_t row = 0; row < 3; ++row)
    EXPECT_EQ(IndicatorCell<int32_t>(table, 3, row), DemoIssueDate(ids[row])) << ids[row];
  EXPECT_EQ(list.GetTableDisplay().GetRowCount(), 3u);
}

TEST_F(IndicatorListTest, SharedLayoutsTakeTheFirstItemsParameters) {
  IndicatorWithParameterArray list;
  list.emplace_back(StatWorld::kDated);
  list.emplace_back(StatWorld::kDated);
  list.BuildTableIndicator();
  Table_Indicator& table = list.GetTableIndicator();
  // Both items share one set of parameter columns: 3 keys + 3 parameters + 2 indicators = 8. Their
  // parameter lists below therefore name the same columns.
  ASSERT_EQ(table.GetColCount(), 8u);
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_EQ(table.GetColType(4), Qn::Core::dtype_int2) << "column 2 + i carries parameter i";
  // Unlike in Stat, a parameter column here has a cell for each row.
  EXPECT_FALSE(table.GetColumn(3)->m_bSingleCell);
  EXPECT_EQ(Parameters(table, 6), (std::vector<uint32_t>{0, 3, 4, 5}));
  EXPECT_EQ(Parameters(table, 7), (std::vector<uint32_t>{0, 3, 4, 5}));

  IndicatorWithParameterArray reports;
  reports.emplace_back(StatWorld::kReportKeyed);
  reports.emplace_back(StatWorld::kReportKeyed);
  reports.BuildTableIndicator();
  Table_Indicator& keyed = reports.GetTableIndicator();
  // The two items share a single report key column: 3 keys + 1 report key + 2 indicators = 6.
  ASSERT_EQ(keyed.GetColCount(), 6u);
  EXPECT_EQ(keyed.GetColType(3), Qn::Core::dtype_int8);
  EXPECT_EQ(Parameters(keyed, 4), std::vector<uint32_t>{3});
  EXPECT_EQ(Parameters(keyed, 5), std::vector<uint32_t>{3});

  IndicatorWithParameterArray empty;
  empty.BuildTableIndicator();
  EXPECT_EQ(empty.GetTableIndicator().GetColCount(), 3u) << "the key columns only";
  EXPECT_EQ(empty.GetTableDisplay().GetColCount(), 0u);
}

TEST_F(IndicatorListTest, StatFullHasTheEngineSupplyEveryRow) {
  IndicatorWithParameterArray list;
  list.emplace_back(Qn::Services::kIssueDateIndicator);
  list.StatFull();
  Table_Indicator& table = list.GetTableIndicator();
  ASSERT_EQ(table.GetRowCount(), universe.securities.size()) << "the basics table has a record per security";
  bool found = false;
  // No row order is assumed, so the security is looked up by its key. `found` keeps the test from
  // passing when no row matches.
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    if (IndicatorCell<int32_t>(table, 0, row) != kOtherStock)
      continue;
    found = true;
    EXPECT_EQ(IndicatorCell<int32_t>(table, 3, row), DemoIssueDate(kOtherStock));
  }
  EXPECT_TRUE(found);
}

TEST_F(IndicatorListTest, TheIndicatorFileAppendsTheMenuItemsIndicators) {
  // The expected ids come from the dictionary itself, in its own order, so the test follows
  // changes to the demo entries.
  std::vector<int> expected;
  for (const auto& entry : Qn::Services::DemoMenuItemMap())
    if (entry.menuItemId == Qn::Services::kSecurityPageMenuItem)
      expected.push_back(entry.indicatorId);
  ASSERT_FALSE(expected.empty());

  IndicatorWithParameterArray list;
  IndicatorFile* file = IndicatorFile::GetInstance();
  ASSERT_EQ(file, IndicatorFile::GetInstance());
  // Each call appends to the list. The menu item 999999 adds nothing, and asking for the first
  // menu item again adds its indicators a second time, because duplicates are kept.
  file->SetIWAP(list, Qn::Services::kSecurityPageMenuItem);
  file->SetIWAP(list, 999999);
  std::vector<int> more{StatWorld::kBare, 39999999};
  file->SetIWAP(list, more);
  file->SetIWAP(list, Qn::Services::kSecurityPageMenuItem);
  std::vector<int> ids;
  for (const IndicatorWithParameter& item : list)
    ids.push_back(item.GetId());
  std::vector<int> want = expected;
  want.push_back(StatWorld::kBare);
  want.push_back(0);  // an unknown id makes an item without record
  want.insert(want.end(), expected.begin(), expected.end());
  EXPECT_EQ(ids, want);

  IndicatorWithParameterArray dated;
  dated.emplace_back(StatWorld::kDated);
  std::vector<VariantData> values;
  dated[0].GetParameterValueArray(values);
  values[1] = int32_t{20200102};
  // The list has one item, so index 1 names none. That call goes first, and the list must still
  // take the date at index 0 afterwards.
  file->SetParameter(dated, 1, values);
  file->SetParameter(dated, 0, values);
  EXPECT_EQ(dated[0].GetParameterValueText(1), CString(u"2020-01-02"));
  std::vector<int> stocks{kStock};
  file->GetData(dated, stocks, false);
  EXPECT_EQ(dated.GetTableIndicator().GetRowCount(), 1u);
}

}  // namespace
