#include "widgets/trees/CustomBarMirror.h"

namespace {

// Range, page, position, disable-no-scroll and track position.
constexpr UINT kStoredMask = 31;

SCROLLINFO Blank() { return SCROLLINFO{sizeof(SCROLLINFO), kStoredMask, 0, 0, 0, 0, 0}; }

// A page of 0 means nothing to scroll.
void NothingToScroll(SCROLLINFO& si) {
  if (si.nPage != 0) return;
  si.nPage = 1;
  si.nMax = 0;
}

}  // namespace

CustomBarMirror::CustomBarMirror(int size)
    : vert(Blank()), vertArrow(size), vertThickness(size), horz(Blank()), horzArrow(size), horzThickness(size) {}

void CustomBarMirror::Sync(HWND hwnd, int bar) {
  if (bar == SB_BOTH) {
    Sync(hwnd, SB_VERT);
    Sync(hwnd, SB_HORZ);
    return;
  }
  SCROLLINFO& stored = bar == SB_VERT ? vert : horz;
  // The whole record is taken, the query's mask too, so the stored one
  // carries no SIF_DISABLENOSCROLL and a bar without use hides.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &si)) si = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  stored = si;
  NothingToScroll(stored);
  SetCustomScrollInfo(hwnd, bar, &stored);
}

void CustomBarMirror::SetSizes(HWND hwnd, int cx, int cy) {
  vertArrow = cy;
  vertThickness = cx;
  horzArrow = cx;
  horzThickness = cy;
  ApplySizes(hwnd);
}

void CustomBarMirror::ApplySizes(HWND hwnd) const {
  SetCustomScrollBarSize(hwnd, SB_VERT, vertArrow, vertThickness);
  SetCustomScrollBarSize(hwnd, SB_HORZ, horzArrow, horzThickness);
}

int CustomBarMirror::GetScrollInfoEx(HWND hwnd, int bar, tagSCROLLINFOEX* info, unsigned mask) {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  SCROLLINFO si{sizeof(SCROLLINFO), mask | kStoredMask, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd, bar, &si);
  NothingToScroll(si);
  if (info) info->si = si;
  return 1;
}
