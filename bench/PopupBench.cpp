// The warning pop-up as the main window feels it, on the headless backend:
// from PopMessage to the toast's first painted frame, with a day's text of
// 10,000 warning lines already held (a new message arrives) and with the
// whole day arriving at once. The goal is under 50 ms. BM_SplitWholeDay is
// what every draw would pay if it split the day's text again.
#include <benchmark/benchmark.h>

#include "platform/base/SimulatedClock.h"
#include "platform/mfc/CWnd.h"
#include "widgets/popups/CQNPopWnd.h"

namespace {

constexpr int kDayLines = 10000;

CString Lines(int first, int count) {
  CString text;
  for (int i = first; i < first + count; ++i)
    text += FormatString(u"基金%d\t净值跌幅超过%d%%\t%06d\t1\t20240301\r\n", i, i % 10, i);
  return text;
}

void PumpAll() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// The first show step, then the paint of the toast and its grid.
void ShowFirstFrame(SimulatedClock& clock, CQNPopWnd& pop) {
  clock.Advance(20);
  PumpAll();
  pop.UpdateWindow();
  ::UpdateWindow(::GetDlgItem(pop.m_hWnd, CQNPopWnd::kGridId));
}

void BM_PopMessageOntoADayOfLines(benchmark::State& state) {
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 1, 15, 0, 0, 0});
  CQNPopWnd pop;
  pop.Set_MsgText(Lines(0, kDayLines));
  int next = kDayLines;
  for (auto _ : state) {
    pop.PopMessage(Lines(next++, 1), nullptr);
    ShowFirstFrame(clock, pop);
  }
}
BENCHMARK(BM_PopMessageOntoADayOfLines)->Unit(benchmark::kMillisecond);

void BM_PopMessageWithTheWholeDay(benchmark::State& state) {
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 1, 15, 0, 0, 0});
  CQNPopWnd pop;
  const CString day = Lines(0, kDayLines);
  for (auto _ : state) {
    state.PauseTiming();
    pop.CloseWindow();
    pop.Set_MsgText(CString());
    state.ResumeTiming();
    pop.PopMessage(day, nullptr);
    ShowFirstFrame(clock, pop);
  }
}
BENCHMARK(BM_PopMessageWithTheWholeDay)->Unit(benchmark::kMillisecond);

void BM_SplitWholeDay(benchmark::State& state) {
  const CString day = Lines(0, kDayLines);
  for (auto _ : state) {
    WarnMessageLines lines;
    lines.Follow(day);
    benchmark::DoNotOptimize(lines.Count());
  }
}
BENCHMARK(BM_SplitWholeDay)->Unit(benchmark::kMillisecond);

}  // namespace
