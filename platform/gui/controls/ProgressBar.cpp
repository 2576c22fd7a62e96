// The progress bar: a sunken frame around a bar in the highlight colour
// that fills from the left in proportion to the position, as one solid bar
// (PBS_SMOOTH) or as a row of blocks.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace {

constexpr int kProgressBarBlockGap = 2;

struct ProgressBarState {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
};

ProgressBarState* ProgressBarStateOf(HWND hwnd) {
  return reinterpret_cast<ProgressBarState*>(GetWindowLongPtr(hwnd, 0));
}

int ProgressBarClamp(const ProgressBarState& st, int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::min(st.low, st.high), std::max(st.low, st.high)));
}

// A value carried past one limit comes back in from the other.
int ProgressBarWrap(const ProgressBarState& st, int64_t value) {
  const int64_t lo = std::min(st.low, st.high);
  const int64_t span = int64_t{std::max(st.low, st.high)} - lo;
  if (value >= lo && value <= lo + span) return static_cast<int>(value);
  if (span == 0) return static_cast<int>(lo);
  return static_cast<int>(lo + ((value - lo) % span + span) % span);
}

LRESULT ProgressBarPackedRange(const ProgressBarState& st) {
  return MAKELPARAM(static_cast<WORD>(st.low), static_cast<WORD>(st.high));
}

// Answers the previous position; repaints only when it moved.
LRESULT ProgressBarMoveTo(HWND hwnd, ProgressBarState& st, int pos) {
  const int old = st.pos;
  st.pos = pos;
  if (pos != old) InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

LRESULT ProgressBarSetRange(HWND hwnd, ProgressBarState& st, int low, int high) {
  const LRESULT old = ProgressBarPackedRange(st);
  st.low = low;
  st.high = high;
  st.pos = ProgressBarClamp(st, st.pos);
  InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

// The width of the filled part of a bar `width` pixels wide.
int ProgressBarFilledWidth(const ProgressBarState& st, int width) {
  if (st.high == st.low) return 0;
  const double part = (double{1} * st.pos - st.low) / (double{1} * st.high - st.low);
  return static_cast<int>(width * std::clamp(part, 0.0, 1.0) + 0.5);
}

void PaintProgressBar(HWND hwnd, HDC hdc) {
  RECT inner;
  GetClientRect(hwnd, &inner);
  FillRect(hdc, &inner, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const int filledRight = inner.left + ProgressBarFilledWidth(*ProgressBarStateOf(hwnd), inner.right - inner.left);
  HBRUSH bar = GetSysColorBrush(COLOR_HIGHLIGHT);
  if (ControlStyle(hwnd) & PBS_SMOOTH) {
    const RECT filled = {inner.left, inner.top, filledRight, inner.bottom};
    FillRect(hdc, &filled, bar);
    return;
  }
  // Blocks two thirds as wide as the bar is high; the last one shows whole.
  const int block = std::max<int>(2, (inner.bottom - inner.top) * 2 / 3);
  for (int x = inner.left; x < filledRight; x += block + kProgressBarBlockGap) {
    const RECT b = {x, inner.top, std::min<int>(x + block, inner.right), inner.bottom};
    FillRect(hdc, &b, bar);
  }
}

LRESULT CALLBACK ProgressBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  ProgressBarState* state = ControlState<ProgressBarState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  ProgressBarState& st = *state;
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintProgressBar);
    case WM_ERASEBKGND: return 1;
    case PBM_SETRANGE: return ProgressBarSetRange(hwnd, st, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
      return ProgressBarSetRange(hwnd, st, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = {st.low, st.high};
      return wParam ? st.low : st.high;
    case PBM_SETPOS: return ProgressBarMoveTo(hwnd, st, ProgressBarClamp(st, static_cast<int>(wParam)));
    case PBM_DELTAPOS:
      return ProgressBarMoveTo(hwnd, st, ProgressBarClamp(st, int64_t{st.pos} + static_cast<int>(wParam)));
    case PBM_GETPOS: return st.pos;
    case PBM_SETSTEP: return std::exchange(st.step, static_cast<int>(wParam));
    case PBM_STEPIT: return ProgressBarMoveTo(hwnd, st, ProgressBarWrap(st, int64_t{st.pos} + st.step));
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ProgressBarClass() {
  return ControlClass(PROGRESS_CLASS, ProgressBarProc, 0, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
