// The parameter dialog on 60 chosen indicators of the demo dictionary, as
// the user walks through them: each step selects another entry, which
// rebuilds the function list's same-kind set, builds the entry's parameter
// page and paints the dialog with its children on the headless backend
// (goal: under 16 ms a step).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "formula/indicator/IndInfoManager.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/DlgParamSet.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/controls/ControlMessages.h"
#include "services/CalcConfigFiles.h"

namespace {

constexpr int kChosen = 60;

// The program folder with the stand-in's dictionaries, read by the process's
// dictionaries on first use, and the modeless dialog holding the 60 entries:
// the demo indicators with a parameter page, repeated until there are 60.
struct ParamSetDialogBenchScene {
  ParamSetDialogBenchScene() : dialog(nullptr) {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDOK; });
    if (!Qn::Services::WriteCalcConfigFiles(home.Linux(""), "http://127.0.0.1:1", Qn::Services::MakeDemoUniverse(),
                                            error))
      return;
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

  TempFolder home;
  std::string error;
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
