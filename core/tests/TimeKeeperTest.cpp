/*
 * Checks a stopwatch that adds up running intervals in milliseconds. The fixture's simulated clock
 * moves only when a test advances it, so the expected totals are exact. A keeper runs from
 * construction unless given false, Stop adds the open interval to the record, and Start opens the
 * next one.
 */
#include "core/base/TimeKeeper.h"

#include <gtest/gtest.h>

#include "platform/base/SimulatedClock.h"

using MorLib::TimeKeeper;

namespace {

class TimeKeeperTest : public testing::Test {
 protected:
  SimulatedClock m_clock{{2013, 1, 6, 5, 9, 0, 0, 0}};
};

TEST_F(TimeKeeperTest, AccumulatesIntervalsInMilliseconds) {
  TimeKeeper keeper;
  ASSERT_TRUE(TimeKeeper::IsValid());
  m_clock.Advance(250);
  keeper.Stop();
  EXPECT_DOUBLE_EQ(keeper.GetRecord(), 250.0);

  m_clock.Advance(1000);  // not counted: stopped
  keeper.Start();
  m_clock.Advance(40);
  keeper.Stop();
  EXPECT_DOUBLE_EQ(keeper.GetRecord(), 290.0);
}

TEST_F(TimeKeeperTest, SecondStopAddsNothing) {
  TimeKeeper keeper;
  m_clock.Advance(100);
  keeper.Stop();
  m_clock.Advance(100);
  keeper.Stop();
  EXPECT_DOUBLE_EQ(keeper.GetRecord(), 100.0);
}

TEST_F(TimeKeeperTest, UnstartedKeeperRecordsNothing) {
  TimeKeeper keeper(false);
  m_clock.Advance(100);
  keeper.Stop();
  EXPECT_DOUBLE_EQ(keeper.GetRecord(), 0.0);
}

TEST_F(TimeKeeperTest, AssignmentCopiesRecordAndStart) {
  TimeKeeper first;
  m_clock.Advance(10);
  first.Stop();
  first.Start();
  m_clock.Advance(5);
  TimeKeeper second(false);
  // The copy takes the 10 ms record and the running start, so it ends at 10 + 5 + 5 = 20.
  second = first;
  m_clock.Advance(5);
  second.Stop();
  EXPECT_DOUBLE_EQ(second.GetRecord(), 20.0);
}

}  // namespace
