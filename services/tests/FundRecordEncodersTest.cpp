// The fund record encoders, field by field at the offsets the terminal reads.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "services/DataFormats.h"
#include "services/FundRecordEncoders.h"

namespace {

using namespace Qn::Services;

double DoubleAt(const std::string& bytes, size_t offset) {
  // Copies the bytes because many doubles in these records stand at offsets such as 4, 20 or 84,
  // where reading through a double pointer would be misaligned. Nothing checks the range, so tests
  // assert the record's size first.
  double value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(FundRecordEncodersTest, FieldsAtTheirOffsets) {
  const std::string info = EncodeFundInfo(
      {2000001, 1.25, 2e9, 6000101, "张三", 20100105, 20100301, 1.5e9, 5, 23001, INT32_MIN, 1.0, 20091201, 20301231});
  ASSERT_EQ(info.size(), 188u);
  EXPECT_EQ(DoubleAt(info, 4), 1.25);
  EXPECT_EQ(GetInt32(info, 80), 6000101);
  // The length of 5 is given because the literal holds a zero byte, at which a plain string would
  // end. That zero shows the name is followed by padding.
  EXPECT_EQ(info.substr(84, 5), std::string("\xD5\xC5\xC8\xFD\0", 5));
  EXPECT_EQ(GetInt32(info, 144), 20100105);
  EXPECT_EQ(DoubleAt(info, 152), 1.5e9);
  // The smallest int32 must pass through unchanged.
  EXPECT_EQ(GetInt32(info, 168), INT32_MIN);
  EXPECT_EQ(DoubleAt(info, 172), 1.0);
  EXPECT_EQ(GetInt32(info, 184), 20301231);

  const std::string issue = EncodeFundOpenIssue(2000001, 20240102, 20240110, 20240201);
  ASSERT_EQ(issue.size(), 48u);
  EXPECT_EQ(GetInt32(issue, 12), 20240201);
  const std::string raise = EncodeFundNavRaise(2000001, 20240102, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  ASSERT_EQ(raise.size(), 80u);
  // The ninth of nine doubles that start at 8: 8 + 8 * 8 = 72, which ends the record at 80.
  EXPECT_EQ(DoubleAt(raise, 72), 9);
  const std::string cycle = EncodeFundCycleRates(2000001, {1, 2, 3, 4, 5, 6, -7.5f});
  ASSERT_EQ(cycle.size(), 36u);
  EXPECT_EQ(GetInt32(cycle, 0), 2000001);
  // The last of the seven rates takes the final 4 bytes, 32 to 35.
  float last;
  std::memcpy(&last, cycle.data() + 32, sizeof last);
  EXPECT_EQ(last, -7.5f);
  const std::string gain = EncodeFundGain(20240102, 1.5);
  ASSERT_EQ(gain.size(), 24u);
  EXPECT_EQ(GetInt32(gain, 4), 20240102);
  EXPECT_EQ(DoubleAt(gain, 8), 1.5);
  const std::string bonus = EncodeFundBonus({20240110, 20240112, 10000, 500, 20240115});
  ASSERT_EQ(bonus.size(), 56u);
  EXPECT_EQ(GetInt32(bonus, 8), 20240112);
  EXPECT_EQ(DoubleAt(bonus, 20), 500);
  EXPECT_EQ(GetInt32(bonus, 48), 20240115);
  EXPECT_EQ(EncodeFundShares(20240102, 2e9, 1e9).size(), 20u);
  const std::string allocation = EncodeAssetAllocation({7, 1, 2, 3, {4, 5, 6}, 8, 100, 120});
  ASSERT_EQ(allocation.size(), 124u);
  // The record's groups are not in the order of the initializer: the value 8, given after the
  // inner list, comes out at 20, ahead of the 3 at 52.
  EXPECT_EQ(DoubleAt(allocation, 20), 8) << "the fifth group";
  EXPECT_EQ(DoubleAt(allocation, 52), 3) << "the third group";
  EXPECT_EQ(DoubleAt(allocation, 84), 120);
  std::array<double, 23> values{};
  // Only one value is set, so finding it at 36 = 4 + 4 * 8 proves that the 23 doubles start right
  // after the 4 bytes in front.
  values[4] = 55;
  EXPECT_EQ(EncodeIndustryDistribution(7, values).size(), 196u);
  const std::string distribution = EncodeIndustryDistribution(7, values, 400);
  ASSERT_EQ(distribution.size(), 212u);
  EXPECT_EQ(DoubleAt(distribution, 36), 55);
  // The optional last argument lengthens the record from 196 to 212 bytes, and its value stands at
  // 196, where the short form ends.
  EXPECT_EQ(DoubleAt(distribution, 196), 400);
  const std::string held = EncodeStockHeld(2000001, 20231231, 1e6, 0.5);
  ASSERT_EQ(held.size(), 40u);
  EXPECT_EQ(GetInt32(held, 4), 20231231);
  EXPECT_EQ(DoubleAt(held, 24), 0.5);
  const std::string sum = EncodeStockHeldSum(1000001, 2, 3e6, 1.5);
  ASSERT_EQ(sum.size(), 32u);
  // The last double closes the 32-byte record.
  EXPECT_EQ(DoubleAt(sum, 24), 1.5);
}

}  // namespace
