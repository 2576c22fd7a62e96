/*
 * Checks the process-wide event bus: followers register under an id, and a raise calls them in
 * order with the id and three values. Most tests let probes write their names to a shared log, so
 * the log shows who was called and in what order. The harder cases change the follower list from
 * inside a raise, throw out of one, or use the bus from several threads. Followers hold plain
 * pointers to objects local to a test, so a test unregisters its ids before it ends.
 */
#include "core/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Qn::Core::EventDispatcher;
using Follower = EventDispatcher::Follower;

// Tests share this one instance, so an id left registered would still be there for the next test.
EventDispatcher& Bus() { return *EventDispatcher::GetInstance(); }

// A follower that logs its calls and then runs an optional action.
struct FollowerProbe {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> action;

  void On(uint32_t, uint32_t, uint64_t, int64_t) {
    // Logged before the action runs, so a follower that throws still shows up in the log.
    log->push_back(name);
    if (action)
      action();
  }
  // Builds a new delegate per call. Omitting works with such a copy because delegates compare by
  // object and function.
  Follower Delegate() { return Follower(this, &FollowerProbe::On); }
};

// Each test uses its own ids: the bus lives for the whole process.
class EventDispatcherTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  FollowerProbe a{"a", &log, {}};
  FollowerProbe b{"b", &log, {}};
  FollowerProbe c{"c", &log, {}};
};

TEST(FastDelegateTest, EqualWhenObjectAndFunctionAreTheSame) {
  struct Target {
    void F(uint32_t, uint32_t, uint64_t, int64_t) {}
    void G(uint32_t, uint32_t, uint64_t, int64_t) {}
  } x, y;
  EXPECT_EQ(Follower(&x, &Target::F), Follower(&x, &Target::F));
  EXPECT_EQ(Delegate::MakeDelegate(&x, &Target::F), Follower(&x, &Target::F));
  EXPECT_FALSE(Follower(&x, &Target::F) == Follower(&x, &Target::G));
  EXPECT_FALSE(Follower(&x, &Target::F) == Follower(&y, &Target::F));
  // An empty delegate equals another empty one but not a bound one.
  EXPECT_FALSE(Follower(&x, &Target::F) == Follower());
  EXPECT_EQ(Follower(), Follower());
  EXPECT_TRUE(Follower().empty());
}

TEST_F(EventDispatcherTest, FollowersGetTheIdAndTheValuesInOrder) {
  struct Values {
    std::vector<std::tuple<uint32_t, uint32_t, uint64_t, int64_t>> calls;
    void On(uint32_t id, uint32_t v1, uint64_t v2, int64_t v3) { calls.emplace_back(id, v1, v2, v3); }
  } values;
  Bus().Follow(1001, a.Delegate());
  Bus().Follow(1001, Follower(&values, &Values::On));
  Bus().Follow(1001, b.Delegate());
  // UINT64_MAX and -2 show that the wide values arrive without being cut and with their sign.
  Bus().Stimulate(1001, 7, UINT64_MAX, -2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(values.calls.size(), 1u);
  EXPECT_EQ(values.calls[0], std::make_tuple(1001u, 7u, UINT64_MAX, int64_t{-2}));
  Bus().UnRegisterID(1001);
}

TEST_F(EventDispatcherTest, OmitRemovesEveryCopyAndARefollowGoesLast) {
  Bus().Follow(1002, a.Delegate());
  Bus().Follow(1002, b.Delegate());
  // Following twice is allowed and means two calls per raise.
  Bus().Follow(1002, a.Delegate());
  Bus().Stimulate(1002, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  // One call takes out both copies of a, so the second call finds nothing and returns false, as
  // does an id that was not registered.
  EXPECT_TRUE(Bus().OmitFunction(1002, a.Delegate()));
  EXPECT_FALSE(Bus().OmitFunction(1002, a.Delegate()));
  EXPECT_FALSE(Bus().OmitFunction(1999, a.Delegate()));
  Bus().Follow(1002, Follower());  // empty: skipped
  Bus().Follow(1002, a.Delegate());
  log.clear();
  Bus().Stimulate(1002, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
  Bus().UnRegisterID(1002);
}

TEST_F(EventDispatcherTest, RegistrationRules) {
  EXPECT_FALSE(Bus().IsRegisted(1003));
  Bus().Stimulate(1003, 0, 0, 0);  // registers, calls nobody
  EXPECT_TRUE(Bus().IsRegisted(1003));
  // The return value tells whether the id is new; here the raise above has already registered it.
  EXPECT_FALSE(Bus().RegisterID(1003));
  EXPECT_TRUE(Bus().RegisterID(1004));
  EXPECT_TRUE(Bus().IsRegisted(1004));

  Bus().Follow(1003, a.Delegate());
  Bus().UnRegisterID(1003);
  EXPECT_FALSE(Bus().IsRegisted(1003));
  Bus().UnRegisterID(1003);  // nothing to do
  // Unregistering dropped the followers along with the id, so this raise registers 1003 again but
  // calls nobody.
  Bus().Stimulate(1003, 0, 0, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Bus().IsRegisted(1003));
  Bus().UnRegisterID(1003);
  Bus().UnRegisterID(1004);
}

TEST_F(EventDispatcherTest, FollowersAddedDuringARaise) {
  // d writes to a log of its own, so the nested raise does not mix with the order checked for
  // 1005.
  std::vector<std::string> nested;
  FollowerProbe d{"d", &nested, {}};
  // To the raised id: called from the next raise on, after the others.
  a.action = [&] { Bus().Follow(1005, c.Delegate()); };
  // To another id: in its list at once.
  b.action = [&] {
    Bus().Follow(1006, d.Delegate());
    // A raise inside a raise on the same thread must run through at once and not wait for the lock
    // the outer one holds.
    Bus().Stimulate(1006, 0, 0, 0);
  };
  Bus().Follow(1005, a.Delegate());
  Bus().Follow(1005, b.Delegate());
  Bus().Stimulate(1005, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(nested, (std::vector<std::string>{"d"}));

  // Without this the second raise would follow c again and add another d to 1006.
  a.action = b.action = nullptr;
  log.clear();
  Bus().Stimulate(1005, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  Bus().UnRegisterID(1005);
  Bus().UnRegisterID(1006);
}

TEST_F(EventDispatcherTest, RemovalsDuringARaiseNeitherSkipNorRepeat) {
  struct Case {
    const char* what;
    std::function<void()> action;  // run by a, the first follower
    // The calls expected in the raise that makes the change and in the next one.
    std::vector<std::string> first, second;
  };
  // Removing itself must not make a skip b, and removing b must take effect before its turn.
  // Unregistering the id ends the raise after a, and the next raise finds no followers.
  const Case cases[] = {
      {"a omits itself", [&] { Bus().OmitFunction(1007, a.Delegate()); }, {"a", "b", "c"}, {"b", "c"}},
      {"a omits b", [&] { Bus().OmitFunction(1007, b.Delegate()); }, {"a", "c"}, {"a", "c"}},
      {"a unregisters the id", [&] { Bus().UnRegisterID(1007); }, {"a"}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    log.clear();
    a.action = test.action;
    Bus().Follow(1007, a.Delegate());
    Bus().Follow(1007, b.Delegate());
    Bus().Follow(1007, c.Delegate());
    Bus().Stimulate(1007, 0, 0, 0);
    EXPECT_EQ(log, test.first);
    log.clear();
    // The action runs again here where a is still called; omitting b a second time finds nothing
    // and changes nothing.
    Bus().Stimulate(1007, 0, 0, 0);
    EXPECT_EQ(log, test.second);
    // Clears the followers, since the next case adds the same three.
    Bus().UnRegisterID(1007);
  }
}

TEST_F(EventDispatcherTest, AThrowingFollowerLeavesTheBusUsable) {
  a.action = [] { throw std::runtime_error("follower failed"); };
  Bus().Follow(1008, a.Delegate());
  Bus().Follow(1008, b.Delegate());
  // The exception passes through to the caller, and b is not called in this raise.
  EXPECT_THROW(Bus().Stimulate(1008, 0, 0, 0), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));

  // The lock is free for another thread, and no raise is left under way.
  std::thread other([] { Bus().Stimulate(1009, 0, 0, 0); });
  // If the raise had kept the lock, the other thread would never finish and the test would hang
  // here.
  other.join();
  EXPECT_TRUE(Bus().IsRegisted(1009));
  a.action = nullptr;
  // Were the failed raise still counted as running, c could be held back as an addition made
  // during it; the log below shows that it joins normally.
  Bus().Follow(1008, c.Delegate());
  log.clear();
  Bus().Stimulate(1008, 0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  Bus().UnRegisterID(1008);
  Bus().UnRegisterID(1009);
}

TEST_F(EventDispatcherTest, ThreadsFollowOmitAndRaiseTogether) {
  struct Counter {
    int calls = 0;  // only changed under the bus's lock
    void On(uint32_t, uint32_t, uint64_t, int64_t) { ++calls; }
  };
  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  // Sized before the threads start, because the delegates keep the addresses of the counters and
  // growth would move them.
  std::vector<Counter> counters(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const Follower follower(&counters[static_cast<size_t>(t)], &Counter::On);
      for (int i = 0; i < kRounds; ++i) {
        Bus().Follow(1010, follower);
        // Id 1011 is registered and removed by four threads at once. The results depend on timing,
        // so they are not checked.
        Bus().RegisterID(1011);
        Bus().Stimulate(1010, 0, 0, 0);
        Bus().OmitFunction(1010, follower);
        Bus().IsRegisted(1011);
        Bus().UnRegisterID(1011);
      }
    });
  }
  // The counters are read after the joins, when no thread can change them any more. Raises by
  // other threads may add calls, so 500 is a lower bound.
  for (std::thread& thread : threads)
    thread.join();
  // Each thread's follower is in the list during its own raise at least.
  for (const Counter& counter : counters)
    EXPECT_GE(counter.calls, kRounds);
  Bus().UnRegisterID(1010);
}

TEST_F(EventDispatcherTest, SelfCheckFollowsWithTestfunc3) {
  Bus().testfuncFollow(1012, 0, 0, 0);
  Bus().testfuncStimulate(1012, 1, 2, 3);
  // Omitting succeeds only if testfuncFollow registered exactly this pair, the bus itself and
  // testfunc3.
  EXPECT_TRUE(Bus().OmitFunction(1012, Follower(&Bus(), &EventDispatcher::testfunc3)));
  Bus().UnRegisterID(1012);
}

}  // namespace
