// The window system on the headless backend: painting a full-screen grid of
// short Chinese texts, a full-window block transfer, and posted messages
// through one queue.
#include <benchmark/benchmark.h>

#include "platform/base/CString.h"
#include "platform/gui/GdiDraw.h"
#include "platform/gui/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

HWND FullScreenWindow() {
  return CreateWindowEx(0, u"Button", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr,
                        nullptr);
}

// 40 rows of 50 cells, each a fund's short name, with grid lines between.
void BM_GridOfChineseCells(benchmark::State& state) {
  HWND hwnd = FullScreenWindow();
  const char16_t* names[] = {u"华夏成长", u"嘉实增长", u"南方积配", u"易方达", u"博时价值", u"广发稳健"};
  const int columns = 50;
  const int rows = 40;
  const int cellWidth = kWidth / columns;
  const int cellHeight = kHeight / rows;
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  for (auto _ : state) {
    HDC hdc = GetDC(hwnd);
    const RECT all = {0, 0, kWidth, kHeight};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(hdc, font);
    HGDIOBJ oldPen = SelectObject(hdc, grid);
    SetBkMode(hdc, TRANSPARENT);
    for (int c = 1; c < columns; ++c) {
      MoveToEx(hdc, c * cellWidth, 0, nullptr);
      LineTo(hdc, c * cellWidth, kHeight);
    }
    for (int r = 1; r < rows; ++r) {
      MoveToEx(hdc, 0, r * cellHeight, nullptr);
      LineTo(hdc, kWidth, r * cellHeight);
    }
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        RECT cell = {c * cellWidth + 2, r * cellHeight, (c + 1) * cellWidth - 2, (r + 1) * cellHeight};
        DrawText(hdc, names[(r + c) % 6], -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
      }
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd, hdc);
  }
  state.SetItemsProcessed(state.iterations() * rows * columns);
  DeleteObject(grid);
  DeleteObject(font);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_GridOfChineseCells)->Unit(benchmark::kMillisecond);

void BM_FullWindowBitBlt(benchmark::State& state) {
  HWND hwnd = FullScreenWindow();
  HDC window = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (auto _ : state) BitBlt(window, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, window);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_FullWindowBitBlt)->Unit(benchmark::kMillisecond);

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
    for (int i = 0; i < count; ++i) PostMessage(hwnd, WM_APP, static_cast<WPARAM>(i), 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  state.SetItemsProcessed(state.iterations() * count);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_PostedMessages)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
