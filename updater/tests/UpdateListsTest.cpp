/*
 * Checks the two update lists by themselves, with no server, manifest or program folder. Entries
 * are added under a list's index, and each check reads back their order, the byte total and the
 * selection. Clearing is tried with each kind of selection, because it can either empty both lists
 * or spare the unselected one.
 */
#include "updater/core/UpdateLists.h"

#include <gtest/gtest.h>

namespace Qn::Updater {
namespace {

FileEntry Entry(int32_t id, int32_t updateSize) {
  FileEntry entry;
  entry.id = id;
  entry.updateSize = updateSize;
  return entry;
}

TEST(UpdateListsTest, AddAppendsInOrderAndSumsSizesIgnoringOtherIndexes) {
  UpdateLists lists;
  lists.Add(UpdateLists::kImportant, Entry(3, 100));
  lists.Add(UpdateLists::kOptional, Entry(4, 7));
  lists.Add(UpdateLists::kImportant, Entry(1, 20));
  // Indexes 2 and -1 lie just outside the valid 0 and 1. Their 1000 bytes would stand out in
  // either total: list 0 must have 100 + 20 = 120.
  lists.Add(2, Entry(5, 1000));
  lists.Add(-1, Entry(6, 1000));

  ASSERT_EQ(lists.Entries(0).size(), 2u);
  EXPECT_EQ(lists.Entries(0)[0].id, 3);
  EXPECT_EQ(lists.Entries(0)[1].id, 1);
  EXPECT_EQ(lists.TotalBytes(0), 120u);
  ASSERT_EQ(lists.Entries(1).size(), 1u);
  EXPECT_EQ(lists.TotalBytes(1), 7u);
}

TEST(UpdateListsTest, ClearEmptiesAllListsOrOnlyTheSelectedOnes) {
  struct Case {
    bool selectedOnly;
    bool selected0, selected1;
    bool emptied0, emptied1;
  };
  // Without selectedOnly the selection doesn't matter and both lists are emptied. With it, a list
  // is emptied exactly when it is selected, so the last row changes nothing.
  const Case cases[] = {
      {false, false, false, true, true},
      {false, true, false, true, true},
      {true, true, false, true, false},
      {true, false, true, false, true},
      {true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selectedOnly " << c.selectedOnly << ", selected " << c.selected0
                                    << c.selected1);
    UpdateLists lists;
    lists.Add(0, Entry(1, 10));
    lists.Add(1, Entry(2, 20));
    lists.Select(0, c.selected0);
    lists.Select(1, c.selected1);

    lists.Clear(c.selectedOnly);

    EXPECT_EQ(lists.Entries(0).empty(), c.emptied0);
    EXPECT_EQ(lists.TotalBytes(0), c.emptied0 ? 0u : 10u);
    // An emptied list also loses its selection, while a spared one keeps it.
    EXPECT_EQ(lists.IsSelected(0), c.emptied0 ? false : c.selected0);
    EXPECT_EQ(lists.Entries(1).empty(), c.emptied1);
    EXPECT_EQ(lists.TotalBytes(1), c.emptied1 ? 0u : 20u);
    EXPECT_EQ(lists.IsSelected(1), c.emptied1 ? false : c.selected1);
  }
}

}  // namespace
}  // namespace Qn::Updater
