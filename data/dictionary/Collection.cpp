#include "data/dictionary/Collection.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

IMPLEMENT_DYNCREATE(Collection, CObject)

Collection::Collection(const Collection& other)
    : CObject(other), kind(other.kind.load()), id(other.id), vectorForm(other.vectorForm), loaded(other.loaded.load()) {
  const std::lock_guard hold(other.lock);
  name = other.name;
  itemSet = other.itemSet;
  itemVector = other.itemVector;
}

Collection& Collection::operator=(const Collection& other) {
  if (this == &other)
    return *this;
  CString otherName;
  std::set<int> set;
  std::vector<int> vector;
  {
    const std::lock_guard hold(other.lock);
    otherName = other.name;
    if (vectorForm)
      vector = other.itemVector;
    else
      set = other.itemSet;
  }
  id = other.id;
  const std::lock_guard hold(lock);
  name = otherName;
  itemSet = std::move(set);
  itemVector = std::move(vector);
  return *this;
}

CString Collection::GetName() const {
  const std::lock_guard hold(lock);
  return name;
}

void Collection::SetName(const CString& text) {
  const std::lock_guard hold(lock);
  if (name != text)
    name = text;
}

void Collection::SetName(const uint8_t* ansiText) {
  SetName(ansiText ? FromAnsi(reinterpret_cast<const char*>(ansiText)) : CString());
}

void Collection::Clear() {
  const std::lock_guard hold(lock);
  itemSet.clear();
  itemVector.clear();
}

bool Collection::IsValid(int32_t item) const { return ObjectKindOf(item) != 0; }

bool Collection::IsCollection(int32_t item) const {
  if (item == id)
    return true;
  const int32_t kind = ObjectKindOf(item);
  return kind != 0 && kind != kKindTradeEntity;
}

bool Collection::AddItem(int32_t item) { return IsValid(item) && AddItem1(item); }

bool Collection::AddItem1(int32_t item) {
  const std::lock_guard hold(lock);
  if (!vectorForm)
    return itemSet.insert(item).second;
  itemVector.push_back(item);
  return true;
}

bool Collection::RemoveOwn(int32_t item) {
  if (!vectorForm) {
    const std::lock_guard hold(lock);
    return itemSet.erase(item) > 0;
  }
  RemoveItemVector(item);
  return true;
}

bool Collection::RemoveItem(int32_t item, bool deep) {
  const bool removed = RemoveOwn(item);
  if (deep) {
    for (Collection* child : Reachable())
      child->RemoveOwn(item);
  }
  return removed;
}

bool Collection::RemoveItemVector(int32_t item) {
  const std::lock_guard hold(lock);
  const auto found = std::find(itemVector.begin(), itemVector.end(), item);
  if (found == itemVector.end())
    return false;
  itemVector.erase(found);
  return true;
}

bool Collection::Holds(int32_t item) const {
  if (vectorForm)
    return ContainsVector(item);
  const std::lock_guard hold(lock);
  return itemSet.count(item) > 0;
}

bool Collection::ContainsVector(int32_t item) const {
  const std::lock_guard hold(lock);
  return std::find(itemVector.begin(), itemVector.end(), item) != itemVector.end();
}

bool Collection::Contains(int32_t item, bool deep) const {
  if (Holds(item))
    return true;
  if (!deep)
    return false;
  const std::vector<Collection*> children = Reachable();
  return std::any_of(children.begin(), children.end(), [item](const Collection* c) { return c->Holds(item); });
}

bool Collection::Contains(int32_t item, int32_t& owner) const {
  if (!HasChildCollection()) {
    if (Holds(item))
      owner = id;
    return true;
  }
  for (const Collection* child : Reachable()) {
    if (!child->HasChildCollection() && child->Holds(item))
      owner = child->id;
  }
  return true;
}

std::vector<int> Collection::OwnItems() const {
  const std::lock_guard hold(lock);
  return vectorForm ? itemVector : std::vector<int>(itemSet.begin(), itemSet.end());
}

std::set<int> Collection::SetItems() const {
  const std::lock_guard hold(lock);
  return itemSet;
}

std::vector<int> Collection::VectorItems() const {
  const std::lock_guard hold(lock);
  return itemVector;
}

std::vector<Collection*> Collection::Reachable() const {
  std::vector<Collection*> reached;
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!manager)
    return reached;
  std::unordered_set<const Collection*> visited{this};
  std::vector<const Collection*> stack{this};
  std::vector<Collection*> children;
  while (!stack.empty()) {
    const Collection* current = stack.back();
    stack.pop_back();
    children.clear();
    // Read first: the manager is not asked under the collection's lock.
    for (const int item : current->OwnItems()) {
      Collection* child = manager->GetCollection(item);
      if (child && current->IsCollection(item) && visited.insert(child).second)
        children.push_back(child);
    }
    // Depth first, the children in item order.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      stack.push_back(*child);
    if (current != this)
      reached.push_back(const_cast<Collection*>(current));
  }
  return reached;
}

std::vector<int> Collection::FullItems() const {
  std::vector<int> items = OwnItems();
  for (const Collection* child : Reachable()) {
    const std::vector<int> own = child->OwnItems();
    items.insert(items.end(), own.begin(), own.end());
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

int32_t Collection::GetCollectionItems(std::set<int>& out, bool full) const {
  if (vectorForm) {
    std::vector<int> items;
    const int32_t length = GetCollectionItems(items, full);
    out.insert(items.begin(), items.end());
    return length;
  }
  if (full) {
    const std::vector<int> items = FullItems();
    out.insert(items.begin(), items.end());
  } else {
    out.merge(SetItems());
  }
  return static_cast<int32_t>(out.size());
}

int32_t Collection::GetCollectionItems(std::vector<int>& out, bool full) const {
  if (!vectorForm) {
    std::set<int> items;
    GetCollectionItems(items, full);
    out.assign(items.begin(), items.end());
  } else if (!full) {
    const std::vector<int> own = VectorItems();
    out.insert(out.end(), own.begin(), own.end());
  } else {
    // The sorted union of what `out` held and the full list, each id once.
    std::vector<int> merged = FullItems();
    std::vector<int> held = out;
    std::sort(held.begin(), held.end());
    out.clear();
    std::set_union(held.begin(), held.end(), merged.begin(), merged.end(), std::back_inserter(out));
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  return static_cast<int32_t>(out.size());
}

int32_t Collection::GetCount(bool full) const {
  if (full)
    return static_cast<int32_t>(FullItems().size());
  const std::lock_guard hold(lock);
  return static_cast<int32_t>(vectorForm ? itemVector.size() : itemSet.size());
}

int Collection::GetChildCollectionCount() const {
  const std::vector<int> items = FullItems();
  return static_cast<int>(std::count_if(items.begin(), items.end(), [this](int item) { return IsCollection(item); }));
}

bool Collection::HasChildCollection() const {
  const std::vector<int> items = OwnItems();
  return std::any_of(items.begin(), items.end(), [this](int item) { return IsCollection(item); });
}

bool Collection::IsChildCollection(const Collection* other) const { return other && Holds(other->id); }

Collection* Collection::FindChildCollection(int32_t item, bool deep) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && Contains(item, deep) ? manager->GetCollection(item) : nullptr;
}

bool Collection::AddChildCollection(const Collection* child) {
  if (!child || child->Holds(id))
    return false;
  return AddItem(child->id);
}

bool Collection::RemoveChildCollection(int32_t item, bool deep) { return IsCollection(item) && RemoveItem(item, deep); }

void Collection::GetChildCollection(Collection& out) const {
  out.Clear();
  for (const int item : FullItems()) {
    if (IsCollection(item))
      out.AddItem(item);
  }
}

void Collection::Copy(const Collection& other, bool all) {
  // The other's form that matches this one's.
  const std::vector<int> items = vectorForm ? other.VectorItems() : std::vector<int>();
  const std::set<int> set = vectorForm ? std::set<int>() : other.SetItems();
  if (all) {
    const std::lock_guard hold(lock);
    if (vectorForm)
      itemVector = items;
    else
      itemSet = set;
    return;
  }
  Clear();
  if (vectorForm) {
    for (const int item : items)
      AddItem(item);
  } else {
    for (const int item : set)
      AddItem(item);
  }
}

void Collection::KeepValid() {
  // Asked outside the lock: IsValid may be another class's.
  std::set<int> invalid;
  for (const int item : SetItems())
    if (!IsValid(item))
      invalid.insert(item);
  const std::lock_guard hold(lock);
  for (const int item : invalid)
    itemSet.erase(item);
}

void Collection::And(const Collection& other, bool validOnly) {
  if (vectorForm)
    return;
  const std::vector<int> items = other.OwnItems();
  const std::set<int> kept(items.begin(), items.end());
  {
    const std::lock_guard hold(lock);
    std::erase_if(itemSet, [&kept](int item) { return !kept.count(item); });
  }
  if (validOnly)
    KeepValid();
}

void Collection::Or(const Collection& other, bool validOnly) {
  if (vectorForm)
    return;
  std::vector<int> items = other.OwnItems();
  if (validOnly)
    std::erase_if(items, [this](int item) { return !IsValid(item); });
  const std::lock_guard hold(lock);
  itemSet.insert(items.begin(), items.end());
}

void Collection::Xor(const Collection& other, bool validOnly) {
  if (vectorForm)
    return;
  const std::vector<int> items = other.OwnItems();
  {
    const std::lock_guard hold(lock);
    for (const int item : std::set<int>(items.begin(), items.end())) {
      if (!itemSet.erase(item))
        itemSet.insert(item);
    }
  }
  if (validOnly)
    KeepValid();
}

void Collection::Diff(const Collection& other, bool validOnly) {
  if (vectorForm)
    return;
  const std::vector<int> items = other.OwnItems();
  {
    const std::lock_guard hold(lock);
    for (const int item : items)
      itemSet.erase(item);
  }
  if (validOnly)
    KeepValid();
}

}  // namespace Qn::Data
