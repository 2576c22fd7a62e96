#pragma once
// A collection: a named set of ids (an index's securities, a block, an
// industry, a board, an issuer's securities, the user's custom indices).
// The items are held in one of two forms: a vector (insertion order,
// duplicates allowed; the default) or an ordered set; only the selected form
// is used, and it is chosen while the collection is empty.
//
// Collections nest: an item that is a collection id (the collection's own id,
// or an id whose object kind is neither 0 nor 1) names a child, found in the
// collection manager's registry (none while there is no manager). The full
// item list is the union of the own items and the full lists of the children;
// every walk visits each collection once, so a collection listing itself or
// an ancestor is not entered again.
//
// The window thread and the data layer's workers share collections: the
// items and the name are read and changed under the collection's own lock,
// and every read hands out a copy. The lock is never held while the manager
// is asked (AddCollectionItem adds under the manager's lock) nor while
// another collection's lock is taken, so the walks and the set operations
// read their other collections' items first.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class Collection : public CObject {
  DECLARE_DYNCREATE(Collection)

 public:
  // The collection's kind.
  static constexpr int32_t kNormal = 0;
  static constexpr int32_t kTypeIndex = 1;  // every collection of the data service
  static constexpr int32_t kIndex = 2;

  Collection() = default;
  explicit Collection(int32_t id) : id(id) {}
  Collection(const Collection& other);
  // Copies id, name and the items of the form this collection uses (from the
  // same form of the other), after clearing; kind and flags stay.
  Collection& operator=(const Collection& other);

  int32_t GetId() const { return id; }
  CString GetName() const;
  void SetName(const CString& text);
  void SetName(const uint8_t* ansiText);
  void SetKind(int32_t value) { kind = value; }
  bool IsNormal() const { return kind == kNormal; }
  bool IsTypeIndex() const { return kind == kTypeIndex; }
  bool IsIndex() const { return kind == kIndex; }

  // True: the vector form; false: the set form. Chosen before the
  // collection is shared.
  void SetSampleInVector(bool vector) { vectorForm = vector; }
  bool IsSampleInVector() const { return vectorForm; }
  void Loaded() { loaded = true; }
  bool IsLoaded() const { return loaded; }

  virtual void Clear();
  virtual void FillCollection() {}
  // The id has an object kind.
  virtual bool IsValid(int32_t id) const;
  bool IsCollection(int32_t id) const;

  // False for an id without kind; in set form also for one already held.
  virtual bool AddItem(int32_t id);
  // The same without the kind test.
  bool AddItem1(int32_t id);
  // Vector form: the first occurrence goes and the answer is true; set form:
  // true when the id was held. `deep` also removes it from every child.
  virtual bool RemoveItem(int32_t id, bool deep);
  bool RemoveItemVector(int32_t id);

  // The own items hold the id; with `deep`, or any child collection does.
  bool Contains(int32_t id, bool deep) const;
  bool ContainsVector(int32_t id) const;
  // Always true. `owner` becomes the id of the last leaf collection (one
  // without children) of the full item list that holds the id; untouched
  // when none does.
  bool Contains(int32_t id, int32_t& owner) const;

  // `out` keeps what it held, so a caller may gather several collections
  // into one set. Vector form: it receives the vector answer; the result is
  // that vector's length. Set form: it receives the own items (or the full
  // list); the result is the size of `out`.
  int32_t GetCollectionItems(std::set<int>& out, bool full) const;
  // Vector form: the own items are appended in order, or with `full` the full
  // list is merged into `out` (ascending, each id once). Set form: `out` is
  // emptied and receives the set answer in ascending order. The result is
  // the size of `out`.
  int32_t GetCollectionItems(std::vector<int>& out, bool full) const;
  int32_t GetCount(bool full) const;

  int GetChildCollectionCount() const;
  bool HasChildCollection() const;
  bool IsChildCollection(const Collection* other) const;
  Collection* FindChildCollection(int32_t id, bool deep) const;
  bool AddChildCollection(const Collection* child);
  bool RemoveChildCollection(int32_t id, bool deep);
  // Empties `out`, then adds every collection id of the full item list.
  void GetChildCollection(Collection& out) const;

  // With `all` this form takes the other's same form unchanged; without, it
  // is emptied and takes the other's items that have an object kind.
  virtual void Copy(const Collection& other, bool all);
  // Set operations with the other's items, in set form only (nothing in
  // vector form). With `validOnly`, Or adds only ids with a kind and the
  // results of And, Xor and Diff keep only ids with a kind.
  virtual void And(const Collection& other, bool validOnly);
  virtual void Or(const Collection& other, bool validOnly);
  virtual void Xor(const Collection& other, bool validOnly);
  virtual void Diff(const Collection& other, bool validOnly);

  // The own items of the form in use, in its order.
  std::vector<int> OwnItems() const;

 private:
  // Every registered child collection reached through the items, depth
  // first in item order, each once and never this one.
  std::vector<Collection*> Reachable() const;
  bool Holds(int32_t id) const;
  bool RemoveOwn(int32_t id);
  // The full item list, ascending, each id once.
  std::vector<int> FullItems() const;
  // Copies of the set form's and of the vector form's items.
  std::set<int> SetItems() const;
  std::vector<int> VectorItems() const;
  void KeepValid();

  std::atomic<int32_t> kind = kNormal;
  int32_t id = 0;
  mutable std::mutex lock;  // guards name, itemSet and itemVector
  CString name;
  std::set<int> itemSet;
  std::vector<int> itemVector;
  bool vectorForm = true;
  std::atomic<bool> loaded = false;
};

}  // namespace Qn::Data
