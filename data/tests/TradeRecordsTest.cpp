// The quote records of one security: today's quote and its no-value rules,
// the intraday series with its minute index and active buy/sell split, and
// the bid/ask levels with their wrap, delegate ratio and one-sided status.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "data/securities/Trade.h"
#include "data/securities/TradeDetail.h"
#include "data/securities/TradeQuotation.h"
#include "data/securities/TradeTimeReply.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/QuoteMarket.h"
#include "driver/io/File.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;
using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::NOVALUE_FLOAT;

TEST(TradeTest, PricesAndFigures) {
  const struct {
    const char* name;
    float preClose, open, high, low, close;
    double volume;
    float closeOrPre;
    double raise, amplitude;
    bool trading;
  } rows[] = {
      {"no close reads the pre-close", 10, 10, 11, 9, 0, 100, 10, 0, 20, true},
      {"a close", 10, 10.5f, 11, 9.5f, 11, 100, 11, 10, 15, true},
      {"pre-close near 0", 0.0000005f, 1, 1, 1, 1, 100, 1, 0, NOVALUE_DOUBLE, true},
      {"no volume", 10, 10, 10, 10, 10, 0, 10, 0, 0, false},
      {"no open", 10, 0, 10, 10, 10, 5, 10, 0, 0, false},
      {"a negative low", 10, 10, 11, -1, 10, 5, 10, 0, NOVALUE_DOUBLE, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Trade trade;
    trade.SetPreClosePrice(row.preClose);
    trade.SetOpenPrice(row.open);
    trade.SetHighPrice(row.high);
    trade.SetLowPrice(row.low);
    trade.SetClosePrice(row.close);
    trade.SetVolume(row.volume);
    EXPECT_FLOAT_EQ(trade.GetClosePrice(true), row.closeOrPre);
    EXPECT_DOUBLE_EQ(trade.GetRaise(), row.raise);
    EXPECT_NEAR(trade.GetAmplitude(), row.amplitude, 1e-4);
    EXPECT_EQ(trade.IsTrading(), row.trading);
  }
}

TEST(TradeTest, ANewQuoteHoldsNoValues) {
  Trade trade;
  EXPECT_EQ(trade.GetOpenPrice(), NOVALUE_FLOAT);
  EXPECT_EQ(trade.GetClosePrice(false), NOVALUE_FLOAT);
  EXPECT_EQ(trade.GetVolume(), NOVALUE_DOUBLE);
  EXPECT_EQ(trade.GetUpper(0.1f), NOVALUE_FLOAT);
  EXPECT_FALSE(trade.SetTradeData(nullptr));
  trade.SetPreClosePrice(10);
  EXPECT_FLOAT_EQ(trade.GetUpper(0.1f), 11);
  EXPECT_FLOAT_EQ(trade.GetLower(0.1f), 9);
}

class TradeDetailTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    market = std::make_unique<QuoteMarket>();
    detail.SetTradeThread(market->thread.get());
  }
  void TearDown() override {
    market.reset();
    DataFileTest::TearDown();
  }
  // Appends in the session state of the time: morning, noon, afternoon or after the close.
  bool Add(int hhmmss, float price, double volume, double amount = 0) {
    market->Phase(hhmmss <= 113000 ? kMorning : hhmmss < 130000 ? kNoon : hhmmss <= 150000 ? kAfternoon : kFinished);
    return detail.AddRecord(MorLib::Time(hhmmss), price, volume, amount);
  }
  std::vector<int> Slots() const { return Slots(detail); }
  static std::vector<int> Slots(const TradeDetail& of) {
    std::vector<int> slots;
    for (int i = 0; i < of.GetMinuteCount(); ++i)
      slots.push_back(of.GetMinuteRecordIndex(i));
    return slots;
  }
  // One record a minute from 09:30 to 15:00, prices rising by a cent.
  void FullDay() {
    float price = 10;
    double volume = 0;
    for (int m = 0; m <= 240; ++m) {
      const int minutes = m <= 120 ? 9 * 60 + 30 + m : 13 * 60 + (m - 120);
      const int hhmmss = minutes / 60 * 10000 + minutes % 60 * 100 + (m == 0 || m == 120 || m == 240 ? 0 : 1);
      ASSERT_TRUE(Add(hhmmss, price += 0.01f, volume += 100, volume * 10));
    }
  }

  std::unique_ptr<QuoteMarket> market;
  TradeDetail detail;
};

TEST_F(TradeDetailTest, AGapIsFilledByTheRecordThatClosedIt) {
  ASSERT_TRUE(Add(93005, 10, 100));
  ASSERT_TRUE(Add(93040, 10, 200));
  ASSERT_TRUE(Add(93210, 10, 300));
  EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 2}));
  EXPECT_FALSE(Add(93210, 11, 400)) << "a time that is not later is refused";
  EXPECT_EQ(detail.GetTrdaeDetailDataCount(), 3);
}

TEST_F(TradeDetailTest, TheDayHas241SlotsAndTheLastFollowsLateRecords) {
  FullDay();
  ASSERT_EQ(detail.GetMinuteCount(), 241);
  EXPECT_EQ(detail.GetMinuteRecordIndex(120), 120) << "13:00 shares the slot of 11:30";
  EXPECT_EQ(detail.GetTradeDataCount(5), 49);
  EXPECT_EQ(detail.GetTradeData(100, 5)->time.GetInt(), 150000) << "clamped to the last slot";
  ASSERT_TRUE(Add(150030, 13, 1e6));
  EXPECT_EQ(detail.GetMinuteCount(), 241);
  EXPECT_EQ(detail.GetMinuteRecordIndex(240), 240) << "15:00:30 is still minute 240";
  ASSERT_TRUE(Add(150130, 13, 2e6));
  EXPECT_EQ(detail.GetMinuteCount(), 241) << "no slot 241";
  EXPECT_EQ(detail.GetMinuteRecordIndex(240), 242) << "the last slot is overwritten";
}

// A quote thread whose server opens the morning at 09:15, before the
// configured 09:30.
struct EarlyOpeningThread : SecurityData {
  EarlyOpeningThread() : SecurityData(MarketSettings{.market = kBourseShangHai}) {
    TradeTimeReply reply;
    reply.open1 = 91500;
    TakeSessionTimes(reply);
  }
};

// A day's records are indexed by their own sessions whenever they arrive:
// live, or loaded whole before the open, at noon or after the close. A record
// between a server's earlier open and the configured one had no slot: it is
// in the session, before the minute the slots count from.
TEST_F(TradeDetailTest, SlotsFollowEachRecordsSessionAtAnyTimeOfDay) {
  const struct {
    int32_t hhmmss;
    const char* name;
  } clocks[] = {
      {80000, "before the call auction"}, {92000, "call auction"}, {92700, "before the open"},
      {100000, "morning"},                {120000, "noon break"},  {140000, "afternoon"},
      {150200, "closing"},                {200000, "evening"},
  };
  const struct {
    const char* name;
    std::vector<int> times;
    std::vector<int> slots;
    int lastPhase;
    bool earlyOpen = false;  // the server opens the morning at 09:15
  } days[] = {
      {"a gap in the morning", {93005, 93040, 93210}, {0, 2, 2}, kMorning},
      {"an auction record gets no slot", {92500, 93000}, {1}, kMorning},
      {"across the break", {112930, 113000, 130000, 130130}, {0, 1, 3}, kAfternoon},
      {"a record in the break gets no slot", {112930, 120000, 130030}, {0, 2}, kAfternoon},
      {"afternoon only", {140000, 140130}, {0, 1}, kAfternoon},
      {"after the close the last slot follows", {145930, 150000, 150030, 150130, 150600}, {0, 3}, kAfterFinished},
      {"after the server's earlier open: the first slot", {92000, 93030, 93130}, {0, 2}, kMorning, true},
      {"an auction record after the server's earlier open: the first slot", {92500, 93000}, {0}, kMorning, true},
      {"before the server's earlier open: no slot", {91000, 93000}, {1}, kMorning, true},
  };
  EarlyOpeningThread early;
  for (const auto& clockRow : clocks) {
    SCOPED_TRACE(clockRow.name);
    const int32_t t = clockRow.hhmmss;
    SimulatedClock clock({2026, 12, 1, 14, static_cast<WORD>(t / 10000), static_cast<WORD>(t / 100 % 100),
                          static_cast<WORD>(t % 100), 0});
    // The market as its quote thread's step leaves it at this time of day.
    SecurityData& thread = *market->thread;
    thread.SetServerDateTime(MorLib::DateTime::getCurrentTime());
    early.SetServerDateTime(MorLib::DateTime::getCurrentTime());
    market->Phase(thread.GetSessionState(thread.GetServerTimeNow().GetTime().GetInt()));
    for (const auto& day : days) {
      SCOPED_TRACE(day.name);
      TradeDetail loaded;
      loaded.SetTradeThread(day.earlyOpen ? &early : &thread);
      for (const int time : day.times)
        ASSERT_TRUE(loaded.AddRecord(MorLib::Time(time), 10, 100, 1000));
      EXPECT_EQ(Slots(loaded), day.slots);
      EXPECT_EQ(loaded.GetPhase(), day.lastPhase);
    }
  }
}

TEST_F(TradeDetailTest, TheActiveSplit) {
  Trade quote;
  quote.SetOpenPrice(10);
  quote.SetPreClosePrice(9.5f);
  detail.SetTradeDataPointer(quote.GetTradeData());
  ASSERT_TRUE(Add(93005, 10, 1000, 10000));
  EXPECT_DOUBLE_EQ(detail.GetBuyVolume(), 500);
  EXPECT_DOUBLE_EQ(detail.GetSaleVolume(), 500);
  EXPECT_DOUBLE_EQ(detail.GetBuyAmount(), 10000) << "above the pre-close at the open: buying";
  ASSERT_TRUE(Add(93010, 10, 1300, 13000));
  EXPECT_DOUBLE_EQ(detail.GetBuyVolume(), 800) << "an unchanged price counts as buying";
  EXPECT_DOUBLE_EQ(detail.GetCurVolume(), 300);
  ASSERT_TRUE(Add(93020, 9.9f, 1400, 14000));
  EXPECT_DOUBLE_EQ(detail.GetSaleVolume(), 600);
  EXPECT_DOUBLE_EQ(detail.GetSaleAmount(), 1000);
  ASSERT_TRUE(Add(93030, 9.9f, 1500, 15000));
  EXPECT_DOUBLE_EQ(detail.GetSaleAmount(), 2000) << "an unchanged price follows the last direction";
  EXPECT_DOUBLE_EQ(detail.GetBuyVolume(), 900);
}

TEST_F(TradeDetailTest, AFirstRecordAtBothOpenAndPreCloseSplitsItsAmount) {
  Trade quote;
  quote.SetOpenPrice(10);
  quote.SetPreClosePrice(10);
  detail.SetTradeDataPointer(quote.GetTradeData());
  ASSERT_TRUE(Add(93005, 10, 1000, 10000));
  EXPECT_DOUBLE_EQ(detail.GetBuyAmount(), 5000);
  EXPECT_DOUBLE_EQ(detail.GetSaleAmount(), 5000);
}

TEST_F(TradeDetailTest, DerivedFigures) {
  ASSERT_TRUE(Add(93005, 10, 100, 1000));
  ASSERT_TRUE(Add(93105, 12, 300, 3400));
  ASSERT_TRUE(Add(93205, 11, 400, 4500));
  EXPECT_NEAR(detail.GetRepurchaseAvgPrice(), (100 * 10 + 200 * 12 + 100 * 11) / 400.0, 1e-9);
  EXPECT_NEAR(detail.GetPreTradeRaise(1), 10.0, 1e-5) << "from the record before slot 1 (10) to the last (11)";
  EXPECT_EQ(detail.GetVolumeRate(), NOVALUE_DOUBLE) << "no five-day volume";
  detail.SetPre5DaysVolume(240 * 5 * 100);
  EXPECT_NEAR(detail.GetVolumeRate(), 400 / (2 * 100.0), 1e-9) << "two minutes at 100 a minute";
  EXPECT_DOUBLE_EQ(detail.GetPrice(detail.GetTrdaeDetailData(1), 1), 3400 / 300.0);
  EXPECT_EQ(detail.GetPrice(detail.GetTrdaeDetailData(1), 2), NOVALUE_DOUBLE);
  detail.SetDealDetail(false);
  EXPECT_EQ(detail.GetTrdaeDetailDataCount(), 0) << "nothing is read while not ready";
  EXPECT_EQ(detail.GetTrdaeDetailData(0), nullptr);
  EXPECT_EQ(detail.GetTradeDataCount(1), 0);
}

TEST_F(TradeDetailTest, RecordsKeepTheirAddressesWhileTheDetailGrows) {
  detail.SetTradeThread(nullptr);
  ASSERT_TRUE(detail.AddRecord(MorLib::Time(0), 1, 1, 1));
  const TradeDetailData* first = detail.GetTrdaeDetailData(0);
  for (int s = 1; s < 3 * TradeDetail::kChunkRecords; ++s)
    detail.AddRecord(MorLib::Time(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60), 1, s, s);
  EXPECT_EQ(detail.GetTrdaeDetailDataCount(), 3 * TradeDetail::kChunkRecords);
  EXPECT_EQ(detail.GetTrdaeDetailData(0), first);
  EXPECT_EQ(detail.GetCapacity(), 3 * TradeDetail::kChunkRecords);
}

TEST_F(TradeDetailTest, TheChartSeriesStartsAtTheOpenAndEndsAtTheClose) {
  market->status->SetTodayTradeStatus(kBourseShangHai, false);
  ASSERT_TRUE(Add(94005, 10, 100));  // ten minutes after the open
  ASSERT_TRUE(Add(94105, 11, 200));
  std::vector<double> series;
  ASSERT_TRUE(detail.GetTradePrice(9, series, 1, 0));
  ASSERT_EQ(series.size(), 241u) << "pre-close, the records, filled to 11:30 and to 15:00";
  EXPECT_EQ(series.front(), 9);
  EXPECT_EQ(series[10], 11) << "slot 0's own price gives way to the pre-close";
  EXPECT_EQ(series.back(), 11);
  EXPECT_FALSE(TradeDetail().GetTradePrice(9, series, 1, 0)) << "no trade thread";
}

TEST_F(TradeDetailTest, DumpNamesKeepOnlyPlainCharacters) {
  ASSERT_TRUE(Add(93005, 10, 100));
  ASSERT_TRUE(detail.ExportTradeDetail(u"60\\0/0 0:0.sh"));
  const CString folder = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath();
  CString text;
  ASSERT_TRUE(Qn::Drive::IO::File::ReadAllText(folder + u"\\600000.sh_TradeDetail.txt", text));
  EXPECT_EQ(ToUtf8(text.GetString()), "No.0\tTime:9:30:5\tPrice:10.0000\tVolume:100.0000\tAmount:0.0000\n");
  EXPECT_TRUE(Qn::Drive::IO::File::ReadAllText(folder + u"\\600000.sh_TradeDetail1m.txt", text));
  EXPECT_FALSE(TradeDetail().ExportTradeDetail(u"600000.sh")) << "no records";
}

TEST(TradeQuotationTest, LevelsWrap) {
  TradeQuotation book(5);
  ASSERT_EQ(book.GetTradeQuotationDataCount(), 10);
  EXPECT_EQ(book.GetBuyData(6), book.GetBuyData(1));
  EXPECT_EQ(book.GetBuyData(0), nullptr);
  EXPECT_EQ(book.GetSaleData(-1), nullptr);
  ASSERT_TRUE(book.SetBuyData(5, MorLib::Time(93000), 9.5f, 10));
  EXPECT_EQ(book.GetDataIndex(5, true), 0) << "the deepest bid is the first element";
  EXPECT_EQ(book.GetDataIndex(1, true), 4);
  EXPECT_EQ(book.GetDataIndex(1, false), 5);
  EXPECT_EQ(book.GetDataIndex(7, false), 6);
  EXPECT_FLOAT_EQ(book.GetBuyData(10)->price, 9.5f);
  TradeQuotation empty;
  EXPECT_FALSE(empty.SetBuyData(1, MorLib::Time(0), 1, 1));
  EXPECT_EQ(empty.GetDataIndex(1, true), -1);
}

TEST(TradeQuotationTest, DelegateRatioAndOneSidedStatus) {
  const struct {
    const char* name;
    double bid, ask;  // volume of each of the five levels
    float bidPrice, askPrice;
    double ratio;
    int status;
  } rows[] = {
      // Regression: equal sides read as no value instead of a balanced book.
      {"equal sides", 60, 60, 10, 10.1f, 0, 0},
      {"bids only", 10, 0, 10, 0, 100, 1},
      {"asks only", 0, 10, 0, 10, -100, -1},
      {"three to one", 30, 10, 10, 10.1f, 50, 0},
      {"nothing", 0, 0, 0, 0, NOVALUE_DOUBLE, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TradeQuotation book(5);
    for (int16_t level = 1; level <= 5; ++level) {
      book.SetBuyData(level, MorLib::Time(0), row.bidPrice, row.bid);
      book.SetSaleData(level, MorLib::Time(0), row.askPrice, row.ask);
    }
    EXPECT_DOUBLE_EQ(book.GetDelegateTradeRate(), row.ratio);
    EXPECT_EQ(book.HighStatus(), row.status);
  }
  EXPECT_EQ(TradeQuotation().GetDelegateTradeRate(), NOVALUE_DOUBLE);
}

}  // namespace
