#pragma once
// A node of an ordered tree that owns its children. Walks use explicit
// stacks, so a tree of any depth is neither walked nor destroyed by recursion.
#include <algorithm>
#include <vector>

template <class T>
class tree_node {
 public:
  // The root: no item.
  tree_node() = default;
  explicit tree_node(T item) : m_item(item) {}
  virtual ~tree_node() { DeleteChildren(); }
  tree_node(const tree_node&) = delete;
  tree_node& operator=(const tree_node&) = delete;

  const T& GetItem() const { return m_item; }
  T& GetItem() { return m_item; }
  tree_node* GetParent() const { return m_parent; }

  // Takes the node as the last child; nothing for null or a node whose
  // subtree holds this one (a leaf's subtree is itself alone).
  void AddChild(tree_node* child) {
    if (!child || child == this || (!child->m_children.empty() && child->Contains(this)))
      return;
    child->m_parent = this;
    m_children.push_back(child);
  }

  // A new last child holding a copy of the item.
  tree_node* AddChild(const T& item) {
    auto* child = new tree_node(item);
    child->m_parent = this;
    m_children.push_back(child);
    return child;
  }

  // Takes the child out without deleting it; the caller owns it then. Null
  // for an index outside the children.
  tree_node* RemoveChild(int index) {
    tree_node* child = GetChild(index);
    if (!child)
      return nullptr;
    m_children.erase(m_children.begin() + index);
    child->m_parent = nullptr;
    return child;
  }

  // The node is this one or lies below it.
  bool Contains(const tree_node* node) const {
    for (; node; node = node->m_parent) {
      if (node == this)
        return true;
    }
    return false;
  }

  // The children, or with recursive all descendants.
  int GetChildCount(bool recursive = false) const {
    if (!recursive)
      return static_cast<int>(m_children.size());
    std::vector<tree_node*> all;
    CollectChildren(all, true);
    return static_cast<int>(all.size());
  }

  // Null for an index outside the children.
  tree_node* GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
  }

  // 0 for the root, 1 for its children.
  int GetDepth() const {
    int depth = 0;
    for (const tree_node* node = m_parent; node; node = node->m_parent)
      ++depth;
    return depth;
  }

  // Appends the children in order; with recursive each child is followed at
  // once by its own descendants (pre-order). This node is not included.
  void CollectChildren(std::vector<tree_node*>& nodes, bool recursive) const {
    std::vector<tree_node*> stack(m_children.rbegin(), m_children.rend());
    while (!stack.empty()) {
      tree_node* node = stack.back();
      stack.pop_back();
      nodes.push_back(node);
      if (recursive)
        stack.insert(stack.end(), node->m_children.rbegin(), node->m_children.rend());
    }
  }

  void DeleteChildren() {
    std::vector<tree_node*> doomed = std::move(m_children);
    m_children.clear();
    while (!doomed.empty()) {
      tree_node* node = doomed.back();
      doomed.pop_back();
      doomed.insert(doomed.end(), node->m_children.begin(), node->m_children.end());
      node->m_children.clear();
      delete node;
    }
  }

 private:
  T m_item{};
  tree_node* m_parent = nullptr;
  std::vector<tree_node*> m_children;  // owned
};
