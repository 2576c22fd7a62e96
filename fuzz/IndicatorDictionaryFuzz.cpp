// The indicator dictionary on outside bytes: the input is written to a file
// and read both as indicator.xml and as type.xml. A load tells at most one
// failure; every indicator sits under its own id; the tree holds only the
// dictionary's indicators and no more categories than the file has nodes;
// the tree control shows every category and reference once, and maps each
// id to an item of that indicator; the quick-find entries are the
// indicators in ascending id order, each shown by its name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/tests/LeakSuppressions.h"
#include "platform/mfc/CTreeCtrl.h"

namespace {

const TempFolder& IndicatorDictionaryFolder() {
  static const TempFolder folder;
  return folder;
}

int g_indicatorMessages = 0;

class FuzzedIndicatorDictionary : public IndInfoManager {
 public:
  explicit FuzzedIndicatorDictionary(const CString& path) : IndInfoManager(path, path) {}
  const IndNode& Root() const { return m_root; }
};

void CheckIndicators(const FuzzedIndicatorDictionary& dictionary) {
  for (const auto& [id, info] : dictionary.GetIndicators()) {
    FUZZ_CHECK(info->GetId() == id, "an indicator filed under another id");
    FUZZ_CHECK(dictionary.GetIndicatorInfo(static_cast<int>(id)) == info.get(), "an id does not find its indicator");
  }
}

struct FuzzedTreeSize {
  size_t categories = 0;
  size_t references = 0;
};

// Every node below the root, without recursion.
FuzzedTreeSize CheckTree(const FuzzedIndicatorDictionary& dictionary, size_t inputSize) {
  FuzzedTreeSize size;
  std::vector<const IndNode*> stack{&dictionary.Root()};
  while (!stack.empty()) {
    const IndNode* node = stack.back();
    stack.pop_back();
    for (const IndicatorInfo* info : node->indicators)
      FUZZ_CHECK(dictionary.GetIndicatorInfo(static_cast<int>(info->GetId())) == info,
                 "the tree holds an indicator the dictionary lacks");
    size.references += node->indicators.size();
    size.categories += node->children.size();
    for (const auto& child : node->children) stack.push_back(child.get());
  }
  FUZZ_CHECK(size.categories <= inputSize, "more categories than the file has nodes");
  return size;
}

void CheckTreeControl(const FuzzedIndicatorDictionary& dictionary, const FuzzedTreeSize& size) {
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
  CTreeCtrl tree;
  FUZZ_CHECK(tree.Create(0, CRect(0, 0, 200, 150), &parent, 1031), "no tree control");
  std::map<uint32_t, HTREEITEM> items;
  dictionary.ToTreeCtrl(&tree, items);
  FUZZ_CHECK(tree.GetCount() == size.categories + size.references, "the tree control lost or added items");
  for (const auto& [id, item] : items)
    FUZZ_CHECK(tree.GetItemData(item) == reinterpret_cast<DWORD_PTR>(dictionary.GetIndicatorInfo(static_cast<int>(id))),
               "an id maps to another indicator's item");
  parent.DestroyWindow();
}

class FuzzedQuickFind : public IndDict {
 public:
  explicit FuzzedQuickFind(const IndInfoManager& manager) : IndDict(manager) {}
};

void CheckQuickFind(const FuzzedIndicatorDictionary& dictionary) {
  FuzzedQuickFind quickFind(dictionary);
  const int count = quickFind.GetCount(u"");
  FUZZ_CHECK(count == dictionary.GetIndCount(), "the quick find lost or added indicators");
  auto indicator = dictionary.GetIndicators().begin();
  for (int index = 0; index < count; ++index, ++indicator) {
    CString text;
    ULONG id = 0;
    FUZZ_CHECK(quickFind.GetItem(index, text, id, u""), "an entry inside the count is missing");
    FUZZ_CHECK(id == indicator->first, "the entries are not in ascending id order");
    FUZZ_CHECK(quickFind.GetDisplayText(id) == indicator->second->GetName(), "an entry shows another name");
  }
  CString text;
  ULONG id = 0;
  FUZZ_CHECK(!quickFind.GetItem(count, text, id, u"") && !quickFind.GetItem(-1, text, id, u""),
             "an entry outside the count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) {
    ++g_indicatorMessages;
    return IDOK;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IndicatorDictionaryFolder().WriteFile("input.xml", std::string(reinterpret_cast<const char*>(data), size));
  g_indicatorMessages = 0;
  const FuzzedIndicatorDictionary dictionary(IndicatorDictionaryFolder().Windows(u"input.xml"));
  FUZZ_CHECK(g_indicatorMessages <= 1, "a load told more than one failure");
  CheckIndicators(dictionary);
  CheckTreeControl(dictionary, CheckTree(dictionary, size));
  CheckQuickFind(dictionary);
  return 0;
}
