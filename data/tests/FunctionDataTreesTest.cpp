// The function-data facade over the collection manager of the collection
// tests: the collection 7001 "股票" of tree 3 (below "集合") with 7002 "沪市"
// and 7003 "深市" under it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/table/Table.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/Indicator.h"
#include "data/dictionary/MenuItemMapData.h"
#include "data/tests/CollectionSupport.h"
#include "data/tests/FakeSecuritiesLayer.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/PathConvert.h"

namespace {

using Qn::Data::CollectionManager;
using Qn::Data::CollectionTree;
using Qn::Data::FunctionDataManager;
using Qn::Data::SecurityFacts;

// Adds to the collection tests the INI keys the facade looks up: a root id for the stock tree and
// two leaf ids. Tests that need members call InitWithSamples, the others InitFresh.
class FunctionDataTreesTest : public CollectionManagerTest {
 protected:
  void SetUp() override {
    // Other tests of the process may have left keys in the INI: start from none.
    std::filesystem::remove(ToLinuxPath(IniPath()));
    // The base set-up runs after the old INI is gone and before the keys are written.
    CollectionManagerTest::SetUp();
    Ini(u"root_collection_id", u"rci1", u"7001");
    Ini(u"leaf_collection_id", u"ha_stock", u"7002,1");
    Ini(u"leaf_collection_id", u"hk_carveout", u"7003,1");
  }
  // The system data folder outlives the test: what it set there goes.
  void TearDown() override {
    for (const char16_t* key : {u"ha_stock", u"hk_carveout"}) Ini(u"leaf_collection_id", key, u"");
    Ini(u"root_collection_id", u"rci1", u"");
    // Sets the sample count back to 0, so that a later manager does not look for the sample file
    // of InitWithSamples.
    Ini(u"samplefile", u"count", u"0");
    // Writing an empty file is a way to get its path, and it makes the removal work whether or not
    // the test wrote a map.
    std::filesystem::remove(ToLinuxPath(WriteSystemDataFile("Menu_Item_Map.dat", "")));
    Qn::Data::MenuItemMapData::GetInstance()->Reset();
    CollectionManagerTest::TearDown();
  }
  // Init with the members of tree 1 read at start: 7001 lists 7002 and
  // 7003, which hold trade entities and the index 8100.
  void InitWithSamples() {
    // The INI entries and the sample file have to be in place before InitFresh, since the manager
    // reads them while it starts. Each sample row is a collection, the number of its members and
    // the members.
    Ini(u"samplefile", u"count", u"1");
    Ini(u"samplefile", u"sf1", u"stock_samples.dat");
    Ini(u"samplefile", u"sfbelong1", u"7001");
    WriteSystemDataFile("stock_samples.dat",
                    Samples({{7001, 2, 7002, 7003}, {7002, 2, 1001, 1002}, {7003, 2, 1003, 8100}}));
    ASSERT_TRUE(InitFresh());
  }

  FunctionDataManager facade;
};

}  // namespace

// The failure values differ by method: null, false, -1, 0, INT_MIN or "-". Callers that test for
// one of them depend on these exact values.
TEST_F(FunctionDataTreesTest, WithoutTheManagerEveryAnswerIsItsFailureValue) {
  CollectionManager::DeleteInstance();
  std::vector<int> items;
  EXPECT_EQ(facade.GetTree(3), nullptr);
  EXPECT_EQ(facade.GetTree_Stock(), nullptr);
  EXPECT_FALSE(facade.GetItems(7001, items));
  EXPECT_FALSE(facade.GetLeafItems(items, u"ha_stock"));
  EXPECT_EQ(facade.GetLeafCollectionId(u"ha_stock"), -1);
  // Without a manager the root is 0, while a running manager answers INT_MIN for a collection that
  // has no root, as the next test shows for 3.
  EXPECT_EQ(facade.GetRootCollectionId(7002), 0);
  EXPECT_EQ(facade.GetCollectionParentId(7002), INT_MIN);
  EXPECT_EQ(facade.GetCollectionTreeName(7002), u"-");
  EXPECT_FALSE(facade.AddSecurityCollection(1001, 7002));
  EXPECT_FALSE(facade.GetLoadSecurityProFlag());
}

TEST_F(FunctionDataTreesTest, NamedTreesAreTheSubtreesUnderTheRootIds) {
  ASSERT_TRUE(InitFresh());
  EXPECT_EQ(facade.GetTree(0), nullptr);
  ASSERT_NE(facade.GetTree(3), nullptr);
  CollectionTree* stock = facade.GetTree_Stock();
  ASSERT_NE(stock, nullptr);
  // The pointers are compared, not the contents: the named tree is the manager's own subtree and
  // no copy.
  EXPECT_EQ(stock, manager->GetSubTree(7001));
  EXPECT_EQ(facade.GetSubTree(u"rci1"), stock);
  EXPECT_EQ(facade.GetSubTree(7001L), stock);
  EXPECT_EQ(facade.GetTree_Fund(), nullptr);  // no rci2
  // Neither "rc1" nor a bare "rci" without its number names a root collection.
  EXPECT_EQ(facade.GetSubTree(u"rc1"), nullptr);
  EXPECT_EQ(facade.GetSubTree(u"rci"), nullptr);
  EXPECT_EQ(facade.GetRootCollectionId(7002), 7001);
  EXPECT_EQ(facade.GetRootCollectionId(3), INT_MIN);
  EXPECT_EQ(facade.GetCollectionParentId(7003), 7001);
}

TEST_F(FunctionDataTreesTest, TreeNamesJoinThePathsNames) {
  ASSERT_TRUE(InitFresh());
  // A range runs from first up to, but not including, end. An end of 0 reaches the last name, and
  // -1 here gives the first and last names without the middle one. A start past the path, such as
  // 5, gives the whole path.
  struct Case {
    const char16_t* separator;
    int first, end;
    const char16_t* name;
  };
  // The path of 7002 is 集合, 股票, 沪市.
  const Case cases[] = {{u"-", 1, 0, u"股票-沪市"}, {u"/", 0, -1, u"集合/沪市"}, {u"/", 0, 2, u"集合/股票"},
                        {u"/", 5, 9, u"集合/股票/沪市"}, {u"", 2, 0, u"沪市"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.end);
    EXPECT_EQ(facade.sb_GetCollectionTreeName(7002, c.separator, c.first, c.end), c.name);
  }
  // The short form equals the separator "-" with the range 1 to 0, so the top name 集合 is left out.
  EXPECT_EQ(facade.GetCollectionTreeName(7002), u"股票-沪市");
  EXPECT_EQ(facade.GetCollectionTreeName(7010), u"");  // no place in a tree
}

TEST_F(FunctionDataTreesTest, ItemsOfACollectionAreItsFullListOrOnlyItsTradeEntities) {
  InitWithSamples();
  std::set<int> items;
  EXPECT_FALSE(facade.GetItems(1001, items));  // a trade entity is no collection
  EXPECT_FALSE(facade.GetItems(7999, items));  // not registered
  ASSERT_TRUE(facade.GetItems(7001, items));
  // The full list goes down through the levels: the two leaf collections themselves, their trade
  // entities and the index 8100.
  EXPECT_EQ(items, (std::set<int>{1001, 1002, 1003, 7002, 7003, 8100}));
  std::vector<int> trades;
  ASSERT_TRUE(facade.GetItems(u"股票", trades, false, true));
  // The last argument keeps the trade entities alone, so 7002, 7003 and 8100 drop out.
  EXPECT_EQ(trades, (std::vector<int>{1001, 1002, 1003}));
  // Only the collection's own non-trade ids are left out: a set gathering several answers keeps what it held.
  std::set<int> gathered{7010};
  ASSERT_TRUE(facade.GetItems(u"股票", gathered, false, true));
  EXPECT_EQ(gathered, (std::set<int>{1001, 1002, 1003, 7010}));
  std::vector<int> leaf;
  ASSERT_TRUE(facade.GetLeafItems(leaf, u"ha_stock"));
  // The key ha_stock leads to 7002 through the INI, and these are its two members.
  EXPECT_EQ(leaf, (std::vector<int>{1001, 1002}));
  EXPECT_FALSE(facade.GetLeafItems(leaf, u"no_such_leaf"));
  std::vector<int> own;
  ASSERT_TRUE(facade.GetLeafItems(7001, own));
  EXPECT_EQ(own, (std::vector<int>{7002, 7003}));  // not deep
}

// Covers a collection that is registered but whose members were never read: the call fails and
// leaves the list empty, instead of passing off an empty list as the answer.
TEST_F(FunctionDataTreesTest, ItemsFailWhenTheSecondLevelSamplesCannotBeLoaded) {
  Ini(u"samplefile", u"count", u"0");  // no start-up samples, and no data engine to fetch them
  ASSERT_TRUE(InitFresh());
  std::vector<int> items;
  EXPECT_FALSE(facade.GetItems(7002, items));
  EXPECT_TRUE(items.empty());
  EXPECT_FALSE(facade.LoadLeafCollectionSample(7002));
  EXPECT_FALSE(facade.LoadLeafCollectionSample(3));  // a top collection has no second level
}

// Runs one security for each branch of the board decision. The order of the branches shows in
// pairs such as 1001 and 1005, which differ in the industry block alone.
TEST_F(FunctionDataTreesTest, TheBoardCollectionFollowsTheBoardTable) {
  InitWithSamples();
  FakeSecuritiesLayer layer;
  // Builds a record from its defaults and lets the given function change the fields that matter,
  // so each row below names just those.
  auto facts = [](auto set) {
    SecurityFacts s;
    set(s);
    return s;
  };
  layer.securities = {
      {1001, facts([](SecurityFacts& s) { s.stock = s.shanghai = s.stockA = true; })},
      {1002, facts([](SecurityFacts& s) { s.stock = s.shenzhen = s.stop = true; })},
      {1003, facts([](SecurityFacts& s) { s.stock = s.hongKong = true; })},
      {1004, facts([](SecurityFacts& s) { s.stock = s.hongKong = true; })},
      {1005, facts([](SecurityFacts& s) { s.stock = s.shanghai = s.stockA = true, s.industryBlockId = 41000001; })},
      {1006, facts([](SecurityFacts& s) { s.fund = s.fundOpen = s.baseInfoStatus = 1; })},
      {1007, facts([](SecurityFacts& s) {
         // The end date 20240601 lies after the server date 20240301, so the warrant is still
         // running.
         s.warrant = s.hasWarrantRecord = true, s.warrantEndDate = 20240601, s.serverDate = 20240301;
       })},
      {1008, facts([](SecurityFacts& s) { s.index = true; })},
      {4998600, facts([](SecurityFacts& s) { s.index = s.shanghai = true, s.baseInfoStatus = 1; })},
  };
  // Recorded before the questions below, because the running warrant is answered from this entry.
  ASSERT_TRUE(facade.AddSecurityCollection(1007, 7003));
  // Two failure values are kept apart: -1 means a leaf was chosen but the INI has no id for it,
  // INT_MIN that no collection was found at all.
  const struct {
    int id;
    int collection;
    const char* why;
  } rows[] = {
      {1001, 7002, "a Shanghai A share without industry block: the leaf ha_stock"},
      {1002, 50010031, "a stopped stock, whatever its market"},
      {1003, 7003, "a Hong Kong stock in the leaf hk_carveout only"},
      {1004, -1, "a Hong Kong stock in neither leaf: hk_mainblock, which the INI lacks"},
      {1005, 41000001, "the industry block"},
      {1006, 50010145, "issued, not yet listed"},
      {1007, 7003, "a warrant whose record has not ended: the recorded collection"},
      {1008, INT_MIN, "an index of no listed group, with nothing recorded"},
      {4998600, -1, "a custom index is never unlisted: the leaf hu_index, which the INI lacks"},
      {9999, INT_MIN, "no such security"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(facade.GetSecuritysCollection(row.id), row.collection);
  }
  layer.quoteStore = false;
  // The same security gave 7002 above; without the quote store its facts are not used.
  EXPECT_EQ(facade.GetSecuritysCollection(1001), INT_MIN);
}

TEST_F(FunctionDataTreesTest, XmlDataNeedsAKnownIndicatorAndAKeyOfItsKind) {
  // Indicator 301 is keyed by the institution (key kind 2), 302 by the security, 303 by an unknown kind.
  auto record = [](int32_t id, uint8_t keyKind) {
    // A zeroed record with two fields filled in: the id at the start and the key kind at its real
    // offset, so the helper follows the struct if its layout changes.
    std::string bytes(sizeof(Qn::Data::IndicatorData), '\0');
    std::memcpy(bytes.data(), &id, sizeof id);
    bytes[offsetof(Qn::Data::IndicatorData, keyKind)] = static_cast<char>(keyKind);
    return bytes;
  };
  // Adds just the dictionary; its base constructor registers the layer, so the facade finds the
  // indicators loaded below.
  struct Layer : FakeSecuritiesLayer {
    Qn::Data::Indicator* GetIndicatorDictionary() override { return &dictionary; }
    Qn::Data::Indicator dictionary;
  } layer;
  ASSERT_TRUE(layer.dictionary.Load(Write("Indicator.dat", record(301, 2) + record(302, 0) + record(303, 3))));
  // Three entries of three numbers each, starting with the menu item and its indicator: item 1 has
  // 301, item 2 has 302 and item 3 has 303.
  WriteSystemDataFile("Menu_Item_Map.dat",
                  RecordBytes().I32(1).I32(301).I32(1).I32(2).I32(302).I32(1).I32(3).I32(303).I32(1).bytes);
  Qn::Data::MenuItemMapData::GetInstance()->Reset();
  Qn::Core::Table table;
  // The layer holds no securities, so 1001 has no institution that could serve as the key.
  EXPECT_FALSE(facade.GetDataFromXML(u"t", 1, 1001, table)) << "key kind 2 and an id that is no security";
  EXPECT_FALSE(facade.GetDataFromXML(u"t", 3, 1001, table)) << "an unknown key kind";
  EXPECT_FALSE(facade.GetDataFromXML(u"t", 4, 1001, table)) << "a menu item without indicators";
  EXPECT_FALSE(facade.GetDataFromXML(u"", 2, 1001, table)) << "no table name";
  // Item 2 has a known indicator and the security itself as key, so this call gets past the
  // earlier checks and fails for want of a page.
  EXPECT_FALSE(facade.GetDataFromXML(u"t", 2, 1001, table)) << "no page: the XML service does not run";
}
