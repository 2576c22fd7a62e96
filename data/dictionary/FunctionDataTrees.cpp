// The function-data facade's classification trees, paths and tree names.
#include <climits>
#include <cstdlib>

#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/FunctionDataManager.h"

namespace Qn::Data {

namespace {

// Works in two steps: the number gives a root collection id, and that id gives the subtree. The
// manager's GetRootCollectionId used here takes a root number, unlike the facade's member of the
// same name, which takes a collection id and answers its second-level collection.
CollectionTree* RciSubTree(int n) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetSubTree(manager->GetRootCollectionId(n)) : nullptr;
}

}  // namespace

CollectionTree* FunctionDataManager::GetTree(tag_IndexType kind) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetTree(kind) : nullptr;
}

CollectionTree* FunctionDataManager::GetSubTree(long id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetSubTree(id) : nullptr;
}

// Parses the key by hand and refuses anything but "rci", in any letter case, followed by digits. "
// RCI07 " is trimmed and gives 7, while "rci7a" and "rci-1" give null.
CollectionTree* FunctionDataManager::GetSubTree(CString rciKey) {
  rciKey.Trim();
  if (rciKey.Left(3).CompareNoCase(u"rci") != 0) return nullptr;
  const CString number = rciKey.Mid(3);
  int n = 0;
  for (int i = 0; i < number.GetLength(); ++i) {
    // The limit is tested before the next digit is added, so n cannot pass 10009 and the
    // multiplication cannot overflow. "rci10009" still gets through, but "rci10010" stops at its
    // last digit, when n is 1001.
    if (number[i] < u'0' || number[i] > u'9' || n > 1000) return nullptr;
    n = n * 10 + (number[i] - u'0');
  }
  // For a bare "rci" the loop never runs and n stays 0, which would wrongly pick the index tree,
  // so an empty number is refused here.
  return number.IsEmpty() ? nullptr : RciSubTree(n);
}

CollectionTree* FunctionDataManager::GetTree_Index() { return RciSubTree(0); }
CollectionTree* FunctionDataManager::GetTree_Stock() { return RciSubTree(1); }
CollectionTree* FunctionDataManager::GetTree_Fund() { return RciSubTree(2); }
CollectionTree* FunctionDataManager::GetTree_Bond() { return RciSubTree(3); }
CollectionTree* FunctionDataManager::GetTree_Warrant() { return RciSubTree(4); }
CollectionTree* FunctionDataManager::GetTree_SepcSection() { return RciSubTree(5); }
CollectionTree* FunctionDataManager::GetTree_DistrictSection() { return RciSubTree(6); }
CollectionTree* FunctionDataManager::GetTree_SWIndex() { return RciSubTree(7); }
CollectionTree* FunctionDataManager::GetTree_PublicSection() { return RciSubTree(8); }
CollectionTree* FunctionDataManager::GetTree_CSRCSection() { return RciSubTree(9); }
CollectionTree* FunctionDataManager::GetTree_QnSection() { return RciSubTree(10); }
// The number 11 has no named member; the key "rci11" reaches it through GetSubTree.
CollectionTree* FunctionDataManager::GetTree_Item() { return RciSubTree(12); }

int FunctionDataManager::GetLeafCollectionId(CString leafKey) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetLeafCollectionId(leafKey) : -1;
}

int FunctionDataManager::GetRootCollectionId(int id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetSecondLevelId(id) : 0;
}

int FunctionDataManager::GetCollectionParentId(int id) {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetParentId(id) : INT_MIN;
}

// Starting at position 1 drops the top name, and end 0 takes the whole path. A path A, B, C gives
// "B-C"; a path of A alone gives "A", because a start outside the path falls back to 0.
CString FunctionDataManager::GetCollectionTreeName(int id) { return sb_GetCollectionTreeName(id, u"-", 1, 0); }

// `first` and the size of `end` are positions in the path, counted from 0 at the top, with `end`
// itself left out. "-" marks a missing manager, while an id without a path gives empty text.
CString FunctionDataManager::sb_GetCollectionTreeName(int id, CString separator, int first, int end) {
  CollectionManager* manager = CollectionManager::GetInstance();
  if (!manager) return u"-";
  std::vector<int> path;
  if (!manager->GetPath(id, path)) return CString();
  const int n = static_cast<int>(path.size());
  int e = std::abs(end);
  if (e == 0 || e > n) e = n;
  // An out-of-range start means the top, not an empty result. A start inside the path but at or
  // past `e` leaves the loop below with nothing to do.
  const int s = first <= 0 || first >= n ? 0 : first;
  CString text;
  auto append = [&](int position) {
    const Collection* collection = manager->GetCollection(path[static_cast<size_t>(position)]);
    if (!collection) return;
    // The separator goes in only once there is text, so the result does not begin with one, and a
    // position without a collection leaves no doubled separator.
    if (!text.IsEmpty()) text += separator;
    text += collection->GetName();
  };
  for (int position = s; position < e; ++position) append(position);
  // With path A, B, C, D and `end` -2 from position 0, the loop gives A and B, and this adds D:
  // "A-B-D". When `e` already reaches the path's end, the last name is not added twice.
  if (end < 0 && e < n) append(n - 1);
  return text;
}

bool FunctionDataManager::GetLoadSecurityProFlag() {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->GetLoadSecurityProFlag();
}

}  // namespace Qn::Data
