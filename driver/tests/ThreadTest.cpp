/*
 * Checks the driver's thread, event and two pools, mostly by the order in which jobs and stops
 * take effect. A Thread routine waits on the thread's event, looks at the exit flag and does one
 * pass; Stop sets the flag and wakes it. ThreadPool hands a job to a free worker, and DoJob blocks
 * while none is free, until UnInit lets the caller go. ThreadPoolEx runs one routine on its
 * threads, and the caller must tell that routine to end before UnInit joins them.
 */
#include "driver/threading/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "driver/threading/Event.h"
#include "driver/threading/ThreadPool.h"
#include "driver/threading/ThreadPoolEx.h"

namespace {

using Qn::Drive::Threading::Event;
using Qn::Drive::Threading::Thread;
using Qn::Drive::Threading::ThreadPool;
using Qn::Drive::Threading::ThreadPoolEx;

// A routine in the driver's pattern: wait, look at the flag, do one pass.
struct PassCounter {
  Thread thread;
  Event passDone{false, false};
  // Changed by the thread without a lock, so the test reads it only after Stop has ended the
  // thread.
  int passes = 0;

  static DWORD Loop(void* parameter) {
    auto& self = *static_cast<PassCounter*>(parameter);
    for (;;) {
      // Waiting before the flag is read lets the wake-up from Stop end the loop without counting
      // as a pass.
      self.thread.WaitHandle().Wait();
      if (self.thread.ExitSigal())
        return 0;
      ++self.passes;
      self.passDone.Set();
    }
  }
};

TEST(ThreadTest, StartsOnceRunsPassesAndStopsByItsFlag) {
  PassCounter counter;
  EXPECT_EQ(counter.thread.ExitSigal(), 1);
  counter.thread.Stop();
  EXPECT_EQ(counter.thread.Start(nullptr, &counter, FALSE, FALSE), 0);

  ASSERT_EQ(counter.thread.Start(PassCounter::Loop, &counter, FALSE, FALSE), 1);
  EXPECT_EQ(counter.thread.ExitSigal(), 0);
  EXPECT_EQ(counter.thread.Start(PassCounter::Loop, &counter, FALSE, FALSE), 0);
  for (int i = 0; i < 2; ++i) {
    // Each pass is awaited before the next Set. Two Sets in a row could merge into one signal and
    // give one pass instead of two.
    counter.thread.Set();
    counter.passDone.Wait();
  }
  counter.thread.Stop();
  EXPECT_EQ(counter.thread.ExitSigal(), 1);
  EXPECT_EQ(counter.passes, 2);

  // A stopped thread starts again, with a signalled event this time.
  ASSERT_EQ(counter.thread.Start(PassCounter::Loop, &counter, FALSE, TRUE), 1);
  counter.passDone.Wait();
  counter.thread.Stop();
  EXPECT_EQ(counter.passes, 3);
}

TEST(EventTest, ManualResetStaysSignalledAutoResetLetsOneThrough) {
  Event manual(true, false);
  EXPECT_FALSE(manual.Wait(0));
  manual.Set();
  EXPECT_TRUE(manual.Wait(0));
  EXPECT_TRUE(manual.Wait(0));
  manual.Reset();
  EXPECT_FALSE(manual.Wait(0));

  Event automatic(false, true);
  EXPECT_TRUE(automatic.Wait(0));
  EXPECT_FALSE(automatic.Wait(0));
}

void Add(void* sum, void* value) { *static_cast<std::atomic<int>*>(sum) += *static_cast<int*>(value); }

TEST(ThreadPoolTest, RefusesBadCountsAndDropsJobsWhileStopped) {
  ThreadPool pool;
  EXPECT_EQ(pool.Init(0), 0);
  EXPECT_EQ(pool.Init(-1), 0);
  std::atomic<int> sum = 0;
  int one = 1;
  pool.DoJob(Add, &sum, &one);
  ASSERT_EQ(pool.Init(2), 1);
  EXPECT_EQ(pool.Init(2), 0);
  pool.UnInit();
  pool.DoJob(Add, &sum, &one);
  EXPECT_EQ(sum, 0);
}

TEST(ThreadPoolTest, RunsEveryJobWithItsArguments) {
  ThreadPool pool;
  ASSERT_EQ(pool.Init(3), 1);
  std::atomic<int> sum = 0;
  std::latch done(10);
  int values[10];
  struct Job {
    std::atomic<int>* sum;
    std::latch* done;
  } job{&sum, &done};
  for (int i = 0; i < 10; ++i) {
    values[i] = i + 1;
    pool.DoJob(
        [](void* context, void* value) {
          auto& job = *static_cast<Job*>(context);
          *job.sum += *static_cast<int*>(value);
          job.done->count_down();
        },
        &job, &values[i]);
  }
  // UnInit drops jobs that have not started, so all ten must be counted down first. The sum is
  // then 1 + 2 + ... + 10 = 55.
  done.wait();
  pool.UnInit();
  EXPECT_EQ(sum, 55);
}

struct Gated {
  std::latch started{1};
  std::latch gate{1};
  std::atomic<bool> finished = false;
  std::atomic<bool> secondRan = false;
};

void WaitAtGate(void* gated, void*) {
  auto& g = *static_cast<Gated*>(gated);
  g.started.count_down();
  g.gate.wait();
  g.finished = true;
}

void MarkSecond(void* gated, void*) { static_cast<Gated*>(gated)->secondRan = true; }

TEST(ThreadPoolTest, WithTheOnlyWorkerBusyTheNextJobWaitsForIt) {
  ThreadPool pool;
  ASSERT_EQ(pool.Init(1), 1);
  Gated gated;
  pool.DoJob(WaitAtGate, &gated, nullptr);
  // The next DoJob blocks this thread, so another one has to open the gate.
  std::thread opener([&] { gated.gate.count_down(); });
  pool.DoJob(MarkSecond, &gated, nullptr);
  EXPECT_TRUE(gated.finished);
  opener.join();
  // MarkSecond may still be using gated, which is destroyed before the pool, so the worker has to
  // end here.
  pool.UnInit();
}

TEST(ThreadPoolTest, UnInitReleasesACallerWaitingBehindALongJob) {
  ThreadPool pool;
  ASSERT_EQ(pool.Init(1), 1);
  Gated gated;
  pool.DoJob(WaitAtGate, &gated, nullptr);
  // A job handed over but not yet started is dropped by UnInit.
  gated.started.wait();
  // Either thread may come first: a caller already waiting is released, and one that comes after
  // UnInit is turned away. The worker stands at the gate, so MarkSecond runs in neither case.
  std::thread caller([&] { pool.DoJob(MarkSecond, &gated, nullptr); });
  std::thread stopper([&] { pool.UnInit(); });
  // The waiting caller comes back while the long job still runs.
  caller.join();
  EXPECT_FALSE(gated.finished);
  gated.gate.count_down();
  stopper.join();
  EXPECT_TRUE(gated.finished);
  EXPECT_FALSE(gated.secondRan);
}

struct Crowd {
  std::atomic<int> started = 0;
  std::atomic<bool> stop = false;
  // Manual reset, so one Set wakes every waiting thread and also lets through those that have yet
  // to wait.
  Event wake{true, false};

  static DWORD Run(void* parameter) {
    auto& crowd = *static_cast<Crowd*>(parameter);
    ++crowd.started;
    while (!crowd.stop)
      crowd.wake.Wait();
    return 0;
  }
};

TEST(ThreadPoolExTest, StartsAtLeastOneThreadAndJoinsThemAll) {
  struct Case {
    int count;
    int started;
  };
  for (const Case c : {Case{0, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.count);
    Crowd crowd;
    ThreadPoolEx pool;
    ASSERT_EQ(pool.Init(Crowd::Run, &crowd, c.count), 1);
    EXPECT_EQ(pool.Init(Crowd::Run, &crowd, c.count), 0);
    crowd.stop = true;
    crowd.wake.Set();
    pool.UnInit();
    // Each thread counts itself before it looks at stop, so the count is exact after the join. A
    // count of 0 still starts one thread.
    EXPECT_EQ(crowd.started, c.started);
  }
}

}  // namespace
