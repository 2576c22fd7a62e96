#include "data/dictionary/CollectionManager.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/DataFileIO.h"
#include "data/datafile/ObjectKindTable.h"
#include "data/records/FieldText.h"
#include "data/status/DataStatus.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

std::unique_ptr<CollectionManager> g_manager;
// The manager whose trees this thread builds, so that its own event
// followers read the trees without waiting for themselves.
thread_local const CollectionManager* t_building = nullptr;

constexpr DWORD kIniValueUnits = 256;
const char16_t kItemCollectionName[] = u"指标";

// A decimal integer at the start of the trimmed text; 0 when there is none.
int32_t DecimalOf(CString text) {
  text.Trim();
  const std::string digits = ToUtf8(text.Str());
  int32_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace

// What the tree worker reads: the child lists and, per collection with an
// index record, its tree number and collection, copied on the starting
// thread so that the worker shares nothing that others change meanwhile.
struct CollectionTreeInput {
  std::unordered_map<int32_t, std::vector<int>> children;
  std::unordered_map<int32_t, std::pair<int32_t, Collection*>> placed;
};

LeafValue ParseLeafValue(CString text) {
  text.Trim();
  const int comma = text.ReverseFind(u',');
  if (comma < 0)
    return {DecimalOf(text), 0};
  return {DecimalOf(text.Left(comma)), DecimalOf(text.Mid(comma + 1))};
}

CString CollectionIndexRecord::Name() const { return FieldText(name, kNameUsed); }

CollectionManager::~CollectionManager() {
  if (builder.joinable())
    builder.join();
}

CollectionManager* CollectionManager::GetInstance() { return g_manager.get(); }

CollectionManager* CollectionManager::CreateInstance() {
  if (!g_manager)
    g_manager = std::make_unique<CollectionManager>();
  return g_manager.get();
}

void CollectionManager::DeleteInstance() { g_manager.reset(); }

CString CollectionManager::IniString(const char16_t* section, const CString& key) const {
  CString ini;
  {
    const std::lock_guard hold(sharedLock);
    ini = iniPath;
  }
  CString value;
  GetPrivateProfileString(section, key, u"", value.GetBuffer(kIniValueUnits), kIniValueUnits, ini);
  value.ReleaseBuffer();
  return value;
}

int32_t CollectionManager::IniInt(const char16_t* section, const CString& key) const {
  return DecimalOf(IniString(section, key));
}

CString CollectionManager::DataFile(const CString& name) const {
  // A name from the data service never leaves the system data folder.
  if (name.IsEmpty() || name.Find(u"..") >= 0)
    return {};
  CString relative = name;
  relative.TrimLeft(u"\\/");
  return Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + relative;
}

bool CollectionManager::Init(const CString& path) {
  if (path.IsEmpty())
    return false;
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  const int32_t kindCount = kinds ? kinds->GetKindCount() : 0;
  if (kindCount <= 0)
    return false;
  // Init runs once: a second one would rebuild the trees under their
  // readers. From here on the tree readers wait for the worker's end.
  if (builderStarted.exchange(true))
    return false;
  {
    const std::lock_guard hold(sharedLock);
    iniPath = path;
  }
  children[0] = std::make_unique<Collection>(0);
  for (int32_t k = 1; k <= kindCount; ++k) {
    if (k <= kMaxTrees)
      trees[static_cast<size_t>(k)] = std::make_unique<CollectionTree>();
    treeCount = std::min(k, kMaxTrees);
    CollectionIndexRecord record{};
    record.id = k == kKindItem ? kItemCollectionId : k;
    const std::string name = ToAnsi((k == kKindItem ? CString(kItemCollectionName) : kinds->GetKindName(k)).Str());
    std::memcpy(record.name, name.data(), std::min(name.size(), CollectionIndexRecord::kNameUsed));
    record.treeNumber = k;
    record.treeToUse = k;
    record.parentId = kinds->GetKindValue(k);
    Register(record, kindCount);
  }
  const int32_t indexFiles = IniInt(u"indexfile", u"count");
  for (int32_t i = 1; i <= indexFiles; ++i)
    ReadIndexFile(DataFile(IniString(u"indexfile", FormatString(u"%s%d", CString(u"if"), i))), kindCount);
  StartTreeWorker();
  // The tree worker's event followers may already ask for samples.
  const std::lock_guard hold(sampleLock);
  const int32_t sampleFiles = IniInt(u"samplefile", u"count");
  for (int32_t g = 1; g <= sampleFiles; ++g) {
    const CString file = IniString(u"samplefile", FormatString(u"%s%d", CString(u"sf"), g));
    const int32_t belong = IniInt(u"samplefile", FormatString(u"%sbelong%d", CString(u"sf"), g));
    ReadSampleFile(belong, DataFile(file), SampleBlock::kAdded);
  }
  return true;
}

void CollectionManager::ReadIndexFile(const CString& path, int32_t kindCount) {
  indexFilePath = path;
  CFile file;
  if (path.IsEmpty() || !OpenShared(file, path))
    return;
  const int64_t length = FileLength(file);
  if (length <= 0 || length > kLargestDataFile)
    return;
  std::vector<CollectionIndexRecord> read(static_cast<size_t>(length) / sizeof(CollectionIndexRecord));
  const int64_t bytes = static_cast<int64_t>(read.size() * sizeof(CollectionIndexRecord));
  // Only whole records count, also when the file shrank meanwhile.
  const int64_t got = ReadBytes(file, read.data(), bytes);
  read.resize(got < 0 ? 0 : static_cast<size_t>(got) / sizeof(CollectionIndexRecord));
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  for (CollectionIndexRecord& record : read) {
    record.treeNumber = kinds->GetKind(record.id, true);
    if (record.treeToUse == 0)
      record.treeToUse = record.treeNumber;
    if (record.parentId == 0)
      record.parentId = record.treeToUse;
    Register(record, kindCount);
  }
}

void CollectionManager::Register(const CollectionIndexRecord& record, int32_t kindCount) {
  // Fields of the packed record are copied before use, as they are not aligned.
  const int32_t id = record.id;
  const int32_t parent = record.parentId;
  const CString name = record.Name();
  // Readers on other threads may look collections and records up meanwhile.
  const std::lock_guard hold(sharedLock);
  std::unique_ptr<CollectionIndexRecord>& held = records[id];
  if (held) {
    // The last record of an id wins; its old name must not keep pointing at it.
    const auto named = recordNames.find(held->Name().Str());
    if (named != recordNames.end() && named->second == held.get())
      recordNames.erase(named);
    *held = record;
  } else {
    held = std::make_unique<CollectionIndexRecord>(record);
  }
  if (!name.IsEmpty())
    recordNames[name.Str()] = held.get();
  if (id > kindCount && !Core::UserInfo::GetInstance()->IsPermitBlockId(id))
    return;
  std::unique_ptr<Collection>& collection = registry[id];
  if (collection) {
    // A later record replaces the collection: it starts empty under the new name.
    const auto named = names.find(collection->GetName().Str());
    if (named != names.end() && named->second == collection.get())
      names.erase(named);
    collection->Clear();
  } else {
    collection = std::make_unique<Collection>(id);
  }
  collection->SetKind(Collection::kTypeIndex);
  collection->SetName(name);
  if (!name.IsEmpty())
    names[name.Str()] = collection.get();
  std::unique_ptr<Collection>& list = children[parent];
  if (!list)
    list = std::make_unique<Collection>(parent);
  list->AddItem(id);
}

void CollectionManager::StartTreeWorker() {
  auto input = std::make_shared<CollectionTreeInput>();
  {
    // AddCollectionItem may grow the registry meanwhile.
    const std::lock_guard hold(sharedLock);
    for (const auto& [parent, list] : children)
      input->children[parent] = list->OwnItems();
    for (const auto& [id, record] : records) {
      const auto registered = registry.find(id);
      const int32_t treeNumber = record->treeNumber;
      input->placed[id] = {treeNumber, registered == registry.end() ? nullptr : registered->second.get()};
    }
  }
  builder = std::thread([this, input] {
    t_building = this;
    BuildTrees(*input);
  });
}

void CollectionManager::BuildTrees(const CollectionTreeInput& input) {
  // Depth first from parent 0, each child list in reading order; a
  // collection is placed once, so parent loops in the files end.
  struct Level {
    CollectionTree* tree;  // null for the top level
    CollectionTreeNode* node;
    const std::vector<int>* list;
    size_t next;
  };
  std::vector<Level> stack;
  const auto top = input.children.find(0);
  if (top != input.children.end())
    stack.push_back({nullptr, nullptr, &top->second, 0});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next >= level.list->size()) {
      stack.pop_back();
      continue;
    }
    const int32_t child = (*level.list)[level.next++];
    const auto entry = input.placed.find(child);
    if (entry == input.placed.end() || nodes.count(child))
      continue;
    const auto [treeNumber, collection] = entry->second;
    CollectionTree* tree = level.tree;
    if (!tree && treeNumber >= 1 && treeNumber <= treeCount)
      tree = trees[static_cast<size_t>(treeNumber)].get();
    if (!tree)
      continue;
    CollectionTreeNode* node = tree->Append(level.node, collection);
    nodes[child] = node;
    const auto below = input.children.find(child);
    if (below != input.children.end())
      stack.push_back({tree, node, &below->second, 0});
  }
  treesBuilt = true;
  DataStatus::GetInstance()->SetDATA_COLLECTION_MAP_BULD(true);
  // The followers run before waiting readers go on; they may read the trees
  // on this thread.
  Core::EventDispatcher::GetInstance()->Stimulate(DATA_TREE_LOADED, 0, 0, 0);
  treesDone.Set();
}

bool CollectionManager::WaitForTrees() {
  if (!builderStarted)
    return false;
  if (t_building != this)
    treesDone.Wait();
  return true;
}

CollectionTree* CollectionManager::GetTree(int32_t kind) {
  if (!WaitForTrees())
    return nullptr;
  return kind >= 1 && kind <= treeCount ? trees[static_cast<size_t>(kind)].get() : nullptr;
}

bool CollectionManager::GetPath(int32_t id, std::vector<int>& path) {
  if (!WaitForTrees())
    return false;
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  const int32_t kind = kinds ? kinds->GetKind(id, true) : 0;
  if (kind == 0 || !GetTree(kind))
    return false;
  const auto found = nodes.find(id);
  if (found == nodes.end())
    return false;
  path.clear();
  for (const CollectionTreeNode* node = found->second; node; node = node->parent)
    path.push_back(node->collection ? node->collection->GetId() : 0);
  std::reverse(path.begin(), path.end());
  return true;
}

int32_t CollectionManager::GetSecondLevelId(int32_t id) {
  std::vector<int> path;
  return GetPath(id, path) && path.size() >= 2 ? path[1] : INT_MIN;
}

int32_t CollectionManager::GetParentId(int32_t id) {
  if (!WaitForTrees())
    return INT_MIN;
  const auto found = nodes.find(id);
  if (found == nodes.end() || !found->second->parent || !found->second->parent->collection)
    return INT_MIN;
  return found->second->parent->collection->GetId();
}

CollectionTree* CollectionManager::GetSubTree(int32_t id) {
  // Copies are made only from finished trees.
  if (!WaitForTrees())
    return nullptr;
  // Held while copying too, so that two askers of one id get the same copy.
  const std::lock_guard hold(sharedLock);
  const auto cached = subtrees.find(id);
  if (cached != subtrees.end())
    return cached->second.get();
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  const int32_t kind = kinds ? kinds->GetKind(id, true) : 0;
  CollectionTree* tree = kind == 0 ? nullptr : GetTree(kind);
  const CollectionTreeNode* node = tree ? tree->Find(id) : nullptr;
  if (!node)
    return nullptr;
  std::unique_ptr<CollectionTree>& copy = subtrees[id];
  copy = CollectionTree::CopySubtree(*node);
  return copy.get();
}

Collection* CollectionManager::GetCollection(int32_t id) const {
  const std::lock_guard hold(sharedLock);
  const auto found = registry.find(id);
  return found == registry.end() ? nullptr : found->second.get();
}

void CollectionManager::ForEachCollection(const std::function<void(const Collection&)>& visit) const {
  std::vector<const Collection*> ordered;
  {
    // The collections live as long as the manager, so they are visited unlocked.
    const std::lock_guard hold(sharedLock);
    ordered.reserve(registry.size());
    for (const auto& [id, collection] : registry)
      ordered.push_back(collection.get());
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const Collection* a, const Collection* b) { return a->GetId() < b->GetId(); });
  for (const Collection* collection : ordered)
    visit(*collection);
}

Collection* CollectionManager::GetCollectionByName(const CString& name) const {
  const std::lock_guard hold(sharedLock);
  const auto found = names.find(name.Str());
  return found == names.end() ? nullptr : found->second;
}

const CollectionIndexRecord* CollectionManager::GetIndexRecord(int32_t id) const {
  const std::lock_guard hold(sharedLock);
  const auto found = records.find(id);
  return found == records.end() ? nullptr : found->second.get();
}

void CollectionManager::AddSecurityCollection(int32_t securityId, int32_t collectionId) {
  const std::lock_guard hold(sharedLock);
  securityCollections[securityId] = collectionId;
}

int32_t CollectionManager::GetSecurityCollection(int32_t securityId) const {
  const std::lock_guard hold(sharedLock);
  const auto found = securityCollections.find(securityId);
  return found == securityCollections.end() ? INT_MIN : found->second;
}

}  // namespace Qn::Data
