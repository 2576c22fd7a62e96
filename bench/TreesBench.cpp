// The toolkit's trees on the headless backend: the check-box tree with
// 10,000 items in smart mode (checking all, checking the root, counting the
// checked items), each to stay under 50 ms, and the auto-size tree working
// out its size with 2,000 items shown, under 16 ms as it runs on every
// selection.
#include <benchmark/benchmark.h>

#include "platform/mfc/CWnd.h"
#include "widgets/trees/XAutoSizeTree.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

constexpr int kGroups = 99;
constexpr int kLeavesPerGroup = 100;  // 1 root + 99 groups + 9,900 leaves = 10,000 items

class Host : public CWnd {
 public:
  Host() { CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 1000, nullptr, nullptr); }
  ~Host() override { DestroyWindow(); }
};

// A smart check-box tree of 10,000 items under one root.
struct CheckTree {
  Host host;
  CXHtmlTree tree;
  HTREEITEM root = nullptr;
  CheckTree() {
    tree.SetSmartCheckBox(TRUE);
    tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, CRect(0, 0, 400, 900), &host,
                1);
    tree.SetSmartCheckBox(TRUE);
    root = tree.InsertItem(u"全部基金");
    for (int g = 0; g < kGroups; ++g) {
      CString name;
      name.Format(u"基金分组%d", g);
      const HTREEITEM group = tree.InsertItem(name, root);
      for (int i = 0; i < kLeavesPerGroup; ++i) tree.InsertItem(u"华夏成长混合", group);
    }
  }
};

void BM_XHtmlTreeCheckAll10000(benchmark::State& state) {
  CheckTree t;
  BOOL check = TRUE;
  for (auto _ : state) {
    t.tree.CheckAll(check);
    check = !check;
  }
}
BENCHMARK(BM_XHtmlTreeCheckAll10000)->Unit(benchmark::kMillisecond);

void BM_XHtmlTreeSetCheckRoot10000(benchmark::State& state) {
  CheckTree t;
  BOOL check = TRUE;
  for (auto _ : state) {
    t.tree.SetCheck(t.root, check);
    check = !check;
  }
}
BENCHMARK(BM_XHtmlTreeSetCheckRoot10000)->Unit(benchmark::kMillisecond);

void BM_XHtmlTreeGetCheckedCount10000(benchmark::State& state) {
  CheckTree t;
  t.tree.SetCheck(t.tree.GetChildItem(t.root), TRUE);
  for (auto _ : state) benchmark::DoNotOptimize(t.tree.GetCheckedCount());
}
BENCHMARK(BM_XHtmlTreeGetCheckedCount10000)->Unit(benchmark::kMillisecond);

// 2,000 items shown: 20 open groups of 99 leaves; AutoSize of a leaf of the last.
void BM_XAutoSizeTreeAutoSize2000(benchmark::State& state) {
  Host host;
  XAutoSizeTree tree;
  tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 400, 900), &host, 1);
  tree.SetMaxSize(2000, 60000);
  HTREEITEM leaf = nullptr;
  for (int g = 0; g < 20; ++g) {
    CString name;
    name.Format(u"菜单%d", g);
    const HTREEITEM group = tree.InsertItem(name);
    for (int i = 0; i < 99; ++i) leaf = tree.InsertItem(u"净值增长率排名", group);
  }
  // Every group open; sizing a leaf of the last keeps them so (it closes only the leaf's siblings and children).
  tree.EnableAutoSize(false);
  for (HTREEITEM group = tree.GetRootItem(); group; group = tree.GetNextSiblingItem(group))
    tree.Expand(group, TVE_EXPAND);
  tree.EnableAutoSize(true);
  for (auto _ : state) tree.AutoSize(leaf);
  int shown = 0;
  for (HTREEITEM at = tree.GetRootItem(); at; at = tree.GetNextItem(at, TVGN_NEXTVISIBLE)) ++shown;
  state.counters["shown"] = shown;
}
BENCHMARK(BM_XAutoSizeTreeAutoSize2000)->Unit(benchmark::kMillisecond);

}  // namespace
