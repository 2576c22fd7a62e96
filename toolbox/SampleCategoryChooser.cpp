#include "toolbox/SampleCategoryChooser.h"

#include <climits>
#include <unordered_set>

#include "data/dictionary/CollectionManager.h"
#include "widgets/trees/XHtmlTree.h"

using Qn::Data::Collection;
using Qn::Data::CollectionManager;
using Qn::Data::CollectionTree;
using Qn::Data::CollectionTreeNode;

IMPLEMENT_DYNAMIC(SampleCategoryChooser, CWnd)

namespace {

// A collection's members come with its classification tree's sample file.
void LoadMembers(CollectionManager& manager, int32_t id) {
  const int32_t root = manager.GetSecondLevelId(id);
  manager.LoadCollectionSample(root == INT_MIN ? id : root);
}

// The collections shown below a collection: its classification subtree's
// children, then the child collections among its items, each once. The
// items name nested collections only once the members are read.
std::vector<Collection*> ChildCollections(CollectionManager& manager, const Collection& collection) {
  LoadMembers(manager, collection.GetId());
  std::vector<Collection*> children;
  const auto add = [&children](Collection* child) {
    for (const Collection* held : children)
      if (held == child) return;
    children.push_back(child);
  };
  if (const CollectionTree* subtree = manager.GetSubTree(collection.GetId()); subtree && subtree->GetFirstTop())
    for (const CollectionTreeNode* node = subtree->GetFirstTop()->firstChild; node; node = node->next)
      if (node->collection) add(node->collection);
  for (const int item : collection.OwnItems())
    if (item != collection.GetId() && collection.IsCollection(item))
      if (Collection* child = manager.GetCollection(item)) add(child);
  return children;
}

// Appends the security ids of the collection not yet seen, nested
// collections walked where their ids stand; each collection is entered once.
// Nesting comes from the data files and may be deep, so the walk keeps its
// own stack.
void AppendSecurities(CollectionManager& manager, int32_t id, std::unordered_set<int32_t>& entered,
                      std::unordered_set<int>& seen, std::vector<int>& out) {
  struct Frame {
    const Collection* collection;
    std::vector<int> items;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  const auto enter = [&](int32_t collectionId) {
    if (!entered.insert(collectionId).second) return;
    LoadMembers(manager, collectionId);
    if (const Collection* collection = manager.GetCollection(collectionId))
      stack.push_back({collection, collection->OwnItems(), 0});
  };
  enter(id);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.items.size()) {
      stack.pop_back();
      continue;
    }
    const int item = frame.items[frame.next++];
    if (frame.collection->IsCollection(item) && manager.GetCollection(item)) {
      enter(item);
    } else if (seen.insert(item).second) {
      out.push_back(item);
    }
  }
}

// Places the collection and, below it, what ChildCollections shows, depth
// first with its own stack; a collection listing an ancestor is shown once,
// where it is met first.
void InsertBranch(CXHtmlTree& tree, CollectionManager& manager, Collection& top, std::unordered_set<int32_t>& placed) {
  std::vector<std::pair<Collection*, HTREEITEM>> stack{{&top, TVI_ROOT}};
  while (!stack.empty()) {
    const auto [collection, parent] = stack.back();
    stack.pop_back();
    if (!placed.insert(collection->GetId()).second) continue;
    const HTREEITEM item = tree.InsertItem(collection->GetName(), parent);
    if (!item) continue;
    tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<uint32_t>(collection->GetId())));
    const std::vector<Collection*> children = ChildCollections(manager, *collection);
    for (auto child = children.rbegin(); child != children.rend(); ++child) stack.emplace_back(*child, item);
  }
}

}  // namespace

SampleCategoryChooser::SampleCategoryChooser(bool multiSelection)
    : m_multi(multiSelection), m_tree(std::make_unique<CXHtmlTree>()) {}

SampleCategoryChooser::~SampleCategoryChooser() {
  // The tree goes with this window, before its object.
  if (m_hWnd) DestroyWindow();
}

void SampleCategoryChooser::CreateTree() {
  CRect client;
  GetClientRect(&client);
  DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  if (m_multi) {
    style |= TVS_CHECKBOXES;
    m_tree->SetSmartCheckBox(TRUE);
  }
  m_tree->Create(style, client, this, kTreeId);
}

void SampleCategoryChooser::Load(DWORD flags, int collectionId1, int collectionId2) {
  m_flags = flags;
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!m_tree->m_hWnd || !manager) return;
  if (m_multi) {
    collectionId1 = kAllFundsId;
    collectionId2 = kAllStocksId;
  }
  m_tree->DeleteAllItems();
  std::unordered_set<int32_t> placed;
  for (const int id : {collectionId1, collectionId2}) {
    Collection* collection = manager->GetCollection(id);
    if (!collection) continue;
    InsertBranch(*m_tree, *manager, *collection, placed);
  }
  for (HTREEITEM top = m_tree->GetRootItem(); top; top = m_tree->GetNextSiblingItem(top))
    m_tree->Expand(top, TVE_EXPAND);
}

void SampleCategoryChooser::GetCurrentSamples(std::vector<int>& ids) {
  if (!m_multi) return;
  ids.clear();
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!m_tree->m_hWnd || !manager) return;
  std::unordered_set<int32_t> entered;
  std::unordered_set<int> seen;
  for (HTREEITEM item = m_tree->GetRootItem(); item; item = m_tree->GetNextItem(item))
    if (m_tree->GetCheck(item))
      AppendSecurities(*manager, static_cast<int32_t>(m_tree->GetItemData(item)), entered, seen, ids);
}

void SampleCategoryChooser::OnCheckChanged(WPARAM wParam, LPARAM lParam) {
  const auto* data = reinterpret_cast<const XHTMLTREEMSGDATA*>(wParam);
  if (!data || data->hCtrl != m_tree->m_hWnd || !data->hItem) return;
  const auto id = static_cast<int32_t>(m_tree->GetItemData(data->hItem));
  CWnd* parent = GetParent();
  // Items stand for collections; one without an id stands for none.
  if (id != 0 && parent) parent->PostMessage(WM_SAMPLE_CHECKED, static_cast<WPARAM>(static_cast<uint32_t>(id)), lParam);
}

LRESULT SampleCategoryChooser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XHTMLTREE_CHECKBOX_CLICKED) {
    OnCheckChanged(wParam, lParam);
    return 0;
  }
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) CreateTree();
      return result;
    }
    case WM_SIZE:
      if (m_tree->m_hWnd) m_tree->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
