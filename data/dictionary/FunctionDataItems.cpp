// The function-data facade's members of collections and sample loading.
#include <algorithm>
#include <climits>
#include <set>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/SecuritiesLayer.h"

namespace Qn::Data {

namespace {

// Shared body of the four GetItems overloads. It adds the deep item list to `out`, loading samples
// first if the collection is empty. Every false return comes before `out` is touched, and true
// does not promise that anything was added.
template <class Container>
bool Items(int id, Container& out, bool tradeOnly) {
  CollectionManager* manager = CollectionManager::GetInstance();
  const int32_t kind = ObjectKindOf(id);
  // Ids of kind 0 and trade entities are turned away before the manager is asked, since a trade
  // entity is a member and not a collection.
  Collection* collection = manager && kind != 0 && kind != kKindTradeEntity ? manager->GetCollection(id) : nullptr;
  if (!collection) return false;
  // The count covers the deep list, matching the deep read below. A collection that already has
  // members skips the load, so repeated calls stay cheap.
  if (collection->GetCount(true) == 0) {
    // Members are loaded per tree: the second-level collection's sample file holds them.
    const int32_t second = manager->GetSecondLevelId(id);
    // Fails both for an id without a second-level collection and for a failed load. `collection`
    // was fetched before the load and is used after it, so loading has to keep that object in
    // place.
    if (second == INT_MIN || !manager->LoadCollectionSample(second)) return false;
  }
  // What the caller's container held stays; only the collection's own non-trade ids go.
  const std::set<int> held = tradeOnly ? std::set<int>(out.begin(), out.end()) : std::set<int>();
  collection->GetCollectionItems(out, true);
  if (tradeOnly)
    std::erase_if(out, [&](int id) { return ObjectKindOf(id) != kKindTradeEntity && !held.contains(id); });
  return true;
}

// Shared body of the id and name overloads of GetLeafItems. It reads the collection's own items,
// not the deep list, and accepts a null collection so that callers can pass a lookup result
// straight in.
template <class Container>
bool LeafItems(Collection* collection, Container& out) {
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!manager || !collection) return false;
  const int32_t second = manager->GetSecondLevelId(collection->GetId());
  // The load is asked for on every call and its result is not tested: the items present are read
  // even if it fails, and the answer is still true. This differs from Items, where a failed load
  // means false.
  if (second != INT_MIN) manager->LoadCollectionSample(second);
  collection->GetCollectionItems(out, false);
  return true;
}

Collection* Named(const CString& name) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetCollectionByName(name) : nullptr;
}

}  // namespace

Collection* FunctionDataManager::GetCollection(long id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetCollection(id) : nullptr;
}

bool FunctionDataManager::GetItems(int id, std::set<int>& out, bool, bool tradeOnly) {
  return Items(id, out, tradeOnly);
}
bool FunctionDataManager::GetItems(int id, std::vector<int>& out, bool, bool tradeOnly) {
  return Items(id, out, tradeOnly);
}
bool FunctionDataManager::GetItems(CString name, std::set<int>& out, bool, bool tradeOnly) {
  const Collection* collection = Named(name);
  // The name is turned into an id and looked up again by Items, so the kind test there applies to
  // names as well.
  return collection && Items(collection->GetId(), out, tradeOnly);
}
bool FunctionDataManager::GetItems(CString name, std::vector<int>& out, bool, bool tradeOnly) {
  const Collection* collection = Named(name);
  return collection && Items(collection->GetId(), out, tradeOnly);
}

bool FunctionDataManager::GetLeafItems(int id, std::set<int>& out) { return LeafItems(GetCollection(id), out); }
bool FunctionDataManager::GetLeafItems(int id, std::vector<int>& out) { return LeafItems(GetCollection(id), out); }
bool FunctionDataManager::GetLeafItems(CString name, std::set<int>& out) { return LeafItems(Named(name), out); }
bool FunctionDataManager::GetLeafItems(CString name, std::vector<int>& out) { return LeafItems(Named(name), out); }

// The key is resolved first, then its tree's samples are loaded, and the collection is fetched
// last, so its items are read after the load. A failed load does not make the answer false; a
// negative leaf id or an absent collection does.
bool FunctionDataManager::GetLeafItems(std::vector<int>& out, CString leafKey) {
  CollectionManager* manager = CollectionManager::GetInstance();
  const int32_t leafId = manager ? manager->GetLeafCollectionId(leafKey) : -1;
  if (leafId < 0) return false;
  manager->LoadLeafSamples(leafKey);
  const Collection* leaf = manager->GetCollection(leafId);
  if (!leaf) return false;
  leaf->GetCollectionItems(out, false);
  return true;
}

bool FunctionDataManager::LoadCollectionSample(int id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->LoadCollectionSample(id);
}

bool FunctionDataManager::LoadCollectionSample(Collection* target, Collection* source) {
  if (!target || !source) return false;
  // A loaded `target` answers true without loading anything, yet `source` must be non-null even
  // then, because both are tested first.
  return target->IsLoaded() || LoadCollectionSample(source->GetId());
}

bool FunctionDataManager::LoadRciSample(CString leafKey) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->LoadLeafSamples(leafKey);
}

bool FunctionDataManager::LoadLeafCollectionSample(int id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  // A missing manager is mapped to INT_MIN, the same value as an id without a second-level
  // collection. The single test below therefore also keeps the null manager from being used.
  const int32_t second = manager ? manager->GetSecondLevelId(id) : INT_MIN;
  return second != INT_MIN && manager->LoadCollectionSample(second);
}

void FunctionDataManager::LoadCustomIndex() {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  // Does nothing when either the layer or its registry is missing, and the caller is not told.
  if (SecurityCodeMap* registry = layer ? layer->GetSecurityRegistry() : nullptr) registry->LoadCustomIndex();
}

bool FunctionDataManager::LoadCustomIndexSample2Tree(int indexId, bool add) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->SetCustomIndexMember(indexId, add);
}

// No part of the system fills the attribute collections in which the
// securities' industries, types, markets and institutions would be matched,
// so no security is found.
bool FunctionDataManager::GetItemsFromSecurity(int, std::set<int>& out) {
  // Empties the caller's container, whereas GetItems and GetLeafItems add to it. Ids gathered
  // earlier in the same container are lost here, and the answer is still true.
  out.clear();
  return true;
}
bool FunctionDataManager::GetItemsFromSecurity(int, std::vector<int>& out) {
  out.clear();
  return true;
}
bool FunctionDataManager::GetItemsFromSecurity(CString, std::set<int>& out) {
  out.clear();
  return true;
}
bool FunctionDataManager::GetItemsFromSecurity(CString, std::vector<int>& out) {
  out.clear();
  return true;
}

bool FunctionDataManager::IsBelong2(long, long) { return false; }

bool FunctionDataManager::AddSecurityCollection(int securityId, int collectionId) {
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!manager) return false;
  manager->AddSecurityCollection(securityId, collectionId);
  // True says that the manager existed and was given the pair, not that the ids were known.
  return true;
}

}  // namespace Qn::Data
