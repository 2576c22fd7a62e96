// Device contexts: the handle table, memory DCs, selection, saved states,
// modes, coordinates, clipping, and where a DC draws.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/gui/gdi/DcData.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/gdi/ScreenDc.h"
#include "platform/gui/Rect.h"
#include "platform/gui/WindowData.h"

namespace {

// The lock guards the map and next, not the records. Each record sits behind its own pointer, so
// what FindDc returns survives growth of the map, but it dangles once DeleteDC has run.
struct DcTable {
  std::mutex lock;
  std::unordered_map<HDC, std::unique_ptr<DcData>> dcs;
  uintptr_t next = 0x40000000;
};

// The table is deliberately never deleted, so DCs can still be used while static objects are
// destroyed at exit.
DcTable& Dcs() {
  static DcTable* table = new DcTable;
  return *table;
}

// Selects the stock pen, brush and font before the record becomes reachable through a handle. next
// only moves forward, so the handle of a deleted DC is not given out again.
HDC AddDc(std::unique_ptr<DcData> dc) {
  dc->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  DcTable& table = Dcs();
  std::lock_guard<std::mutex> guard(table.lock);
  HDC hdc = reinterpret_cast<HDC>(table.next);
  table.next += 4;
  table.dcs[hdc] = std::move(dc);
  return hdc;
}

// What a window's DC may draw on, in screen coordinates: its area cut to
// every ancestor's client area, without siblings above it where a window
// clips its siblings, and without its children when it clips its children.
RegionData VisibleOnScreen(const WindowData& w, const RECT& base, bool clipChildren) {
  RegionData region(base);
  if (!IsReallyVisible(w)) return RegionData();
  // The walk goes upwards, so an ancestor that clips its siblings loses the area of those above it
  // as well, and this window loses it too.
  for (const WindowData* cur = &w; cur && !IsTopLevel(*cur) && cur->handle != Windows().desktop;) {
    const WindowData* parent = FindWindowData(cur->parent);
    if (!parent) break;
    region.Intersect(ClientScreenRect(*parent));
    if (cur->style & WS_CLIPSIBLINGS) {
      for (HWND sibling : parent->children) {
        // The list runs from the top of the z-order down; whatever comes after cur lies beneath it
        // and cannot cover it.
        if (sibling == cur->handle) break;
        const WindowData* s = FindWindowData(sibling);
        if (s->style & WS_VISIBLE) region.Subtract(WindowScreenRect(*s));
      }
    }
    cur = parent;
  }
  if (clipChildren)
    for (HWND child : w.children) {
      const WindowData* c = FindWindowData(child);
      if (c->style & WS_VISIBLE) region.Subtract(WindowScreenRect(*c));
    }
  return region;
}

void ResolveWindowDc(DcData& dc) {
  auto& ws = Windows();
  // Held for the whole resolve, since the window records, their parents and their child lists are
  // read throughout.
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  if (dc.hwnd == ws.desktop) {
    // A snapshot already held is used again as it is. A new one is composed within the box of the
    // clip region, if one is set by then.
    if (dc.screen) return;
    std::optional<RECT> within;
    if (dc.state.clip) within = dc.state.clip->Box();
    dc.screen = ComposeScreen(within ? &*within : nullptr);
    const RECT& box = dc.screen->box;
    dc.surface = dc.screen->surface;
    // Device coordinates are screen coordinates here: with a box starting at (100, 50), device
    // point (100, 50) lands on surface point (0, 0).
    dc.origin = {-box.left, -box.top};
    dc.visible = RegionData(box);
    dc.resolvedClipVersion = 0;
    return;
  }
  // The cached result holds as long as the window generation stands still. A DC left without a
  // surface tries again each time.
  if (dc.generation == ws.generation && dc.surface) return;
  dc.generation = ws.generation;
  // clipVersion starts at 1 and goes up, so 0 never matches it and ResolveDc has to rebuild the
  // effective region.
  dc.resolvedClipVersion = 0;
  // Dropped before the lookups, so that the early returns below leave a DC that resolves to
  // nothing instead of one still drawing on its former surface.
  dc.surface.reset();
  dc.visible.Clear();
  WindowData* w = FindWindowData(dc.hwnd);
  if (!w) return;
  WindowData* top = TopLevelOf(w);
  if (top->handle == ws.desktop && !top->surface)
    top->surface = Surface::Create(top->rect.right - top->rect.left, top->rect.bottom - top->rect.top);
  if (!top->surface) return;
  const RECT topRect = WindowScreenRect(*top);
  const RECT base = dc.wholeWindow ? WindowScreenRect(*w) : ClientScreenRect(*w);
  const bool clipChildren = dc.clipChildren || (w->style & WS_CLIPCHILDREN);
  RegionData visible = VisibleOnScreen(*w, base, clipChildren && w->handle != ws.desktop);
  visible.Intersect(topRect);
  // From screen to device coordinates, where the window's own corner is (0, 0).
  visible.Offset(-base.left, -base.top);
  dc.surface = top->surface;
  // For a top-level window at (100, 100) whose client area starts at (104, 130), the origin is (4,
  // 30).
  dc.origin = {base.left - topRect.left, base.top - topRect.top};
  dc.visible = std::move(visible);
}

void ResolveMemoryDc(DcData& dc) {
  const BitmapData* bitmap = FindBitmap(dc.state.bitmap);
  std::shared_ptr<Surface> surface = bitmap ? bitmap->surface : nullptr;
  // The surface itself is the cache key: selecting another bitmap changes it and forces a new
  // resolve. If the bitmap can no longer be found the surface becomes null, and the DC draws
  // nowhere.
  if (surface == dc.surface) return;
  dc.surface = surface;
  dc.origin = {0, 0};
  dc.visible = surface ? RegionData(surface->Bounds()) : RegionData();
  dc.resolvedClipVersion = 0;
}

// Raising clipVersion is what makes ResolveDc rebuild the effective region; a clip stored without
// it would leave drawing bound to the old one.
void SetClip(DcData& dc, std::optional<RegionData> clip) {
  dc.state.clip = std::move(clip);
  ++dc.clipVersion;
}

// Marks a bitmap as free again when hdc was the DC holding it.
void ReleaseBitmap(HBITMAP bitmap, HDC hdc) {
  if (BitmapData* data = FindBitmap(bitmap))
    if (data->selectedInto == hdc) data->selectedInto = nullptr;
}

// Describes the effective region, so the answer reflects covered areas and the DC's limit as well
// as the clip just set. It is ERROR when the DC has no surface.
int ClipKind(HDC hdc) {
  const DrawTarget target = ResolveDc(hdc);
  return target ? target.clip->Kind() : ERROR;
}

}  // namespace

// Only the two origins take part: with a window origin of 10 and a viewport origin of 50, logical
// x = 15 becomes 55. The world transform is not applied here.
POINT DrawTarget::ToDevice(POINT p) const {
  const DcState& s = dc->state;
  return {p.x - s.windowOrigin.x + s.viewportOrigin.x, p.y - s.windowOrigin.y + s.viewportOrigin.y};
}

RECT DrawTarget::ToDevice(const RECT& r) const {
  const POINT a = ToDevice(POINT{r.left, r.top});
  const POINT b = ToDevice(POINT{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

DcData* FindDc(HDC hdc) {
  DcTable& table = Dcs();
  std::lock_guard<std::mutex> guard(table.lock);
  const auto it = table.dcs.find(hdc);
  return it == table.dcs.end() ? nullptr : it->second.get();
}

// Works in two stages: surface, origin and visible region are brought up to date first, then the
// effective region is rebuilt if that or a clip change made it stale. The target only borrows from
// the DC, so use it before the DC is resolved again, changed or deleted.
DrawTarget ResolveDc(HDC hdc) {
  DcData* dc = FindDc(hdc);
  if (!dc) return {};
  if (dc->kind == DcData::Kind::Window) ResolveWindowDc(*dc);
  else ResolveMemoryDc(*dc);
  if (!dc->surface) return {};
  if (dc->resolvedClipVersion != dc->clipVersion) {
    dc->effective = dc->visible;
    if (dc->limit) dc->effective.Intersect(*dc->limit);
    if (dc->state.clip) dc->effective.Intersect(*dc->state.clip);
    dc->resolvedClipVersion = dc->clipVersion;
  }
  return {dc->surface.get(), dc->origin, &dc->effective, dc};
}

HDC AddWindowDc(HWND hwnd, bool wholeWindow, std::optional<RegionData> limit, bool clipChildren) {
  auto dc = std::make_unique<DcData>();
  dc->kind = DcData::Kind::Window;
  // A null window means the screen, so the DC takes the snapshot path in ResolveWindowDc.
  dc->hwnd = hwnd ? hwnd : GetDesktopWindow();
  dc->wholeWindow = wholeWindow;
  dc->limit = std::move(limit);
  dc->clipChildren = clipChildren;
  return AddDc(std::move(dc));
}

COLORREF PenColor(const DcData& dc, const PenData& pen) { return pen.dcPen ? dc.state.dcPenColor : pen.color; }

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DcData>();
  dc->kind = DcData::Kind::Memory;
  // A memory DC starts on the shared default bitmap; callers select their own bitmap to get a
  // surface of the size they need.
  dc->state.bitmap = Gdi().defaultBitmap;
  return AddDc(std::move(dc));
}

// The record leaves the table under the lock, but the bitmap is released and the screen flushed
// after it is dropped. The mutex is not recursive, so a DC lookup made during that work would
// otherwise deadlock.
BOOL DeleteDC(HDC hdc) {
  std::unique_ptr<DcData> dc;
  {
    DcTable& table = Dcs();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.dcs.find(hdc);
    if (it == table.dcs.end()) return FALSE;
    dc = std::move(it->second);
    table.dcs.erase(it);
  }
  ReleaseBitmap(dc->state.bitmap, hdc);
  if (dc->screen) FlushScreen(*dc->screen);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DcData* dc = FindDc(hdc);
  GdiObject* o = FindObject(object);
  if (!dc || !o) return nullptr;
  DcState& s = dc->state;
  switch (o->type) {
    case OBJ_PEN: return std::exchange(s.pen, static_cast<HPEN>(object));
    case OBJ_BRUSH: return std::exchange(s.brush, static_cast<HBRUSH>(object));
    case OBJ_FONT: return std::exchange(s.font, static_cast<HFONT>(object));
    case OBJ_BITMAP: {
      if (dc->kind != DcData::Kind::Memory) return nullptr;
      BitmapData& bitmap = o->bitmap;
      // An ordinary bitmap can be in only one DC at a time; selecting it into a second one fails
      // and changes nothing.
      if (bitmap.selectedInto && bitmap.selectedInto != hdc && !o->stock) return nullptr;
      // Release comes before marking: when the bitmap is already in this DC, the other order would
      // wipe the mark just set.
      ReleaseBitmap(s.bitmap, hdc);
      if (!o->stock) bitmap.selectedInto = hdc;
      return std::exchange(s.bitmap, static_cast<HBITMAP>(object));
    }
    case OBJ_REGION: {
      // The DC keeps a copy, so later changes to the region object do not reach it. Unlike the
      // other cases, this one returns the kind of region, not the previous object.
      SetClip(*dc, o->region);
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(ClipKind(hdc)));
    }
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  const DcData* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
  }
  return nullptr;
}

// The returned level is the depth of the stack after the push, so the first save gives 1.
// RestoreDC takes that number.
int SaveDC(HDC hdc) {
  DcData* dc = FindDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const int count = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest: with three saved states, -1 means 3 and -3 means
  // 1. Level 0 is refused by the check below.
  const int target = level < 0 ? count + level + 1 : level;
  if (target < 1 || target > count) return FALSE;
  const HBITMAP before = dc->state.bitmap;
  dc->state = dc->saved[static_cast<size_t>(target - 1)];
  // Drops the restored state along with those saved after it, so a level can be restored only
  // once.
  dc->saved.resize(static_cast<size_t>(target - 1));
  // The restored clip may differ from the current one, so the effective region must be rebuilt.
  ++dc->clipVersion;
  // The hold on the bitmap has to follow the swap: the one leaving becomes free for other DCs, and
  // the one returning is marked as in use by this DC.
  if (dc->state.bitmap != before) {
    ReleaseBitmap(before, hdc);
    if (BitmapData* now = FindBitmap(dc->state.bitmap)) now->selectedInto = hdc;
  }
  return TRUE;
}

namespace {

// T is deduced from the member, the value and the failure result together, so all three must have
// exactly the same type; that is why the text alignment calls pass an unsigned literal.
template <class T>
T Swap(HDC hdc, T DcState::*member, T value, T failure) {
  DcData* dc = FindDc(hdc);
  return dc ? std::exchange(dc->state.*member, value) : failure;
}

template <class T>
T Read(HDC hdc, T DcState::*member, T failure) {
  const DcData* dc = FindDc(hdc);
  return dc ? dc->state.*member : failure;
}

// The previous point is optional here, whereas ReadPoint fails without somewhere to put its
// answer.
BOOL SwapPoint(HDC hdc, POINT DcState::*member, POINT value, LPPOINT old) {
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->state.*member;
  dc->state.*member = value;
  return TRUE;
}

BOOL ReadPoint(HDC hdc, POINT DcState::*member, LPPOINT pt) {
  const DcData* dc = FindDc(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->state.*member;
  return TRUE;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) { return Swap(hdc, &DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC hdc, COLORREF color) { return Swap(hdc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &DcState::bkColor, CLR_INVALID); }
// An unknown mode leaves the setting alone and returns 0, the same answer as for a bad handle.
int SetBkMode(HDC hdc, int mode) {
  return mode == TRANSPARENT || mode == OPAQUE ? Swap(hdc, &DcState::bkMode, mode, 0) : 0;
}
int GetBkMode(HDC hdc) { return Read(hdc, &DcState::bkMode, 0); }
int SetROP2(HDC hdc, int rop2) { return rop2 >= 1 && rop2 <= 16 ? Swap(hdc, &DcState::rop2, rop2, 0) : 0; }
int GetROP2(HDC hdc) { return Read(hdc, &DcState::rop2, 0); }
int SetStretchBltMode(HDC hdc, int mode) { return Swap(hdc, &DcState::stretchMode, mode, 0); }
int GetStretchBltMode(HDC hdc) { return Read(hdc, &DcState::stretchMode, 0); }
COLORREF SetDCBrushColor(HDC hdc, COLORREF color) { return Swap(hdc, &DcState::dcBrushColor, color, CLR_INVALID); }
COLORREF SetDCPenColor(HDC hdc, COLORREF color) { return Swap(hdc, &DcState::dcPenColor, color, CLR_INVALID); }
UINT SetTextAlign(HDC hdc, UINT align) { return Swap(hdc, &DcState::textAlign, align, 0xFFFFFFFFu); }
UINT GetTextAlign(HDC hdc) { return Read(hdc, &DcState::textAlign, 0xFFFFFFFFu); }
// Refusing other modes keeps one logical unit equal to one pixel, which the coordinate conversions
// rely on.
int SetMapMode(HDC hdc, int mode) { return mode == MM_TEXT ? Swap(hdc, &DcState::mapMode, mode, 0) : 0; }
int GetMapMode(HDC hdc) { return Read(hdc, &DcState::mapMode, 0); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SwapPoint(hdc, &DcState::brushOrigin, {x, y}, old); }
BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt) { return ReadPoint(hdc, &DcState::brushOrigin, pt); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SwapPoint(hdc, &DcState::viewportOrigin, {x, y}, old);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) { return ReadPoint(hdc, &DcState::viewportOrigin, pt); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  POINT p;
  if (!GetViewportOrgEx(hdc, &p)) return FALSE;
  // SetViewportOrgEx fills old with the origin from before the move.
  return SetViewportOrgEx(hdc, p.x + dx, p.y + dy, old);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return SwapPoint(hdc, &DcState::windowOrigin, {x, y}, old); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) { return ReadPoint(hdc, &DcState::windowOrigin, pt); }
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) { return SwapPoint(hdc, &DcState::position, {x, y}, old); }
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) { return ReadPoint(hdc, &DcState::position, pt); }

// Must stay in step with DrawTarget::ToDevice, or converted points would no longer match where
// drawing lands. DPtoLP is the exact inverse.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  const DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x += dc->state.viewportOrigin.x - dc->state.windowOrigin.x;
    points[i].y += dc->state.viewportOrigin.y - dc->state.windowOrigin.y;
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  const DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x -= dc->state.viewportOrigin.x - dc->state.windowOrigin.x;
    points[i].y -= dc->state.viewportOrigin.y - dc->state.windowOrigin.y;
  }
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  RECT screen;
  {
    // The lock covers only the reading of the desktop's rectangle. The answers do not depend on
    // the DC: even one holding a monochrome bitmap reports 32 bits.
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    screen = WindowScreenRect(*DesktopData());
  }
  switch (index) {
    case TECHNOLOGY: return 1;
    case HORZRES: return screen.right - screen.left;
    case VERTRES: return screen.bottom - screen.top;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
  }
  return 0;
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  const RegionData* region = FindRegion(rgn);
  if (!region) {
    // A null region with RGN_COPY removes the clip; combining with a missing region is an error
    // and keeps the current clip.
    if (mode != RGN_COPY) return ERROR;
    SetClip(*dc, std::nullopt);
    return ClipKind(hdc);
  }
  // No clip counts as the whole plane, so RGN_DIFF without one leaves everything except the
  // region.
  RegionData current = dc->state.clip ? *dc->state.clip : RegionData(kWholePlane);
  switch (mode) {
    case RGN_COPY: current = *region; break;
    case RGN_AND: current.Intersect(*region); break;
    case RGN_OR: current.Union(*region); break;
    case RGN_XOR: current.Xor(*region); break;
    case RGN_DIFF: current.Subtract(*region); break;
    default: return ERROR;
  }
  SetClip(*dc, std::move(current));
  return ClipKind(hdc);
}

namespace {

// Cuts the DC's clip region to a rectangle, or cuts the rectangle out of it.
int ClipToRect(HDC hdc, const RECT& logical, bool keepInside) {
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  // A target without a surface is enough here, because ToDevice reads only the DC's origins.
  const DrawTarget probe{nullptr, {}, nullptr, dc};
  const RECT r = probe.ToDevice(logical);
  RegionData current = dc->state.clip ? *dc->state.clip : RegionData(kWholePlane);
  if (keepInside) current.Intersect(r);
  else current.Subtract(r);
  SetClip(*dc, std::move(current));
  return ClipKind(hdc);
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipToRect(hdc, {left, top, right, bottom}, true);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return ClipToRect(hdc, {left, top, right, bottom}, false);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DcData* dc = FindDc(hdc);
  if (!dc) return ERROR;
  // Without a clip there is nothing to move, and the call just reports the current kind.
  if (dc->state.clip) {
    RegionData moved = *dc->state.clip;
    moved.Offset(dx, dy);
    SetClip(*dc, std::move(moved));
  }
  return ClipKind(hdc);
}

int GetClipBox(HDC hdc, LPRECT rect) {
  const DrawTarget target = ResolveDc(hdc);
  if (!rect) return ERROR;
  if (!target) {
    SetRectEmpty(rect);
    // A valid DC that has nowhere to draw counts as having an empty region; only an unknown handle
    // is an error.
    return FindDc(hdc) ? NULLREGION : ERROR;
  }
  RECT box = target.clip->Box();
  const DcState& s = target.dc->state;
  // Undoes ToDevice, since callers expect the box in logical coordinates.
  OffsetRect(&box, s.windowOrigin.x - s.viewportOrigin.x, s.windowOrigin.y - s.viewportOrigin.y);
  *rect = box;
  return target.clip->Kind();
}

// Gives only the clip set on the DC, in device coordinates, without the visible area or the limit.
// It returns 1 when copied, 0 when no clip is set (leaving rgn untouched) and -1 for a bad handle.
int GetClipRgn(HDC hdc, HRGN rgn) {
  const DcData* dc = FindDc(hdc);
  RegionData* out = FindRegion(rgn);
  if (!dc || !out) return -1;
  if (!dc->state.clip) return 0;
  *out = *dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  const DrawTarget target = ResolveDc(hdc);
  if (!target) return FALSE;
  // The caller's point is logical while the clip region is in device coordinates.
  const POINT p = target.ToDevice(POINT{x, y});
  return target.clip->Contains(p.x, p.y);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  const DrawTarget target = ResolveDc(hdc);
  return target && rect && target.clip->Touches(target.ToDevice(*rect));
}
