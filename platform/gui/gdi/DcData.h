#pragma once
// The record behind an HDC and the resolution of where it draws: a surface,
// the offset of the DC's origin in it, and the region it may touch.
#include <memory>
#include <optional>
#include <vector>

#include "platform/gui/gdi/GdiData.h"

struct ScreenSnapshot;

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;  // null: the default palette
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = 0;
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  POINT position{};
  POINT brushOrigin{};
  POINT viewportOrigin{};
  POINT windowOrigin{};
  int mapMode = MM_TEXT;
  int graphicsMode = GM_COMPATIBLE;
  XFORM world = kIdentityTransform;
  std::optional<RegionData> clip;  // device coordinates
};

struct DcData {
  enum class Kind { Window, Memory } kind = Kind::Memory;
  HWND hwnd = nullptr;
  bool wholeWindow = false;
  bool clipChildren = false;           // DCX_CLIPCHILDREN asked explicitly
  std::optional<RegionData> limit;     // paint or GetDCEx region, device coordinates
  DcState state;
  std::vector<DcState> saved;

  // Cached resolution.
  uint64_t generation = 0;
  uint64_t clipVersion = 1;
  uint64_t resolvedClipVersion = 0;
  std::shared_ptr<Surface> surface;
  POINT origin{};   // the DC's (0, 0) in the surface
  RegionData visible;  // device coordinates
  RegionData effective;  // visible, limit and clip together
  std::shared_ptr<ScreenSnapshot> screen;  // the screen's DC, once it drew or read (ScreenDc.h)
};

// Where a DC draws. Clip rectangles are in device coordinates; add origin
// for surface coordinates.
struct DrawTarget {
  Surface* surface = nullptr;
  POINT origin{};
  const RegionData* clip = nullptr;
  DcData* dc = nullptr;

  explicit operator bool() const { return surface != nullptr; }
  // Logical to device coordinates.
  POINT ToDevice(POINT p) const;
  RECT ToDevice(const RECT& r) const;
};

// Null when the handle is not a DC.
DcData* FindDc(HDC hdc);
// Resolves the DC (recomputing what it may draw on when windows changed).
DrawTarget ResolveDc(HDC hdc);
HDC AddWindowDc(HWND hwnd, bool wholeWindow, std::optional<RegionData> limit, bool clipChildren);
// The colour of the pen and brush as the DC sees them (DC_PEN, DC_BRUSH).
COLORREF PenColor(const DcData& dc, const PenData& pen);
