// A market's trading state in DataStatus: status bits and integers, the
// reset of a new day, the session tests and the followers of the data events.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

#include "core/events/EventDispatcher.h"
#include "data/status/DataStatus.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KnownIds.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace {

using namespace Qn::Data;


class DataStatusMarketTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    // Both INI files must be in place before Rebuild, because Init takes the switches and the list
    // of markets from them.
    WriteDataLoadIni();
    const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini";
    WritePrivateProfileString(u"market_list", u"mlcount", u"2", ini);
    // The spaces around the number are deliberate: the market must still be found as 40030116.
    WritePrivateProfileString(u"market_list", u"ml1", u" 40030116 ", ini);
    WritePrivateProfileString(u"market_list", u"ml2", u"40030115", ini);
    Rebuild();
  }

  // DataStatus is a single instance that outlives each test. Taking back the init mark first makes
  // Init build the markets anew, so no bits or integers of an earlier test remain.
  void Rebuild() {
    status->SetInit(false);
    status->Init();
  }
  // Trade integer 0 of a market holds its session state, which the session tests such as IsMorning
  // read.
  void State(int32_t state, int32_t market = kShanghai) {
    status->SetStatusInt(state, tag_TradeStatusInt{0}, market);
  }
  bool Bit(int32_t bit, int32_t market = kShanghai) { return status->GetStatus(tag_TradeStatus{bit}, market); }
  // The date and time are fixed fillers here. The market travels in the low 32 bits of the third
  // value.
  static void Raise(uint32_t id, int64_t value3) {
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(id, 20261213, 93000, value3);
  }

  DataStatus* status = DataStatus::GetInstance();
};

TEST_F(DataStatusMarketTest, TheMarketsOfTheMarketFileStartEmpty) {
  ASSERT_TRUE(status->GetTradeStatus(kShanghai).has_value());
  EXPECT_TRUE(status->GetTradeStatus(kShanghai)->none());
  // INT_MIN stands for an integer that was never set. A market that does not exist gives the same
  // answer, so only GetTradeStatus, with its empty optional, tells the two cases apart.
  const DataStatus::StatusInts none{INT_MIN, INT_MIN};
  EXPECT_EQ(status->GetTradeStatusInt(kShenzhen), none);
  EXPECT_FALSE(status->GetTradeStatus(12345).has_value());
  EXPECT_EQ(status->GetStatusInt(tag_TradeStatusInt{1}, 12345), INT_MIN);
  EXPECT_FALSE(status->GetResetStatus(kShanghai));
}

TEST_F(DataStatusMarketTest, NumbersOutOfRangeChangeNothing) {
  const struct {
    int32_t bit;
    bool kept;
  } bits[] = {{0, true}, {14, true}, {15, false}, {-1, false}};
  // Bits 0 to 14 exist. Setting 15 or -1 is ignored and both read as false, which leaves exactly
  // bits 0 and 14 set for the count of 2 below.
  for (const auto& row : bits) {
    SCOPED_TRACE(row.bit);
    status->SetStatus(true, tag_TradeStatus{row.bit}, kShanghai);
    EXPECT_EQ(Bit(row.bit), row.kept);
  }
  EXPECT_EQ(status->GetTradeStatus(kShanghai)->count(), 2u);
  status->SetStatusInt(7, tag_TradeStatusInt{1}, kShanghai);
  // A market has only the integers 0 and 1. Writing number 2 is dropped, and reading it gives
  // INT_MIN as for an unset one.
  status->SetStatusInt(8, tag_TradeStatusInt{2}, kShanghai);
  EXPECT_EQ(status->GetStatusInt(tag_TradeStatusInt{1}, kShanghai), 7);
  EXPECT_EQ(status->GetStatusInt(tag_TradeStatusInt{2}, kShanghai), INT_MIN);
  status->SetStatus(true, tag_TradeStatus{0}, 12345);
  EXPECT_FALSE(status->GetTradeStatus(12345).has_value()) << "a setter creates no market";
}

TEST_F(DataStatusMarketTest, ResetStartsTheMarketsDayAfresh) {
  status->SetStatus(true, tag_TradeStatus{5}, kShanghai);
  // Shenzhen gets the same bit so that the end of the test can show that resetting Shanghai does
  // not touch it.
  status->SetStatus(true, tag_TradeStatus{5}, kShenzhen);
  State(kMorning);
  status->SetTodayTradeStatus(kShanghai, true);
  // The switch is turned off only in memory. Reset reads the switches from the INI file again,
  // where this one is on, so it must come back as true.
  status->SetGlobalDataLoadStatus(false, tag_GlobalData_type{1}, kShanghai);
  // The big-file marks carry no market number, so the reset of this one market clears the mark for
  // all markets.
  EXPECT_TRUE(status->SetSecurityBigFileStatus(true, tag_DataFile_type{7}));
  status->Reset(kShanghai);
  EXPECT_TRUE(status->GetTradeStatus(kShanghai)->none());
  EXPECT_EQ(status->GetStatusInt(tag_TradeStatusInt{0}, kShanghai), INT_MIN);
  EXPECT_FALSE(status->GetTodayTradeStatus(kShanghai));
  EXPECT_FALSE(status->GetResetStatus(kShanghai));
  EXPECT_TRUE(status->GetGlobalDataLoadStatus(tag_GlobalData_type{1}, kShanghai)) << "switches read again";
  EXPECT_FALSE(status->GetSecurityBigFileStatus(tag_DataFile_type{7}));
  EXPECT_TRUE(Bit(5, kShenzhen)) << "other markets keep their day";

  // Reset differs from the setters here: for an unknown market it creates the values, where
  // SetStatus leaves the market absent.
  status->Reset(12345);
  EXPECT_TRUE(status->GetTradeStatus(12345).has_value()) << "a reset creates the market's values";
}

TEST_F(DataStatusMarketTest, ASecondStartLeavesNoMarketInReset) {
  // Regression: the rebuild dropped the switches by marking every market as
  // in reset, and nothing cleared the marks, so a restarted data layer read
  // every switch as off and created no global file.
  status->SetStatus(true, tag_TradeStatus{4}, kShanghai);
  Rebuild();
  EXPECT_FALSE(status->GetResetStatus(kShanghai));
  EXPECT_TRUE(status->GetGlobalDataLoadStatus(tag_GlobalData_type{1}, kShanghai));
  EXPECT_FALSE(Bit(4)) << "the state is rebuilt";
  // Setting the bit once more proves that the market itself still exists after the rebuild, since
  // a setter would be ignored for a missing market.
  status->SetStatus(true, tag_TradeStatus{4}, kShanghai);
  EXPECT_TRUE(Bit(4));
}

TEST_F(DataStatusMarketTest, SwitchValuesAreTrimmedAndOnlyOneCounts) {
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_load.ini";
  const struct {
    // The value is compared as text after trimming. That is why 01 is off although it is the
    // number one.
    const char16_t* value;
    bool on;
  } rows[] = {{u"1 ", true}, {u" 1", true}, {u"yes", false}, {u"01", false}, {u"", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.value));
    // The key number is one higher than the kind: security_data_load_5 holds the switch of kind 4,
    // which is read below.
    WritePrivateProfileString(u"40030115", u"security_data_load_5", row.value, ini);
    // The switches are held in memory, so each new value takes effect only after the market's
    // section is loaded again.
    status->LoadDataStatusArray(kShenzhen, false);
    EXPECT_EQ(status->GetSecurityDataLoadStatus(tag_DataFile_type{4}, kShenzhen), row.on);
  }
}

TEST_F(DataStatusMarketTest, TheSessionStateOfAServerTime) {
  const SessionTimes times;
  const struct {
    int32_t t;
    // Times are hhmmss as plain integers, and the rows sit on both sides of the borders. A session
    // includes its last second: 113000 is still morning and 113001 is noon, 150000 is afternoon
    // and 150001 is finished. Time 0 falls before the first border.
    SessionState state;
  } rows[] = {{91459, kBeforeBefore}, {91500, kBefore},   {92500, kDeal},      {93000, kMorning},
              {113000, kMorning},     {113001, kNoon},    {130000, kAfternoon}, {150000, kAfternoon},
              {150001, kFinished},    {150500, kFinished}, {150501, kAfterFinished}, {0, kBeforeBefore}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.t);
    EXPECT_EQ(SessionStateOf(row.t, times), row.state);
  }
}

TEST_F(DataStatusMarketTest, TradingNeedsATradingDayAndATradingState) {
  const struct {
    int32_t state;
    // Trading covers more than the continuous sessions: the states before the opening and just
    // after the close count as well. Noon, the two outermost states and an unset state do not.
    bool trading;
  } rows[] = {{kBeforeBefore, false}, {kBefore, true},   {kDeal, true},     {kMorning, true},
              {kNoon, false},         {kAfternoon, true}, {kAfternoonForFuture, true}, {kFinished, true},
              {kAfterFinished, false}, {INT_MIN, false}};
  // The trade-today mark is set first, so that in the loop the session state alone decides the
  // result.
  status->SetTodayTradeStatus(kShanghai, true);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    State(row.state);
    EXPECT_EQ(status->IsTrading(kShanghai), row.trading);
  }
  State(kMorning);
  EXPECT_TRUE(status->IsMorning(kShanghai, true));
  status->SetTodayTradeStatus(kShanghai, false);
  EXPECT_FALSE(status->IsTrading(kShanghai));
  // The log line appears only when the trade-today mark is missing. The ten calls in the loop
  // above had the mark and added none, so this single call makes the count 1.
  EXPECT_EQ(Logged("[40030116]当日不交易"), 1);
  // The second argument asks for the trade-today mark as well. With false the test looks at the
  // session state alone, so the same morning state gives true.
  EXPECT_FALSE(status->IsMorning(kShanghai, true));
  EXPECT_TRUE(status->IsMorning(kShanghai, false));
  EXPECT_FALSE(status->IsTrading(kShenzhen)) << "no trade-today mark";

  using Test = bool (DataStatus::*)(int32_t, bool) const;
  // Each row pairs a session test with the number of its state, from -3 to 5.
  const struct {
    Test test;
    int32_t state;
  } tests[] = {{&DataStatus::IsBeforeBefore, -3}, {&DataStatus::IsBefore, -2},   {&DataStatus::IsDeal, -1},
               {&DataStatus::IsMorning, 0},       {&DataStatus::IsNoon, 1},      {&DataStatus::IsAfternoon, 2},
               {&DataStatus::IsAfternoonForFuture, 3}, {&DataStatus::IsFinished, 4}, {&DataStatus::IsAfterFinished, 5}};
  for (const auto& row : tests) {
    SCOPED_TRACE(row.state);
    State(row.state);
    EXPECT_TRUE((status->*row.test)(kShanghai, false));
    // The next higher state must turn the test false, so each test matches exactly one state and
    // does not mean from this state on.
    State(row.state + 1);
    EXPECT_FALSE((status->*row.test)(kShanghai, false));
  }
}

TEST_F(DataStatusMarketTest, OnlyTheTenBigFileKindsHaveMarks) {
  for (int32_t kind = 0; kind < 70; ++kind) {
    SCOPED_TRACE(kind);
    const bool big = kind == 5 || kind == 6 || kind == 7 || kind == 11 || kind == 12 || kind == 13 || kind == 15 ||
                     kind == 18 || kind == 66 || kind == 67;
    // For a kind without a mark the setter returns false and stores nothing, so the getter stays
    // false too.
    EXPECT_EQ(status->SetSecurityBigFileStatus(true, tag_DataFile_type{kind}), big);
    EXPECT_EQ(status->GetSecurityBigFileStatus(tag_DataFile_type{kind}), big);
  }
  // The call sets the marks together. Kind 66 was marked in the loop, so it shows the change.
  status->InitBigFileStatus(false);
  EXPECT_FALSE(status->GetSecurityBigFileStatus(tag_DataFile_type{66}));
}

TEST_F(DataStatusMarketTest, EventsSetFlagsAndTheirMarketsBits) {
  // Flags raised by earlier starts would still be set in the shared instance, and the check for
  // false before each event would fail.
  status->Clear();
  const struct {
    uint32_t id;
    bool (DataStatus::*flag)() const;
  } flags[] = {{1, &DataStatus::GetDATA_INIT},
               {2, &DataStatus::GetDATA_INIT_OK},
               {3, &DataStatus::GetDATA_SECURITY_LOADED},
               {4, &DataStatus::GetDATA_SECURITY_PRO_LOADED},
               {5, &DataStatus::GetDATA_GLOBALINDEX_LOADED},
               {6, &DataStatus::GetDATA_TREE_LOADED},
               {7, &DataStatus::GetDATA_SECURITY_BASEMENT_LOADED},
               {8, &DataStatus::GetDATA_SECURITY_EXDIVIDEND_LOADED},
               {9, &DataStatus::GetDATA_SECURITY_TYPE_LOADED},
               {15, &DataStatus::GetDATA_SECURITY_INDICATOR_START}};
  for (const auto& row : flags) {
    SCOPED_TRACE(row.id);
    // The flag is read just before its own event, so none of the events raised earlier in this
    // loop may have set it.
    EXPECT_FALSE((status->*row.flag)());
    Raise(row.id, 0);
    EXPECT_TRUE((status->*row.flag)());
  }
  // The bit does not follow the order of the event ids: 29 sets bit 4 while 23 sets bit 5.
  // Changing one pair therefore says nothing about its neighbours.
  const struct {
    uint32_t id;
    int32_t bit;
  } bits[] = {{21, 0}, {22, 1}, {43, 2}, {44, 3}, {29, 4}, {23, 5}, {24, 6},
              {25, 7}, {26, 8}, {27, 9}, {28, 10}, {41, 11}, {42, 12}};
  for (const auto& row : bits) {
    SCOPED_TRACE(row.id);
    // The high half is filled with 0x7FFFFFFF so that code using the whole 64-bit value would miss
    // the market. The shift binds before the or, which leaves Shenzhen's number intact in the low
    // half.
    Raise(row.id, int64_t{0x7FFFFFFF} << 32 | kShenzhen);  // the market is the low 32 bits
    EXPECT_TRUE(Bit(row.bit, kShenzhen));
    EXPECT_FALSE(Bit(row.bit, kShanghai));
  }
  // None of the events above sets bits 13 and 14, although both are valid numbers.
  EXPECT_FALSE(Bit(13, kShenzhen));
  EXPECT_FALSE(Bit(14, kShenzhen));
  // An event for an unknown market is dropped in the same way as a direct SetStatus.
  Raise(21, 12345);
  EXPECT_FALSE(status->GetTradeStatus(12345).has_value());

  // These two flags are set through their setters here, to show that Clear covers them as well as
  // the flags set by events.
  status->SetDATA_COLLECTION_MAP_BULD(true);
  status->SetDATA_SECURITY_INDICATOR_FINISHED(true);
  status->Clear();
  EXPECT_FALSE(status->GetDATA_COLLECTION_MAP_BULD());
  EXPECT_FALSE(status->GetDATA_SECURITY_INDICATOR_FINISHED());
  EXPECT_FALSE(status->GetDATA_INIT_OK());
}

TEST_F(DataStatusMarketTest, AResetNeverFreesWhatAReaderHolds) {
  // Regression: a quote thread's reset replaced a market's values while
  // another thread read them.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      // The bits come back as a value of the reader's own, so a reset that replaces the market's
      // state cannot change them between the two tests of the next line.
      const auto bits = status->GetTradeStatus(kShanghai);
      // Only bit 3 is ever set here, so a reader sees no values, no bits or one bit. A higher
      // count would mean it read a state that was half replaced.
      EXPECT_TRUE(!bits || bits->count() <= 1);
      // The results of these two reads are not checked, since they depend on timing. The calls
      // matter because they run while the reset replaces the switches and integers.
      status->GetGlobalDataLoadStatus(tag_GlobalData_type{1}, kShanghai);
      status->GetStatusInt(tag_TradeStatusInt{0}, kShanghai);
    }
  });
  for (int i = 0; i < 50; ++i) {
    status->SetStatus(true, tag_TradeStatus{3}, kShanghai);
    status->Reset(kShanghai);
  }
  // The flag has to be set before the join, because the reader loops until it sees it.
  done = true;
  reader.join();
  EXPECT_FALSE(status->GetResetStatus(kShanghai));
}

}  // namespace
