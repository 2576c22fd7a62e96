#pragma once
// What the scroll bar control and the scroll bars in windows' frames share:
// the values a bar keeps, the place of its arrows, track and thumb, its
// drawing, and what a press or a drag on it asks for.
#include "platform/gui/controls/ControlMessages.h"

struct ScrollBarValues {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool dragging = false;
  int grab = 0;                 // pixels between the press and the thumb's start
  WORD pressed = SB_ENDSCROLL;  // the request of the arrow or track part held
};

// The highest position: max - page + 1, never below min.
int MaxScrollPos(const ScrollBarValues& v);
// The page covers the whole range (or the range is empty): nothing to scroll.
bool ScrollsNothing(const ScrollBarValues& v);
// Takes the values fInfo's mask names, keeps the page within the range and
// the position within min .. max - page + 1; answers the position.
int ApplyScrollInfo(ScrollBarValues& v, const SCROLLINFO& info);
// Fills the values fInfo's mask names; the track position is the position
// unless the thumb is being dragged.
void ReadScrollInfo(const ScrollBarValues& v, SCROLLINFO& info);

// Arrows, track and thumb in bar; a bar with nothing to scroll has no thumb
// and grey arrows.
void DrawScrollBar(HDC hdc, const ScrollBarValues& v, const RECT& bar, bool vertical);

// A solid triangle centred in box, pointing up, down, left or right.
enum class ArrowDirection { kUp, kDown, kLeft, kRight };
void DrawArrowGlyph(HDC hdc, const RECT& box, ArrowDirection direction, int sysColor);

// A press at pt (in the coordinates of bar): SB_LINEUP, SB_LINEDOWN,
// SB_PAGEUP or SB_PAGEDOWN (kept as pressed), or SB_THUMBTRACK when it takes
// the thumb (the drag starts at the current position).
WORD PressScrollBar(ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt);
// A move while the thumb is dragged: true when the track position changed.
bool DragScrollBar(ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt);

// A press on an arrow or the track repeats while the button is held, first
// after kScrollRepeatDelay ms, then every kScrollRepeatPeriod ms, on a timer
// of this id, as long as the point is still on that part (a page press
// stops once the thumb reaches the point).
constexpr UINT_PTR kScrollRepeatTimer = 0xFFF0;
constexpr UINT kScrollRepeatDelay = 400;
constexpr UINT kScrollRepeatPeriod = 100;
bool PressRepeats(const ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt);
