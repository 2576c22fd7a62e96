// The window system on the headless backend: painting a full-screen grid of
// short Chinese texts (beside the same grid painted with Cairo and Pango
// alone), a full-window block transfer, and posted messages through one queue.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <ctime>

#include "platform/base/CString.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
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
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr int kCellWidth = kWidth / kColumns;
constexpr int kCellHeight = kHeight / kRows;
const char16_t* const kNames[] = {u"华夏成长", u"嘉实增长", u"南方积配", u"易方达", u"博时价值", u"广发稳健"};
const char* const kNamesUtf8[] = {"华夏成长", "嘉实增长", "南方积配", "易方达", "博时价值", "广发稳健"};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The same grid the plainest correct way with the same libraries: an ARGB32
// surface, one layout set to each text in turn, Pango's own end ellipsis.
class PlainGrid {
 public:
  PlainGrid() {
    pango_cairo_context_set_font_options(pango_layout_get_context(m_layout), m_options);
    pango_layout_context_changed(m_layout);
    pango_font_description_set_absolute_size(m_font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, m_font);
    pango_layout_set_single_paragraph_mode(m_layout, TRUE);
    pango_layout_set_width(m_layout, (kCellWidth - 4) * PANGO_SCALE);
    pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
  }
  ~PlainGrid() {
    pango_font_description_free(m_font);
    g_object_unref(m_layout);
    cairo_font_options_destroy(m_options);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  PlainGrid(const PlainGrid&) = delete;
  PlainGrid& operator=(const PlainGrid&) = delete;

  void Paint() {
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
    cairo_set_source_rgb(m_cr, 192 / 255.0, 192 / 255.0, 192 / 255.0);
    cairo_set_line_width(m_cr, 1);
    for (int c = 1; c < kColumns; ++c) {
      cairo_move_to(m_cr, c * kCellWidth + 0.5, 0);
      cairo_line_to(m_cr, c * kCellWidth + 0.5, kHeight);
    }
    for (int r = 1; r < kRows; ++r) {
      cairo_move_to(m_cr, 0, r * kCellHeight + 0.5);
      cairo_line_to(m_cr, kWidth, r * kCellHeight + 0.5);
    }
    cairo_stroke(m_cr);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        pango_layout_set_text(m_layout, kNamesUtf8[(r + c) % 6], -1);
        int height = 0;
        pango_layout_get_pixel_size(m_layout, nullptr, &height);
        cairo_move_to(m_cr, c * kCellWidth + 2, r * kCellHeight + (kCellHeight - height) / 2);
        pango_cairo_show_layout(m_cr, m_layout);
      }
    cairo_surface_flush(m_surface);
  }

 private:
  // The window system's text settings.
  static cairo_font_options_t* TextOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    return options;
  }

  cairo_surface_t* m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* m_cr = cairo_create(m_surface);
  PangoLayout* m_layout = pango_cairo_create_layout(m_cr);
  cairo_font_options_t* m_options = TextOptions();
  PangoFontDescription* m_font = pango_font_description_from_string("Noto Serif CJK SC");
};

void BM_GridOfChineseCellsAnchor(benchmark::State& state) {
  PlainGrid grid;
  for (auto _ : state) grid.Paint();
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_GridOfChineseCellsAnchor)->Unit(benchmark::kMillisecond);

void PaintGrid(HWND hwnd, HFONT font, HPEN grid) {
  HDC hdc = GetDC(hwnd);
  const RECT all = {0, 0, kWidth, kHeight};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ oldFont = SelectObject(hdc, font);
  HGDIOBJ oldPen = SelectObject(hdc, grid);
  SetBkMode(hdc, TRANSPARENT);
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
      RECT cell = {c * kCellWidth + 2, r * kCellHeight, (c + 1) * kCellWidth - 2, (r + 1) * kCellHeight};
      DrawText(hdc, kNames[(r + c) % 6], -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    }
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldFont);
  ReleaseDC(hwnd, hdc);
}

// Each frame is followed, outside the timing, by a frame of the plain grid;
// x_anchor is the ratio of their CPU times, frame by frame alike, so that
// other work on the machine weighs on both sides the same.
void BM_GridOfChineseCells(benchmark::State& state) {
  HWND hwnd = FullScreenWindow();
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  PlainGrid plain;
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    PaintGrid(hwnd, font, grid);
    const double middle = ThreadSeconds();
    state.PauseTiming();
    plain.Paint();
    theirs += ThreadSeconds() - middle;
    ours += middle - start;
    state.ResumeTiming();
  }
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
