#include "formula/indicator/IndNode.h"

#include <utility>

#include "formula/indicator/IndicatorInfo.h"
#include "platform/mfc/CTreeCtrl.h"

void IndNode::Clear() {
  indicators.clear();
  // Each doomed node hands its children over before it goes, so no
  // destructor below here has children left to recurse into.
  std::vector<std::unique_ptr<IndNode>> doomed = std::move(children);
  children.clear();
  while (!doomed.empty()) {
    std::unique_ptr<IndNode> node = std::move(doomed.back());
    doomed.pop_back();
    for (auto& child : node->children) doomed.push_back(std::move(child));
    node->children.clear();
  }
}

void IndNode::ToTreeCtrl(CTreeCtrl* tree, HTREEITEM parent, std::map<uint32_t, HTREEITEM>& items) const {
  if (!tree) return;
  struct Pending {
    const IndNode* node;
    HTREEITEM parent;
  };
  // Pre-order, children pushed last first: the same order as recursion.
  std::vector<Pending> stack{{this, parent}};
  while (!stack.empty()) {
    const Pending pending = stack.back();
    stack.pop_back();
    const IndNode& node = *pending.node;
    const HTREEITEM item = tree->InsertItem(node.name, 1, 0, pending.parent, TVI_LAST);
    if (!item) continue;
    tree->SetItemData(item, reinterpret_cast<DWORD_PTR>(&node));
    for (IndicatorInfo* indicator : node.indicators) {
      const HTREEITEM leaf = tree->InsertItem(indicator->GetName(), 2, 2, item, TVI_LAST);
      if (!leaf) continue;
      tree->SetItemData(leaf, reinterpret_cast<DWORD_PTR>(indicator));
      items.try_emplace(indicator->GetId(), leaf);
    }
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
      stack.push_back({child->get(), item});
  }
}
