// Indicator tables filled end to end: the data engine asks the facade for
// the piece files, which the table-update service brings from the stand-in's
// demo tables.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/table/NoValue.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/tables/DataEngine.h"
#include "driver/tests/HttpTestSupport.h"
#include "services/DemoTables.h"

namespace {

using namespace Qn::Core;
using namespace Qn::Services;
using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::PfSvr;

class IndicatorFillTest : public HttpTest {
 protected:
  IndicatorFillTest() : HttpTest("served") {}

  void SetUp() override {
    HttpTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteDemoTables(universe, temp.Linux("served"), error)) << error;
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::StockRoot, temp.Windows(u"client/stock"));
    config.SetAt(SysConfig::PfUrl, Url("/pf"));
    ASSERT_TRUE(PfSvr::GetInstance().Start());
  }
  void TearDown() override {
    PfSvr::GetInstance().Stop();
    HttpTest::TearDown();
  }

  const DemoSecurity& First(bool (*kind)(const DemoSecurity&)) const {
    for (const DemoSecurity& security : universe.securities)
      if (kind(security)) return security;
    return universe.securities.front();
  }

  template <class T>
  static T Cell(const Table_Indicator& table, uint32_t col, uint32_t row) {
    T value{};
    table.GetCell(col, row, value);
    return value;
  }

  const DemoUniverse universe = MakeDemoUniverse();
};

TEST_F(IndicatorFillTest, KeyedBySecurityAndReportDateAcrossTwoTables) {
  const DemoSecurity& stock = First(IsStock);
  const DemoSecurity& fund = First(IsFund);
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_int4, true);  // one report date for every row
  const uint32_t byDate[] = {0, 1};
  const uint32_t bySecurity[] = {0};
  table.AddIndicatorColumn(kHoldersIndicator, dtype_int2, byDate, 2);            // 2
  table.AddIndicatorColumn(kFirstIssuePriceIndicator, dtype_double, bySecurity, 1);  // 3
  table.AddIndicatorColumn(kTotalSharesIndicator, dtype_int8, byDate, 2);        // 4
  table.AddIndicatorColumn(kRatingIndicator, dtype_byte, byDate, 2);             // 5
  table.AddIndicatorColumn(kBranchesIndicator, dtype_uint2, byDate, 2);          // 6
  table.AddIndicatorColumn(kAccountsIndicator, dtype_uint4, byDate, 2);          // 7
  table.AddIndicatorColumn(kTurnoverIndicator, dtype_uint8, byDate, 2);          // 8
  table.AddIndicatorColumn(kNetAssetsIndicator, dtype_double, byDate, 2);        // 9
  table.AddIndicatorColumn(kReturnIndicator, dtype_float, byDate, 2);            // 10
  table.AddIndicatorColumn(kManagerIndicator, dtype_val_string, byDate, 2);      // 11
  table.AddIndicatorColumn(kIssueDateIndicator, dtype_int4, bySecurity, 1);      // 12
  table.AddIndicatorColumn(99999999, dtype_double, bySecurity, 1);               // 13, unknown
  ASSERT_EQ(table.GetTableID(2), static_cast<uint32_t>(kReportTable));
  ASSERT_EQ(table.GetTableID(3), static_cast<uint32_t>(kBasicsTable));
  EXPECT_EQ(table.GetFileID(13), Table_Indicator::NO_ENTRY);
  table.AddRow(2);
  table.SetCell(0, 0, stock.id);
  table.SetCell(0, 1, fund.id);
  table.SetCell(1, 0, 20240630);  // the second quarter
  table.SetCell(13, 0, -1.0);

  DataEngine::GetInstance()->Process(table, false, nullptr);

  const int64_t id = stock.id;
  EXPECT_EQ(Cell<int16_t>(table, 2, 0), static_cast<int16_t>(id % 3000 * 2));
  EXPECT_EQ(Cell<double>(table, 3, 0), 1.0 + static_cast<double>(id % 40) * 0.25);
  EXPECT_EQ(Cell<int64_t>(table, 4, 0), id * 1000003 * 2);
  EXPECT_EQ(Cell<uint8_t>(table, 5, 0), 1 + id % 5);
  EXPECT_EQ(Cell<uint16_t>(table, 6, 0), 60000 + id % 5000);
  EXPECT_EQ(Cell<uint32_t>(table, 7, 0), 3000000000u + static_cast<uint32_t>(id));
  EXPECT_EQ(Cell<uint64_t>(table, 8, 0), static_cast<uint64_t>(id * 10000000000 * 2));
  EXPECT_EQ(Cell<double>(table, 9, 0), NOVALUE_DOUBLE);  // no net assets for a stock
  EXPECT_EQ(Cell<float>(table, 10, 0), static_cast<float>(id % 21 - 10) * 0.5f + 2.0f);
  EXPECT_FALSE(Cell<CString>(table, 11, 0).IsEmpty());
  EXPECT_NE(Cell<int32_t>(table, 12, 0), NOVALUE_INT4);
  EXPECT_EQ(Cell<double>(table, 13, 0), -1.0);  // unknown to the engine: unchanged
  CString text;
  table.GetCellString(3, 1, text);
  EXPECT_EQ(text, CString(u"--")) << "a fund has no first issue price";
  EXPECT_EQ(Cell<double>(table, 9, 1), static_cast<double>(fund.id % 1000) * 1e6 + 2.0);
  EXPECT_EQ(table.GetIID(3), static_cast<uint32_t>(kFirstIssuePriceIndicator)) << "the caller's order stays";
}

TEST_F(IndicatorFillTest, FullDataOfHoldingsLeavesTheRecordsTheValueFileLacks) {
  Table_Indicator table;
  for (int i = 0; i < 3; ++i) table.AddParameterColumn(dtype_int4, false);
  const uint32_t params[] = {0, 1, 2};
  table.AddIndicatorColumn(kWeightIndicator, dtype_double, params, 3);
  table.AddIndicatorColumn(kHeldSharesIndicator, dtype_int8, params, 3);

  DataEngine::GetInstance()->Process(table, true, nullptr);

  size_t funds = 0;
  for (const DemoSecurity& security : universe.securities) funds += IsFund(security) ? 1 : 0;
  ASSERT_EQ(table.GetRowCount(), funds * 4 * 3);
  size_t unfilled = 0;
  std::set<int32_t> seen;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    if (row > 0) {
      EXPECT_LT(table.RowToString(row - 1, u"-").Compare(table.RowToString(row, u"-")), 0);
    }
    seen.insert(Cell<int32_t>(table, 0, row));
    const int64_t shares = Cell<int64_t>(table, 4, row);
    if (shares == 0) {
      ++unfilled;
    } else {
      EXPECT_EQ(shares / 1000, Cell<int32_t>(table, 2, row));
    }
    EXPECT_GT(Cell<double>(table, 3, row), 0.0);
  }
  EXPECT_EQ(unfilled, kHeldSharesMissing);
  EXPECT_EQ(seen.size(), funds);
}

TEST_F(IndicatorFillTest, KeyedByCodeTextAndAFileTooNarrowForItsIndicator) {
  const DemoSecurity& stock = First(IsStock);
  Table_Indicator table;
  table.AddParameterColumn(dtype_val_string, false);
  const uint32_t params[] = {0};
  table.AddIndicatorColumn(kCodeIdIndicator, dtype_int4, params, 1);
  table.AddIndicatorColumn(kNarrowIndicator, dtype_double, params, 1);
  table.AddRow(2);
  table.SetCell(0, 0, CString(std::u16string(stock.code.begin(), stock.code.end())));
  table.SetCell(0, 1, CString(u"NOSUCH.SH"));
  table.SetCell(2, 0, -1.0);

  DataEngine::GetInstance()->Process(table, false, nullptr);

  EXPECT_EQ(Cell<int32_t>(table, 1, 0), stock.id);
  EXPECT_EQ(Cell<int32_t>(table, 1, 1), 0);
  EXPECT_EQ(Cell<double>(table, 2, 0), -1.0) << "4-byte floats are no doubles";
}

}  // namespace
