#pragma once
// The process-wide menu model: the items by id and the tree they are shown
// in, read from the menu file ("\MenuItem_Fund.dat") at start-up.
#include <map>
#include <memory>
#include <vector>

#include "core/menu/MenuItem.h"
#include "core/menu/TreeNode.h"
#include "platform/base/CArchive.h"
#include "platform/base/CString.h"

namespace Qn::Core {

class MenuItemMap {
 public:
  using Node = tree_node<MenuItem*>;

  static MenuItemMap* GetInstance();

  MenuItemMap(const MenuItemMap&) = delete;
  MenuItemMap& operator=(const MenuItemMap&) = delete;

  // Replaces the model by the file's. False, changing nothing, when the file
  // cannot be opened; a damaged file throws the archive's exception and also
  // changes nothing.
  bool Load(const CString& path);
  void Clear();
  // Read the tree part of the menu file below the root (replacing the tree)
  // or below a node; nodes of ids without an item are skipped with their subtrees.
  void LoadTree(CArchive& ar);
  void LoadTree(CArchive& ar, Node* parent);

  // Null for an unknown id. Items stay valid until the next Load or Clear.
  MenuItem* GetMenuItem(UINT id) const;
  // The items of the children of the id's node (0: the top-level items).
  void GetSubMenu(std::vector<MenuItem*>& items, UINT id) const;
  // The item and its ancestors, the item first and the top-level item last.
  void GetFullPath(std::vector<MenuItem*>& items, UINT id) const;
  // The texts from the top-level item down to the item, joined by "->".
  CString GetFullText(UINT id) const;
  // Every node in pre-order, as a C switch case and as an indented line.
  CString GetSwitchString() const;
  CString GetTestString() const;

 protected:
  MenuItemMap();
  virtual ~MenuItemMap();

 private:
  struct Model {
    Node root;
    std::map<UINT, std::unique_ptr<MenuItem>> items;
  };

  static void ReadItems(CArchive& ar, Model& model);
  static void ReadTree(CArchive& ar, Model& model, Node* parent);
  std::vector<Node*> AllNodes() const;

  std::unique_ptr<Model> m_model;
};

}  // namespace Qn::Core
