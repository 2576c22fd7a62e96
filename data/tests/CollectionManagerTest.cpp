// The collection manager over a collections INI, an index file and sample
// files laid out as the data service writes them.
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/tests/RecordBytes.h"
#include "data/status/DataStatus.h"
#include "data/tests/CollectionSupport.h"
#include "platform/base/PrivateProfile.h"

namespace {

using namespace Qn::Data;
struct TreeEvents {
  void On(uint32_t, uint32_t, uint64_t, int64_t) {
    ++count;
    builtAtEvent = DataStatus::GetInstance()->GetDATA_COLLECTION_MAP_BULD();
    subtree = CollectionManager::GetInstance()->GetSubTree(7001);
  }
  int count = 0;
  bool builtAtEvent = false;
  CollectionTree* subtree = nullptr;
};

std::vector<int32_t> Ids32(const CollectionTree& tree) {
  std::vector<int32_t> ids;
  for (const CollectionTreeNode* top = tree.GetFirstTop(); top; top = top->next)
    ForEachBelow(top, [&](const CollectionTreeNode& node) { ids.push_back(node.collection->GetId()); });
  return ids;
}

TEST_F(CollectionManagerTest, LeafValuesGiveTheIdAndTheTreeNumber) {
  const struct {
    const char16_t* value;
    int32_t id, rci;
  } rows[] = {{u"7001,3", 7001, 3}, {u"7001,", 7001, 0}, {u"7001", 7001, 0}, {u" 7001 , 4 ", 7001, 4},
              {u"1,2,3", 1, 3},     {u"x", 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.value));
    const LeafValue leaf = ParseLeafValue(row.value);
    EXPECT_EQ(leaf.id, row.id);
    EXPECT_EQ(leaf.rci, row.rci);
  }
  Ini(u"leaf_collection_id", u"ha_stock", u"7002,1");
  ASSERT_TRUE(InitFresh());
  EXPECT_EQ(manager->GetLeafCollectionId(u"ha_stock"), 7002);
  EXPECT_EQ(manager->GetLeafCollectionId(u"hb_stock"), -1);
  EXPECT_EQ(manager->GetLeafCollectionId(u""), -1);
  EXPECT_FALSE(manager->LoadLeafSamples(u"hb_stock"));
}

TEST_F(CollectionManagerTest, InitRegistersTheCollectionsAndBuildsOneTreePerKind) {
  StartUpSamples({{u"stock_samples.dat", 7001}});
  WriteSystemDataFile("stock_samples.dat", Samples({{7002, 2, 1001, 1002}, {7003, 1, 1003}}));
  TreeEvents events;
  const auto follower = Delegate::MakeDelegate(&events, &TreeEvents::On);
  Qn::Core::EventDispatcher::GetInstance()->Follow(DATA_TREE_LOADED, follower);
  const bool initialised = manager->Init(IniPath());
  // No wait: the first tree read waits for the worker itself.
  CollectionTree* subtree = manager->GetSubTree(7001);
  Qn::Core::EventDispatcher::GetInstance()->OmitFunction(DATA_TREE_LOADED, follower);
  ASSERT_TRUE(initialised);
  ASSERT_NE(subtree, nullptr);
  EXPECT_EQ(Ids32(*subtree), (std::vector<int32_t>{7001, 7002, 7003})) << "the whole subtree, after Init";
  EXPECT_EQ(manager->GetSubTree(7001), subtree) << "cached";
  EXPECT_EQ(events.count, 1);
  EXPECT_TRUE(events.builtAtEvent) << "the event comes when the trees exist";
  EXPECT_EQ(events.subtree, subtree) << "a follower reads the trees on the worker's thread";
  EXPECT_TRUE(DataStatus::GetInstance()->GetDATA_COLLECTION_MAP_BULD());
  EXPECT_FALSE(manager->Init(IniPath())) << "once only";

  EXPECT_EQ(manager->GetTreeCount(), 6);
  EXPECT_EQ(Ids32(*manager->GetTree(3)), (std::vector<int32_t>{3, 7001, 7002, 7003}));
  EXPECT_EQ(Ids32(*manager->GetTree(4)), std::vector<int32_t>{CollectionManager::kItemCollectionId});
  EXPECT_EQ(Ids32(*manager->GetTree(6)), (std::vector<int32_t>{6, 8100})) << "kind 5 passed over";
  EXPECT_EQ(manager->GetTree(0), nullptr);
  EXPECT_EQ(manager->GetCollectionByName(u"指标")->GetId(), CollectionManager::kItemCollectionId);
  EXPECT_EQ(manager->GetCollectionByName(u"沪市")->GetId(), 7002);
  EXPECT_TRUE(manager->GetCollection(7002)->IsTypeIndex());
  EXPECT_EQ(int32_t{manager->GetIndexRecord(7002)->parentId}, 7001);
  EXPECT_EQ(int32_t{manager->GetIndexRecord(7002)->treeNumber}, 3) << "the kind of the id";
  EXPECT_EQ(int32_t{manager->GetIndexRecord(8100)->treeToUse}, 6);

  Ids path;
  EXPECT_TRUE(manager->GetPath(7002, path));
  EXPECT_EQ(path, (Ids{3, 7001, 7002}));
  EXPECT_EQ(manager->GetSecondLevelId(7002), 7001);
  EXPECT_EQ(manager->GetSecondLevelId(3), INT_MIN);
  EXPECT_EQ(manager->GetParentId(7002), 7001);
  EXPECT_EQ(manager->GetParentId(3), INT_MIN);
  const struct {
    int32_t id;
    const char* why;
  } unplaced[] = {{7010, "a parent without node"}, {500, "no kind"}, {7999, "not registered"}};
  for (const auto& row : unplaced) {
    SCOPED_TRACE(row.why);
    EXPECT_FALSE(manager->GetPath(row.id, path));
    EXPECT_EQ(manager->GetSubTree(row.id), nullptr);
    EXPECT_EQ(manager->GetParentId(row.id), INT_MIN);
  }

  EXPECT_TRUE(manager->GetCollection(7001)->IsLoaded());
  EXPECT_EQ(manager->GetCollection(7001)->GetCount(true), 0) << "the tree is no item list";
  EXPECT_EQ(manager->GetCollection(7002)->OwnItems(), (Ids{1001, 1002}));
  EXPECT_EQ(manager->GetLoadedList(), std::vector<int32_t>{7001});
}

TEST_F(CollectionManagerTest, InitNeedsAPathAndKinds) {
  EXPECT_FALSE(manager->Init(u""));
  ObjectKindTable::DeleteInstance();
  EXPECT_FALSE(manager->Init(IniPath()));
  EXPECT_EQ(manager->GetSubTree(3), nullptr) << "no worker to wait for";
}

// Counts come from the file; each row is one start-up sample file for 7001.
TEST_F(CollectionManagerTest, SampleFilesAreReadWithinTheirBounds) {
  const std::string cutId = Samples({{7002, 2, 1001}}) + "\x02\x04";
  const struct {
    const char* name;
    std::string content;
    bool loaded;
    Ids in7002, in7003;
    const char* logged;
  } rows[] = {
      {"whole blocks", Samples({{7002, 2, 1001, 1002}, {7003, 1, 1003}}), true, {1001, 1002}, {1003}, nullptr},
      {"exactly the head", Samples({}), false, {}, {}, nullptr},
      {"a head and one byte", Samples({}) + "x", true, {}, {}, "样本a"},
      {"an unregistered block is passed over", Samples({{7009, 2, 1005, 1006}, {7003, 1, 1003}}), true, {}, {1003},
       nullptr},
      {"a last block with n = 0", Samples({{7002, 1, 1001}, {7003, 0}}), true, {1001}, {}, "样本c"},
      {"a collection without kind", Samples({{7002, 1, 1001}, {600, 1, 1002}, {7003, 1, 1003}}), true, {1001}, {},
       "样本b"},
      {"a negative count", Samples({{7002, -1, 1001}}), true, {}, {}, "样本d"},
      {"a count past the end", Samples({{7002, 5, 1001, 1002}}), true, {1001, 1002}, {}, "样本1"},
      {"an unregistered count past the end", Samples({{7009, 5, 1001, 1002}}), true, {}, {}, "样本2"},
      {"an id cut short", cutId, true, {1001}, {}, "样本1"},
      {"a member without kind or out of sight", Samples({{7002, 2, 600, 1001}}), true, {1001}, {}, nullptr},
  };
  StartUpSamples({{u"samples.dat", 7001}});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSystemDataFile("samples.dat", row.content);
    const int before = row.logged ? Logged(row.logged) : 0;
    ASSERT_TRUE(InitFresh());
    EXPECT_EQ(manager->GetCollection(7001)->IsLoaded(), row.loaded);
    EXPECT_EQ(manager->GetCollection(7002)->OwnItems(), row.in7002);
    EXPECT_EQ(manager->GetCollection(7003)->OwnItems(), row.in7003);
    if (row.logged)
      EXPECT_EQ(Logged(row.logged), before + 1);
  }
  EXPECT_EQ(manager->GetCollection(7009), nullptr);
}

TEST_F(CollectionManagerTest, MissingSampleFilesAreLoggedAndLeaveTheCollectionUnloaded) {
  StartUpSamples({{u"absent.dat", 7002}, {u"..\\outside.dat", 7003}});
  ASSERT_TRUE(InitFresh());
  EXPECT_FALSE(manager->GetCollection(7002)->IsLoaded());
  EXPECT_EQ(Logged("加载集合[7002]样本：打开文件["), 1);
  EXPECT_EQ(Logged("加载集合[7003]样本：文件名不能为空"), 1) << "a name leaving the folder is refused";
}

TEST_F(CollectionManagerTest, ReloadReadsEachLoadedCollectionsOwnFileAgain) {
  StartUpSamples({{u"a.dat", 7002}, {u"b.dat", 7003}});
  WriteSystemDataFile("a.dat", Samples({{7002, 1, 1001}}));
  WriteSystemDataFile("b.dat", Samples({{7003, 1, 1003}}));
  ASSERT_TRUE(InitFresh());
  ASSERT_EQ(manager->GetLoadedList(), (std::vector<int32_t>{7002, 7003}));
  WriteSystemDataFile("7002.dat", Samples({{7002, 1, 1005}, {7003, 1, 1006}}));
  WriteSystemDataFile("7003.dat", Samples({{7003, 1, 1007}}));
  EXPECT_TRUE(manager->ReLoadCollection());
  EXPECT_EQ(manager->GetCollection(7002)->OwnItems(), Ids{1005}) << "replaced, not added to";
  EXPECT_EQ(manager->GetCollection(7003)->OwnItems(), Ids{1007}) << "read by 7002's file, then by its own";
  EXPECT_EQ(manager->GetLoadedList(), (std::vector<int32_t>{7002, 7003}));
}

// A store whose limit test reads a collection each time it is asked.
struct ReadingStore : SecurityObjectStore {
  bool HasSecurity(int32_t) override { return true; }
  void CreateSecurity(int32_t, bool) override {}
  bool IsLimited(int32_t) override {
    seen.push_back(collection->OwnItems());
    return false;
  }
  void RemoveSecurity(int32_t) override {}
  const Collection* collection = nullptr;
  std::vector<Ids> seen;
};

// A reload emptied each collection before it read the file's items into it,
// so a reader in between (a screening run, the fund list) found it empty or
// partial. The store's limit test runs for every item read, so it reads the
// collection in the middle of the reload, as another thread might.
TEST_F(CollectionManagerTest, AReloadPutsTheNewItemsInPlaceWhole) {
  StartUpSamples({{u"a.dat", 7002}});
  WriteSystemDataFile("a.dat", Samples({{7002, 2, 1001, 1002}}));
  ASSERT_TRUE(InitFresh());
  WriteSystemDataFile("7002.dat", Samples({{7002, 3, 1005, 1006, 1007}}));
  ReadingStore store;
  store.collection = manager->GetCollection(7002);
  SecurityCodeMap::SetObjectStore(&store);
  const bool reloaded = manager->ReLoadCollection();
  SecurityCodeMap::SetObjectStore(nullptr);
  EXPECT_TRUE(reloaded);
  EXPECT_EQ(store.seen, std::vector<Ids>(3, Ids{1001, 1002})) << "the old items while the file is read";
  EXPECT_EQ(manager->GetCollection(7002)->OwnItems(), (Ids{1005, 1006, 1007}));
}

TEST_F(CollectionManagerTest, EntityCollectionsAndTheSecurityMap) {
  manager->AddCollectionItem(7050, 1001, u"甲");
  manager->AddCollectionItem(7050, 1002, u"乙");
  manager->AddCollectionItem(0, 1003, u"none");
  manager->AddCollectionItem(7051, -1, u"none");
  EXPECT_EQ(manager->GetCollection(7050)->OwnItems(), (Ids{1001, 1002}));
  EXPECT_EQ(manager->GetCollection(7050)->GetName(), CString(u"乙"));
  EXPECT_EQ(manager->GetCollection(7051), nullptr);
  EXPECT_EQ(manager->GetSecurityCollection(1001), INT_MIN);
  manager->AddSecurityCollection(1001, 7050);
  EXPECT_EQ(manager->GetSecurityCollection(1001), 7050);
  EXPECT_FALSE(manager->GetLoadSecurityProFlag());
}

// The window thread copies subtrees while the data layer's worker adds the
// entity collections. Neither call took a lock, so the registry and the
// subtree cache changed under the other thread, and two first askers of one
// subtree could each make a copy, one of which was freed under its holder.
// Each round starts a fresh manager, so that every subtree is copied again.
TEST_F(CollectionManagerTest, TwoThreadsUseTheManagerAtOnce) {
  constexpr int kRounds = 20;
  constexpr int32_t kEntities = 200;
  constexpr int32_t kFirstEntity = 7100;
  const std::vector<int32_t> placed = {7001, 7002, 7003, 8100};
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(InitFresh());
    std::atomic<bool> go{false};
    std::array<std::vector<CollectionTree*>, 2> seen;
    // Both threads add to the same new collections, one item each (trade entities 1000 on).
    const auto use = [&](int side) {
      while (!go)
        std::this_thread::yield();
      for (int32_t n = 0; n < kEntities; ++n) {
        manager->AddCollectionItem(kFirstEntity + n, 1000 + 2 * n + side, u"实体");
        CollectionTree* subtree = manager->GetSubTree(placed[static_cast<size_t>(n) % placed.size()]);
        if (static_cast<size_t>(n) < placed.size())
          seen[static_cast<size_t>(side)].push_back(subtree);
        manager->GetCollection(kFirstEntity + kEntities - 1 - n);
      }
    };
    std::thread worker(use, 0);
    std::thread window(use, 1);
    go = true;
    worker.join();
    window.join();
    for (size_t i = 0; i < placed.size(); ++i) {
      CollectionTree* cached = manager->GetSubTree(placed[i]);
      ASSERT_NE(cached, nullptr) << placed[i];
      EXPECT_EQ(seen[0][i], cached) << placed[i] << ": one copy for both threads";
      EXPECT_EQ(seen[1][i], cached) << placed[i];
    }
    for (int32_t n = 0; n < kEntities; ++n)
      ASSERT_EQ(manager->GetCollection(kFirstEntity + n)->GetCount(false), 2) << kFirstEntity + n;
  }
}

// AddCollectionItem changed a collection under the manager's lock while the
// readers of its items and name took none, so a reader could walk the
// vector as an add moved it, or copy the name as it was replaced. One
// thread adds to a collection in vector form under two alternating names;
// the other reads the collection until the adds end.
TEST_F(CollectionManagerTest, ACollectionReadWhileTheManagerAddsToItStaysWhole) {
  constexpr int32_t kCollection = 7100;
  constexpr int32_t kAdds = 4000;
  ASSERT_TRUE(InitFresh());
  manager->AddCollectionItem(kCollection, 1000, u"甲");
  const Collection* collection = manager->GetCollection(kCollection);
  ASSERT_NE(collection, nullptr);
  std::atomic<bool> added{false};
  std::thread adder([&] {
    for (int32_t n = 1; n < kAdds; ++n)
      manager->AddCollectionItem(kCollection, 1000 + n % 1000, n % 2 ? u"乙" : u"甲");
    added = true;
  });
  size_t seen = 0;
  while (!added) {
    const std::vector<int> items = collection->OwnItems();
    ASSERT_GE(items.size(), seen) << "items are only added";
    seen = items.size();
    ASSERT_TRUE(std::all_of(items.begin(), items.end(), [](int item) { return item >= 1000 && item < 2000; }));
    ASSERT_TRUE(collection->Contains(1000, false));
    const CString name = collection->GetName();
    ASSERT_TRUE(name == CString(u"甲") || name == CString(u"乙"));
  }
  adder.join();
  EXPECT_EQ(collection->GetCount(false), kAdds);
}

// Init registered the collections, their names and index records and kept
// the INI's path without the manager's lock, a tree reader that came before
// the worker started was handed the trees Init was still making, and the
// security map took no lock at all: readers on other threads (the window
// thread asks while the data layer starts) raced them, and a tree came
// empty. One thread reads from before each Init until the security map is
// filled; 800 more records, under a parent that is not registered, make
// Init's registering last.
TEST_F(CollectionManagerTest, ReadersAskWhileInitRunsAndTheSecurityMapFills) {
  constexpr int kRounds = 20;
  constexpr int32_t kSecurities = 1000;
  std::string records;
  for (int32_t id = 7100; id < 7900; ++id)
    records += IndexRecord(id, "b" + std::to_string(id), 0, 7999);
  WriteSystemDataFile("collections_index.dat", records + IndexFile());
  Ini(u"leaf_collection_id", u"ha_stock", u"7002,1");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    CollectionManager::DeleteInstance();
    manager = CollectionManager::CreateInstance();
    std::atomic<int> passes{0};
    std::atomic<bool> done{false};
    std::thread reader([&] {
      for (int pass = 0; !done && !HasFailure(); ++pass) {
        // Lookups come in runs, each of one kind, so that they meet Init's changes.
        for (int i = 0; i < 16; ++i) {
          if (const Collection* named = manager->GetCollectionByName(u"b7500")) {
            EXPECT_EQ(named->GetId(), 7500);
          }
        }
        for (int i = 0; i < 16; ++i) {
          if (const CollectionIndexRecord* record = manager->GetIndexRecord(7500)) {
            EXPECT_EQ(int32_t{record->parentId}, 7999);
          }
        }
        const int32_t owner = manager->GetSecurityCollection(1000 + pass % kSecurities);
        EXPECT_TRUE(owner == INT_MIN || owner == 7002) << owner;
        if (pass % 4 == 1) {
          const int32_t leaf = manager->GetLeafCollectionId(u"ha_stock");
          EXPECT_TRUE(leaf == -1 || leaf == 7002) << leaf;
        }
        if (const CollectionTree* tree = manager->GetTree(3)) {
          EXPECT_EQ(Ids32(*tree), (std::vector<int32_t>{3, 7001, 7002, 7003})) << "a tree is read whole";
        }
        ++passes;
      }
    });
    while (passes == 0)
      std::this_thread::yield();
    const bool initialised = manager->Init(IniPath());
    for (int32_t n = 0; n < kSecurities; ++n)
      manager->AddSecurityCollection(1000 + n, 7002);
    done = true;
    reader.join();
    ASSERT_TRUE(initialised);
    EXPECT_EQ(manager->GetCollectionByName(u"b7500"), manager->GetCollection(7500));
    EXPECT_EQ(manager->GetSecurityCollection(1000 + kSecurities - 1), 7002);
  }
}

struct LimitedStore : SecurityObjectStore {
  bool HasSecurity(int32_t) override { return true; }
  void CreateSecurity(int32_t, bool) override {}
  bool IsLimited(int32_t id) override { return id == 1002; }
  void RemoveSecurity(int32_t id) override { removed.push_back(id); }
  std::vector<int32_t> removed;
};

TEST_F(CollectionManagerTest, SecuritiesOutOfSightAreNotMembers) {
  LimitedStore store;
  SecurityCodeMap::SetObjectStore(&store);
  StartUpSamples({{u"samples.dat", 7002}});
  WriteSystemDataFile("samples.dat", Samples({{7002, 3, 1001, 1002, 1003}}));
  const bool initialised = InitFresh();
  SecurityCodeMap::SetObjectStore(nullptr);
  ASSERT_TRUE(initialised);
  EXPECT_EQ(manager->GetCollection(7002)->OwnItems(), (Ids{1001, 1003}));
}

TEST_F(CollectionManagerTest, TheCustomIndicesFillPrivateIndexOnce) {
  Ini(u"leaf_collection_id", u"private_index", u"7003");
  Ini(u"leaf_collection_id", u"custom_block_index", u"1502");
  ASSERT_TRUE(InitFresh());
  EXPECT_FALSE(manager->LoadCustomIndexCollection()) << "no custom-index file";
  EXPECT_FALSE(manager->GetCollection(7003)->IsLoaded());

  WriteDataLoadIni();
  DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{7}));
  const std::string indices =
      RecordBytes().I32(1500).Text("a", 11).I32(1502).Text("b", 11).I32(1501).Text("c", 11).bytes;
  GetGlobalDataFile<7>()->Load(WriteSystemDataFile("IndexSearch.dat", indices), false);
  EXPECT_TRUE(manager->LoadCustomIndexCollection());
  Collection* custom = manager->GetCollection(7003);
  EXPECT_EQ(custom->OwnItems(), (Ids{1500, 1501})) << "all but the custom block index";
  EXPECT_TRUE(custom->IsLoaded());
  EXPECT_TRUE(manager->LoadCustomIndexCollection());
  EXPECT_EQ(custom->GetCount(false), 2) << "filled once";

  LimitedStore store;
  SecurityCodeMap::SetObjectStore(&store);
  EXPECT_TRUE(manager->SetCustomIndexMember(1503, true));
  EXPECT_TRUE(manager->SetCustomIndexMember(1500, false));
  SecurityCodeMap::SetObjectStore(nullptr);
  EXPECT_EQ(custom->OwnItems(), (Ids{1501, 1503}));
  EXPECT_EQ(store.removed, std::vector<int32_t>{1500}) << "a removed index's object goes";
  DeleteGlobalDataFiles();

  WritePrivateProfileString(u"leaf_collection_id", u"private_index", nullptr, IniPath());
  EXPECT_FALSE(manager->SetCustomIndexMember(1503, true));
  EXPECT_FALSE(manager->LoadCustomIndexCollection());
}

}  // namespace
