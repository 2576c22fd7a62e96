// The quote clock kept between runs of the stand-in. The run script used to
// start every run at the demo's first moment, so a trade entered at 10:40 in
// one run lay in the next run's future; a run now resumes after the clock the
// one before kept.
#include "services/KeptClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/base/tests/TempFolder.h"
#include "services/ClockKeeper.h"

namespace {

using namespace Qn::Services;

MarketClock ClockAt(int32_t date, int32_t time) { return *ParseClockText(std::to_string(date * 1000000LL + time)); }

testing::AssertionResult Same(const MarketClock& expected, const MarketClock& actual) {
  if (expected.date == actual.date && expected.time == actual.time && expected.tradeDay == actual.tradeDay)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected " << ClockText(expected) << (expected.tradeDay ? " trade day" : "")
                                     << ", got " << ClockText(actual) << (actual.tradeDay ? " trade day" : "");
}

TEST(KeptClockTest, ARunResumesAfterTheKeptClockAndAClosedDayOnTheNextTradeDay) {
  // 2024-12-31 is a Tuesday, 2025-01-01 the new year's holiday, 2025-01-03 a Friday.
  const struct {
    const char* why;
    std::optional<MarketClock> kept;
    MarketClock resumed;
  } rows[] = {
      {"no kept clock: the demo's first start", std::nullopt, ClockAt(20241231, 100000)},
      {"before the first start", ClockAt(20241230, 150000), ClockAt(20241231, 100000)},
      {"the same day, a minute on", ClockAt(20241231, 104012), ClockAt(20241231, 104112)},
      {"before the open, a minute on", ClockAt(20250106, 80000), ClockAt(20250106, 80100)},
      {"the margin reaches the close", ClockAt(20250106, 145930), ClockAt(20250107, 93000)},
      {"a closed day past the new year", ClockAt(20241231, 150000), ClockAt(20250102, 93000)},
      {"a run past midnight into the new year", ClockAt(20241231, 235930), ClockAt(20250102, 93000)},
      {"a Friday's close", ClockAt(20250103, 151000), ClockAt(20250106, 93000)},
      {"a Saturday", ClockAt(20250104, 120000), ClockAt(20250106, 93000)},
      {"a new year on a Thursday", ClockAt(20251231, 160000), ClockAt(20260102, 93000)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const MarketClock resumed = ResumedClock(row.kept);
    EXPECT_TRUE(Same(row.resumed, resumed));
    EXPECT_TRUE(resumed.tradeDay);
  }
}

TEST(KeptClockTest, ADamagedFileStartsAtTheFirstStart) {
  TempFolder folder;
  EXPECT_FALSE(ReadKeptClock(folder.Linux("data"))) << "no file";
  const char* damaged[] = {"",
                           "2024123110400",      // 13 digits
                           "202412311040000",    // 15 digits
                           "20241231104000\n",   // a line end
                           "20241232104000",     // no such day
                           "20241231246000",     // no such time
                           "-2024123110400",     // a sign
                           "2024-12-31 10:40",   // another form
                           "\xff\xfe\x32\x00"};  // UTF-16
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    folder.WriteFile("data/.clock", bytes);
    EXPECT_FALSE(ReadKeptClock(folder.Linux("data")));
    EXPECT_TRUE(Same(ClockAt(20241231, 100000), ResumedClock(ReadKeptClock(folder.Linux("data")))));
  }
  ASSERT_TRUE(WriteKeptClock(folder.Linux("data"), ClockAt(20250103, 91500)));
  EXPECT_EQ(folder.ReadFile("data/.clock"), "20250103091500");
  EXPECT_TRUE(Same(ClockAt(20250103, 91500), ReadKeptClock(folder.Linux("data")).value_or(MarketClock{})));
}

// Three runs in a row, each with its keeper, the clock running on a source
// the test moves: each starts after the time the one before served.
TEST(KeptClockTest, RunsInARowKeepTheClockMovingForward) {
  TempFolder folder;
  const std::string data = folder.Linux("data");
  std::atomic<int64_t> ms{0};
  const auto run = [&](int64_t runMs) {
    MarketClockService clock;
    ms = 0;
    clock.Run(ResumedClock(ReadKeptClock(data)), [&] { return ms.load(); });
    ClockKeeper keeper(clock, data);
    ms = runMs;
    const MarketClock served = clock.Clock("sh");
    keeper.Stop();
    EXPECT_TRUE(Same(served, ReadKeptClock(data).value_or(MarketClock{}))) << "the kept clock is the last served";
    return served;
  };
  const MarketClock first = run(40 * 60'000);
  EXPECT_TRUE(Same(ClockAt(20241231, 104000), first));
  const MarketClock second = run(5 * 3600'000);
  EXPECT_TRUE(Same(ClockAt(20241231, 154100), second)) << "the same day, a minute after the first";
  const MarketClock third = run(0);
  EXPECT_TRUE(Same(ClockAt(20250102, 93000), third)) << "the closed day's next trade day";
}

// A run ended hard (no Stop) loses at most the last second: the keeper
// writes the running clock while it runs.
TEST(KeptClockTest, TheKeeperWritesTheClockWhileItRuns) {
  TempFolder folder;
  const std::string data = folder.Linux("data");
  std::atomic<int64_t> ms{0};
  MarketClockService clock;
  clock.Run(ClockAt(20250106, 100000), [&] { return ms.load(); });
  ClockKeeper keeper(clock, data);
  ms = 90'000;
  const auto kept = [&] { return ReadKeptClock(data).value_or(MarketClock{}).time; };
  for (int i = 0; i < 6000 && kept() != 100130; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(kept(), 100130);
}

}  // namespace
