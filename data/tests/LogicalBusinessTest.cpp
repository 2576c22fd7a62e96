// Building indicator tables on the started data layer, the demo's indicator
// tables read in place: the builders and their refusals, the samples, the
// per-security queries of the table data manager and its name map.
#include <cfloat>
#include <set>
#include <string>
#include <vector>

#include "core/table/VariantData.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"
#include "data/securities/TableDataManager.h"
#include "data/tests/KnownIds.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoTables.h"

namespace {

using namespace Qn::Data;
using Qn::Core::Table_Indicator;


class LogicalBusinessTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
  }
  template <class T>
  static T Cell(const Table_Indicator& table, uint32_t col, uint32_t row, T value = T{}) {
    table.GetCell(col, row, value);
    return value;
  }

  ServedPieceFiles pieces{universe, Served()};
};

TEST_F(LogicalBusinessTest, IndicatorColumnsAreRefusedWhenTheirParametersDoNotMatch) {
  LogicalBusiness query;
  Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddParameterColumn(Qn::Core::dtype_double, false);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  const uint32_t first3[] = {0, 2, 2}, idAndDouble[] = {0, 1}, idAndInt[] = {0, 2}, outside[] = {0, 7};
  const struct {
    const char* name;
    int32_t indicator;
    const uint32_t* columns;
    int count;
    bool added;
  } rows[] = {
      {"two columns for three parameters", Qn::Services::kWeightIndicator, first3, 2, false},
      {"a double column for an integer parameter", Qn::Services::kHoldersIndicator, idAndDouble, 2, false},
      {"a column past the last", Qn::Services::kHoldersIndicator, outside, 2, false},
      {"no columns", Qn::Services::kHoldersIndicator, nullptr, 2, false},
      {"count 0", Qn::Services::kHoldersIndicator, idAndInt, 0, false},
      {"an unknown indicator", 39999999, idAndInt, 2, false},
      {"matching columns", Qn::Services::kHoldersIndicator, idAndInt, 2, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const uint32_t before = table.GetColCount();
    EXPECT_EQ(query.SetIndicatorIntoTable(row.indicator, row.columns, row.count, table), row.added);
    EXPECT_EQ(table.GetColCount(), before + (row.added ? 1u : 0u));
  }
}

TEST_F(LogicalBusinessTest, ConfiguredParametersAreSingleValuedAfterTheFirst) {
  LogicalBusiness query;
  for (const bool singleCell : {true, false}) {
    SCOPED_TRACE(singleCell);
    Table_Indicator table;
    ASSERT_TRUE(query.CfgIndicatorCol(table, Qn::Services::kWeightIndicator, singleCell));
    ASSERT_EQ(table.GetColCount(), 4u);
    EXPECT_EQ(table.GetParameterCount(), 3u);
    EXPECT_FALSE(table.GetColumn(0)->m_bSingleCell);
    EXPECT_EQ(table.GetColumn(1)->m_bSingleCell, singleCell);
    EXPECT_EQ(table.GetColumn(2)->m_bSingleCell, singleCell);
    EXPECT_EQ(table.GetIID(3), static_cast<uint32_t>(Qn::Services::kWeightIndicator));
  }
  Table_Indicator table;
  EXPECT_FALSE(query.CfgIndicatorCol(table, 39999999, false));
  EXPECT_EQ(table.GetColCount(), 0u);
}

// A type code of the dictionary that no column can hold (12, 14, 15, 21 and
// up) made the column factory's BadCast escape both builders, and
// CfgIndicatorCol had already added the parameter columns before it. The
// dictionary's record is relabelled in memory, one place at a time.
TEST_F(LogicalBusinessTest, TypesNoColumnCanHoldFailTheBuildersAndLeaveTheTable) {
  IndicatorData* record = gpIndicator->GetIndicator(Qn::Services::kHoldersIndicator);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->GetParamCount(), 2);
  const IndicatorData original = *record;
  const struct {
    const char* name;
    uint8_t* type;
  } places[] = {{"value type", &record->dataType},
                {"first parameter type", &record->paramTypes[0]},
                {"second parameter type", &record->paramTypes[1]}};
  LogicalBusiness query;
  const uint32_t byIdAndInt[] = {0, 1};
  for (const auto& place : places) {
    for (const uint8_t type : {12, 14, 15, 21, 22, 255}) {
      SCOPED_TRACE(std::string(place.name) + " " + std::to_string(type));
      *record = original;
      *place.type = type;
      Table_Indicator table;
      table.AddParameterColumn(Qn::Core::dtype_int4, false);
      table.AddParameterColumn(Qn::Core::dtype_int4, false);
      bool built = true;
      EXPECT_NO_THROW(built = query.SetIndicatorIntoTable(Qn::Services::kHoldersIndicator, byIdAndInt, 2, table));
      EXPECT_FALSE(built);
      EXPECT_EQ(table.GetColCount(), 2u);
      built = true;
      EXPECT_NO_THROW(built = query.CfgIndicatorCol(table, Qn::Services::kHoldersIndicator, false));
      EXPECT_FALSE(built);
      EXPECT_EQ(table.GetColCount(), 2u) << "no parameter column is left behind";
      EXPECT_EQ(table.GetIndicatorCount(), 0u);
    }
  }
  *record = original;
}

TEST_F(LogicalBusinessTest, FixedValuesBecomeSingleValueColumns) {
  LogicalBusiness query;
  Table_Indicator table;
  int counter = 1;
  const Qn::Core::VariantData values[] = {int32_t{20240630}, 2.5};
  EXPECT_FALSE(query.SetVariantIntoTable(counter, values, 0, table));
  EXPECT_FALSE(query.SetVariantIntoTable(counter, nullptr, 2, table));
  EXPECT_EQ(counter, 1);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  ASSERT_TRUE(query.SetVariantIntoTable(counter, values, 2, table));
  EXPECT_EQ(counter, 3);
  ASSERT_EQ(table.GetColCount(), 3u);
  EXPECT_TRUE(table.GetColumn(1)->m_bSingleCell);
  EXPECT_EQ(Cell<int32_t>(table, 1, 0), 20240630);
  EXPECT_EQ(Cell<double>(table, 2, 0), 2.5);
}

TEST_F(LogicalBusinessTest, SecuritiesAndTheirKeysFillTheFirstColumns) {
  LogicalBusiness query;
  Table_Indicator table;
  int counter = 0;
  const std::set<int> ids = {2000001, kStock, 4999990};
  ASSERT_TRUE(query.SetSecurityIntoTable(counter, ids, table));
  ASSERT_TRUE(query.SetSecurityIntoTable(counter, table));
  EXPECT_EQ(counter, 3);
  ASSERT_EQ(table.GetRowCount(), 3u);
  const struct {
    uint32_t row;
    int32_t id;
  } rows[] = {{0, kStock}, {1, 2000001}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    Security* security = GetSecurity(row.id);
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(Cell<int32_t>(table, 0, row.row), row.id) << "ascending ids";
    EXPECT_EQ(Cell<int32_t>(table, 1, row.row), security->GetSecurity1Id());
    EXPECT_EQ(Cell<int32_t>(table, 2, row.row), security->GetInstitutionId());
  }
  EXPECT_EQ(Cell<int32_t>(table, 0, 2), 4999990) << "an id without a security keeps its row";
}

TEST_F(LogicalBusinessTest, SamplesRewriteTheFirstColumnAndCutSurplusRows) {
  LogicalBusiness query;
  Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddRow(5);
  for (uint32_t row = 0; row < 5; ++row)
    table.SetCell(0, row, int32_t{-1});
  ASSERT_TRUE(query.SetIndicatorSamples({kStock, 1000002, 4999990}, table, Qn::Services::kHoldersIndicator));
  ASSERT_EQ(table.GetRowCount(), 3u);
  EXPECT_EQ(Cell<int32_t>(table, 0, 0), kStock);
  EXPECT_EQ(Cell<int32_t>(table, 0, 1), 1000002);
  EXPECT_EQ(Cell<int32_t>(table, 0, 2), -1) << "an id without a security keeps the row's value";
  EXPECT_FALSE(query.SetIndicatorSamples({}, table, Qn::Services::kHoldersIndicator));
  EXPECT_FALSE(query.SetIndicatorSamples({kStock}, table, 39999999));
}

TEST_F(LogicalBusinessTest, OneSecuritysIndicatorTable) {
  int params = -1;
  Table_Indicator out;
  // One parameter: a row of the security with its entity and institution.
  ASSERT_TRUE(
      gpTableDataManager->GetIndicatorBySecurity(params, Qn::Services::kFirstIssuePriceIndicator, kStock, false, out));
  EXPECT_EQ(params, 1);
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(out.GetColCount(), 4u);
  EXPECT_EQ(Cell<int32_t>(out, 0, 0), kStock);
  EXPECT_EQ(Cell<double>(out, 3, 0, -DBL_MAX), 1.25) << "the demo's price 1 + (id mod 40) x 0.25";

  // Two parameters: every report of the security, no other security's.
  ASSERT_TRUE(gpTableDataManager->GetIndicatorBySecurity(params, Qn::Services::kHoldersIndicator, kStock, false, out));
  EXPECT_EQ(params, 2);
  ASSERT_EQ(out.GetRowCount(), 4u);
  for (uint32_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell<int32_t>(out, 0, row), kStock);
    EXPECT_EQ(Cell<int16_t>(out, 2, row), static_cast<int16_t>(kStock % 3000 * (row + 1)));
  }

  // Full data: every security's reports.
  ASSERT_TRUE(gpTableDataManager->GetIndicatorBySecurity(params, Qn::Services::kHoldersIndicator, kStock, true, out));
  EXPECT_EQ(out.GetRowCount(), universe.securities.size() * 4);

  EXPECT_FALSE(gpTableDataManager->GetIndicatorBySecurity(params, 39999999, kStock, false, out));
}

// The file engine's bad cast once went out through GetData to every caller.
TEST_F(LogicalBusinessTest, AColumnTheFileEngineCannotReadFailsTheFill) {
  LogicalBusiness query;
  Table_Indicator table;
  int counter = 0;
  ASSERT_TRUE(query.SetSecurityIntoTable(counter, {kStock}, table));
  const uint32_t bySecurity[] = {0};
  ASSERT_TRUE(query.SetIndicatorIntoTable(Qn::Services::kFirstIssuePriceIndicator, bySecurity, 1, table));
  // No column of type 12 can be made, so the description is relabelled.
  table.GetColumn(1)->m_type = Qn::Core::dtype_guid;
  bool filled = true;
  EXPECT_NO_THROW(filled = query.GetData(table, false, nullptr));
  EXPECT_FALSE(filled);
}

TEST_F(LogicalBusinessTest, ExdividendRowsOfOneSecurity) {
  // The table is keyed by the underlying entity, which is what a security
  // asks by; the demo once keyed it by the security id, so no security found
  // its rows.
  const int32_t entity = GetSecurity(kStock)->GetSecurity1Id();
  ASSERT_NE(entity, kStock);
  Table_Indicator out;
  ASSERT_TRUE(GetSecurity(kStock)->GetExdividend(out));
  const auto events = Qn::Services::DemoExdividendEvents(universe, kStock);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(out.GetRowCount(), events.size()) << "the security's own question";
  ASSERT_TRUE(gpTableDataManager->GetExdividend(entity, out));
  ASSERT_EQ(out.GetRowCount(), events.size());
  ASSERT_EQ(out.GetColCount(), 5u);
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell<int32_t>(out, 0, row), entity);
    EXPECT_EQ(Cell<int32_t>(out, 1, row), events[row].date);
    EXPECT_EQ(Cell<double>(out, 3, row), events[row].priceBefore);
    EXPECT_EQ(Cell<double>(out, 4, row), events[row].referencePrice);
  }
  // The first build starts worker B again, which only raises event 9 once more.
  EXPECT_TRUE(WaitForEvent(9, 2));
  ASSERT_TRUE(gpTableDataManager->GetExdividend(2000004, out));
  EXPECT_EQ(out.GetRowCount(), 0u) << "a money-market fund has no events";
  EXPECT_EQ(out.GetColCount(), 5u);
}

TEST_F(LogicalBusinessTest, IndicatorNamesGiveTheirIds) {
  EXPECT_EQ(gpTableDataManager->GetIndicatorIdByName(u"指标31010001"), Qn::Services::kHoldersIndicator);
  EXPECT_EQ(gpTableDataManager->GetIndicatorIdByName(u"没有这个指标"), -1);
}

TEST_F(LogicalBusinessTest, TheQuoteRequestOfAListOfSecurities) {
  EXPECT_FALSE(LogicalBusiness::RequestSecuritysTradeData({kStock, 1000002, 1000003, 1000004, 1000005}, 4))
      << "more ids than the limit";
  EXPECT_FALSE(LogicalBusiness::RequestSecuritysTradeData({}, 4));
}

}  // namespace
