#include "data/dictionary/CollectionTree.h"

#include <unordered_map>

#include "data/dictionary/Collection.h"

namespace Qn::Data {

CollectionTreeNode* CollectionTree::Append(CollectionTreeNode* parent, Collection* collection) {
  CollectionTreeNode& node = nodes.emplace_back();
  node.collection = collection;
  node.parent = parent;
  CollectionTreeNode*& first = parent ? parent->firstChild : firstTop;
  CollectionTreeNode*& last = parent ? parent->lastChild : lastTop;
  node.previous = last;
  if (last)
    last->next = &node;
  else
    first = &node;
  last = &node;
  return &node;
}

CollectionTreeNode* CollectionTree::Find(int32_t id) const {
  for (CollectionTreeNode* top = firstTop; top; top = top->next) {
    const CollectionTreeNode* found = nullptr;
    ForEachBelow(top, [&](const CollectionTreeNode& node) {
      if (!found && node.collection && node.collection->GetId() == id)
        found = &node;
    });
    if (found)
      return const_cast<CollectionTreeNode*>(found);
  }
  return nullptr;
}

std::unique_ptr<CollectionTree> CollectionTree::CopySubtree(const CollectionTreeNode& node) {
  auto copy = std::make_unique<CollectionTree>();
  std::unordered_map<const CollectionTreeNode*, CollectionTreeNode*> copies;
  ForEachBelow(&node, [&](const CollectionTreeNode& original) {
    CollectionTreeNode* parent = &original == &node ? nullptr : copies.at(original.parent);
    copies[&original] = copy->Append(parent, original.collection);
  });
  return copy;
}

}  // namespace Qn::Data
