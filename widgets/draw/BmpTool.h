#pragma once
// Independent bitmap routines: copying, reading a pixel, device-dependent to
// packed device-independent bitmaps and DIB files, the clipboard, a half-tone
// overlay, an embossed two-tone rendering and a region of the non-key pixels.
// Returned blocks and regions belong to the caller; what goes on the
// clipboard belongs to it.
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

class BmpTool {
 public:
  virtual ~BmpTool() = default;

  // A screen-compatible copy (24-bit pixels) whose dimension is its size;
  // false when src has no handle.
  static bool CopyBitmap(const CBitmap& src, CBitmap& dst);
  // A zeroed 24-bit info header of that size, freed by the caller with delete.
  static BITMAPINFO* PrepareRGBBitmapInfo(int width, int height);
  // 0 when the bitmap has no handle.
  static COLORREF GetColorFromBitmap(const CPoint& point, CBitmap& bitmap);
  // A packed DIB in global memory at the bitmap's depth (freed with
  // GlobalFree); null for BI_BITFIELDS or on failure.
  HANDLE DDBToDIB(CBitmap& bitmap, DWORD compression, CPalette* palette);
  // 1 when the DIB was written as a BMP file; 0 for a null DIB or a file
  // that cannot be written (no file is left then).
  static int WriteDIB(WCHAR* path, HANDLE dib);
  // Replace the clipboard's content; on success the clipboard owns the
  // objects and the wrappers are detached.
  static void CopyBitmapToClipboard(const CWnd* wnd, CBitmap& bitmap, CPalette* palette);
  static void CopyDIBToClipboard(const CWnd* wnd, HANDLE dib, CPalette* palette);
  static void CopyWndToClipboard(CWnd* wnd);
  // Halves the destination block, then ORs src's block from (0, 0) onto it.
  static void DrawSemiTransparentBitmap(CDC* dc, int x, int y, int width, int height, CDC* src, int, int);
  // The bitmap's block as an embossed button-face picture: its non-white
  // pixels in the highlight colour one pixel down-right, then the shadow colour.
  static void DitherBlt(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int srcX, int srcY);
  // The pixels outside key ... key + tolerance (per channel, capped at 255);
  // null for a null bitmap.
  static HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);
};
