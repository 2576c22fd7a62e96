// The drag image: a copy of one image, shown in its own window while the
// mouse moves.
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);  // where the image is transparent

struct DragState {
  HIMAGELIST list = nullptr;  // the copied image
  POINT hotspot{};
  SIZE size{};
  HWND lock = nullptr;
  POINT at{};  // relative to the lock
  HWND window = nullptr;
  bool shown = false;
};

// The running drag, or null. ImageList_BeginDrag makes it and ImageList_EndDrag frees it, and the
// other drag calls refuse to work without it.
DragState* g_drag = nullptr;

// Fills the window with the key colour and draws the image over it; the layered window's colour
// key then makes the untouched pixels see-through.
LRESULT CALLBACK DragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (g_drag) {
        HBRUSH key = CreateSolidBrush(kKey);
        const RECT all{0, 0, g_drag->size.cx, g_drag->size.cy};
        FillRect(dc, &all, key);
        DeleteObject(key);
        ImageList_Draw(g_drag->list, 0, dc, 0, 0, ILD_TRANSPARENT);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // WM_PAINT covers the whole image area, so a separate erase would only flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    // Hit tests fall through to the window below, which keeps the drag image from hiding the drop
    // target under the mouse.
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Top left corner of the image on the screen. With the mouse at (100, 50), a hot spot of (8, 8)
// and a lock window at (300, 200) it is (392, 242). Without a usable lock window the position
// counts as screen coordinates.
POINT ScreenPlace() {
  POINT p{g_drag->at.x - g_drag->hotspot.x, g_drag->at.y - g_drag->hotspot.y};
  RECT lock{};
  if (g_drag->lock && GetWindowRect(g_drag->lock, &lock)) {
    p.x += lock.left;
    p.y += lock.top;
  }
  return p;
}

void Place() {
  if (!g_drag->window) return;
  const POINT p = ScreenPlace();
  // The zero size is ignored because of SWP_NOSIZE; the same call moves the window and shows or
  // hides it.
  SetWindowPos(g_drag->window, HWND_TOPMOST, p.x, p.y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (g_drag->shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace

WNDCLASSEX DragImageClass() { return ControlClass(u"QnDragImage", DragImageProc, 0, 0, nullptr); }

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot) {
  int cx = 0;
  int cy = 0;
  // An unknown list has a count of 0, so the index test already turns it away.
  if (g_drag || index < 0 || index >= ImageList_GetImageCount(list) || !ImageList_GetIconSize(list, &cx, &cy))
    return FALSE;
  // The drag keeps its own copy: the caller may free its list at once.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(cx, cy, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH key = CreateSolidBrush(kKey);
  const RECT all{0, 0, cx, cy};
  // Clear pixels of the source are skipped by the draw below and keep this key colour, which
  // ImageList_AddMasked then turns back into transparency.
  FillRect(dc, &all, key);
  DeleteObject(key);
  ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
  // The bitmap has to leave the DC before the DC is deleted and the bitmap is read and deleted in
  // turn.
  SelectObject(dc, old);
  DeleteDC(dc);
  auto* drag = new DragState;
  drag->list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 1);
  ImageList_AddMasked(drag->list, bitmap, kKey);
  DeleteObject(bitmap);
  drag->hotspot = {dxHotspot, dyHotspot};
  drag->size = {cx, cy};
  g_drag = drag;
  return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
  if (!g_drag) return FALSE;
  g_drag->lock = lock;
  g_drag->at = {x, y};
  // The window is made on the first enter and used again by later ones, since leaving only hides
  // it.
  if (!g_drag->window) {
    g_drag->window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE |
                                        WS_EX_TOOLWINDOW,
                                    u"QnDragImage", nullptr, WS_POPUP, 0, 0, g_drag->size.cx, g_drag->size.cy, nullptr,
                                    nullptr, nullptr, nullptr);
    if (!g_drag->window) return FALSE;
    SetLayeredWindowAttributes(g_drag->window, kKey, 255, LWA_COLORKEY);
  }
  g_drag->shown = true;
  Place();
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  if (!g_drag) return FALSE;
  g_drag->at = {x, y};
  Place();
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
  // There is nothing to show or hide until ImageList_DragEnter has made the window.
  if (!g_drag || !g_drag->window) return FALSE;
  g_drag->shown = show;
  Place();
  return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
  if (!g_drag) return FALSE;
  g_drag->shown = false;
  Place();
  return TRUE;
}

void ImageList_EndDrag() {
  if (!g_drag) return;
  // The window goes first, while the state and the list that its painting reads still exist.
  if (g_drag->window) DestroyWindow(g_drag->window);
  ImageList_Destroy(g_drag->list);
  delete g_drag;
  g_drag = nullptr;
}

// The list still belongs to the drag: the caller must not destroy it or keep it past
// ImageList_EndDrag. Either out pointer may be null.
HIMAGELIST ImageList_GetDragImage(POINT* place, POINT* hotspot) {
  if (!g_drag) return nullptr;
  if (place) *place = ScreenPlace();
  if (hotspot) *hotspot = g_drag->hotspot;
  return g_drag->list;
}
