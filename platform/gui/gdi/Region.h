#pragma once
// Regions: sets of pixels made of rectangles, combined, tested and used for
// clipping and painting (HRGN).
#include "platform/gui/WinDef.h"

constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// A region as a list of rectangles (RGNDATA): the header, then nCount RECTs.
constexpr DWORD RDH_RECTANGLES = 1;
struct RGNDATAHEADER {
  DWORD dwSize;  // of the header: 32
  DWORD iType;   // RDH_RECTANGLES
  DWORD nCount;
  DWORD nRgnSize;  // bytes of the rectangles (0 allowed)
  RECT rcBound;
};
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
static_assert(sizeof(RGNDATAHEADER) == 32);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// Sets dst to src1 op src2 (src2 unused for RGN_COPY); answers the kind of the result.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, LPRECT rect);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
// The pixels whose centres lie inside the closed polygon (by the fill mode);
// null for fewer than three points.
HRGN CreatePolygonRgn(const POINT* points, int count, int mode);
// The rectangle [left, right) x [top, bottom) with its corners cut by an
// ellipse of width x height; a rectangle for a zero width or height.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
// The union of data's rectangles (size: bytes of data); the transform must be
// null. Null for a header that does not fit size.
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
// The bytes the region's data need; fills data when size is enough, else 0.
DWORD GetRegionData(HRGN rgn, DWORD size, RGNDATA* data);
