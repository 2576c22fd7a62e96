#include <gtest/gtest.h>

#include <vector>

#include "platform/base/CObList.h"

namespace {

struct Item : CObject {
  explicit Item(int v) : value(v) {}
  int value;
};

}  // namespace

TEST(CObList, WalksFromHeadToTailAndOwnsOnlyItsNodes) {
  Item a(1), b(2), c(3);
  CObList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  for (Item* item : {&a, &b, &c}) list.AddTail(item);
  EXPECT_EQ(list.GetCount(), 3);
  std::vector<int> walked;
  for (POSITION pos = list.GetHeadPosition(); pos;) walked.push_back(static_cast<Item*>(list.GetNext(pos))->value);
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3}));
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(&c);
  POSITION pos = list.GetHeadPosition();
  EXPECT_EQ(list.GetNext(pos), &c);
  EXPECT_EQ(pos, nullptr);
}
