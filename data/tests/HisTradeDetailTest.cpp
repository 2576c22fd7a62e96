// A past day's intraday detail from a ".deal" history file: whole records
// only, and the attempts per day.
#include <string>

#include "data/securities/HisTradeDetail.h"
#include "data/tests/CustomIndexDeals.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KnownIds.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kDealDay = 20261211;

class HisTradeDetailTest : public DataFileTest {
 protected:
  static void WriteDeals(int32_t date, const std::string& bytes) { WriteCustomIndexDeals(kCustomIndex, date, bytes); }
  static std::string Records(int count) { return DealRecords(count); }

  HisTradeDetail history;
};

TEST_F(HisTradeDetailTest, AFileOfWholeRecords) {
  WriteDeals(kDealDay, Records(4));
  ASSERT_TRUE(history.Load(kCustomIndex, kDealDay, true, false));
  EXPECT_TRUE(history.IsLoaded());
  EXPECT_EQ(history.GetDetail()->GetTrdaeDetailDataCount(), 4);
  EXPECT_TRUE(history.Load(kCustomIndex, kDealDay, true, false)) << "a loaded day is kept";
}

TEST_F(HisTradeDetailTest, AFileOf100BytesIsRefused) {
  WriteDeals(kDealDay, Records(5).substr(0, 100));
  EXPECT_FALSE(history.Load(kCustomIndex, kDealDay, true, false));
  EXPECT_EQ(Logged("历史分时数据文件与设计数据结构不一致[id = 4998600,date=20261211"), 1);
  EXPECT_EQ(history.GetDetail()->GetTrdaeDetailDataCount(), 0);
  EXPECT_FALSE(history.Load(kCustomIndex, 20261210, true, false)) << "no file";
}

TEST_F(HisTradeDetailTest, AFailedDayIsTriedOncePerDate) {
  // Without a running data engine every history file fails.
  EXPECT_FALSE(history.Load(1000001, kDealDay, false, true));
  EXPECT_TRUE(history.Load(1000001, kDealDay, false, true)) << "the day's one attempt is used up";
  EXPECT_FALSE(history.IsLoaded());
  EXPECT_FALSE(history.Load(1000001, kDealDay - 1, false, true)) << "another day is tried again";
  history.SetAttemptLimit(0);
  EXPECT_FALSE(history.Load(1000001, kDealDay - 2, false, true)) << "never tried";
}

}  // namespace
