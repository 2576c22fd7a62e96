// The drawing toolkit on the headless backend: a full paint cycle through a
// memory DC over a 1920 x 1080 window (fill, 2,000 text cells of short
// Chinese names with grid lines, copy back; goal one frame, 16 ms), the
// pixel routines over a block of that size (goal a quarter frame, 4 ms
// each), and a cached font lookup (goal 1 microsecond).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/FundNameGrid.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/draw/TextDrawer.h"

namespace {

using bench::kCellHeight;
using bench::kCellWidth;
using bench::kColumns;
using bench::kHeight;
using bench::kNames;
using bench::kRows;
using bench::kWidth;

// Freed surfaces stay with the allocator: otherwise every pass pays for
// fresh pages, which depends on what ran before it, not on it.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

// A shown full-screen window and its DC, for the length of one benchmark.
class ScreenWindow {
 public:
  ScreenWindow()
      : m_hwnd(CreateWindowEx(0, u"Button", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              nullptr, nullptr)) {
    m_dc.Attach(GetDC(m_hwnd));
  }
  ~ScreenWindow() {
    ReleaseDC(m_hwnd, m_dc.Detach());
    DestroyWindow(m_hwnd);
  }
  ScreenWindow(const ScreenWindow&) = delete;
  ScreenWindow& operator=(const ScreenWindow&) = delete;
  CDC* Dc() { return &m_dc; }

 private:
  HWND m_hwnd;
  CDC m_dc;
};

void BM_MemDCPaintCycle(benchmark::State& state) {
  ScreenWindow window;
  TextDrawer drawer;
  CPen line(PS_SOLID, 1, RGB(128, 128, 128));
  for (auto _ : state) {
    Qn::UI::MemDC memory(window.Dc(), CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        const CRect cell(column * kCellWidth, row * kCellHeight, (column + 1) * kCellWidth - 1,
                         (row + 1) * kCellHeight - 1);
        drawer.Draw(&memory, cell, kNames[(row + column) % 6]);
      }
    CPen* previous = memory.SelectObject(&line);
    for (int row = 1; row <= kRows; ++row) {
      memory.MoveTo(0, row * kCellHeight - 1);
      memory.LineTo(kWidth, row * kCellHeight - 1);
    }
    for (int column = 1; column <= kColumns; ++column) {
      memory.MoveTo(column * kCellWidth - 1, 0);
      memory.LineTo(column * kCellWidth - 1, kHeight);
    }
    memory.SelectObject(previous);
  }
  state.counters["cells"] = kRows * kColumns;
}
BENCHMARK(BM_MemDCPaintCycle)->Unit(benchmark::kMillisecond);

// A memory DC over a full-screen bitmap of varied pixels.
class FullBlock {
 public:
  FullBlock(int width, int height) {
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_previous = m_dc.SelectObject(&m_bitmap);
    for (int y = 0; y < height; y += 8) m_dc.FillSolidRect(0, y, width, 8, RGB(y % 256, 40, 200));
  }
  ~FullBlock() { m_dc.SelectObject(m_previous); }
  FullBlock(const FullBlock&) = delete;
  FullBlock& operator=(const FullBlock&) = delete;
  CDC* Dc() { return &m_dc; }

 private:
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_previous = nullptr;
};

void BM_GrayRect(benchmark::State& state) {
  FullBlock block(kWidth, kHeight);
  for (auto _ : state) Qn::UI::MemDC::GrayRect(block.Dc(), CRect(0, 0, kWidth, kHeight));
}
BENCHMARK(BM_GrayRect)->Unit(benchmark::kMillisecond);

void BM_ReplaceColor(benchmark::State& state) {
  FullBlock block(kWidth, kHeight);
  bool flip = false;
  for (auto _ : state) {
    // Every other pass puts the colour back, so each pass replaces pixels.
    const COLORREF a = RGB(16, 40, 200);
    const COLORREF b = RGB(1, 2, 3);
    Qn::UI::MemDC::ReplaceColor(block.Dc(), CRect(0, 0, kWidth, kHeight), flip ? b : a, flip ? a : b);
    flip = !flip;
  }
}
BENCHMARK(BM_ReplaceColor)->Unit(benchmark::kMillisecond);

void BM_Rotate90(benchmark::State& state) {
  FullBlock source(kWidth, kHeight);
  FullBlock target(kHeight, kWidth);
  for (auto _ : state)
    Qn::UI::MemDC::Rotate90(source.Dc(), CRect(0, 0, kWidth, kHeight), target.Dc(), CRect(0, 0, kHeight, kWidth), true);
}
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMillisecond);

void BM_GetFontCached(benchmark::State& state) {
  GDIResource* cache = GDIResource::GetInstance();
  cache->GetFont(2, 1, true, false, false);
  for (auto _ : state) benchmark::DoNotOptimize(cache->GetFont(2, 1, true, false, false));
}
BENCHMARK(BM_GetFontCached)->Unit(benchmark::kNanosecond);

}  // namespace
