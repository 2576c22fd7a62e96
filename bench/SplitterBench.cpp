// The splitter window on the headless backend: resizing a tree of 16 bars and
// 17 pane windows (layout and repaint per step, goal under 4 ms), and dragging
// a bar across 200 mouse moves (goal under 1 ms a move, and no pane repainted
// before the release: "pane_paints" counts the panes' paints during the moves).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/SplitterWnd.h"

namespace {

// Times a splitter window whose bars form a binary tree numbered like a heap, with a counting pane
// at each open end. One benchmark resizes the window and forces a full redraw. The other injects
// mouse messages, which Pump dispatches on the same thread. The panes report their paints through
// one global counter, so the drag benchmark must flush earlier paints before it zeroes the
// counter.
constexpr unsigned kBars = 16;

int g_panePaints = 0;

class CountingPane : public CWnd {
 public:
  explicit CountingPane(CWnd* parent) {
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent->m_hWnd, nullptr);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Claims the background is erased, so the fill in WM_PAINT is the pane's whole drawing cost.
    if (message == WM_ERASEBKGND) return TRUE;
    if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
    ++g_panePaints;
    // Constructing the paint DC validates the update region; without it WM_PAINT would keep coming
    // back.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(200, 220, 240));
    return 0;
  }
};

// Bar i holds bars 2i and 2i + 1 while they exist, else windows: 16 bars, 17 windows.
class TreeSplitter : public SplitterWnd {
 public:
  TreeSplitter() {
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1000, nullptr, nullptr);
    SendMessage(WM_SIZE, 0, 0);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  void InitBars() override {
    m_root = AddBar(1, SplitterBar::DIRECTION_VERT);
    // Ascending order matters: bar i is added while its parent i / 2 is handled, so GetBar(i)
    // finds it. Bar 8 gets bar 16 first and a window second; bars 9 to 16 get two windows each.
    for (unsigned i = 1; i <= kBars; ++i) {
      SplitterBar* bar = GetBar(i);
      for (unsigned child : {2 * i, 2 * i + 1}) {
        const auto area = child % 2 ? SplitterBar::AREA_SECOND : SplitterBar::AREA_FIRST;
        if (child <= kBars) {
          const auto direction =
              bar->GetDirection() == SplitterBar::DIRECTION_VERT ? SplitterBar::DIRECTION_HORI : SplitterBar::DIRECTION_VERT;
          AddBar(bar, area, child, direction);
          continue;
        }
        m_panes.push_back(std::make_unique<CountingPane>(this));
        if (area == SplitterBar::AREA_FIRST)
          bar->SetWnd1(m_panes.back().get());
        else
          bar->SetWnd2(m_panes.back().get());
      }
    }
  }

 private:
  std::vector<std::unique_ptr<CountingPane>> m_panes;
};

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void BM_SplitterResizeTree(benchmark::State& state) {
  TreeSplitter wnd;
  int step = 0;
  for (auto _ : state) {
    // Alternates 1200 and 1600, starting from the created 1600, so each step really changes the
    // size.
    const int width = 1200 + (step++ % 2) * 400;
    wnd.SetWindowPos(nullptr, 0, 0, width, 900, SWP_NOMOVE | SWP_NOZORDER);
    wnd.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}
BENCHMARK(BM_SplitterResizeTree)->Unit(benchmark::kMillisecond);

void BM_SplitterDragBar200Moves(benchmark::State& state) {
  TreeSplitter wnd;
  Pump();
  SplitterBar* root = wnd.GetBar(1);
  int paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The previous iteration left the bar at 400.
    root->SetPosition(800);
    wnd.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    InjectMouse(WM_MOUSEMOVE, POINT{800, 500});
    InjectMouse(WM_LBUTTONDOWN, POINT{800, 500});
    Pump();
    g_panePaints = 0;
    state.ResumeTiming();
    for (int i = 1; i <= 200; ++i) {
      // Two pixels a move: 798 after the first, 400 after the last, where the button is released.
      InjectMouse(WM_MOUSEMOVE, POINT{800 - i * 2, 500});
      Pump();
    }
    state.PauseTiming();
    // Read before the release, so the repaint it causes stays out of the sum over all iterations.
    paints += g_panePaints;
    InjectMouse(WM_LBUTTONUP, POINT{400, 500});
    Pump();
    if (root->GetPosition() != 400) state.SkipWithError("the drag did not move the bar");
    state.ResumeTiming();
  }
  state.counters["pane_paints"] = paints;
  // The inverted rate is seconds per move: 10 iterations in 1 s give 1 / 2000, or 0.5 ms.
  state.counters["per_move"] =
      benchmark::Counter(200.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitterDragBar200Moves)->Unit(benchmark::kMillisecond);

}  // namespace
