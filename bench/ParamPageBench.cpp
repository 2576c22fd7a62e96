// The parameter page of every structure type that has a built-in script, as
// the parameter dialog shows it on a change of selection: InitParamUI on the
// container of a 400 x 700 dialog, with the format strip and the condition
// editor, and its first paint on the headless backend (goal: under 16 ms
// each; structure type 19, seven controls, is the largest page).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/CalcBenchHome.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/ParamContainer.h"

namespace {

// The dialog with its container, in the program folder of the stand-in's
// dictionaries.
struct ParamPageBenchScene : CalcBenchHome {
  ParamPageBenchScene() {
    if (!error.empty()) return;
    dialog.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 700, nullptr, nullptr);
    container.CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 700),
                       &dialog, 4098);
  }

  // A real-valued indicator of the structure with units and comparisons, so
  // the page shows the format strip and the condition editor too.
  IndicatorInfo& Indicator(int32_t structType) {
    auto [at, added] = indicators.try_emplace(structType, static_cast<uint32_t>(structType), u"指标", u"", structType,
                                              4 | 8 | 16 | 32 | 256, u"元", u"", 2, 3, 2, 0, 1);
    return at->second;
  }

  CWnd dialog;
  ParamContainer container;
  std::map<int32_t, IndicatorInfo> indicators;
};

ParamPageBenchScene& Scene() {
  static ParamPageBenchScene* scene = new ParamPageBenchScene;  // lives to the end of the process with its windows
  return *scene;
}

void BM_ParamPageFirstPaint(benchmark::State& state) {
  ParamPageBenchScene& scene = Scene();
  if (!scene.error.empty()) {
    state.SkipWithError(scene.error.c_str());
    return;
  }
  Ind_Param param(&scene.Indicator(static_cast<int32_t>(state.range(0))));
  if (param.paramValues.empty()) {
    state.SkipWithError("the structure has no defaults");
    return;
  }
  for (auto _ : state) {
    if (!scene.container.InitParamUI(&param)) {
      state.SkipWithError("no page");
      return;
    }
    // UpdateWindow paints the container alone; its controls and their
    // widgets paint with it here, as the message loop would paint them next.
    scene.container.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  CStringArray values;
  scene.container.GetParamValue(values);
  state.counters["controls"] = values.GetSize();
  scene.container.ClearParam();
}
BENCHMARK(BM_ParamPageFirstPaint)
    ->ArgName("struct")
    ->Apply([](benchmark::internal::Benchmark* bench) {
      for (int32_t structType = 1; structType <= 58; ++structType)
        if (!BuiltInParamScript(structType).IsEmpty()) bench->Arg(structType);
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
