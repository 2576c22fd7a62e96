#pragma once
// The collections of the data service and their classification trees. The
// collections INI ("\data_collections.ini" of the system data folder) names
// the root of each tree (rci0 to rci12), the leaf collections by key, the
// index files (146-byte records: id, name, tree, parent) and the start-up
// sample files; sample files hold the members, in blocks {collection id, n,
// n ids} after a 20-byte head.
//
// Init registers every collection and builds the trees, one per object kind,
// on a worker thread; the tree readers (GetSubTree, GetPath, GetParentId,
// GetSecondLevelId) wait for the worker's end, and the event
// DATA_TREE_LOADED and the data status's tree-built flag come then. Members
// are loaded on demand, one tree's sample file at a time.
//
// The window thread and the data layer's workers use the manager at once,
// also while Init runs: the registry and the names (looked up, filled by
// Init, grown by AddCollectionItem), the index records, the security map,
// the INI's path and the subtree cache are guarded by one lock, and Init and
// AddCollectionItem change their collections under it (the lock order is
// the manager's, then a collection's). The tree readers wait for the worker
// once Init has begun. Sample loading runs on whichever thread asks first,
// one load at a time, so that two first askers read a file once; a reload
// fills each collection aside and puts its items in place whole.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "data/dictionary/Collection.h"
#include "data/dictionary/CollectionIndexRecord.h"
#include "data/dictionary/CollectionTree.h"
#include "driver/threading/Event.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// Raised on the event bus, with no values, when the trees have been built.
inline constexpr uint32_t DATA_TREE_LOADED = 6;

// A leaf value "7001,3": the leaf collection id and the rci number of the tree
// that holds its samples (0 when absent). The text is trimmed; the id is the
// part before the last comma.
struct LeafValue {
  int32_t id = 0;
  int32_t rci = 0;
};
LeafValue ParseLeafValue(CString text);

struct CollectionTreeInput;

class CollectionManager {
 public:
  static constexpr int32_t kMaxTrees = 127;
  static constexpr int32_t kItemCollectionId = 39900001;  // the collection of kind 4

  CollectionManager() = default;
  CollectionManager(const CollectionManager&) = delete;
  CollectionManager& operator=(const CollectionManager&) = delete;
  // Waits for the tree worker.
  virtual ~CollectionManager();

  // The process-wide manager, which the data layer's start creates and the
  // end deletes; null in between.
  static CollectionManager* GetInstance();
  static CollectionManager* CreateInstance();
  static void DeleteInstance();

  // Registers the kinds' collections and those of the index files, starts
  // the tree worker and reads the start-up sample files. False for an empty
  // path, a kind table without kinds, or a manager whose trees were started.
  bool Init(const CString& iniPath);

  // The registered collection; null when absent.
  Collection* GetCollection(int32_t id) const;
  // Visits every registered collection once, in id order.
  void ForEachCollection(const std::function<void(const Collection&)>& visit) const;
  Collection* GetCollectionByName(const CString& name) const;
  const CollectionIndexRecord* GetIndexRecord(int32_t id) const;

  // Loads the members of a collection from its sample ex-file once; false
  // when it is not registered or the file is not usable.
  bool LoadCollectionSample(int32_t id);
  // LoadCollectionSample of the root under "rci<n>".
  bool LoadRciSample(int32_t n);
  // Re-reads "<system data folder>\<id>.dat" for every collection loaded so
  // far; each collection it fills gets the file's items in place of its own
  // at once, so readers meanwhile see the old items or the new ones.
  bool ReLoadCollection();
  // When both ids are above 0: finds or makes the collection (kind 1, the
  // name), then adds the item.
  void AddCollectionItem(int32_t collectionId, int32_t itemId, const CString& name);

  // The root id under "rci<n>" of root_collection_id; 0 when absent.
  int32_t GetRootCollectionId(int32_t n) const;
  // -1 for an empty or absent key.
  int32_t GetLeafCollectionId(const CString& key) const;
  // Loads the samples of the leaf's tree, then whether the leaf's own items hold the id.
  bool IsLeafCollectionSample(const CString& key, int32_t id);
  // Loads the samples of the leaf's tree; false when the key is absent.
  bool LoadLeafSamples(const CString& key);

  // Fills "private_index" once with the custom indices (all but the leaf
  // "custom_block_index"); false, marking nothing, without the leaf, its
  // collection or a custom index.
  bool LoadCustomIndexCollection();
  // Adds the index to, or removes it from, "private_index"; a removal also
  // drops the index's security object. False without that collection.
  bool SetCustomIndexMember(int32_t indexId, bool add);

  // The ids from the top of the id's tree down to the id; false without kind, tree or node.
  bool GetPath(int32_t id, std::vector<int>& path);
  // Path element 1; INT_MIN for a shorter path.
  int32_t GetSecondLevelId(int32_t id);
  // INT_MIN without node or parent.
  int32_t GetParentId(int32_t id);
  // A copy of the subtree under the id, made once and cached; null without
  // kind or node.
  CollectionTree* GetSubTree(int32_t id);
  // The tree of an object kind; null for 0 and kinds without tree.
  CollectionTree* GetTree(int32_t kind);
  int32_t GetTreeCount() const { return treeCount; }

  // Waits until the tree worker has ended; false at once when Init has not
  // begun the trees (there are none to read then).
  bool WaitForTrees();
  bool IsTreeBuilt() const { return treesBuilt.load(); }

  // The security map, which the function-data facade fills.
  void AddSecurityCollection(int32_t securityId, int32_t collectionId);
  // INT_MIN when none.
  int32_t GetSecurityCollection(int32_t securityId) const;
  // A flag that nothing sets.
  bool GetLoadSecurityProFlag() const { return securityPropertiesLoaded; }

  // The collections whose sample files were read, in reading order.
  std::vector<int32_t> GetLoadedList() const;

 private:
  void Register(const CollectionIndexRecord& record, int32_t kindCount);
  void ReadIndexFile(const CString& path, int32_t kindCount);
  void StartTreeWorker();
  void BuildTrees(const CollectionTreeInput& input);
  // What a sample file's block does to its collection's items.
  enum class SampleBlock { kAdded, kReplacing };
  // Reads the sample file at `path` for collection `target`.
  bool ReadSampleFile(int32_t target, const CString& path, SampleBlock blocks);
  void MarkLoaded(int32_t id);
  bool IsLimited(int32_t id) const;
  CString IniString(const char16_t* section, const CString& key) const;
  int32_t IniInt(const char16_t* section, const CString& key) const;
  CString DataFile(const CString& name) const;

  // Guards registry, names, records, recordNames, subtrees, securityCollections and iniPath.
  mutable std::mutex sharedLock;
  // Held by each sample load from its loaded test to its mark; guards loadedList.
  mutable std::recursive_mutex sampleLock;
  std::array<std::unique_ptr<CollectionTree>, kMaxTrees + 1> trees;  // slot 0 holds none
  int32_t treeCount = 0;
  std::unordered_map<int32_t, std::unique_ptr<Collection>> registry;
  std::unordered_map<std::u16string, Collection*> names;
  std::unordered_map<int32_t, std::unique_ptr<CollectionIndexRecord>> records;
  std::unordered_map<std::u16string, CollectionIndexRecord*> recordNames;
  std::unordered_map<int32_t, std::unique_ptr<Collection>> children;  // parent id -> child ids
  std::unordered_map<int32_t, CollectionTreeNode*> nodes;
  std::unordered_map<int32_t, std::unique_ptr<CollectionTree>> subtrees;
  std::unordered_map<int32_t, int32_t> securityCollections;
  std::vector<int32_t> loadedList;
  CString iniPath;
  CString indexFilePath;
  CString sampleFilePath;
  std::thread builder;
  Drive::Threading::Event treesDone{true, false};
  std::atomic<bool> builderStarted{false};  // set when Init begins the trees
  std::atomic<bool> treesBuilt{false};
  bool securityPropertiesLoaded = false;
};

}  // namespace Qn::Data
