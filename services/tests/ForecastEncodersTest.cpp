// The rating and profit-forecast encoders at the offsets of the data service's
// records, and the demo's files of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "services/DataFormats.h"
#include "services/DemoForecasts.h"
#include "services/ExFileTree.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// The UTF-16LE units of a field of `units` units.
std::u16string UnitsAt(const std::string& bytes, size_t offset, size_t units) {
  // The copy has no bounds check, so callers assert the record's size first. With offset 16 and 30
  // units it reads bytes 16 to 75. The bytes go into char16_t unswapped, which gives the right
  // text only on a little-endian host.
  std::u16string text(units, u'\0');
  std::memcpy(text.data(), bytes.data() + offset, 2 * units);
  return text;
}

TEST(ForecastEncodersTest, RatingsInBothForms) {
  const Rating rating{1000003, 20000102, 20240515, 4.0f, 12.5f, "增持"};
  const std::string ofSecurity = EncodeRatingOfSecurity(rating);
  ASSERT_EQ(ofSecurity.size(), kGradeOfSecuritySize);
  EXPECT_EQ(GetInt32(ofSecurity, 0), 20000102);
  EXPECT_EQ(GetInt32(ofSecurity, 4), 20240515);
  EXPECT_EQ(At<float>(ofSecurity, 8), 4.0f);
  EXPECT_EQ(At<float>(ofSecurity, 12), 12.5f);
  // The two characters take 2 of the 30 units. Comparing the whole field also proves that the
  // other 28 are zero, which a comparison of the text alone would miss.
  EXPECT_EQ(UnitsAt(ofSecurity, 16, 30), std::u16string(u"增持") + std::u16string(28, u'\0')) << "zero-padded";

  const std::string ofQuarter = EncodeRatingOfQuarter(rating);
  ASSERT_EQ(ofQuarter.size(), kGradeOfQuarterSize);
  EXPECT_EQ(GetInt32(ofQuarter, 0), 1000003);
  // Everything from byte 4 on is compared at once, so a field added to one form but not to the
  // other fails here.
  EXPECT_EQ(ofQuarter.substr(4), ofSecurity) << "the same fields after the security";

  // 40 characters go into a field of 30 units. The size check shows that the excess does not
  // lengthen the record.
  const std::string longer = EncodeRatingOfSecurity({0, 1, 2, 0, 0, std::string(40, 'x')});
  ASSERT_EQ(longer.size(), kGradeOfSecuritySize);
  EXPECT_EQ(UnitsAt(longer, 16, 30), std::u16string(30, u'x')) << "cut to the field, no terminating zero";
}

TEST(ForecastEncodersTest, ProfitForecastsInBothForms) {
  const ProfitForecast forecast{1000001, 20000101, 20230810, 2024, {0.5f, 0.625f, 0.75f}, {1e8, 1.5e8, -2e8}};
  const std::string ofSecurity = EncodeProfitForecastOfSecurity(forecast);
  ASSERT_EQ(ofSecurity.size(), kProfitOfSecuritySize);
  EXPECT_EQ(GetInt32(ofSecurity, 0), 20000101);
  EXPECT_EQ(GetInt32(ofSecurity, 4), 20230810);
  EXPECT_EQ(GetInt32(ofSecurity, 8), 2024);
  EXPECT_EQ(At<float>(ofSecurity, 12), 0.5f);
  // The three floats stand at 12, 16 and 20 and the three doubles at 24, 32 and 40, so checking
  // the first and last of each run fixes its start and stride.
  EXPECT_EQ(At<float>(ofSecurity, 20), 0.75f);
  EXPECT_EQ(At<double>(ofSecurity, 24), 1e8);
  EXPECT_EQ(At<double>(ofSecurity, 40), -2e8);
  // The last double ends at 40 + 8 = 48, and the 20 bytes that close the record must be zero.
  EXPECT_EQ(ofSecurity.substr(48), std::string(20, '\0'));

  const std::string ofQuarter = EncodeProfitForecastOfQuarter(forecast);
  ASSERT_EQ(ofQuarter.size(), kProfitOfQuarterSize);
  EXPECT_EQ(GetInt32(ofQuarter, 0), 1000001);
  EXPECT_EQ(ofQuarter.substr(4), ofSecurity);
}

TEST(ForecastEncodersTest, QuarterEnds) {
  // The rows take the edges of a quarter, where an off-by-one would show: its first day maps
  // forward to its end, and its last day maps to itself.
  const struct {
    int32_t date, end;
  } rows[] = {{20240101, 20240331}, {20240331, 20240331}, {20240401, 20240630},
              {20240930, 20240930}, {20241001, 20241231}, {20241231, 20241231}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    EXPECT_EQ(QuarterEndOf(row.date), row.end);
  }
}

// Each quarter file holds the demo's records of its quarter, in the set's
// order; every quarter of the demo years has a file; the last stock has none.
TEST(ForecastEncodersTest, TheDemoFiles) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "forecast_demo";
  // A run that stopped at a failed ASSERT leaves its folder behind, and old files there would
  // upset the entry counts below.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(WriteForecastFiles(DemoForecastSet(universe), folder.string()));
  ExFileTree tree(folder.string());
  // The set is built a second time, so the comparison below needs DemoForecastSet to give the same
  // records for the same universe.
  const ForecastSet set = DemoForecastSet(universe);
  ASSERT_FALSE(set.ratings.empty());

  EXPECT_EQ(tree.Entries(kGradeOfQuarterFolder).size(), 8u);
  EXPECT_EQ(tree.Entries(kProfitOfQuarterFolder).size(), 8u);
  EXPECT_EQ(tree.Entries(kGradeOfSecurityFolder).size(), 5u) << "the stocks but the last";
  std::string expected;
  for (const Rating& rating : set.ratings)
    if (QuarterEndOf(rating.date) == 20240331) expected += EncodeRatingOfQuarter(rating);
  const auto file = tree.Read(kGradeOfQuarterFolder, 20240331);
  ASSERT_TRUE(file);
  // The records begin after a head of 20 bytes. The rest must match byte for byte, so a missing,
  // extra or reordered record fails.
  EXPECT_EQ(file->content.substr(20), expected);
  std::filesystem::remove_all(folder);
}

}  // namespace
