#pragma once
// Inside the tree view control: its items and state, and what its label
// editing (TreeViewEdit.cpp) and info tips (TreeViewTip.cpp) need of it.
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/controls/TreeView.h"

namespace treeview {

constexpr int kIndent = 19;
constexpr int kButton = 9;

struct Item {
  Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  // Frees the subtree one item at a time: a destructor that freed its
  // children through theirs would recurse once per level of the tree.
  ~Item() {
    std::vector<std::unique_ptr<Item>> doomed = std::move(children);
    while (!doomed.empty()) {
      std::unique_ptr<Item> item = std::move(doomed.back());
      doomed.pop_back();
      for (auto& child : item->children) doomed.push_back(std::move(child));
      item->children.clear();
    }
  }

  Item* parent = nullptr;
  std::vector<std::unique_ptr<Item>> children;
  CString text;
  int image = 0;
  int selectedImage = 0;
  LPARAM param = 0;
  UINT state = 0;  // the TVIS_* bits but selected and expanded, which the tree keeps itself
  bool expanded = false;
  int level = 0;
};

struct TreeState {
  Item root;
  std::unordered_set<const Item*> live;
  std::vector<Item*> rows;  // the visible items in order
  bool rowsDirty = true;
  bool scrollDirty = false;  // rows were added since the scroll bar was set
  Item* selected = nullptr;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  bool ownStateImages = false;  // the check-box images the control made
  int indent = kIndent;
  int itemHeight = 0;  // 0: from the font and the images
  COLORREF insertMarkColor = RGB(0, 0, 0);
  Item* insertMark = nullptr;  // the item the insert mark stands by, or null
  bool insertMarkAfter = false;  // below the item rather than above it
  HFONT font = nullptr;
  int top = 0;  // first row shown
  bool pressed = false;  // the control saw the button go down
  HWND edit = nullptr;  // the label editor while a label is edited
  Item* editing = nullptr;  // the item whose label it edits
  HWND tip = nullptr;  // the info-tip control of TVS_INFOTIP, owned
  Item* tipItem = nullptr;  // the item under the pointer the tip speaks of
  CString tipText;  // the text last given to the tip

  TreeState() = default;
  TreeState(const TreeState&) = delete;
  TreeState& operator=(const TreeState&) = delete;
  ~TreeState() {
    if (ownStateImages) ImageList_Destroy(stateImages);
  }
};

inline TreeState* StateOf(HWND tree) { return reinterpret_cast<TreeState*>(GetWindowLongPtr(tree, 0)); }
inline HTREEITEM Handle(const Item* item) { return reinterpret_cast<HTREEITEM>(const_cast<Item*>(item)); }
// The live item of a handle, or null.
Item* Find(TreeState& st, HTREEITEM handle);
// The item's label rectangle in client coordinates; false when it is not in a shown row.
bool LabelRect(HWND hwnd, TreeState& st, const Item* item, RECT& label);
// Scrolls and expands so that the item's row shows.
void EnsureVisible(HWND hwnd, TreeState& st, Item* item);
// The item under a client point when the point is on its icon, label or state image.
Item* ItemAt(HWND hwnd, TreeState& st, POINT client);

// Label editing: an "Edit" child over the label, ended by Enter (kept),
// Escape (dropped) or losing the focus (kept); the parent may refuse the
// start (TVN_BEGINLABELEDIT) and the new text (TVN_ENDLABELEDIT).
HWND BeginLabelEdit(HWND hwnd, TreeState& st, Item* item);
// Nothing without an editor; the answer says whether the text was taken.
bool EndLabelEdit(HWND hwnd, TreeState& st, bool cancel);
// The item goes or the tree goes: the editor goes without asking the parent.
void DropLabelEdit(TreeState& st, const Item* going);

// Info tips of TVS_INFOTIP: a tip over the item under the pointer, its text
// asked of the parent with TVN_GETINFOTIP.
void CreateInfoTip(HWND hwnd, TreeState& st);
void RelayInfoTip(HWND hwnd, TreeState& st, const MSG& msg);
// TTN_GETDISPINFO from the tip: answered through the parent.
LRESULT InfoTipText(HWND hwnd, TreeState& st, NMHDR* header);

}  // namespace treeview
