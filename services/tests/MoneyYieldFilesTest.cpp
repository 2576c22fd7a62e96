// The money-market funds' daily files (kind 30014): each day's income and
// seven-day yield at the offsets the yield chart reads, the yield agreeing
// with the panel's yield file and missing for the first six days.
#include <gtest/gtest.h>

#include <cfloat>

#include "platform/base/tests/TempFolder.h"
#include "services/DemoFundInfoFiles.h"
#include "services/DemoFundRecords.h"
#include "services/ExFileTree.h"
#include "services/FundRecordEncoders.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

constexpr size_t kHead = 20;
// A day is a zero word, the date at 4, the income at 8 and the yield at 16, both as doubles.
constexpr size_t kRecord = 24;

TEST(MoneyYieldFilesTest, EncodedDay) {
  const std::string day = EncodeFundGain(20240102, 0.65, 2.41);
  ASSERT_EQ(day.size(), kRecord);
  EXPECT_EQ(At<int32_t>(day, 0), 0);
  EXPECT_EQ(At<int32_t>(day, 4), 20240102);
  EXPECT_EQ(At<double>(day, 8), 0.65);
  EXPECT_EQ(At<double>(day, 16), 2.41);
  EXPECT_EQ(At<double>(EncodeFundGain(20240102, 0.65), 16), -DBL_MAX) << "no yield given: none";
}

TEST(MoneyYieldFilesTest, DemoFilesCarryTheSevenDayYield) {
  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteDemoFundRecords(universe, temp.Linux("data"), error)) << error;
  ExFileTree tree(temp.Linux("data"));
  const std::vector<MoneyYield> panelYields = DemoMoneyYields(universe);
  ASSERT_FALSE(panelYields.empty());
  for (const MoneyYield& panel : panelYields) {
    SCOPED_TRACE(panel.fundId);
    const auto file = tree.Read(kGainFolder, panel.fundId);
    ASSERT_TRUE(file);
    const std::string& bytes = file->content;
    const auto gains = DemoFundGains(universe, panel.fundId);
    // The loop below reads by offset, so the exact size is asserted first. More than seven days
    // make sure that both branches of the yield check run.
    ASSERT_EQ(bytes.size(), kHead + gains.size() * kRecord);
    ASSERT_GT(gains.size(), 7u);
    for (size_t day = 0; day < gains.size(); ++day) {
      // Day 2 starts at 20 + 2 * 24 = 68, which puts its date at 72, its income at 76 and its
      // yield at 84.
      const size_t at = kHead + day * kRecord;
      ASSERT_EQ(At<int32_t>(bytes, at + 4), gains[day].first) << day;
      ASSERT_EQ(At<double>(bytes, at + 8), gains[day].second) << day;
      const double yield = At<double>(bytes, at + 16);
      // Days count from 0, so day 6 is the first with seven incomes, its own included. From there
      // the yield must lie within 0.3 of 365 / 100 * 0.6 = 2.19.
      if (day < 6)
        EXPECT_EQ(yield, -DBL_MAX) << "day " << day << " has no seven days behind it";
      else
        ASSERT_NEAR(yield, 365.0 / 100 * 0.6, 0.3) << day;
    }
    // The last eight bytes are the last day's yield. It is narrowed to float before the exact
    // comparison, since a double such as 2.41 does not equal its float.
    EXPECT_EQ(static_cast<float>(At<double>(bytes, bytes.size() - 8)), panel.yields[0])
        << "the last day's yield is the panel's";
  }
  const auto other = tree.Read(kGainFolder, 2000001);
  EXPECT_TRUE(!other || other->content.size() == kHead) << "not a money-market fund: no days";
}

}  // namespace
