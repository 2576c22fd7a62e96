// The quote receiver against the stand-in's quote stream, on simulated
// time: polls only while receiving, once per interval of at least 5
// seconds, asking for the difference from the version it holds.
#include "driver/realtime/RealHqReceiverApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/tests/HttpTestSupport.h"
#include "driver/threading/DetachedWorker.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/base/Thread.h"
#include "services/QuoteStreamService.h"

namespace {

using Qn::Services::QuoteMatrix;

// One value in each cell lets FirstValue alone tell which version the receiver holds.
QuoteMatrix Filled(int32_t rows, int32_t value) {
  return {rows, 33, std::vector<int32_t>(static_cast<size_t>(rows) * 33, value)};
}

// The test creates the receiver and TearDown deletes it. In the null-handle test it stays null, so
// the same calls run on null there too.
class RealHqReceiverTest : public HttpTest {
 protected:
  void TearDown() override {
    // The handle has to be fetched before Delete, which ends the receiver's use. Waiting on it
    // lets the polling thread finish before the base class takes down what that thread uses.
    const HANDLE thread = RHqRecver_GetThreadHandle(receiver);
    RHqRecver_Delete(receiver);
    EXPECT_TRUE(Qn::Drive::Threading::WaitForThreadEnd(thread, 10'000));
    HttpTest::TearDown();
  }

  // Targets in order of arrival, so Polls()[0] is the first poll.
  std::vector<std::string> Polls() const { return RequestTargets(server, Qn::Services::kQuoteStreamPath); }
  bool AwaitPolls(size_t count) const { return WaitUntil([&] { return Polls().size() >= count; }); }
  // The first value of the first row, or -1 without rows.
  int32_t FirstValue() const {
    LONG count = 0, date = 0, time = 0;
    const DBF_REAL* records = RHqRecver_Read(receiver, &count, &date, &time);
    return records ? records[0].values[0] : -1;
  }

  // Advance moves this clock; the sleeps in the tests don't count towards the interval, they give
  // the polling thread time to make a poll it shouldn't.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 2, 9, 30, 0, 0}};
  void* receiver = nullptr;
};

TEST_F(RealHqReceiverTest, PollsEveryFiveSecondsForTheDifferenceFromItsVersion) {
  server.Quotes().Publish(17, Filled(4, 100), 20240305, 93000);
  // The address already has a query, so the receiver must join its V with '&'. The interval of 2
  // lies below the minimum of 5 seconds.
  receiver = RHqRecver_Create(ToUtf8(Url(std::string(Qn::Services::kQuoteStreamPath) + "?code=1").GetString()).c_str(),
                              2, 4);
  ASSERT_NE(receiver, nullptr);
  LONG count = -1, date = -1, time = -1;
  EXPECT_EQ(RHqRecver_Read(receiver, &count, &date, &time), nullptr) << "before the first poll";
  EXPECT_EQ(count, 0);
  EXPECT_EQ(date, 0);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(RHqRecver_IsRecving(receiver), 0);
  Sleep(300);
  EXPECT_TRUE(Polls().empty()) << "not receiving yet";

  RHqRecver_StartRecv(receiver);
  EXPECT_EQ(RHqRecver_IsRecving(receiver), 1);
  ASSERT_TRUE(WaitUntil([&] { return FirstValue() == 100; }));
  EXPECT_TRUE(Polls()[0].ends_with("?code=1&V=0"));
  EXPECT_EQ(RHqRecver_GetLastTime(receiver), 93000);

  // Version 18 is ready at once, but 4,900 ms is short of the interval; the 100 ms after it
  // completes the 5 seconds.
  server.Quotes().Publish(18, Filled(4, 103), 20240305, 93005);
  clock.Advance(4'900);
  Sleep(300);
  EXPECT_EQ(Polls().size(), 1u) << "an interval of 2 is taken as 5 seconds";
  clock.Advance(100);
  ASSERT_TRUE(AwaitPolls(2));
  EXPECT_TRUE(Polls()[1].ends_with("&V=17"));
  // The server sends 3 for each cell, and 100 + 3 gives 103. Taking the difference for a snapshot
  // would leave 3.
  ASSERT_TRUE(WaitUntil([&] { return FirstValue() == 103; })) << "the difference from 17 is added";
  EXPECT_EQ(RHqRecver_GetLastTime(receiver), 93005);

  // A failed poll keeps the data and the time of the last success.
  server.Quotes().SetFault(Qn::Services::QuoteStreamFault::kNotFound, 1);
  clock.Advance(5'000);
  ASSERT_TRUE(AwaitPolls(3));
  // The poll counts once the request arrives, so the pause lets the receiver deal with the failed
  // answer before its data is checked.
  Sleep(200);
  EXPECT_EQ(RHqRecver_GetLastTime(receiver), 93005);
  EXPECT_EQ(FirstValue(), 103);

  RHqRecver_EndRecv(receiver);
  EXPECT_EQ(RHqRecver_IsRecving(receiver), 0);
  const size_t polls = Polls().size();
  // Two whole intervals, enough for a receiver that was still polling to show itself.
  clock.Advance(10'000);
  Sleep(300);
  EXPECT_EQ(Polls().size(), polls) << "no polls once receiving ended";
}

TEST_F(RealHqReceiverTest, ANullHandleDoesNothing) {
  LONG count = -1, date = -1, time = -1;
  EXPECT_EQ(RHqRecver_Read(nullptr, &count, &date, &time), nullptr);
  RHqRecver_StartRecv(nullptr);
  EXPECT_EQ(RHqRecver_IsRecving(nullptr), 0);
  EXPECT_EQ(RHqRecver_GetLastTime(nullptr), 0);
  EXPECT_EQ(RHqRecver_GetThreadHandle(nullptr), nullptr);
  RHqRecver_EndRecv(nullptr);
  RHqRecver_Delete(nullptr);
}

}  // namespace
