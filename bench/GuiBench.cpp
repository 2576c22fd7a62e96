// The window system on the headless backend: painting a full-screen grid of
// short Chinese texts (beside the same grid painted with Cairo and Pango
// alone), a full-window block transfer, and posted messages through one queue.
#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/PlainCairoGrid.h"
#include "platform/base/CString.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"

namespace {

using bench::kCellHeight;
using bench::kCellWidth;
using bench::kColumns;
using bench::kHeight;
using bench::kNames;
using bench::kRows;
using bench::kWidth;
using bench::PlainGrid;

// Button is a built-in window class, so no class has to be registered first. A popup without
// border or caption styles leaves the whole 1920 x 1080 area to the client. The caller destroys
// the window.
HWND FullScreenWindow() {
  return CreateWindowEx(0, u"Button", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                        nullptr);
}

// Reads the CPU clock of the calling thread, so time spent waiting or in other threads is left
// out. The two fields are joined into seconds: 1 s and 500,000,000 ns give 1.5.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_GridOfChineseCellsAnchor(benchmark::State& state) {
  PlainGrid grid;
  for (auto _ : state) grid.Paint();
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_GridOfChineseCellsAnchor)->Unit(benchmark::kMillisecond);

// Draws one whole frame through the window's device context. Font and pen stay the caller's; they
// are only selected here and must outlive the call.
void PaintGrid(HWND hwnd, HFONT font, HPEN grid) {
  HDC hdc = GetDC(hwnd);
  const RECT all = {0, 0, kWidth, kHeight};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ oldFont = SelectObject(hdc, font);
  HGDIOBJ oldPen = SelectObject(hdc, grid);
  // Without this mode DrawText would fill the box behind each text with the background colour.
  SetBkMode(hdc, TRANSPARENT);
  // Starting at 1 leaves the outer edge without a line. 1920 / 50 is cut to 38, so the columns end
  // at 1900 and the last 20 pixels hold no text, while 40 rows of 27 fill the height exactly.
  for (int c = 1; c < kColumns; ++c) {
    MoveToEx(hdc, c * kCellWidth, 0, nullptr);
    LineTo(hdc, c * kCellWidth, kHeight);
  }
  for (int r = 1; r < kRows; ++r) {
    MoveToEx(hdc, 0, r * kCellHeight, nullptr);
    LineTo(hdc, kWidth, r * kCellHeight);
  }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // Two pixels stay free on either side of the text: column 1 runs from 40 to 74, 34 pixels
      // wide. A name of four characters at 12 pixels each needs 48, so the ellipsis handling is
      // part of the measured work.
      RECT cell = {c * kCellWidth + 2, r * kCellHeight, (c + 1) * kCellWidth - 2, (r + 1) * kCellHeight};
      // The sum of row and column gives neighbouring cells different names. DT_VCENTER takes
      // effect only together with DT_SINGLELINE.
      DrawText(hdc, kNames[(r + c) % 6], -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    }
  // The old objects go back before the context is released, so that the caller can delete its pen
  // and font.
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldFont);
  ReleaseDC(hwnd, hdc);
}

// Each frame is followed, outside the timing, by a frame of the plain grid;
// x_anchor is the ratio of their CPU times, frame by frame alike, so that
// other work on the machine weighs on both sides the same.
void BM_GridOfChineseCells(benchmark::State& state) {
  HWND hwnd = FullScreenWindow();
  // A negative height asks for a character height of 12 pixels; a positive one would mean the cell
  // height, including internal leading.
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  PlainGrid plain;
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    PaintGrid(hwnd, font, grid);
    // One reading both ends our frame and starts the plain one.
    const double middle = ThreadSeconds();
    state.PauseTiming();
    plain.Paint();
    theirs += ThreadSeconds() - middle;
    ours += middle - start;
    state.ResumeTiming();
  }
  // A value of 1.5 means that our frames took one and a half times the CPU time of the plain ones.
  // The test avoids a division by zero.
  if (theirs > 0) state.counters["x_anchor"] = ours / theirs;
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
  DeleteObject(grid);
  DeleteObject(font);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_GridOfChineseCells)->Unit(benchmark::kMillisecond);

void BM_FullWindowBitBlt(benchmark::State& state) {
  HWND hwnd = FullScreenWindow();
  HDC window = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(window);
  // The bitmap is made to match the window, because a new memory context holds only a monochrome
  // bitmap of one pixel and would pass that format on.
  HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (auto _ : state) BitBlt(window, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
  // Counts four bytes a pixel, 8,294,400 for each transfer.
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
  // The bitmap must leave the memory context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, window);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_FullWindowBitBlt)->Unit(benchmark::kMillisecond);

// Handles WM_APP with no work, so the benchmark measures the queue and the dispatch. Other
// messages need DefWindowProc, since window creation fails if WM_NCCREATE is answered with 0.
LRESULT Counter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void BM_PostedMessages(benchmark::State& state) {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Counter;
  wc.lpszClassName = u"QnBenchCounter";
  RegisterClassEx(&wc);
  HWND hwnd = CreateWindowEx(0, u"QnBenchCounter", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The whole batch is queued before the first message is taken out, so the queue grows to the
    // full count in each iteration.
    for (int i = 0; i < count; ++i) PostMessage(hwnd, WM_APP, static_cast<WPARAM>(i), 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  state.SetItemsProcessed(state.iterations() * count);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_PostedMessages)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
