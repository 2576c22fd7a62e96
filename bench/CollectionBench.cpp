// The collections at start and in a tree picker.
//
// Init over 5,000 collections in four levels (5 roots, 50, 500 and 4,445
// leaves, in two index files) with 500,000 member ids in one start-up sample
// file, until the trees exist (WaitForTrees). Goal: under 300 ms.
//
// The full item list of a root whose items are 10,000 leaf collections of
// 10 members each, into a vector, as a tree picker opens. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "driver/io/CLog.h"
#include "platform/base/CFile.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemPath.h"
#include "services/DataFileRecords.h"
#include "services/LittleEndian.h"

namespace {

using Qn::Data::CollectionManager;
using Qn::Services::AppendLittleEndian;

constexpr int32_t kFirstCollection = 50000000;
constexpr int32_t kFirstMember = 1000000;
// A target rather than the exact total: the division among 4,445 leaves gives 112 each, so 497,840
// ids are written.
constexpr int kSampleIds = 500'000;

void I32(std::string& bytes, int32_t value) { AppendLittleEndian(bytes, value); }

// A fixed-size record of 146 bytes: the id, ten characters padded with 120 zero bytes, two zero
// integers and the parent. A parent of 0 marks a root.
std::string IndexRecord(int32_t id, int32_t parent) {
  std::string bytes;
  I32(bytes, id);
  bytes += "collection";
  bytes.append(40 + 80, '\0');
  I32(bytes, 0);
  I32(bytes, 0);
  I32(bytes, parent);
  return bytes;
}

// The home, the kind table, the INI, the index files and the sample file.
struct World {
  World() {
    setenv("QN_HOME", folder.Linux("").c_str(), 1);
    Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"bench.log"));
    system = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath();
    using Qn::Services::EncodeObjectKind;
    // Every id used here must fall in one of these ranges. Members lie in the first; collections
    // lie in the third, including those from 50900000 that BM_FullItemListOfARoot adds.
    Write(u"globalindex.dat", EncodeObjectKind({1, "entity", kFirstMember, 4999999, 0}) +
                                  EncodeObjectKind({2, "kinds", 1, 99, 0}) +
                                  EncodeObjectKind({3, "sets", kFirstCollection, 50999999, 0}));
    Qn::Data::ObjectKindTable* kinds = Qn::Data::ObjectKindTable::CreateInstance();
    kinds->SetPath(system + u"\\globalindex.dat");

    // Levels of 5, 50, 500 and 4,445 collections, each under the one before.
    std::string index[2];
    std::vector<int32_t> leaves;
    // Ids run on through the levels: roots from 50000000, then 50000005, 50000055 and, for the
    // leaves, 50000555.
    int32_t next = kFirstCollection;
    std::vector<int32_t> level;
    for (int i = 0; i < 5; ++i) {
      index[0] += IndexRecord(next, 0);
      level.push_back(next++);
    }
    for (const int size : {50, 500, 4445}) {
      std::vector<int32_t> below;
      for (int i = 0; i < size; ++i) {
        // Deals children out in turn: with 5 roots, child 7 goes under root 2. Each root gets 10
        // children, and in the last step each parent gets 8 or 9.
        const int32_t parent = level[static_cast<size_t>(i) % level.size()];
        // The three upper levels go to the first file and the leaves to the second, so the leaves'
        // parents are in another file.
        index[size == 4445 ? 1 : 0] += IndexRecord(next, parent);
        below.push_back(next++);
      }
      level = below;
    }
    // The sample file opens with 20 zero bytes; then each leaf has its id, its member count and
    // that many member ids.
    std::string samples(20, '\0');
    const int perLeaf = kSampleIds / static_cast<int>(level.size());
    int32_t member = kFirstMember;
    for (const int32_t leaf : level) {
      I32(samples, leaf);
      I32(samples, perLeaf);
      // The first id is 1000000 % 4000000 + 1000000 = 2000000 and the last 2497839, all different.
      // The remainder keeps any larger count within 4999999, the end of the member range.
      for (int i = 0; i < perLeaf; ++i)
        I32(samples, member++ % 4000000 + kFirstMember);
    }
    Write(u"index1.dat", index[0]);
    Write(u"index2.dat", index[1]);
    Write(u"samples.dat", samples);
    ini = system + u"\\data_collections.ini";
    WritePrivateProfileString(u"indexfile", u"count", u"2", ini);
    WritePrivateProfileString(u"indexfile", u"if1", u"index1.dat", ini);
    WritePrivateProfileString(u"indexfile", u"if2", u"index2.dat", ini);
    WritePrivateProfileString(u"samplefile", u"count", u"1", ini);
    WritePrivateProfileString(u"samplefile", u"sf1", u"samples.dat", ini);
    // This is kFirstCollection written as text, so the two must change together.
    WritePrivateProfileString(u"samplefile", u"sfbelong1", u"50000000", ini);
  }
  void Write(const char16_t* name, const std::string& bytes) const {
    CFile file;
    if (file.Open(system + u"\\" + name, CFile::modeCreate | CFile::modeWrite))
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }

  TempFolder folder;
  CString system;
  CString ini;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_InitUntilTreesExist(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    CollectionManager* manager = CollectionManager::CreateInstance();
    const bool initialised = manager->Init(world.ini);
    // Part of the timed stretch, because the goal is counted until the trees exist and not until
    // Init returns.
    manager->WaitForTrees();
    benchmark::DoNotOptimize(initialised);
    state.PauseTiming();
    // The first id after the 555 collections of the upper levels, 50000555. It should hold 500,000
    // / 4,445 = 112 members.
    const int32_t firstLeaf = kFirstCollection + 5 + 50 + 500;
    if (!initialised || manager->GetSubTree(kFirstCollection) == nullptr ||
        manager->GetCollection(firstLeaf)->GetCount(false) != kSampleIds / 4445)
      state.SkipWithError("no tree or no samples");
    // Removes the manager outside the timing, so the next iteration loads everything again.
    CollectionManager::DeleteInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitUntilTreesExist)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullItemListOfARoot(benchmark::State& state) {
  // Called for its side effects: the home folder and the kind table have to be set up before items
  // are added.
  TheWorld();
  CollectionManager* manager = CollectionManager::CreateInstance();
  constexpr int32_t kRoot = 50900000;
  int32_t member = kFirstMember;
  // Gives 10,000 leaves with 10 members each, 100,000 different ids from 1000000 on. Init is not
  // called, so the manager holds just what is added here.
  for (int32_t leaf = kRoot + 1; leaf <= kRoot + 10'000; ++leaf) {
    manager->AddCollectionItem(kRoot, leaf, u"root");
    for (int i = 0; i < 10; ++i)
      manager->AddCollectionItem(leaf, member++, u"leaf");
  }
  const Qn::Data::Collection* root = manager->GetCollection(kRoot);
  for (auto _ : state) {
    // A new vector each time, so its growth is part of the measured cost.
    std::vector<int> items;
    benchmark::DoNotOptimize(root->GetCollectionItems(items, true));
  }
  CollectionManager::DeleteInstance();
}
BENCHMARK(BM_FullItemListOfARoot)->Unit(benchmark::kMillisecond);

}  // namespace
