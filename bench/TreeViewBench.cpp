// The tree view on the headless backend: filling it with 20,000 items under
// 200 groups, and painting a full-screen window of them with every group open.
#include <benchmark/benchmark.h>

#include "platform/base/CString.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/controls/TreeView.h"

namespace {

constexpr int kGroups = 200;
constexpr int kLeavesPerGroup = 99;  // 200 groups + 19,800 leaves = 20,000 items

HWND FullScreenTree() {
  return CreateWindowEx(0, u"SysTreeView32", nullptr,
                        WS_POPUP | WS_VISIBLE | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0,
                        1920, 1080, nullptr, nullptr, nullptr, nullptr);
}

HTREEITEM Insert(HWND tree, HTREEITEM parent, const CString& text) {
  TVINSERTSTRUCT ins{parent, TVI_LAST, {}};
  ins.item.mask = TVIF_TEXT | TVIF_PARAM;
  ins.item.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(text));
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
}

std::vector<HTREEITEM> Fill(HWND tree) {
  std::vector<HTREEITEM> groups;
  for (int g = 0; g < kGroups; ++g) {
    CString name;
    name.Format(u"基金分组%d", g);
    HTREEITEM group = Insert(tree, TVI_ROOT, name);
    groups.push_back(group);
    for (int i = 0; i < kLeavesPerGroup; ++i) Insert(tree, group, u"华夏成长混合");
  }
  return groups;
}

void BM_TreeInsert20000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    HWND tree = FullScreenTree();
    state.ResumeTiming();
    Fill(tree);
    state.PauseTiming();
    DestroyWindow(tree);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TreeInsert20000)->Unit(benchmark::kMillisecond);

void BM_TreePaintFullScreenExpanded(benchmark::State& state) {
  HWND tree = FullScreenTree();
  for (HTREEITEM group : Fill(tree)) SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(group));
  UpdateWindow(tree);
  for (auto _ : state) {
    InvalidateRect(tree, nullptr, TRUE);
    UpdateWindow(tree);
  }
  DestroyWindow(tree);
}
BENCHMARK(BM_TreePaintFullScreenExpanded)->Unit(benchmark::kMillisecond);

}  // namespace
