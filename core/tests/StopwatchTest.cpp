/*
 * Checks three ways of measuring time: StopWatch, whose static functions work on counters named by
 * an id, Stopwatch, an object with its own points, and GlobalWatch, which counts points meant for
 * one user. A SimulatedClock replaces real time, so elapsed values are exact; it has to exist
 * before a counter starts. StopWatch counters are shared by the whole process, which is why the
 * tests erase the ids they took.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/util/GlobalWatch.h"
#include "core/util/Stopwatches.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/UserAccount.h"

namespace {

SYSTEMTIME Noon() { return {2024, 3, 0, 15, 12, 0, 0, 0}; }

TEST(StopWatchTest, ErasedIdsAreReusedLastInFirstOut) {
  const int a = StopWatch::StartNewCounter();
  const int b = StopWatch::StartNewCounter();
  // Holds only while no erased id is waiting to be reused.
  EXPECT_EQ(b, a + 1);
  EXPECT_TRUE(StopWatch::EraseCounter(a));
  EXPECT_TRUE(StopWatch::EraseCounter(b));
  // A second erase must fail, or the id would be queued twice and handed to two counters.
  EXPECT_FALSE(StopWatch::EraseCounter(b));
  EXPECT_EQ(StopWatch::StartNewCounter(), b);
  EXPECT_EQ(StopWatch::StartNewCounter(), a);
  EXPECT_EQ(StopWatch::StartNewCounter(), b + 1);
  for (int id : {a, b, b + 1})
    StopWatch::EraseCounter(id);
}

TEST(StopWatchTest, LapsAndSplitsEndAtTheFirstStop) {
  SimulatedClock clock(Noon());
  const int id = StopWatch::StartNewCounter();
  // Filled beforehand to show that a successful call empties the vector even when there is nothing
  // to report.
  std::vector<int> elapses{42};
  EXPECT_TRUE(StopWatch::GetElapseByLap(id, elapses));
  EXPECT_TRUE(elapses.empty());  // only the start

  clock.Advance(250);
  EXPECT_TRUE(StopWatch::Count(id));
  clock.Advance(350);
  EXPECT_TRUE(StopWatch::Stop(id));
  EXPECT_TRUE(StopWatch::Stop(id));    // one stop pair only
  EXPECT_FALSE(StopWatch::Count(id));  // stopped
  EXPECT_TRUE(StopWatch::GetElapseByLap(id, elapses));
  // Laps are differences between neighbouring points and splits are measured from the start; in
  // both, the last entry is the total. Points at 0, 250 and 600 give laps of 250 and 350, splits
  // of 250 and 600, and a total of 600.
  EXPECT_EQ(elapses, (std::vector<int>{250, 350, 600}));
  EXPECT_TRUE(StopWatch::GetElapseBySplit(id, elapses));
  EXPECT_EQ(elapses, (std::vector<int>{250, 600, 600}));
  EXPECT_TRUE(StopWatch::TraceByLap(id));

  EXPECT_TRUE(StopWatch::Restart(id));
  clock.Advance(5);
  EXPECT_TRUE(StopWatch::Count(id));
  EXPECT_TRUE(StopWatch::GetElapseByLap(id, elapses));
  EXPECT_EQ(elapses, (std::vector<int>{5, 5}));
  StopWatch::EraseCounter(id);

  elapses = {7};
  for (bool result : {StopWatch::GetElapseByLap(id, elapses), StopWatch::GetElapseBySplit(id, elapses),
                      StopWatch::Restart(id), StopWatch::Count(id), StopWatch::Stop(id), StopWatch::TraceBySplit(id)})
    EXPECT_FALSE(result);
  // Calls on an erased id fail without touching the caller's vector.
  EXPECT_EQ(elapses, std::vector<int>{7});
}

TEST(StopWatchTest, DifferencesSurviveTheTickCountWrapping) {
  SimulatedClock clock(Noon());
  // Moves the clock to 100 ms before the 32-bit tick count wraps. The counter starts at 4294967196
  // and the next point reads 200; unsigned subtraction still gives 300.
  clock.Advance((1ull << 32) - GetTickCount() - 100);
  const int id = StopWatch::StartNewCounter();
  clock.Advance(300);
  StopWatch::Count(id);
  std::vector<int> elapses;
  StopWatch::GetElapseByLap(id, elapses);
  EXPECT_EQ(elapses, (std::vector<int>{300, 300}));
  StopWatch::EraseCounter(id);
}

TEST(StopWatchTest, DurationTexts) {
  struct Case {
    int ms;
    const char16_t* text;
  };
  const Case cases[] = {
      {3723456, u"1小时2分3.456秒"}, {3600500, u"1小时0分0.500秒"}, {62005, u"1分2.005秒"}, {5000, u"5.000秒"},
      {0, u"0.000秒"},               {59999, u"59.999秒"},         {60000, u"1分0.000秒"}, {-1500, u"-1.-500秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(StopWatch::MS2TimeString(c.ms), c.text);
    EXPECT_EQ(Stopwatch().MS2TimeString(c.ms), c.text);
  }
  int h = 0, m = 0, s = 0, ms = 0;
  // Integer division truncates toward zero, so both parts carry the sign.
  StopWatch::MS2HMS(-1500, h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{0, 0, -1, -500}));
}

TEST(StopwatchTest, PointsUpToTheFirstStop) {
  SimulatedClock clock(Noon());
  Stopwatch watch;
  std::vector<int> elapses;
  watch.Count(u"");  // starts first: two points at one tick
  clock.Advance(100);
  watch.Count(u"b");
  watch.Stop(u"");
  clock.Advance(100);
  watch.Count(u"after the stop");
  EXPECT_TRUE(watch.GetElapseByLap(elapses));
  // The leading 0 is the gap between the automatic start and the first count. The point made after
  // the stop is left out; otherwise a 200 would appear.
  EXPECT_EQ(elapses, (std::vector<int>{0, 100, 100}));
  EXPECT_TRUE(watch.GetElapseBySplit(elapses));
  EXPECT_EQ(elapses, (std::vector<int>{0, 100, 100}));
  watch.Clear();
  watch.Start(u"");
  EXPECT_TRUE(watch.GetElapseByLap(elapses));
  EXPECT_TRUE(elapses.empty());
}

// Gives the test an instance of its own, apart from the one _GetInstance() returns.
class Watch : public GlobalWatch {
 public:
  Watch() = default;
};

TEST(GlobalWatchTest, CountsOnlyPointsMeantForTheCurrentUser) {
  char16_t name[256];
  DWORD size = 256;
  ASSERT_TRUE(GetUserName(name, &size));
  CString user(name);
  user.MakeLower();

  Watch watch;
  watch.StartWatch(u"title");
  watch.WatchHere(u"first point after construction", 1, 2);
  watch.WatchHere(u"no user named");
  watch.WatchHere(u"someone-else||text");
  watch.WatchHere(user + u"||text", 3);
  // The very first point counts although it names no user, and so does the one prefixed with the
  // current user. The unprefixed second point and the one for someone else do not.
  EXPECT_EQ(watch.GetCount(), 2);
  CString upper = user;
  upper.MakeUpper();
  // The upper-case name must match as well. Once the user is set this way, a point without a
  // prefix counts.
  watch.WatchUser(upper);
  watch.WatchHere(u"plain");
  EXPECT_EQ(watch.GetCount(), 3);
  EXPECT_EQ(GlobalWatch::_GetInstance(), GlobalWatch::_GetInstance());
}

}  // namespace
