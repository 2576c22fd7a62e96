#pragma once
// What a tree with the custom scroll bars keeps of them: the scroll state it
// last handed to each bar and each bar's sizes. A tree mirrors its own scroll
// state (the platform's, which the tree view keeps) into the custom bars
// after everything that can change it.
#include <cstddef>

#include "platform/gui/WinDef.h"
#include "widgets/trees/CustomScrollBars.h"

#pragma pack(push, 1)
// One byte, then a SCROLLINFO; the byte is not used.
struct tagSCROLLINFOEX {
  BYTE reserved;
  SCROLLINFO si;
};
#pragma pack(pop)
static_assert(sizeof(tagSCROLLINFOEX) == 1 + sizeof(SCROLLINFO) && offsetof(tagSCROLLINFOEX, si) == 1);

class CustomBarMirror {
 public:
  // Every arrow length and thickness starts at size.
  explicit CustomBarMirror(int size);

  // Copies the window's scroll state of SB_HORZ, SB_VERT or SB_BOTH (the
  // vertical first) into the custom bars; nothing to scroll (page 0) is
  // handed on as page 1 with maximum 0, which hides the bar.
  void Sync(HWND hwnd, int bar);
  // Stores cx and cy (vertical arrow cy, thickness cx; horizontal arrow cx,
  // thickness cy) and gives them to installed bars; sizes that
  // SetCustomScrollBarSize refuses change only what is stored.
  void SetSizes(HWND hwnd, int cx, int cy);
  // Gives the stored sizes to freshly installed bars.
  void ApplySizes(HWND hwnd) const;
  // The window's scroll state of bar with mask | 31: 1 for SB_HORZ and
  // SB_VERT (a page of 0 read as page 1, maximum 0), 0 and info untouched otherwise.
  static int GetScrollInfoEx(HWND hwnd, int bar, tagSCROLLINFOEX* info, unsigned mask);

  SCROLLINFO vert;
  int vertArrow, vertThickness;
  SCROLLINFO horz;
  int horzArrow, horzThickness;
};
