#pragma once
// One category of the indicator tree (type.xml): its name, the indicators
// filed under it (owned by the dictionary) and its sub-categories (owned).
// A tree may be thousands of levels deep, so it is walked and destroyed with
// explicit stacks, never by recursion.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/controls/TreeView.h"

class CTreeCtrl;
class IndicatorInfo;

class IndNode {
 public:
  IndNode() = default;
  IndNode(const IndNode&) = delete;
  IndNode& operator=(const IndNode&) = delete;
  virtual ~IndNode() { Clear(); }

  int GetChildCount() const { return static_cast<int>(children.size()); }
  int GetIndicatorCount() const { return static_cast<int>(indicators.size()); }
  // Empties the indicators and deletes every sub-category.
  void Clear();
  void Load() { Clear(); }

  // Inserts this node as the last child of `parent` (its name, image 1,
  // selected image 0, the node as item data), then its indicators under it
  // (name, images 2, the IndicatorInfo as item data; `items` gets id -> item
  // unless it has the id already), then its sub-categories the same way. A
  // node whose item cannot be inserted is skipped with its subtree.
  void ToTreeCtrl(CTreeCtrl* tree, HTREEITEM parent, std::map<uint32_t, HTREEITEM>& items) const;

  CString name;
  std::vector<IndicatorInfo*> indicators;  // not owned
  std::vector<std::unique_ptr<IndNode>> children;
};
