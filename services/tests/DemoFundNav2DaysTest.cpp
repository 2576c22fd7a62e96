// The two-day NAV and status encoders, field by field at the offsets the
// terminal reads, and the demo's files: one record per fund of the kind,
// dates from the demo calendar.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "services/DataFormats.h"
#include "services/DemoFundNav2Days.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// Encodes one hand-made record in two layouts and one status record, checking literal offsets,
// then checks the dates, order and counts of the demo's own files. The encoders close a NAV file
// with a trailer that fills a whole record slot, so one record makes a file of two slots. The
// second test works on the structures before encoding.
TEST(DemoFundNav2DaysTest, RecordsAndTrailerAtTheirOffsets) {
  const TwoDayNavFile file{20241231, 20241230, {{2000009, 1.25f, 1.75, 1.5f, 2.0, 0.02f}}};
  const std::string nav = EncodeTwoDayNavFile(file, TwoDayLayout::Nav28);
  ASSERT_EQ(nav.size(), 56u);
  EXPECT_EQ(GetInt32(nav, 0), 2000009);
  EXPECT_EQ(At<float>(nav, 4), 1.25f);
  EXPECT_EQ(At<double>(nav, 8), 1.75);
  EXPECT_EQ(At<float>(nav, 16), 1.5f);
  EXPECT_EQ(At<double>(nav, 20), 2.0);
  // The trailer has INT32_MAX where a record has its id, so it sorts after the funds; the file's
  // two dates follow.
  EXPECT_EQ(GetInt32(nav, 28), INT32_MAX);
  EXPECT_EQ(GetInt32(nav, 32), 20241231);
  EXPECT_EQ(GetInt32(nav, 36), 20241230);

  const std::string open = EncodeTwoDayNavFile(file, TwoDayLayout::Open36);
  ASSERT_EQ(open.size(), 72u);
  // This layout puts an extra float at 16, which moves the second NAV pair four bytes on.
  EXPECT_EQ(At<float>(open, 16), 0.02f);
  EXPECT_EQ(At<float>(open, 20), 1.5f);
  EXPECT_EQ(At<double>(open, 24), 2.0);
  EXPECT_EQ(GetInt32(open, 36 + 4), 20241231);

  const std::string status = EncodeSellStatus({2000001, "开放申购", "开放赎回", "单日申购上限100万元"});
  ASSERT_EQ(status.size(), 74u);
  // The explicit length keeps the closing zero byte in the expected string: four characters of two
  // bytes each, then the zero.
  EXPECT_EQ(status.substr(4, 9), std::string("\xBF\xAA\xB7\xC5\xC9\xEA\xB9\xBA\0", 9)) << "CP936";
  EXPECT_EQ(status[19], '\xBF');
  EXPECT_EQ(status.substr(34, 4), "\xB5\xA5\xC8\xD5");
}

TEST(DemoFundNav2DaysTest, DemoFilesHoldEachKindsFunds) {
  const DemoUniverse universe = MakeDemoUniverse();
  const int32_t last = universe.tradeDates.back();
  const TwoDayNavFile weekly = DemoCloseNav2Days(universe, true);
  EXPECT_EQ(weekly.firstDate, last);
  // The last date is at size - 1, so size - 6 lies five trade dates earlier.
  EXPECT_EQ(weekly.secondDate, universe.tradeDates[universe.tradeDates.size() - 6]);
  EXPECT_FALSE(weekly.records.empty());
  for (const TwoDayNavFile& file : {DemoOpenNav2Days(universe), DemoCurrencyNav2Days(universe)}) {
    EXPECT_EQ(file.secondDate, universe.tradeDates[universe.tradeDates.size() - 2]);
    ASSERT_FALSE(file.records.empty());
    for (size_t i = 1; i < file.records.size(); ++i)
      EXPECT_LT(file.records[i - 1].securityId, file.records[i].securityId) << "sorted for lookup";
  }
  for (const TwoDayNav& record : DemoCurrencyNav2Days(universe).records)
    EXPECT_GT(record.firstAccumulated, 0) << "a seven-day yield";
  EXPECT_EQ(DemoSellStatuses(universe).size(), DemoOpenNav2Days(universe).records.size());
}

}  // namespace
