// Arena buffers taken and returned through slices, from one and from four
// threads at once, as HTTP bodies are on the network threads; beside them
// the anchor does the same with heap buffers shared by a counted pointer.
#include <benchmark/benchmark.h>

#include <memory>

#include "driver/mem/GLMem.h"
#include "driver/mem/MemSlice.h"

using Qn::Drive::Mem::GLMem;
using Qn::Drive::Mem::MemSlice;

namespace {

constexpr unsigned kEngineArena = 16'777'216;

// A body, a copy of it handed to a caller, both released.
void BM_SliceTakeShareReturn(benchmark::State& state) {
  static const int arena = GLMem::Init(kEngineArena);
  if (!arena)
    state.SkipWithError("no arena");
  const auto size = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    MemSlice body(size);
    MemSlice caller = body;
    benchmark::DoNotOptimize(caller.DataPtr());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SliceTakeShareReturn)->Arg(4096)->Arg(1 << 20)->Threads(1)->Threads(4)->UseRealTime();

void BM_SliceTakeShareReturnAnchor(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    std::shared_ptr<uint8_t[]> body(new uint8_t[size]);
    std::shared_ptr<uint8_t[]> caller = body;
    benchmark::DoNotOptimize(caller.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SliceTakeShareReturnAnchor)->Arg(4096)->Arg(1 << 20)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
