// The intraday detail of past days: a past date's detail is the intraday
// history's and never asks the quote service, and the latest trade date's
// serves a day the market does not trade.
#include <filesystem>
#include <thread>

#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/AllocatedBytes.h"
#include "data/tests/CustomIndexDeals.h"
#include "data/tests/KnownIds.h"
#include "data/tests/QuoteWorld.h"
#include "platform/base/ThreadHolds.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kFriday = 20261211;
constexpr int32_t kThursday = 20261210;

class QuoteHistoryDetailTest : public QuoteWorldTest {
 protected:
  void SetUp() override {
    QuoteWorldTest::SetUp();
    holder.CreateSecurity(kThirdCustomIndex);
    custom = holder.FindSecurity(kThirdCustomIndex);
    market->status->SetStatus(true, tag_TradeStatus{4}, kBourseShangHai);
    WriteCustomIndexDeals(kThirdCustomIndex, kFriday, DealRecords(3));
    WriteCustomIndexDeals(kThirdCustomIndex, kThursday, DealRecords(5));
  }
  void TearDown() override {
    std::filesystem::remove(CustomIndexDealsFile(kThirdCustomIndex, kFriday));
    std::filesystem::remove(CustomIndexDealsFile(kThirdCustomIndex, kThursday));
    QuoteWorldTest::TearDown();
  }
  static int Count(const TradeDetail* detail) { return detail ? detail->GetTrdaeDetailDataCount() : -1; }

  SecurityQuotation* custom = nullptr;
};

TEST_F(QuoteHistoryDetailTest, APastDateIsTheIntradayHistorys) {
  const struct {
    const char* name;
    int date;
    int records;  // -1: no detail
  } rows[] = {
      {"Friday's file", kFriday, 3},
      {"Thursday's file", kThursday, 5},
      {"a day without a file", 20261209, -1},
      {"Friday again", kFriday, 3},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Count(custom->GetTradeDetail(row.date, true, false)), row.records) << row.name;
  EXPECT_EQ(custom->GetTrdaeDetailDataCount(), 0) << "today's detail is left alone";
  EXPECT_TRUE(QuoteRequests().empty());

  custom->ClearHisTradeDetail();
  EXPECT_EQ(Count(custom->GetHisTradeDetailData(kThursday, false, false)), 5) << "made again after a clear";
}

TEST_F(QuoteHistoryDetailTest, APastDaysDetailStaysWholeWhileAnotherDateIsRead) {
  // The intraday history refilled its one detail for another date under a
  // window still drawing the first: records freed, counts of the other day.
  TradeDetail* friday = custom->GetTradeDetail(kFriday, true, false);
  ASSERT_EQ(Count(friday), 3);
  const TradeDetailData* first = friday->GetTrdaeDetailData(0);
  ASSERT_NE(first, nullptr);
  const double volume = first->volume;
  std::thread other([this] {
    for (int i = 0; i < 100; ++i)
      custom->GetTradeDetail(i % 2 ? kFriday : kThursday, true, false);
  });
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Count(friday), 3);
    EXPECT_EQ(first->volume, volume);
  }
  other.join();
  EXPECT_EQ(Count(friday), 3) << "Thursday's reads left Friday's detail as it was";
  EXPECT_EQ(first->volume, volume);
  EXPECT_EQ(Count(custom->GetTradeDetail(kThursday, true, false)), 5);
}

TEST_F(QuoteHistoryDetailTest, DetailsOfOtherDatesGoOnceTheirReadersLetGo) {
  // Each date read kept the detail of the one before until the security
  // went. A thousand records or more make a detail worth measuring.
  WriteCustomIndexDeals(kThirdCustomIndex, kFriday, DealRecords(2000));
  const int records = Count(custom->GetTradeDetail(kFriday, true, false));
  ASSERT_GT(records, 1000);
  const auto readBothDays = [&] {
    ASSERT_EQ(Count(custom->GetTradeDetail(kFriday, true, false)), records);
    ASSERT_EQ(Count(custom->GetTradeDetail(kThursday, true, false)), 5);
    custom->ClearHisTradeDetail();
    LetGoOfThreadHolds();
  };
  EXPECT_LT(HeapGrowthOver(readBothDays), static_cast<long long>(records * sizeof(TradeDetailData)));
}

TEST_F(QuoteHistoryDetailTest, ADayWithoutTradingDownloadsNothingForTheLatestDate) {
  market->status->SetTodayTradeStatus(kBourseShangHai, false);
  // The stand-in's demo has no latest-date file here, so there is no date to show.
  EXPECT_EQ(custom->GetTradeDetail(0, false, true), nullptr);
  EXPECT_EQ(Security(stock)->GetTradeDetail(0, false, true), nullptr);
  EXPECT_TRUE(QuoteRequests().empty()) << "nothing is downloaded for it";
}

}  // namespace
