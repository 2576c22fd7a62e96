#include "core/menu/MenuItemMap.h"

#include <algorithm>

#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"

namespace Qn::Core {

namespace {

// The fewest bytes an item (id, two empty strings, three integers) and a tree
// node (id, child count) take in the file.
constexpr uint64_t kMinItemBytes = 18;
constexpr uint64_t kMinNodeBytes = 8;

// A count that the whole file could not hold is the early end it implies, so
// that a damaged count never makes the reader run on.
void CheckCount(const CArchive& ar, uint64_t fileSize, int32_t count, uint64_t minBytes) {
  if (count > 0 && static_cast<uint64_t>(count) * minBytes > fileSize)
    throw CArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
}

}  // namespace

MenuItemMap::MenuItemMap() : m_model(std::make_unique<Model>()) {}

MenuItemMap::~MenuItemMap() = default;

MenuItemMap* MenuItemMap::GetInstance() {
  static MenuItemMap instance;
  return &instance;
}

bool MenuItemMap::Load(const CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyRead))
    return false;
  CArchive ar(&file, CArchive::load, 4096);
  // Read apart and swapped in whole, so a damaged file leaves the model as it was.
  auto model = std::make_unique<Model>();
  ReadItems(ar, *model);
  ReadTree(ar, *model, &model->root);
  ar.Close();
  file.Close();
  m_model.swap(model);
  return true;
}

void MenuItemMap::Clear() {
  m_model->root.DeleteChildren();
  m_model->items.clear();
}

void MenuItemMap::LoadTree(CArchive& ar) {
  m_model->root.DeleteChildren();
  ReadTree(ar, *m_model, &m_model->root);
}

void MenuItemMap::LoadTree(CArchive& ar, Node* parent) { ReadTree(ar, *m_model, parent); }

void MenuItemMap::ReadItems(CArchive& ar, Model& model) {
  int32_t count = 0;
  ar >> count;
  CheckCount(ar, ar.GetFile()->GetLength(), count, kMinItemBytes);
  for (int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<MenuItem>();
    ar >> *item;
    // The first item of an id stays.
    model.items.try_emplace(item->m_nID, std::move(item));
  }
}

void MenuItemMap::ReadTree(CArchive& ar, Model& model, Node* parent) {
  // The nodes stand in pre-order, each with its child count. A frame counts
  // down the children of one node; its node is null below an unknown id,
  // whose subtree is read and dropped. No recursion: depth is bounded only by
  // the file.
  struct Frame {
    Node* node;
    int32_t remaining;
  };
  const uint64_t fileSize = ar.GetFile()->GetLength();
  int32_t count = 0;
  ar >> count;
  CheckCount(ar, fileSize, count, kMinNodeBytes);
  std::vector<Frame> stack{{parent, count}};
  while (!stack.empty()) {
    if (stack.back().remaining <= 0) {
      stack.pop_back();
      continue;
    }
    --stack.back().remaining;
    UINT id = 0;
    int32_t children = 0;
    ar >> id >> children;
    CheckCount(ar, fileSize, children, kMinNodeBytes);
    Node* node = nullptr;
    const auto found = model.items.find(id);
    if (stack.back().node && found != model.items.end()) {
      node = new Node(found->second.get());
      stack.back().node->AddChild(node);
      found->second->m_pNode = node;
    }
    stack.push_back({node, children});
  }
}

MenuItem* MenuItemMap::GetMenuItem(UINT id) const {
  const auto found = m_model->items.find(id);
  return found == m_model->items.end() ? nullptr : found->second.get();
}

void MenuItemMap::GetSubMenu(std::vector<MenuItem*>& items, UINT id) const {
  items.clear();
  const MenuItem* item = GetMenuItem(id);
  const Node* node = id == 0 ? &m_model->root : item ? item->m_pNode : nullptr;
  if (!node)
    return;
  for (int i = 0; i < node->GetChildCount(); ++i)
    items.push_back(node->GetChild(i)->GetItem());
}

void MenuItemMap::GetFullPath(std::vector<MenuItem*>& items, UINT id) const {
  items.clear();
  const MenuItem* item = GetMenuItem(id);
  for (const Node* node = item ? item->m_pNode : nullptr; node && node->GetItem(); node = node->GetParent())
    items.push_back(node->GetItem());
}

CString MenuItemMap::GetFullText(UINT id) const {
  std::vector<MenuItem*> path;
  GetFullPath(path, id);
  CString text;
  for (auto item = path.rbegin(); item != path.rend(); ++item) {
    if (!text.IsEmpty())
      text += u"->";
    text += (*item)->m_strText;
  }
  return text;
}

std::vector<MenuItemMap::Node*> MenuItemMap::AllNodes() const {
  std::vector<Node*> nodes;
  m_model->root.CollectChildren(nodes, true);
  return nodes;
}

CString MenuItemMap::GetSwitchString() const {
  CString text;
  for (const Node* node : AllNodes())
    text.AppendFormat(u"case %d:\t\t// %s\r\n\tbreak;\r\n", node->GetItem()->m_nID, node->GetItem()->m_strText);
  return text;
}

CString MenuItemMap::GetTestString() const {
  CString text;
  for (const Node* node : AllNodes())
    text.AppendFormat(u"%s%s(%d)\r\n", CString(u' ', 4 * node->GetDepth()), node->GetItem()->m_strText,
                      node->GetItem()->m_nID);
  return text;
}

}  // namespace Qn::Core
