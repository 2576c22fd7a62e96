#pragma once
// An ordered tree of collections: the classification tree of one object kind,
// or a copy of a subtree. Nodes know their parent, first and last child and
// their siblings; they point to collections owned by the collection manager.
// The tree owns its nodes, whose addresses stay fixed while it lives.
#include <cstdint>
#include <deque>
#include <memory>

namespace Qn::Data {

class Collection;

struct CollectionTreeNode {
  CollectionTreeNode* parent = nullptr;
  CollectionTreeNode* firstChild = nullptr;
  CollectionTreeNode* lastChild = nullptr;
  CollectionTreeNode* previous = nullptr;
  CollectionTreeNode* next = nullptr;
  Collection* collection = nullptr;
};

class CollectionTree {
 public:
  CollectionTree() = default;
  CollectionTree(const CollectionTree&) = delete;
  CollectionTree& operator=(const CollectionTree&) = delete;

  // Appends a node as the last top node, or as the last child of `parent`.
  CollectionTreeNode* AppendTop(Collection* collection) { return Append(nullptr, collection); }
  CollectionTreeNode* Append(CollectionTreeNode* parent, Collection* collection);

  CollectionTreeNode* GetFirstTop() const { return firstTop; }
  size_t GetNodeCount() const { return nodes.size(); }
  // The first node of the collection id, depth first with the top nodes in order; null when none.
  CollectionTreeNode* Find(int32_t id) const;
  // A new tree whose one top node copies `node`, with everything below it.
  static std::unique_ptr<CollectionTree> CopySubtree(const CollectionTreeNode& node);

 private:
  std::deque<CollectionTreeNode> nodes;
  CollectionTreeNode* firstTop = nullptr;
  CollectionTreeNode* lastTop = nullptr;
};

// Calls fn(node) on the node and everything below it, depth first in order.
// Walks with an explicit stack, as trees from files may be deep.
template <class Fn>
void ForEachBelow(const CollectionTreeNode* node, Fn fn) {
  const CollectionTreeNode* const start = node;
  while (node) {
    fn(*node);
    if (node->firstChild) {
      node = node->firstChild;
      continue;
    }
    while (node != start && !node->next)
      node = node->parent;
    node = node == start ? nullptr : node->next;
  }
}

}  // namespace Qn::Data
