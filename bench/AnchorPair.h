#pragma once
// A project path timed beside its anchor (the same work on plain data):
// both times, their ratio and the heap each holds above what it started
// with, reported as counters. It counts the heap through HeapCount.h, so it
// too belongs in one source file of a program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/HeapCount.h"

namespace {

struct Measured {
  double seconds = 0;
  size_t peakHeap = 0;
};

// Times f and notes the most heap it held above what was in use before.
template <class F>
Measured Measure(F&& f) {
  const size_t before = g_heapBytes;
  ResetHeapPeak();
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), g_heapPeak - before};
}

// Sums of the project's and the anchor's runs, reported as counters.
struct Pair {
  Measured project;
  Measured anchor;

  void Add(benchmark::State& state, const Measured& p, const Measured& a) {
    state.SetIterationTime(p.seconds);
    project.seconds += p.seconds;
    anchor.seconds += a.seconds;
    project.peakHeap = std::max(project.peakHeap, p.peakHeap);
    anchor.peakHeap = std::max(anchor.peakHeap, a.peakHeap);
  }

  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["anchor_ms"] = anchor.seconds / n * 1e3;
    state.counters["ratio"] = anchor.seconds > 0 ? project.seconds / anchor.seconds : 0;
    state.counters["peak_MB"] = static_cast<double>(project.peakHeap) / 1e6;
    state.counters["anchor_peak_MB"] = static_cast<double>(anchor.peakHeap) / 1e6;
  }
};

}  // namespace
