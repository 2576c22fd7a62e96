// A thread keeps what it was handed until it lets go, whoever else drops it.
#include "platform/base/ThreadHolds.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(ThreadHoldsTest, AnObjectLivesUntilItsOwnerAndEveryHolderLetGo) {
  LetGoOfThreadHolds();
  auto owned = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = owned;
  const int* handed = HeldForThread(owned);
  EXPECT_EQ(HeldForThread(owned), handed) << "held once however often it is handed";
  EXPECT_EQ(ThreadHoldCount(), 1u);

  std::thread other([&] {
    EXPECT_EQ(ThreadHoldCount(), 0u) << "holds are the thread's own";
    HeldForThread(owned);
    // The thread ends without letting go: its end lets go.
  });
  other.join();

  owned.reset();  // the owner replaces it
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(*handed, 7);
  LetGoOfThreadHolds();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(ThreadHoldCount(), 0u);
  EXPECT_EQ(HeldForThread(std::shared_ptr<int>()), nullptr);
  EXPECT_EQ(ThreadHoldCount(), 0u) << "nothing to hold";
}

TEST(ThreadHoldsTest, AThreadsEndLetsGo) {
  auto owned = std::make_shared<int>(1);
  const std::weak_ptr<int> watch = owned;
  std::thread reader([held = owned] { HeldForThread(held); });
  owned.reset();
  reader.join();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
