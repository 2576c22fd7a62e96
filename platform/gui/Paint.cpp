// Update regions and the paint cycle; the device contexts of windows.
#include "platform/gui/Paint.h"

#include <vector>

#include "platform/gui/gdi/DcData.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"
#include "platform/gui/WindowUpdateLock.h"

namespace {

// An explicit flag decides first, and RDW_ALLCHILDREN beats RDW_NOCHILDREN. Without either,
// children are included unless the parent clips them out of its own drawing.
bool IncludesChildren(const WindowData& w, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  if (flags & RDW_NOCHILDREN) return false;
  return !(w.style & WS_CLIPCHILDREN);
}

// Wakes the thread that owns the window, as the invalidation may come from another thread while
// the owner waits for messages.
void WakeOwner(const WindowData& w) {
  if (const auto thread = FindThread(w.thread)) thread->Wake();
}

// With the lock held. area is in the window's client coordinates; frame
// says whether the invalidation reaches the window's frame.
void Redraw(WindowData& w, const RegionData& area, UINT flags, bool frame) {
  // The window's own update region is limited to its client area, but the children below get the
  // unclipped area, each clipping it to its own bounds.
  RegionData clipped = area;
  clipped.Intersect(ClientBounds(w));
  if (flags & RDW_INVALIDATE) {
    if (frame) w.frame = true;
    if (!clipped.IsEmpty()) {
      w.update.Union(clipped);
      if (flags & RDW_ERASE) w.erase = true;
    }
    // Makes a paint due even when the update region is empty; see NeedsClientPaint.
    if (flags & RDW_INTERNALPAINT) w.internalPaint = true;
    ++Windows().invalidations;
    WakeOwner(w);
  }
  if (flags & RDW_VALIDATE) {
    w.update.Subtract(clipped);
    if (flags & RDW_NOFRAME) w.frame = false;
    // With nothing left to paint there is nothing left to erase, so the erase mark goes with the
    // last of the region.
    if ((flags & RDW_NOERASE) || w.update.IsEmpty()) w.erase = false;
    if (flags & RDW_NOINTERNALPAINT) w.internalPaint = false;
  }
  if (!IncludesChildren(w, flags)) return;
  for (HWND h : w.children) {
    WindowData* c = FindWindowData(h);
    if (!area.Touches(c->rect)) continue;
    RegionData childArea = area;
    // Moves the area into the child's client coordinates. For a child at left 10 whose client area
    // starts 2 inside its frame, x shrinks by 12. The child's frame is marked too, because the
    // area touches its whole window rectangle.
    childArea.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    Redraw(*c, childArea, flags, true);
  }
}

bool NeedsClientPaint(const WindowData& w) { return !w.update.IsEmpty() || w.internalPaint; }

// Paints now, without waiting for the queue: WM_NCPAINT when the frame is
// due, WM_PAINT when there is something to paint; children too when asked.
void PaintNow(HWND hwnd, bool children, bool eraseOnly) {
  // The state is copied under the lock and the messages are sent after this function releases it.
  // Handlers may change or destroy windows, so the list of children is a copy and each child is
  // looked up again in its own call.
  bool frame = false;
  bool paint = false;
  bool erase = false;
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w || !IsReallyVisible(*w)) return;
    frame = w->frame;
    // Cleared before WM_NCPAINT is sent, so a frame invalidation made by the handler is kept for
    // the next round.
    w->frame = false;
    paint = NeedsClientPaint(*w);
    erase = w->erase;
    if (children) kids = w->children;
  }
  if (frame) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  if (paint && !eraseOnly) {
    // The update region stays as it is here; BeginPaint in the handler takes it and also does the
    // erasing.
    SendMessage(hwnd, WM_PAINT, 0, 0);
  } else if (erase && eraseOnly) {
    RegionData area;
    {
      std::lock_guard<std::recursive_mutex> guard(Windows().lock);
      // Looked up again because the WM_NCPAINT handler may have destroyed the window or changed
      // its region.
      WindowData* w = FindWindowData(hwnd);
      if (!w) return;
      area = w->update;
    }
    HDC hdc = AddWindowDc(hwnd, false, area, false);
    const bool erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
    ReleaseDC(hwnd, hdc);
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    // A handler that answers 0 did not erase, so the mark stays and BeginPaint asks again. The
    // update region is not validated by erasing alone.
    if (WindowData* w = FindWindowData(hwnd)) w->erase = !erased;
  }
  for (HWND child : kids) PaintNow(child, true, eraseOnly);
}

}  // namespace

// Works in two phases: first the marks are changed under the lock, then painting is done if asked.
// A null hwnd stands for the desktop's children with all their descendants.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  std::vector<HWND> targets;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (!hwnd) {
      targets = DesktopData()->children;
      flags |= RDW_ALLCHILDREN;
    } else {
      if (!FindWindowData(hwnd)) return FALSE;
      targets.push_back(hwnd);
    }
    for (HWND h : targets) {
      WindowData* w = FindWindowData(h);
      RegionData area;
      // A region wins over the rectangle; with neither, the whole client area is meant.
      if (const RegionData* region = FindRegion(rgn)) area = *region;
      else area = RegionData(rect ? *rect : ClientBounds(*w));
      Redraw(*w, area, flags, (flags & RDW_FRAME) != 0);
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : targets) {
      bool children;
      {
        std::lock_guard<std::recursive_mutex> guard(Windows().lock);
        // The lock was released in between and painting an earlier target runs message handlers,
        // so this window may be gone.
        const WindowData* w = FindWindowData(h);
        children = w && IncludesChildren(*w, flags);
      }
      // RDW_UPDATENOW sends WM_PAINT; RDW_ERASENOW alone only erases, apart from a frame that is
      // due.
      PaintNow(h, children, !(flags & RDW_UPDATENOW));
    }
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  // Without a window every top-level window is redrawn, frames and descendants included.
  const UINT all = hwnd ? 0 : RDW_FRAME | RDW_ALLCHILDREN;
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0) | all);
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// A null hwnd is refused here, since RedrawWindow would take it to mean the desktop's children.
BOOL ValidateRect(HWND hwnd, const RECT* rect) { return hwnd && RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE); }

BOOL ValidateRgn(HWND hwnd, HRGN rgn) { return hwnd && RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  bool empty;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w) return FALSE;
    empty = w->update.IsEmpty();
    // The box is read before any erasing, so the answer describes the region as it was at the
    // call.
    if (rect) *rect = w->update.Box();
  }
  // Carries neither RDW_INVALIDATE nor RDW_VALIDATE, so the marks stay as they are and only the
  // immediate erase happens.
  if (erase && !empty) RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return !empty;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  RegionData* out = FindRegion(rgn);
  bool empty;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w || !out) return ERROR;
    *out = w->update;
    empty = out->IsEmpty();
  }
  if (erase && !empty) RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return out->Kind();
}

// TRUE means that the window exists, not that something was painted. Children are left to their
// own paint messages.
BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  PaintNow(hwnd, false, false);
  return TRUE;
}

// Sends WM_NCPAINT first, then takes the update region and sends WM_ERASEBKGND. The window is
// looked up again after the frame message, whose handler may have destroyed it.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps) return nullptr;
  bool frame;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return nullptr;
    frame = w->frame && IsReallyVisible(*w);
    if (frame) w->frame = false;
  }
  if (frame) SendMessage(hwnd, WM_NCPAINT, 1, 0);
  RegionData area;
  bool erase;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return nullptr;
    // The region and marks are taken before WM_ERASEBKGND is sent, so whatever is invalidated from
    // here on collects in a fresh region and leads to another paint.
    area = std::move(w->update);
    w->update = RegionData();
    erase = w->erase;
    w->erase = false;
    w->internalPaint = false;
  }
  *ps = {};
  // Must come before the next line, which moves the region into the device context.
  ps->rcPaint = area.Box();
  ps->hdc = AddWindowDc(hwnd, false, std::move(area), false);
  if (erase) ps->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0);
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

namespace {

// A locked window's device contexts draw nothing.
std::optional<RegionData> LockedLimit(HWND hwnd, std::optional<RegionData> limit) {
  // An empty region lets nothing through, while no region at all means no limit.
  if (IsWindowUpdateLocked(hwnd)) return RegionData();
  return limit;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  return AddWindowDc(hwnd, false, LockedLimit(hwnd, std::nullopt), false);
}

HDC CreateDC(LPCTSTR driver, LPCTSTR, LPCTSTR, const void*) {
  if (!driver || CString(driver).CompareNoCase(u"DISPLAY") != 0) return nullptr;
  return AddWindowDc(nullptr, false, std::nullopt, false);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  return AddWindowDc(hwnd, true, LockedLimit(hwnd, std::nullopt), false);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  const bool whole = (flags & DCX_WINDOW) != 0;
  std::optional<RegionData> limit;
  const RegionData* region = FindRegion(clip);
  // The clip region counts only with one of these flags. It is moved by the DC's origin on the
  // screen: with the client area at (100, 50), a region starting at (110, 60) starts at (10, 10)
  // in the DC.
  if (region && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The region is in screen coordinates.
    RECT origin = {0, 0, 0, 0};
    if (whole) {
      GetWindowRect(hwnd ? hwnd : GetDesktopWindow(), &origin);
    } else {
      POINT p = {0, 0};
      ClientToScreen(hwnd ? hwnd : GetDesktopWindow(), &p);
      origin.left = p.x;
      origin.top = p.y;
    }
    RegionData r = *region;
    r.Offset(-origin.left, -origin.top);
    if (flags & DCX_EXCLUDERGN) {
      // The limit names what may be drawn, so an excluded region is turned into the whole plane
      // minus that region.
      RegionData everything(kWholePlane);
      everything.Subtract(r);
      r = std::move(everything);
    }
    limit = std::move(r);
  }
  // DCX_LOCKWINDOWUPDATE lets the caller draw in a window whose updates are locked.
  if (!(flags & DCX_LOCKWINDOWUPDATE)) limit = LockedLimit(hwnd, std::move(limit));
  return AddWindowDc(hwnd, whole, std::move(limit), (flags & DCX_CLIPCHILDREN) != 0);
}

int ReleaseDC(HWND, HDC hdc) {
  const DcData* dc = FindDc(hdc);
  if (!dc || dc->kind != DcData::Kind::Window) return 0;
  // The window comes from the DC, not from the ignored argument, and must be read before DeleteDC.
  // The top-level window is presented after that, once the drawing is finished.
  HWND top = GetAncestor(dc->hwnd, GA_ROOT);
  DeleteDC(hdc);
  if (top) PresentWindow(top);
  return 1;
}

HWND WindowFromDC(HDC hdc) {
  const DcData* dc = FindDc(hdc);
  return dc && dc->kind == DcData::Kind::Window ? dc->hwnd : nullptr;
}
