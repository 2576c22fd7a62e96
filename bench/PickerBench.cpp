// Opening the date pop-ups as a user feels it, on the headless backend: the
// drop-down calendar from PopWindow to its painted calendar, and the date
// box from InputWnd::InputDate to its first painted frame. A frame is 16 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/mfc/CWnd.h"
#include "widgets/controls/InputWnd.h"
#include "widgets/controls/PopMonthCalCtrl.h"

namespace {

using Clock = std::chrono::steady_clock;

class Owner : public CWnd {
 public:
  Owner() {
    CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr, nullptr);
    SetActiveWindow();
  }
  // Set while a date box is being opened: the moment its first frame was painted.
  Clock::time_point painted;

 protected:
  static constexpr UINT kBoxShown = WM_APP + 1;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The box took the activation: it is shown, and its controls paint next.
    if (message == WM_NCACTIVATE && !wParam) PostMessage(kBoxShown);
    if (message == kBoxShown) {
      if (HWND box = ::GetActiveWindow(); box && box != m_hWnd) {
        ::UpdateWindow(box);
        for (int id = InputWnd::kEditId; id <= InputWnd::kPickerId; ++id) ::UpdateWindow(::GetDlgItem(box, id));
        painted = Clock::now();
        ::PostMessage(box, WM_COMMAND, InputWnd::kCancelId, 0);
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void PumpAll() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void BM_PopMonthCalToPaintedCalendar(benchmark::State& state) {
  Owner owner;
  for (auto _ : state) {
    PopMonthCalCtrl calendar;
    const auto start = Clock::now();
    calendar.PopWindow({300, 200}, 20240215, &owner);
    ::UpdateWindow(::GetDlgItem(calendar.m_hWnd, PopPicker::kControlId));
    PumpAll();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_PopMonthCalToPaintedCalendar)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InputDateToFirstFrame(benchmark::State& state) {
  Owner owner;
  for (auto _ : state) {
    int value = 20240229;
    const auto start = Clock::now();
    InputWnd::InputDate(value, u"日期", &owner);
    if (owner.painted < start) {
      state.SkipWithError("the date box was never painted");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(owner.painted - start).count());
    owner.SetActiveWindow();
    PumpAll();
  }
}
BENCHMARK(BM_InputDateToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
