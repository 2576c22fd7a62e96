// The security map of the quote holder: one object per id, objects that
// outlive their removal until shutdown, walks under the map lock.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/securities/SecurityDataMem.h"
#include "platform/base/Clock.h"

namespace {

using namespace Qn::Data;

struct Cleared {
  void On(uint32_t, uint32_t, uint64_t, int64_t value3) { markets.push_back(value3); }
  std::vector<int64_t> markets;
};

class SecurityDataMemTest : public testing::Test {
 protected:
  void SetUp() override {
    Qn::Core::EventDispatcher::GetInstance()->Follow(DATA_REALTIME_CLEARED,
                                                     Delegate::MakeDelegate(&cleared, &Cleared::On));
  }
  void TearDown() override {
    Qn::Core::EventDispatcher::GetInstance()->OmitFunction(DATA_REALTIME_CLEARED,
                                                           Delegate::MakeDelegate(&cleared, &Cleared::On));
  }
  static std::unique_ptr<SecurityQuotation> Made(int32_t id) {
    auto security = std::make_unique<SecurityQuotation>();
    security->SetId(id);
    return security;
  }

  Cleared cleared;
  SecurityDataMem holder;
};

TEST_F(SecurityDataMemTest, AnIdKeepsItsFirstObject) {
  SecurityQuotation* first = holder.AddSecurity(11, Made(11));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(holder.AddSecurity(11, Made(11)), first) << "the second object is dropped, not leaked";
  EXPECT_EQ(holder.AddSecurity(12, nullptr), nullptr);
  EXPECT_FALSE(holder.HasSecurity(12));
  EXPECT_EQ(holder.FindSecurity(11), first);
  EXPECT_EQ(holder.FindSecurity(INT_MIN), nullptr);
  EXPECT_EQ(holder.GetSecurityCount(), 1);
}

TEST_F(SecurityDataMemTest, ThreadsAddingOneIdShareOneObject) {
  // Regression: a look-up followed by a separate insert let two threads each
  // store an object for the same id, and one of them was lost.
  constexpr int kThreads = 4;
  constexpr int32_t kIds = 500;
  std::vector<std::vector<SecurityQuotation*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int32_t id = 1; id <= kIds; ++id)
        seen[t].push_back(holder.AddSecurity(id, Made(id)));
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(holder.GetSecurityCount(), kIds);
  for (int t = 1; t < kThreads; ++t)
    EXPECT_EQ(seen[t], seen[0]) << t;
}

TEST_F(SecurityDataMemTest, RemovedObjectsStayReadableUntilShutdown) {
  // Regression: removing deleted the object while a reader still held it.
  SecurityQuotation* held = holder.AddSecurity(11, Made(11));
  holder.AddSecurity(12, Made(12));
  EXPECT_FALSE(holder.RemoveSecurity(99));
  EXPECT_TRUE(holder.RemoveSecurity(11));
  EXPECT_FALSE(holder.RemoveSecurity(11));
  EXPECT_FALSE(holder.HasSecurity(11));
  EXPECT_EQ(held->GetId(), 11);
  EXPECT_TRUE(cleared.markets.empty()) << "removing raises nothing";

  SecurityQuotation* other = holder.FindSecurity(12);
  holder.ClearAllSecurities();
  EXPECT_EQ(holder.GetSecurityCount(), 0);
  EXPECT_EQ(other->GetId(), 12);
  EXPECT_EQ(cleared.markets, std::vector<int64_t>{0});
  holder.ClearAllSecurities();
  EXPECT_EQ(cleared.markets.size(), 1u) << "an empty map raises nothing";
  holder.Shutdown();
  EXPECT_TRUE(holder.IsStopping());
}

TEST_F(SecurityDataMemTest, WalksEndOnTrueOrWhenStopping) {
  for (int32_t id = 1; id <= 5; ++id)
    holder.AddSecurity(id, Made(id));
  int visits = 0;
  EXPECT_TRUE(holder.ForEachSecurity([&](SecurityQuotation* security) {
    ++visits;
    EXPECT_EQ(holder.FindSecurity(security->GetId()), security) << "a callback may look up again";
    return visits == 3;
  }));
  EXPECT_EQ(visits, 3);
  visits = 0;
  EXPECT_FALSE(holder.ForEachSecurity([&](SecurityQuotation*) { return ++visits < 0; }));
  EXPECT_EQ(visits, 5);
  holder.SetStopping(true);
  visits = 0;
  EXPECT_FALSE(holder.ForEachSecurity([&](SecurityQuotation*) { return ++visits < 0; }));
  EXPECT_EQ(visits, 0);
  SecurityDataMem empty;
  EXPECT_FALSE(empty.ForEachSecurity([](SecurityQuotation*) { return true; }));
}

TEST_F(SecurityDataMemTest, TheRegistryMakesQuotationObjects) {
  SecurityObjectStore& store = holder.ObjectStore();
  EXPECT_FALSE(store.HasSecurity(4000001));
  store.CreateSecurity(4000001, true);
  ASSERT_TRUE(store.HasSecurity(4000001));
  EXPECT_EQ(holder.FindSecurity(4000001)->GetId(), 4000001);
  store.RemoveSecurity(4000001);
  EXPECT_FALSE(holder.HasSecurity(4000001));
}

TEST_F(SecurityDataMemTest, RestartLimitsAndTheSecurityLimit) {
  const struct {
    int32_t slot;
    int16_t limit, stored;
  } rows[] = {{0, 3, 5}, {0, 5, 5}, {7, 9, 9}, {255, -1, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.slot);
    holder.SetRestartLimit(row.slot, row.limit);
    EXPECT_EQ(holder.GetRestartLimit(row.slot), row.stored);
    EXPECT_EQ(holder.GetRestartCount(row.slot), 0);
  }
  holder.SetRestartLimit(256, 9);
  EXPECT_EQ(holder.GetRestartLimit(256), 0) << "no such slot";
  EXPECT_EQ(holder.GetRestartLimit(1), 5);
  EXPECT_EQ(holder.GetSecurityLimit(), 40000);
}

TEST_F(SecurityDataMemTest, AMarketWithoutAThreadHasTheLocalClock) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const COleDateTime local(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  const double gap = holder.GetServerCurDateTime(40030116).m_dt - local.m_dt;
  EXPECT_GE(gap, 0.0);
  EXPECT_LT(gap, 5.0 / 86400.0);
}

}  // namespace
