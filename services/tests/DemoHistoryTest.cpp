// The demo's deals follow their day's bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "services/DemoHistory.h"
#include "services/DemoMarket.h"

namespace {

using namespace Qn::Services;

// Decodes a day's deals from their packed bytes and holds them against the bar they were made
// from. DealAt copies each field out singly, because the records are a packed 24 bytes that need
// not match ReadDeal's alignment or padding. The test checks the first and last deals, then walks
// neighbouring pairs while gathering the extremes.
struct ReadDeal {
  int32_t time;
  float price;
  double volume, amount;
};

ReadDeal DealAt(const std::string& bytes, size_t k) {
  ReadDeal deal;
  const char* at = bytes.data() + k * 24;
  std::memcpy(&deal.time, at, 4);
  std::memcpy(&deal.price, at + 4, 4);
  std::memcpy(&deal.volume, at + 8, 8);
  std::memcpy(&deal.amount, at + 16, 8);
  return deal;
}

TEST(DemoHistoryTest, DealsRunAlongTheBar) {
  for (const KLineBar& bar : DemoBars(1000001, {20241227, 20241230, 20241231})) {
    SCOPED_TRACE(bar.date);
    const std::string deals = DemoDeals(bar);
    ASSERT_EQ(deals.size(), kDealsPerDay * 24);
    const ReadDeal first = DealAt(deals, 0), last = DealAt(deals, kDealsPerDay - 1);
    EXPECT_EQ(first.time, 93000);
    EXPECT_EQ(first.price, bar.open);
    EXPECT_EQ(last.price, bar.close);
    // Volume and amount are running totals, so the last deal carries the whole day's.
    EXPECT_DOUBLE_EQ(last.volume, bar.volume);
    EXPECT_NEAR(last.amount, bar.amount, bar.amount * 1e-9);
    float high = first.price, low = first.price;
    for (size_t k = 1; k < kDealsPerDay; ++k) {
      const ReadDeal previous = DealAt(deals, k - 1), deal = DealAt(deals, k);
      EXPECT_GT(deal.time, previous.time) << k;
      EXPECT_GT(deal.volume, previous.volume) << k;
      // Times are hhmmss integers, and a deal in the break between 113000 and 130000 fails.
      EXPECT_TRUE((deal.time >= 93000 && deal.time <= 113000) || (deal.time >= 130000 && deal.time <= 150000))
          << deal.time;
      high = std::max(high, deal.price);
      low = std::min(low, deal.price);
    }
    // The extremes must be reached exactly, not merely respected, so some deal has to trade at the
    // bar's high and one at its low.
    EXPECT_EQ(high, bar.high);
    EXPECT_EQ(low, bar.low);
  }
}

}  // namespace
