// The collections and the indicator dictionary of the stand-in's demo
// universe: its collections INI, index files and start-up samples in the
// system data folder, and the trees' sample ex-files through the data engine.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/CollectionQueries.h"
#include "data/securities/Security.h"
#include "data/tests/CollectionSupport.h"
#include "data/tests/ServedExFiles.h"
#include "profile/SystemPath.h"
#include "services/DemoCollections.h"
#include "services/DemoIndicators.h"
#include "services/DemoTables.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;
class CollectionStandInTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    for (const char* name : {"globalindex.dat", "data_exfile.ini", "data_collections.ini", "collection_index_1.dat",
                             "collection_index_2.dat", "collection_samples_bond.dat", "Indicator.dat",
                             "IndicatorParamDesc.dat"})
      WriteSystemDataFile(name, ServedFile(name));
    ObjectKindTable* kinds = ObjectKindTable::CreateInstance();
    kinds->SetPath(System(u"globalindex.dat"));
    kinds->Clear();
    ASSERT_TRUE(kinds->Load());
    manager = CollectionManager::CreateInstance();
    ASSERT_TRUE(manager->Init(System(u"data_collections.ini")));
    for (const Services::DemoCollection& collection : Services::DemoCollectionSet(universe))
      demo[collection.id] = collection;
  }
  void TearDown() override {
    CollectionManager::DeleteInstance();
    ObjectKindTable::DeleteInstance();
    ServedExFilesTest::TearDown();
  }

  std::string ServedFile(const std::string& name) const {
    std::ifstream in(Served() + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static CString System(const char16_t* name) {
    return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
  }
  Ids Members(int32_t id) const { return Ids(demo.at(id).members.begin(), demo.at(id).members.end()); }

  CollectionManager* manager = nullptr;
  std::map<int32_t, Services::DemoCollection> demo;
};

std::vector<int32_t> TreeIds(const CollectionTree& tree) {
  std::vector<int32_t> ids;
  ForEachBelow(tree.GetFirstTop(), [&](const CollectionTreeNode& node) { ids.push_back(node.collection->GetId()); });
  return ids;
}

TEST_F(CollectionStandInTest, TheTreesAndTheStartUpSamplesAreThereAfterInit) {
  const CollectionTree* stocks = manager->GetSubTree(Services::kStockRootId);
  ASSERT_NE(stocks, nullptr);
  EXPECT_EQ(TreeIds(*stocks),
            (std::vector<int32_t>{Services::kStockRootId, 50010011, 50010013, 50010031, Services::kAllStocksId, 50010014}));
  std::vector<int> path;
  ASSERT_TRUE(manager->GetPath(50010011, path));
  EXPECT_EQ(path, (Ids{19, Services::kStockRootId, 50010011}));
  EXPECT_EQ(manager->GetSecondLevelId(50010011), Services::kStockRootId);
  EXPECT_EQ(manager->GetTreeCount(), 19);
  EXPECT_EQ(manager->GetRootCollectionId(12), CollectionManager::kItemCollectionId);

  EXPECT_TRUE(manager->GetCollection(Services::kBondRootId)->IsLoaded()) << "the start-up sample file";
  EXPECT_EQ(manager->GetCollection(50010201)->OwnItems(), Members(50010201));
  EXPECT_FALSE(manager->GetCollection(Services::kStockRootId)->IsLoaded());
}

TEST_F(CollectionStandInTest, TreeSamplesComeOnDemandThroughTheEngine) {
  EXPECT_TRUE(manager->IsLeafCollectionSample(u"ha_stock", Members(50010011).front()));
  EXPECT_TRUE(manager->GetCollection(Services::kStockRootId)->IsLoaded());
  EXPECT_EQ(manager->GetCollection(50010013)->OwnItems(), Members(50010013));
  EXPECT_EQ(Logged(u"加载集合[50010010]样本c"), 1) << "the last block's n = 0 ends the file";
  Ids full;
  manager->GetCollection(Services::kAllStocksId)->GetCollectionItems(full, true);
  std::set<int> expected = {50010011, 50010013};
  for (const int32_t id : {50010011, 50010013})
    expected.insert(demo.at(id).members.begin(), demo.at(id).members.end());
  EXPECT_EQ(full, Ids(expected.begin(), expected.end())) << "a_stock nests the two A-share leaves";

  EXPECT_TRUE(manager->LoadRciSample(2));
  EXPECT_EQ(manager->GetCollection(Services::kUnlistedCollectionId), nullptr);
  EXPECT_EQ(manager->GetCollection(50010101)->OwnItems(), Members(50010101))
      << "reading goes on after the unregistered block";
  EXPECT_GT(manager->GetCollection(Services::kAllFundsId)->GetChildCollectionCount(), 4);

  EXPECT_FALSE(manager->LoadRciSample(4)) << "a sample file of 20 bytes";
  EXPECT_FALSE(manager->GetCollection(Services::kWarrantRootId)->IsLoaded());
  EXPECT_FALSE(manager->LoadCollectionSample(Services::kUnlistedCollectionId));
}

// Samples load on whichever thread asks first, and two first askers at once
// both read the tree's sample file: the leaves in vector form then held
// their members twice, and both threads appended to the loaded list. Each
// round starts a fresh manager, so that the samples load again.
TEST_F(CollectionStandInTest, TwoFirstAskersLoadATreesSamplesOnce) {
  const int32_t member = Members(50010011).front();
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    std::atomic<bool> go{false};
    const auto ask = [&] {
      while (!go)
        std::this_thread::yield();
      EXPECT_TRUE(manager->IsLeafCollectionSample(u"ha_stock", member));
    };
    std::thread first(ask), second(ask);
    go = true;
    first.join();
    second.join();
    EXPECT_EQ(manager->GetCollection(50010011)->OwnItems(), Members(50010011));
    EXPECT_EQ(manager->GetCollection(50010013)->OwnItems(), Members(50010013));
    const std::vector<int32_t> loaded = manager->GetLoadedList();
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), Services::kStockRootId), 1);
    CollectionManager::DeleteInstance();
    manager = CollectionManager::CreateInstance();
    ASSERT_TRUE(manager->Init(System(u"data_collections.ini")));
  }
}

// The collections of the demo set below `id`, depth first in the set's order,
// as the tree worker places them.
std::vector<int32_t> DemoTreeBelow(const std::vector<Services::DemoCollection>& set, int32_t id) {
  std::vector<int32_t> ids{id};
  for (const Services::DemoCollection& collection : set)
    if (collection.parent == id) {
      const std::vector<int32_t> below = DemoTreeBelow(set, collection.id);
      ids.insert(ids.end(), below.begin(), below.end());
    }
  return ids;
}

TEST_F(CollectionStandInTest, EveryClassificationTreeIsBuiltWithItsSamples) {
  const std::vector<Services::DemoCollection> set = Services::DemoCollectionSet(universe);
  for (int n = 0; n <= 12; ++n) {
    SCOPED_TRACE("rci" + std::to_string(n));
    const int32_t root = manager->GetRootCollectionId(n);
    const CollectionTree* tree = manager->GetSubTree(root);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(TreeIds(*tree), DemoTreeBelow(set, root));
    if (n < 5 || n > 11)
      continue;
    EXPECT_TRUE(manager->LoadRciSample(n));
    for (const int32_t id : DemoTreeBelow(set, root))
      if (id != root)
        EXPECT_EQ(manager->GetCollection(id)->OwnItems(), Members(id)) << id;
  }
  EXPECT_EQ(manager->GetRootCollectionId(12), CollectionManager::kItemCollectionId) << "kind 4's own collection";
  std::vector<int> path;
  ASSERT_TRUE(manager->GetPath(50010705, path));
  EXPECT_EQ(path, (Ids{19, Services::kShenwanRootId, 50010704, 50010705})) << "two levels below the root";
  EXPECT_EQ(manager->GetSecondLevelId(50010705), Services::kShenwanRootId);
  EXPECT_EQ(Logged(u"样本c"), 0) << "no tree of these ends in an empty block";
}

TEST_F(CollectionStandInTest, ListsHideTheCustomBlockIndex) {
  const struct {
    int32_t id;
    bool hidden;
  } rows[] = {{Services::kCustomBlockIndexId, true}, {4998601, false}, {4000916, true}, {4000917, true},
              {Services::kCompositeIndexId, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    Security security;
    security.SetId(row.id);
    EXPECT_EQ(security.ShouldHidden(), row.hidden);
  }
}

TEST_F(CollectionStandInTest, TheCollectionsThatHoldASecurity) {
  for (int n = 0; n <= 11; ++n)
    manager->LoadRciSample(n);
  const int32_t stock = Members(50010011).front();
  std::vector<int> holding;
  for (const auto& [id, collection] : demo)
    if (std::find(collection.members.begin(), collection.members.end(), stock) != collection.members.end())
      holding.push_back(id);
  ASSERT_GE(holding.size(), 4u) << "a market, a district and two industry trees";

  Security security;
  security.SetId(stock);
  const struct {
    const char* name;
    int objectKind;
    std::vector<int> appended;
  } rows[] = {{"the security's kind", 1, holding}, {"another kind appends nothing", 2, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int> ids{7};
    security.GetCollectionIdSet(ids, row.objectKind);
    EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), row.appended);
    EXPECT_EQ(ids.front(), 7) << "appended, not replaced";
    std::vector<int> byId;
    GetCollectionsOfSecurity(byId, stock, row.objectKind);
    EXPECT_EQ(byId, row.appended) << "asked by the id alone";
  }

  int32_t without = 0;
  for (const auto& [id, collection] : demo)
    if (!without && std::find(holding.begin(), holding.end(), id) == holding.end() && !collection.members.empty())
      without = id;
  ASSERT_NE(without, 0);
  const struct {
    const char* name;
    int32_t collection;
    bool in;
  } membership[] = {{"a collection that holds it", holding.front(), true},
                    {"an unknown collection", 99999999, false},
                    {"a collection of other securities only", without, false}};
  for (const auto& row : membership) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsSecurityInCollection(row.collection, stock), row.in);
    EXPECT_EQ(security.Contains(row.collection), row.in);
  }
}

TEST_F(CollectionStandInTest, IndicatorParametersAreTheKeyPartsOfTheirTables) {
  Indicator dictionary;
  ASSERT_TRUE(dictionary.Load(System(u"Indicator.dat")));
  ASSERT_TRUE(dictionary.LoadIndicatorDesc(System(u"IndicatorParamDesc.dat")));
  EXPECT_EQ(dictionary.GetIndicatorCount(), static_cast<int>(Services::DemoIndicatorEntries(universe).size()));
  const IndicatorData* weight = dictionary.GetIndicator(Services::kWeightIndicator);
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->GetParamCount(), 3) << "fund, report date, held stock";
  EXPECT_EQ(dictionary.GetIndicatorParamType(Services::kWeightIndicator, 2), 5);
  EXPECT_EQ(weight->dataType, 10);
  EXPECT_FALSE(dictionary.GetIndicatorParamDesc(dictionary.GetIndicatorParamDescId(weight, 1)).IsEmpty());
  EXPECT_EQ(dictionary.GetIndicatorParamType(Services::kCodeIdIndicator, 0), 19) << "keyed by a code text";
  EXPECT_EQ(dictionary.GetIndicator(Services::kAbShareIndicator)->GetParamCount(), 1);
}

}  // namespace
