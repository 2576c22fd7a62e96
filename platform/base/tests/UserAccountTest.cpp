#include "platform/base/UserAccount.h"

#include <gtest/gtest.h>

namespace {

TEST(UserAccountTest, NameFitsOrTellsTheSizeNeeded) {
  DWORD size = 0;
  EXPECT_FALSE(GetUserName(nullptr, &size));
  ASSERT_GT(size, 1u);
  const DWORD needed = size;
  char16_t name[256];
  size = 256;
  ASSERT_TRUE(GetUserName(name, &size));
  EXPECT_EQ(size, needed);
  EXPECT_EQ(name[size - 1], 0);
}

}  // namespace
