// The fee-rate statistic over the demo's fee schedules (DemoFeeRateTable.h):
// the 2024 version of every fund, the 2023 one of every second fund, a rate
// of 0 and one without value, a charge mode "F" and a fund the universe lacks.
// The rate texts are recomputed in business/tests/fee_rate_golden.py.
#include <string>
#include <vector>

#include "business/tests/FundPageCells.h"
#include "business/tests/MessageRecorder.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFeeRateTable.h"

namespace {

using namespace FundPageCells;
using Qn::Core::Table_Indicator;
using Qn::Core::dtype_byte;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;

constexpr int32_t kUnknownWithRows = Qn::Services::kFeeUnknownFund;
constexpr size_t kRowsPerVersion = 7;

// The engine reads the demo's indicator tables in place.
class FundFeeRateTest : public FundPagesTest {
 protected:
  ServedPieceFiles pieces{universe, Served()};
};

const char* CodeOf(const Qn::Services::DemoUniverse& universe, int32_t id) {
  for (const auto& security : universe.securities)
    if (security.id == id)
      return security.code.c_str();
  return "";
}

struct ExpectedRow {
  int32_t fund;
  int32_t version;
  const char16_t* kind;
  const char16_t* mode;
  uint8_t tier;
  double lower;
  const char16_t* rate;
};

void ExpectRows(const Table_Indicator& table, const std::vector<ExpectedRow>& rows) {
  ASSERT_EQ(table.GetRowCount(), rows.size());
  for (uint32_t row = 0; row < rows.size(); ++row) {
    SCOPED_TRACE(row);
    const ExpectedRow& expected = rows[row];
    EXPECT_EQ(I(table, 0, row), expected.fund);
    EXPECT_EQ(I(table, 3, row), expected.version);
    EXPECT_EQ(S(table, 5, row), expected.kind);
    EXPECT_EQ(S(table, 6, row), expected.mode);
    EXPECT_EQ(At<uint8_t>(table, 7, row), expected.tier);
    EXPECT_EQ(D(table, 8, row), expected.lower);
    EXPECT_EQ(S(table, 11, row), expected.rate);
  }
}

TEST_F(FundFeeRateTest, LatestVersionOfEachFundInFundThenSerialOrder) {
  MessageRecorder messages;
  std::vector<int> funds = {2000002, kUnknownWithRows, 2000001, kUnknown};
  Table_Indicator table;
  ASSERT_TRUE(fund.StatFundFeeRate(table, funds, 0, 0, 7, true));
  ASSERT_EQ(table.GetColCount(), 12u);
  EXPECT_EQ(table.GetColType(3), dtype_int4);
  EXPECT_EQ(table.GetColType(7), dtype_byte);
  EXPECT_EQ(table.GetColType(11), dtype_val_string);
  ASSERT_EQ(table.GetRowCount(), 3 * kRowsPerVersion);

  // Fund 2000001 also has the 2023 version: only 2024's rows, the larger serials first.
  ExpectRows(table, {{2000001, 20240301, u"赎回类型", u"前端收费", 2, 7, u"--"},
                     {2000001, 20240301, u"赎回类型", u"前端收费", 1, 0, u"1.50"},
                     {2000001, 20240301, u"申购类型", u"后端收费", 1, 0, u"1.80"},
                     {2000001, 20240301, u"申购类型", u"前端收费", 2, 100, u"1.00"},
                     {2000001, 20240301, u"申购类型", u"前端收费", 1, 0, u"1.50"},
                     {2000001, 20240301, u"认购类型", u"前端收费", 2, 100, u"0.80"},
                     {2000001, 20240301, u"认购类型", u"前端收费", 1, 0, u"1.20"},
                     {2000002, 20240301, u"赎回类型", u"前端收费", 2, 7, u"--"},
                     {2000002, 20240301, u"赎回类型", u"前端收费", 1, 0, u"1.50"},
                     {2000002, 20240301, u"申购类型", u"", 1, 0, u"1.80"},  // mode "F" is neither
                     {2000002, 20240301, u"申购类型", u"前端收费", 2, 100, u"1.00"},
                     {2000002, 20240301, u"申购类型", u"前端收费", 1, 0, u"1.50"},
                     {2000002, 20240301, u"认购类型", u"前端收费", 2, 100, u"0.80"},
                     {2000002, 20240301, u"认购类型", u"前端收费", 1, 0, u"1.20"},
                     // A fund the data layer does not know keeps empty texts and tier.
                     {kUnknownWithRows, 20240301, u"", u"", 0, 7, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 0, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 0, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 100, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 0, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 100, u""},
                     {kUnknownWithRows, 20240301, u"", u"", 0, 0, u""}});
  EXPECT_FALSE(S(table, 1, 0).IsEmpty());
  EXPECT_EQ(S(table, 2, 7), CString(FromUtf8(CodeOf(universe, 2000002))));
  EXPECT_EQ(S(table, 1, 14), u"");
  EXPECT_EQ(I(table, 4, 0), 20240315);
  EXPECT_TRUE(NoValue(table, 9, 0)) << "the last tier has no upper bound";
  EXPECT_EQ(S(table, 10, 0), u"日");
  EXPECT_TRUE(messages.texts.empty());

  // The work table keeps every row of the fee-rate table.
  std::vector<int32_t> demoFunds;
  for (const auto& security : universe.securities)
    if (Qn::Services::IsFund(security))
      demoFunds.push_back(security.id);
  demoFunds.push_back(kUnknownWithRows);
  EXPECT_EQ(fund.GetTableA().GetRowCount(), Qn::Services::DemoFeeRows(demoFunds).size());
}

// Name and code are read once per fund: every row of a fund carries them,
// and the rows of an unknown fund after a known one stay empty.
TEST_F(FundFeeRateTest, EveryRowOfAFundCarriesItsNameAndCode) {
  std::vector<int> funds = {2000002, kUnknownWithRows, 2000001, 2000003};
  Table_Indicator table;
  ASSERT_TRUE(fund.StatFundFeeRate(table, funds, 0, 0, 7, true));
  ASSERT_EQ(table.GetRowCount(), 4 * kRowsPerVersion);
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    const int32_t id = I(table, 0, row);
    Qn::Data::Security* security = id == kUnknownWithRows ? nullptr : GetSecurity(id);
    EXPECT_EQ(S(table, 1, row), security ? security->GetName() : CString());
    EXPECT_EQ(S(table, 2, row), security ? CString(FromUtf8(CodeOf(universe, id))) : CString());
  }
}

TEST_F(FundFeeRateTest, VersionsWithinTheKeyRangeOfTheMasksKinds) {
  std::vector<int> funds = {2000003, 2000002, 2000001};
  Table_Indicator table;
  // The 2023 versions (rates 0.25 above 2024's), redemption only; fund 2000002 has none.
  ASSERT_TRUE(fund.StatFundFeeRate(table, funds, 20230101, 20231231, 4, false));
  ExpectRows(table, {{2000001, 20230301, u"赎回类型", u"前端收费", 2, 7, u"0.25"},
                     {2000001, 20230301, u"赎回类型", u"前端收费", 1, 0, u"1.75"},
                     {2000003, 20230301, u"赎回类型", u"前端收费", 2, 7, u"--"},  // no rate
                     {2000003, 20230301, u"赎回类型", u"前端收费", 1, 0, u"1.75"}});

  // Both bounds are inclusive; subscription and purchase of both versions.
  ASSERT_TRUE(fund.StatFundFeeRate(table, funds, 20230301, 20240301, 3, false));
  EXPECT_EQ(table.GetRowCount(), 5u * 5);
  EXPECT_EQ(I(table, 3, 0), 20240301) << "the later version's larger serials first";
  EXPECT_EQ(S(table, 11, 0), u"1.80");
  EXPECT_EQ(I(table, 3, 5), 20230301);
  EXPECT_EQ(S(table, 11, 5), u"2.05");

  Table_Indicator none;
  EXPECT_FALSE(fund.StatFundFeeRate(none, funds, 20240301, 20230301, 7, false)) << "first key after the last";
  EXPECT_FALSE(fund.StatFundFeeRate(none, funds, 20250101, 20251231, 7, false)) << "no version in the range";
}

TEST_F(FundFeeRateTest, AnInvalidKindMaskIsReportedAndAnswersFalse) {
  std::vector<int> funds = {2000001};
  for (const int mask : {0, 8, -1}) {
    SCOPED_TRACE(mask);
    MessageRecorder messages;
    Table_Indicator table;
    EXPECT_FALSE(fund.StatFundFeeRate(table, funds, 0, 0, mask, true));
    EXPECT_EQ(messages.texts, std::vector<std::string>{"费率类型出错"});
    EXPECT_EQ(table.GetColCount(), 12u);
    EXPECT_EQ(table.GetRowCount(), 0u);
  }
}

TEST_F(FundFeeRateTest, ListedFundsWithoutRows) {
  std::vector<int> funds = {1000001, kUnknown};
  Table_Indicator table;
  EXPECT_FALSE(fund.StatFundFeeRate(table, funds, 0, 0, 7, true));
  EXPECT_EQ(table.GetColCount(), 11u);
  EXPECT_EQ(table.GetRowCount(), 0u);
  std::vector<int> empty;
  EXPECT_FALSE(fund.StatFundFeeRate(table, empty, 0, 0, 7, true));
}

// A dictionary without one of the six indicators: the work table cannot be set up.
class FundFeeRateWithoutAnIndicatorTest : public FundFeeRateTest {
 protected:
  bool Keeps(int32_t id) const override { return id != Qn::Services::kFeeUnitIndicator; }
};

TEST_F(FundFeeRateWithoutAnIndicatorTest, FailsBeforeTouchingTheResult) {
  std::vector<int> funds = {2000001};
  Table_Indicator table;
  table.AddCol(dtype_int4, false);
  EXPECT_FALSE(fund.StatFundFeeRate(table, funds, 0, 0, 7, true));
  EXPECT_EQ(table.GetColCount(), 1u);
}

}  // namespace
