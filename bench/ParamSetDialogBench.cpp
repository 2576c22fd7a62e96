// The parameter dialog on 60 chosen indicators of the demo dictionary, as
// the user walks through them: each step selects another entry, which
// rebuilds the function list's same-kind set, builds the entry's parameter
// page and paints the dialog with its children on the headless backend
// (goal: under 16 ms a step).
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/CalcBenchHome.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/DlgParamSet.h"
#include "platform/gui/controls/ControlMessages.h"

namespace {

constexpr int kChosen = 60;

// The modeless dialog holding the 60 entries, in the program folder of the
// stand-in's dictionaries: the demo indicators with a parameter page,
// repeated until there are 60.
struct ParamSetDialogBenchScene : CalcBenchHome {
  ParamSetDialogBenchScene() : dialog(nullptr) {
    if (!error.empty()) return;
    std::vector<IndicatorInfo*> paged;
    for (const auto& [id, indicator] : IndInfoManager::GetInstance()->GetIndicators())
      if (!BuiltInParamScript(indicator->GetParamStructType()).IsEmpty()) paged.push_back(indicator.get());
    if (paged.empty()) {
      error = "the demo dictionary has no indicator with a parameter page";
      return;
    }
    for (int i = 0; i < kChosen; ++i)
      list.items.push_back(std::make_unique<IndEditItem>(i, 0, new Ind_Param(paged[i % paged.size()])));
    if (!dialog.Create(DlgParamSet::kDialogId, nullptr)) {
      error = "no dialog";
      return;
    }
    dialog.ResetFuncList(&list);
    dialog.ShowWindow(SW_SHOW);
    functionList = ::GetDlgItem(dialog.m_hWnd, DlgParamSet::kFunctionListId);
    std::set<int> structures;
    for (int i = 0; i < kChosen; ++i) structures.insert(paged[i % paged.size()]->GetParamStructType());
    kinds = static_cast<int>(structures.size());
  }

  IndEditArray list;
  DlgParamSet dialog;
  HWND functionList = nullptr;
  int kinds = 0;  // parameter structures among the entries
};

ParamSetDialogBenchScene& Scene() {
  static ParamSetDialogBenchScene* scene = new ParamSetDialogBenchScene;  // lives to the end of the process
  return *scene;
}

void BM_ParamSetDialogSelect(benchmark::State& state) {
  ParamSetDialogBenchScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  int index = 0;
  for (auto _ : state) {
    index = (index + 7) % kChosen;  // another kind at each step
    ::SendMessage(scene.functionList, LB_SETCURSEL, index, 0);
    scene.dialog.SendMessage(WM_COMMAND, MAKEWPARAM(DlgParamSet::kFunctionListId, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(scene.functionList));
    // The dialog and its children paint now, as the message loop would next.
    scene.dialog.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  state.counters["kinds"] = scene.kinds;
}
BENCHMARK(BM_ParamSetDialogSelect)->Unit(benchmark::kMillisecond);

}  // namespace
