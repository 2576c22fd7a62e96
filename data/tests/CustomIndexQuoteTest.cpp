// A custom index's quote and ticks as the function data computes them: the
// first value of the day opens the quote with yesterday's close, later values
// move high, low and close, and a tick comes only when the volume grew.
#include <gtest/gtest.h>

#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/CollectionSupport.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/KnownIds.h"
#include "platform/base/SimulatedClock.h"
#include "profile/SystemPath.h"

namespace {

using namespace Qn::Data;

// kBlockIndex has to equal the id written to the INI in SetUp. kWithoutHistory gets no day file
// there.
constexpr int32_t kCustom = 4998600, kBlockIndex = 4998601, kWithoutHistory = 4998602;

class CustomIndexQuoteTest : public CollectionManagerTest {
 protected:
  void SetUp() override {
    CollectionManagerTest::SetUp();
    // Written before InitFresh, because Init works from the INI and would not see a later entry.
    Ini(u"leaf_collection_id", u"custom_block_index", u"4998601");
    ASSERT_TRUE(InitFresh());
    // Bar i closes at 10 + i: the bar of 2024-01-11 at 17.
    for (const char16_t* file : {u"4998600.day", u"4998601.day"})
      WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), file, KLineDayFile(TenTradingDays()));
    for (const int32_t id : {kCustom, kBlockIndex, kWithoutHistory, kStock})
      holder.CreateSecurity(id);
  }
  void TearDown() override {
    // The holder is shut down while the manager and the kind table still exist; the base TearDown
    // deletes both.
    holder.Shutdown();
    CollectionManagerTest::TearDown();
  }

  // The amount is derived from the other two, so 100 at 1010.5 gives the 101050 checked below.
  bool Add(int32_t id, int32_t hhmmss, float price, double volume) {
    return holder.AddTradeDetailRecord2CustomSecurity(id, MorLib::Time(hhmmss), price, volume, volume * price, 0);
  }
  TradeData Quote(int32_t id) {
    TradeData quote{};
    EXPECT_TRUE(holder.FindSecurity(id)->GetQuote(quote));
    return quote;
  }
  int Ticks(int32_t id) { return holder.FindSecurity(id)->GetTrdaeDetailDataCount(); }

  // The third field is the day of the week, so the date is 12 January and "yesterday" is the bar
  // of the 11th. Declared before the holder, the clock is set when the holder is built and
  // outlives it.
  SimulatedClock clock{SYSTEMTIME{2024, 1, 5, 12, 9, 35, 0, 0}};  // a Friday
  SecurityDataMem holder;
};

TEST_F(CustomIndexQuoteTest, TheFirstValueOpensTheDayAndLaterOnesMoveIt) {
  ASSERT_TRUE(Add(kCustom, 93000, 1010.5f, 100));
  TradeData quote = Quote(kCustom);
  EXPECT_FLOAT_EQ(quote.preClose, 17.0f) << "yesterday's close";
  EXPECT_FLOAT_EQ(quote.open, 1010.5f);
  EXPECT_FLOAT_EQ(quote.high, 1010.5f);
  EXPECT_FLOAT_EQ(quote.low, 1010.5f);
  EXPECT_FLOAT_EQ(quote.close, 1010.5f);
  EXPECT_DOUBLE_EQ(quote.volume, 100);
  EXPECT_DOUBLE_EQ(quote.amount, 101050);
  EXPECT_EQ(quote.dateTime.GetDate().GetInt(), 20240112) << "the local clock: no quote thread serves Shanghai";
  EXPECT_EQ(Ticks(kCustom), 1);

  // The volume is the day's running total, not the trade's own. The second step repeats 150, so no
  // tick is added, yet the low still falls to 1009 and the close follows the price.
  const struct {
    const char* name;
    int32_t time;
    float price;
    double volume;
    float high, low;
    int ticks;
  } steps[] = {
      {"a higher price with volume", 93100, 1012.0f, 150, 1012.0f, 1010.5f, 2},
      {"a lower price without volume: no tick", 93200, 1009.0f, 150, 1012.0f, 1009.0f, 2},
      {"volume again", 93300, 1011.0f, 160, 1012.0f, 1009.0f, 3},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(Add(kCustom, step.time, step.price, step.volume));
    quote = Quote(kCustom);
    EXPECT_FLOAT_EQ(quote.preClose, 17.0f);
    EXPECT_FLOAT_EQ(quote.open, 1010.5f);
    EXPECT_FLOAT_EQ(quote.high, step.high);
    EXPECT_FLOAT_EQ(quote.low, step.low);
    EXPECT_FLOAT_EQ(quote.close, step.price);
    EXPECT_DOUBLE_EQ(quote.volume, step.volume);
    EXPECT_EQ(Ticks(kCustom), step.ticks);
  }
  MorLib::Time time;
  float price = 0;
  double volume = 0, amount = 0;
  // Ticks count from 0. The value of 09:32 left none, so index 2 is the one of 09:33, and it
  // carries the total of 160 rather than the growth of 10.
  ASSERT_TRUE(holder.FindSecurity(kCustom)->GetTrdaeDetailData(2, time, price, volume, amount));
  EXPECT_EQ(time.GetInt(), 93300);
  EXPECT_FLOAT_EQ(price, 1011.0f);
  EXPECT_DOUBLE_EQ(volume, 160);
}

// The block index has a day file too, whose bar would give 17, so its 1000 shows that the
// configured id takes precedence over the history.
TEST_F(CustomIndexQuoteTest, ThePreCloseOfTheFirstValue) {
  ASSERT_TRUE(Add(kBlockIndex, 93000, 1003.0f, 10));
  EXPECT_FLOAT_EQ(Quote(kBlockIndex).preClose, 1000.0f) << "the custom block index starts at 1000";
  ASSERT_TRUE(Add(kWithoutHistory, 93000, 998.0f, 10));
  EXPECT_FLOAT_EQ(Quote(kWithoutHistory).preClose, 998.0f) << "without a bar of yesterday: the price";
}

TEST_F(CustomIndexQuoteTest, OnlyCustomIndicesOfTheMapAreUpdated) {
  EXPECT_FALSE(Add(4998603, 93000, 1000.0f, 10)) << "not in the map";
  EXPECT_FALSE(Add(kStock, 93000, 1000.0f, 10)) << "no custom index";
  EXPECT_EQ(Ticks(kStock), 0);

  SecurityQuotation* busy = holder.FindSecurity(kCustom);
  busy->SetClearFlag(true);
  // True does not mean that the value was stored. The negative close and the missing tick below
  // show that it was dropped.
  EXPECT_TRUE(Add(kCustom, 93000, 1000.0f, 10)) << "a busy index is left alone";
  busy->SetClearFlag(false);
  EXPECT_LT(Quote(kCustom).close, 0) << "no value";
  EXPECT_EQ(Ticks(kCustom), 0);
}

}  // namespace
