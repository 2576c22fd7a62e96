// Timer missions on simulated time: when a mission first runs, how its
// period counts, wake requests, and missions that register missions.
#include "driver/engine/TimerMission.h"

#include <gtest/gtest.h>

#include <atomic>

#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/SimulatedClock.h"

namespace {

using Qn::Drive::Engine::TimerMissions;

// A mission that counts its runs.
struct RunCounter {
  static void Run(void* counter) { ++static_cast<RunCounter*>(counter)->runs; }
  std::atomic<int> runs{0};
};

class TimerMissionTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(missions.Start()); }

  // Waits until the thread has ended that many passes.
  void AwaitPasses(uint64_t count) {
    ASSERT_TRUE(WaitUntil([&] { return missions.Passes() >= count; })) << "no pass " << count;
  }
  void WakeAndAwait() {
    const uint64_t before = missions.Passes();
    missions.Wake();
    AwaitPasses(before + 1);
  }
  // Moves the clock one tick on and waits for that tick's pass.
  void Tick() {
    const uint64_t before = missions.Passes();
    clock.Advance(TimerMissions::kTickMs);
    AwaitPasses(before + 1);
  }

  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 1, 9, 30, 0, 0}};
  CountedMissions missions;  // stopped before the clock goes
};

TEST_F(TimerMissionTest, AMissionStartedLaterFirstRunsMoreThanOnePeriodAfterRegistering) {
  RunCounter mission;
  missions.Register(RunCounter::Run, &mission, 30, 0);
  WakeAndAwait();
  EXPECT_EQ(mission.runs, 0) << "a wake runs only what is due";
  for (int second = 5; second <= 30; second += 5) {
    Tick();
    EXPECT_EQ(mission.runs, 0) << "at " << second << " s";
  }
  Tick();
  EXPECT_EQ(mission.runs, 1) << "at 35 s: more than 30 s have passed";
}

TEST_F(TimerMissionTest, AMissionStartedNowRunsAtTheNextTickOrAtAWake) {
  RunCounter atTick, atWake;
  missions.Register(RunCounter::Run, &atTick, 30, 1);
  Tick();
  EXPECT_EQ(atTick.runs, 1);

  missions.Register(RunCounter::Run, &atWake, 30, 7);  // any value but 0 starts it now
  WakeAndAwait();
  EXPECT_EQ(atWake.runs, 1);
  EXPECT_EQ(atTick.runs, 1);
}

TEST_F(TimerMissionTest, APeriodOfZeroOrLessRunsAtEveryTick) {
  RunCounter zero, negative;
  missions.Register(RunCounter::Run, &zero, 0, 0);
  missions.Register(RunCounter::Run, &negative, -5, 0);
  missions.Register(nullptr, nullptr, 1, 1);  // no callback: skipped
  for (int tick = 1; tick <= 3; ++tick) {
    Tick();
    EXPECT_EQ(zero.runs, tick);
    EXPECT_EQ(negative.runs, tick);
  }
}

// The period counts from the end of a run: a mission that takes 20 s of the
// clock with a period of 30 s runs again only when 30 s have passed since it
// ended, not since it began.
TEST_F(TimerMissionTest, APeriodCountsFromTheEndOfTheRun) {
  struct Slow {
    static void Run(void* slow) {
      Slow& self = *static_cast<Slow*>(slow);
      self.clock->Advance(20'000);
      ++self.runs;
    }
    SimulatedClock* clock;
    std::atomic<int> runs{0};
  } slow{&clock};
  missions.Register(Slow::Run, &slow, 30, 1);
  WakeAndAwait();
  ASSERT_EQ(slow.runs, 1);
  AwaitPasses(2);  // the pass took longer than a tick, so the next one follows at once
  for (int second = 5; second <= 30; second += 5) {
    Tick();
    EXPECT_EQ(slow.runs, 1) << second << " s after the end";
  }
  Tick();
  EXPECT_EQ(slow.runs, 2);
}

// A mission that registers another must not deadlock on the list; the new
// mission is looked at in the same pass.
TEST_F(TimerMissionTest, AMissionMayRegisterAnother) {
  struct Registrar {
    static void Run(void* registrar) {
      Registrar& self = *static_cast<Registrar*>(registrar);
      if (self.runs++ == 0)
        self.missions->Register(RunCounter::Run, self.added, 0, 1);
    }
    TimerMissions* missions;
    RunCounter* added;
    std::atomic<int> runs{0};
  };
  RunCounter added;
  Registrar registrar{&missions, &added};
  missions.Register(Registrar::Run, &registrar, 0, 1);
  WakeAndAwait();
  EXPECT_EQ(registrar.runs, 1);
  EXPECT_EQ(added.runs, 1);
}

TEST_F(TimerMissionTest, StopEndsTheThreadAndStartRunsItAgain) {
  RunCounter mission;
  missions.Stop();
  missions.Stop();
  missions.Register(RunCounter::Run, &mission, 0, 1);
  ASSERT_TRUE(missions.Start());
  EXPECT_TRUE(missions.Start()) << "already running";
  WakeAndAwait();
  EXPECT_EQ(mission.runs, 1);
}

}  // namespace
