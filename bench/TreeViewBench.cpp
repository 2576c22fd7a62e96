// The tree view on the headless backend: filling it with 20,000 items under
// 200 groups, and painting a full-screen window of them with every group open.
// The indicator picker's first opening over the stand-in's scaled catalogue
// (5,000 indicators in 200 categories): the panel made and its window
// created, which fills the tree, beside the same items inserted into a bare
// CTreeCtrl. The dictionaries are read once before (IndDictBench measures
// that). Goal: under 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/AnchorPair.h"
#include "bench/CalcBenchHome.h"
#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "platform/base/CString.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/mfc/CTreeCtrl.h"
#include "services/CalcConfigFiles.h"
#include "services/CalcIndicatorCatalogue.h"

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

// The calculation folders with the scaled catalogue in the Fund folder, the
// process's dictionaries read from it, and a window for the picker.
struct PickerBenchScene : CalcBenchHome {
  PickerBenchScene() {
    if (!error.empty()) return;
    if (!Qn::Services::WriteScaledIndicatorCatalogue(std::filesystem::path(home.Linux("")) /
                                                     Qn::Services::kCalcFundFolder)) {
      error = "the scaled catalogue was not written";
      return;
    }
    if (IndInfoManager::GetInstance()->GetIndCount() != Qn::Services::kScaledIndicatorCount) {
      error = "the dictionary did not read the scaled catalogue";
      return;
    }
    IndDict::GetInstance();
    host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr);
  }

  CWnd host;
};

PickerBenchScene& PickerScene() {
  static PickerBenchScene* scene = new PickerBenchScene;  // lives to the end of the process with its windows
  return *scene;
}

void BM_IndicatorPickerFirstOpen(benchmark::State& state) {
  PickerBenchScene& scene = PickerScene();
  if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
  const CRect place(0, 0, 240, 680);
  Pair pair;
  int items = 0;
  for (auto _ : state) {
    std::unique_ptr<IndicatorTreeCtrlPanel> panel;
    const Measured project = Measure([&] {
      panel = std::make_unique<IndicatorTreeCtrlPanel>();
      panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place, &scene.host, 4100);
    });
    items = static_cast<int>(panel->GetTreeCtrl().GetCount());
    panel.reset();
    std::unique_ptr<CTreeCtrl> bare;
    std::map<uint32_t, HTREEITEM> filed;
    const Measured anchor = Measure([&] {
      bare = std::make_unique<CTreeCtrl>();
      bare->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, place, &scene.host, 4101);
      IndInfoManager::GetInstance()->ToTreeCtrl(bare.get(), filed);
    });
    bare.reset();
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["items"] = items;
  state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_IndicatorPickerFirstOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
