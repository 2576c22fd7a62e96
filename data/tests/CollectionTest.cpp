// The collection set object: its two forms, nesting through the manager's
// registry, walks that visit each collection once, and the set operations.
#include <set>
#include <vector>

#include "data/tests/CollectionSupport.h"

namespace {

using namespace Qn::Data;
// Runs the same steps on both forms. The ids added are 500, 1001 and 1001 again: the vector form
// ends with three entries, the set form with two, since its second 1001 is refused.
TEST_F(CollectionTest, ItemsWithoutKindAreRefusedUnlessAddedUnchecked) {
  for (const bool vector : {true, false}) {
    SCOPED_TRACE(vector ? "vector" : "set");
    Collection collection;
    collection.SetSampleInVector(vector);
    EXPECT_FALSE(collection.AddItem(500)) << "500 has no kind";
    EXPECT_EQ(collection.GetCount(false), 0);
    EXPECT_TRUE(collection.AddItem1(500));
    EXPECT_TRUE(collection.AddItem(1001));
    EXPECT_EQ(collection.AddItem(1001), vector) << "the set form holds an id once";
    EXPECT_EQ(collection.GetCount(false), vector ? 3 : 2);
    EXPECT_TRUE(collection.RemoveItem(1001, false));
    // The vector form still holds the other 1001 after one remove; the set form held just one.
    EXPECT_EQ(collection.Contains(1001, false), vector) << "one remove takes one occurrence";
    EXPECT_EQ(collection.RemoveItem(999, false), vector) << "the vector form always answers true";
  }
}

// The form of the source decides what happens to a vector passed in, and the returned number
// differs with the container filled.
TEST_F(CollectionTest, ContainersFollowTheFormRules) {
  const Collection set = Of(false, {3, 1});
  std::set<int> into;
  EXPECT_EQ(set.GetCollectionItems(into, false), 2);
  EXPECT_EQ(into, (std::set<int>{1, 3}));
  Ids vectorOut{9};
  EXPECT_EQ(set.GetCollectionItems(vectorOut, false), 2);
  EXPECT_EQ(vectorOut, (Ids{1, 3})) << "the set form empties the vector first";

  // Into a set the result is the source's own length, 3, although only two ids arrive. Into a
  // vector it is the length of the filled vector: the 9 already there plus 3, 1, 3 makes 4.
  const Collection vector = Of(true, {3, 1, 3});
  into.clear();
  EXPECT_EQ(vector.GetCollectionItems(into, false), 3) << "duplicates counted";
  EXPECT_EQ(into, (std::set<int>{1, 3}));
  vectorOut = {9};
  EXPECT_EQ(vector.GetCollectionItems(vectorOut, false), 4);
  EXPECT_EQ(vectorOut, (Ids{9, 3, 1, 3})) << "appended in order";
  // With the full list the old content takes part in the merge: 9, 1 and 3, 1, 3 come out sorted
  // as 1, 3, 9.
  vectorOut = {9, 1};
  vector.GetCollectionItems(vectorOut, true);
  EXPECT_EQ(vectorOut, (Ids{1, 3, 9})) << "the full list is merged, each id once";
}

// Filling a set emptied it first, so a caller gathering several collections
// into one set kept only the last one. The set starts with an id of no
// collection (9) and one it shares with them (1001).
TEST_F(CollectionTest, EveryFormAddsToTheSetItFills) {
  // 1002 is reachable only through 7001 in the registry, so it shows up in the full-list rows
  // alone.
  manager->AddCollectionItem(7001, 1002, u"B");
  const struct {
    const char* name;
    bool vector;
    bool full;
    std::set<int> items;
    int32_t result;
  } rows[] = {
      {"set form", false, false, {9, 1001, 7001}, 3},  // the size of the set
      {"set form, full list", false, true, {9, 1001, 1002, 7001}, 4},
      {"vector form", true, false, {9, 1001, 7001}, 3},  // the vector's length, duplicates counted
      {"vector form, full list", true, true, {9, 1001, 1002, 7001}, 3},
  };
  // In the last row the set ends with four ids but the answer is 3, because the vector form does
  // not count the caller's 9.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Collection collection = Of(row.vector, {1001, 7001, 1001}, 7000);
    std::set<int> out{9, 1001};
    EXPECT_EQ(collection.GetCollectionItems(out, row.full), row.result);
    EXPECT_EQ(out, row.items);
  }
}

// A collection stores its children as plain ids; each deep call looks 7001 up in the manager,
// which is how 1002 comes to belong to the full list of 7000.
TEST_F(CollectionTest, ChildCollectionsAreFoundInTheRegistry) {
  manager->AddCollectionItem(7001, 1002, u"B");
  Collection a = Of(true, {1001, 7001}, 7000);
  Ids full;
  a.GetCollectionItems(full, true);
  EXPECT_EQ(full, (Ids{1001, 1002, 7001}));
  EXPECT_EQ(a.GetCount(true), 3);
  EXPECT_EQ(a.GetChildCollectionCount(), 1);
  EXPECT_TRUE(a.HasChildCollection());
  EXPECT_TRUE(a.Contains(1002, true));
  EXPECT_FALSE(a.Contains(1002, false));
  EXPECT_EQ(a.FindChildCollection(7001, false), manager->GetCollection(7001));
  EXPECT_EQ(a.FindChildCollection(1002, false), nullptr);
  EXPECT_TRUE(a.IsChildCollection(manager->GetCollection(7001)));
  // -5 is the id of no collection, so finding it unchanged later proves that the call wrote no
  // owner.
  int32_t owner = -5;
  EXPECT_TRUE(a.Contains(1002, owner));
  EXPECT_EQ(owner, 7001) << "the leaf that holds it";
  owner = -5;
  a.Contains(1001, owner);
  EXPECT_EQ(owner, -5) << "a collection with children does not answer for its own items";
  Collection children(1);
  a.GetChildCollection(children);
  EXPECT_EQ(children.OwnItems(), Ids{7001});

  EXPECT_FALSE(a.RemoveChildCollection(1001, false)) << "not a collection id";
  // The deep remove changes the manager's own 7001, not a copy, so everyone who lists 7001 loses
  // 1002 as well.
  EXPECT_TRUE(a.RemoveItem(1002, true));
  EXPECT_FALSE(manager->GetCollection(7001)->Contains(1002, false)) << "removed deeply";
  EXPECT_FALSE(a.AddChildCollection(nullptr));

  // Without a manager no child is followed.
  CollectionManager::DeleteInstance();
  // The two left are the collection's own entries, 1001 and 7001; a child id counts as an item
  // even when it cannot be looked up.
  EXPECT_EQ(a.GetCount(true), 2);
  // The instance is gone, so the fixture's pointer must not be kept. TearDown calls DeleteInstance
  // once more, with no instance left.
  manager = nullptr;
}

// Two loops are built: 7002 lists itself, and 7003 and 7004 list each other. A walk that did not
// remember where it had been would not end on either.
TEST_F(CollectionTest, CollectionsListingThemselvesOrAnAncestorAreWalkedOnce) {
  manager->AddCollectionItem(7002, 7002, u"self");
  manager->AddCollectionItem(7002, 1001, u"self");
  manager->AddCollectionItem(7003, 7004, u"a");
  manager->AddCollectionItem(7004, 7003, u"b");
  manager->AddCollectionItem(7004, 1005, u"b");
  const Collection* self = manager->GetCollection(7002);
  EXPECT_EQ(self->GetCount(true), 2);
  EXPECT_TRUE(self->Contains(1001, true));
  // An id that is absent is the hard case, because the search cannot stop early and has to come to
  // its end in spite of the loop.
  EXPECT_FALSE(self->Contains(1009, true));
  const Collection* a = manager->GetCollection(7003);
  Ids full;
  a->GetCollectionItems(full, true);
  // 7003 is in its own full list because 7004 names it; 1005 comes from 7004 as well.
  EXPECT_EQ(full, (Ids{1005, 7003, 7004}));
  EXPECT_FALSE(manager->GetCollection(7004)->AddChildCollection(a)) << "a already lists it";
}

// Each row combines {1, 2} with {2, 3}. In vector form the call changes nothing and reports
// nothing, so a caller has to choose the form first.
TEST_F(CollectionTest, SetOperationsWorkInSetFormOnly) {
  const struct {
    const char* name;
    void (Collection::*operation)(const Collection&, bool);
    Ids setResult;
  } rows[] = {{"And", &Collection::And, {2}},
              {"Or", &Collection::Or, {1, 2, 3}},
              {"Xor", &Collection::Xor, {1, 3}},
              {"Diff", &Collection::Diff, {1}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool vector : {false, true}) {
      Collection mine = Of(vector, {1, 2});
      (mine.*row.operation)(Of(false, {2, 3}), false);
      EXPECT_EQ(mine.OwnItems(), vector ? (Ids{1, 2}) : row.setResult) << (vector ? "vector" : "set");
    }
  }
  // 500 and 600 have no kind. Or tests only what it adds, so 600 stays out while 500 remains; Xor
  // tests its whole result, and there 500 drops out too.
  Collection mine = Of(false, {1001, 500});
  mine.Or(Of(false, {1002, 600}), true);
  EXPECT_EQ(mine.OwnItems(), (Ids{500, 1001, 1002})) << "Or adds only ids with a kind";
  mine.Xor(Of(false, {7000}), true);
  EXPECT_EQ(mine.OwnItems(), (Ids{1001, 1002, 7000})) << "the result keeps only ids with a kind";
}

TEST_F(CollectionTest, CopiesTakeTheSameForm) {
  Collection vector = Of(true, {500, 1001});
  // With false the ids are tested for a kind, with true they are taken as they are. Either way the
  // old content is replaced, and duplicates survive in vector form.
  vector.Copy(Of(true, {1002, 600, 1002}), false);
  EXPECT_EQ(vector.OwnItems(), (Ids{1002, 1002})) << "only ids with a kind";
  vector.Copy(Of(true, {600}), true);
  EXPECT_EQ(vector.OwnItems(), Ids{600});

  // Id, name and items all differ from those of the source, so the checks show which of them an
  // assignment carries over; the kind set here is the one thing it leaves alone.
  Collection assigned = Of(false, {1}, 7005);
  assigned.SetKind(Collection::kIndex);
  assigned.SetName(u"old");
  Collection source = Of(false, {4, 2}, 7006);
  source.SetName(u"new");
  assigned = source;
  EXPECT_EQ(assigned.GetId(), 7006);
  EXPECT_EQ(assigned.GetName(), CString(u"new"));
  EXPECT_EQ(assigned.OwnItems(), (Ids{2, 4}));
  EXPECT_TRUE(assigned.IsIndex()) << "the kind stays";
  EXPECT_TRUE(Collection(7).IsNormal());
  // CreateObject builds the object on the heap from its run-time class and hands it to the caller,
  // hence the delete.
  CObject* made = RUNTIME_CLASS(Collection)->CreateObject();
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Collection)));
  delete made;
}

}  // namespace
