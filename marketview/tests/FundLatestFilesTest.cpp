// The readers of the latest-NAV file (30-byte records) and the money-market
// yield file (20-byte records): no-values, the first of two records of one
// fund, an incomplete last record, and a risk-level text that fills its
// field without a terminator. The bytes are built from the layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "data/tests/RecordBytes.h"
#include "marketview/panels/FundLatestFiles.h"
#include "marketview/shared/FundChartFormat.h"
#include "platform/base/TextConvert.h"

namespace Qn::MarketView {
namespace latestfilestest {

std::string Head() { return std::string(20, '\x11'); }

std::string NavRecord(int32_t id, float unit, float accumulated, double shares, std::string_view risk) {
  RecordBytes record;
  record.I32(id).F32(unit).F32(accumulated).F64(shares);
  if (risk.size() >= 10)
    record.bytes += risk.substr(0, 10);
  else
    record.Text(risk, 10);
  return record.bytes;
}

std::string YieldRecord(int32_t id, float d7, float d14, float d21, float d28) {
  RecordBytes record;
  record.I32(id).F32(d7).F32(d14).F32(d21).F32(d28);
  return record.bytes;
}

TEST(FundLatestFilesTest, LatestNavRecords) {
  // "中高风险级" is 10 bytes of GBK: it fills the field, and the next record's
  // id must not be read into it.
  const std::string full = ToAnsi(u"中高风险级");
  ASSERT_EQ(full.size(), 10U);
  const std::string bytes = Head() + NavRecord(2000001, 1.25f, 3.5f, 123456789.0, ToAnsi(u"中风险")) +
                            NavRecord(2000002, -0.5f, -1.0f, 5000.0, full) +
                            NavRecord(2000001, 9.0f, 9.0f, 1.0, "later") +  // the first record of an id wins
                            NavRecord(2000003, 2.0f, 2.0f, 2.0, "cut").substr(0, 29);
  const LatestNavMap map = ParseLatestNavFile(bytes);
  ASSERT_EQ(map.size(), 2U) << "the record cut short is dropped";

  const LatestNav& first = map.at(2000001);
  EXPECT_EQ(first.fundId, 2000001);
  EXPECT_DOUBLE_EQ(first.unitNav, 1.25);
  EXPECT_DOUBLE_EQ(first.accumulatedNav, 3.5);
  EXPECT_DOUBLE_EQ(first.shares, 123456789.0);
  EXPECT_EQ(first.riskLevel, CString(u"中风险"));

  const LatestNav& second = map.at(2000002);
  EXPECT_EQ(second.unitNav, kNoValue) << "a negative NAV has no value";
  EXPECT_EQ(second.accumulatedNav, kNoValue);
  EXPECT_DOUBLE_EQ(second.shares, 5000.0);
  EXPECT_EQ(second.riskLevel, CString(u"中高风险级"));
}

TEST(FundLatestFilesTest, MoneyYieldRecords) {
  const std::string bytes = Head() + YieldRecord(2000004, 2.5f, -FLT_MAX, 0.0f, -1.25f) +
                            YieldRecord(2000004, 9.0f, 9.0f, 9.0f, 9.0f) +
                            YieldRecord(2000005, 1.0f, 1.0f, 1.0f, 1.0f).substr(0, 19);
  const MoneyYieldMap map = ParseMoneyYieldFile(bytes);
  ASSERT_EQ(map.size(), 1U);
  const MoneyYield& yield = map.at(2000004);
  EXPECT_DOUBLE_EQ(yield.yield7, 2.5);
  EXPECT_EQ(yield.yield14, kNoValue) << "-FLT_MAX has no value";
  EXPECT_DOUBLE_EQ(yield.yield21, 0.0);
  EXPECT_DOUBLE_EQ(yield.yield28, -1.25) << "only -FLT_MAX marks a missing yield";
}

TEST(FundLatestFilesTest, ShortFilesGiveNoRecords) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a head only", Head()},
      {"a head cut short", Head().substr(0, 7)},
      {"one record less a byte", Head() + std::string(29, '\x01')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ParseLatestNavFile(c.bytes).empty());
    EXPECT_TRUE(ParseMoneyYieldFile(c.bytes.substr(0, std::min<size_t>(c.bytes.size(), 39))).empty());
  }
}

}  // namespace latestfilestest
}  // namespace Qn::MarketView
