#pragma once
// Rectangle arithmetic. A rectangle holds the pixels from (left, top) up to,
// not including, (right, bottom); it is empty when it holds none.
#include "platform/gui/WinDef.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// FALSE, with dst emptied, when the two do not overlap.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; empty ones are ignored.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
// a without b when b cuts a whole side off a; otherwise a.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
