/*
 * Lets the mouse drag and resize one layer and composites the layer's bitmap onto a target.
 * HitTest sorts a point into edges or inside, OnLButtonDown turns that into a drag or a resize,
 * OnMouseMove applies the distance from m_last, and OnLButtonUp ends the gesture. A press during a
 * gesture changes nothing. Moves and resizes go through SetLocation and SetSize, which record the
 * values and raise flags without touching the bitmap.
 */
#include "widgets/popups/LayerInfo.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "widgets/popups/LayerDrawWnd.h"

namespace {

// Whether the point lies in the rectangle, its right and bottom included.
bool Holds(const CRect& r, CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

void SetCursorOf(LPCTSTR shape) { ::SetCursor(LoadCursor(nullptr, shape)); }

}  // namespace

LayerInfo::LayerInfo(const LayerInfo& other) { *this = other; }

LayerInfo& LayerInfo::operator=(const LayerInfo& other) {
  if (this == &other) return *this;
  // A default layer supplies the reset values. The drag and resize permissions are among them, so
  // the mouse cannot move or resize a copy until SetDragable or SetResize is called on it.
  const LayerInfo fresh;
  m_resizeEdges = fresh.m_resizeEdges;
  m_draggable = fresh.m_draggable;
  m_last = fresh.m_last;
  m_dragging = fresh.m_dragging;
  m_sizingEdges = fresh.m_sizingEdges;
  m_lastHit = fresh.m_lastHit;
  m_horizontalEdgePressed = fresh.m_horizontalEdgePressed;
  m_locationChanged = fresh.m_locationChanged;
  m_id = other.m_id;
  m_x = other.m_x;
  m_y = other.m_y;
  m_width = other.m_width;
  m_height = other.m_height;
  m_visible = other.m_visible;
  m_mode = other.m_mode;
  m_dirty = other.m_dirty;
  m_transColor = other.m_transColor;
  m_alpha = other.m_alpha;
  // The old bitmap goes first, so copying from a layer without one leaves this layer without one
  // too.
  m_bitmap.DeleteObject();
  BITMAP bm{};
  if (!other.m_bitmap.GetSafeHandle() || !other.m_bitmap.GetBitmap(&bm)) return *this;
  CDC from;
  CDC to;
  from.CreateCompatibleDC(nullptr);
  to.CreateCompatibleDC(nullptr);
  m_bitmap.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 32, nullptr);
  // CreateBitmap records no dimension, yet DrawOnBitmap takes its size from there; without this
  // step a copy would draw 0 x 0 pixels.
  const CSize dimension = other.m_bitmap.GetBitmapDimension();
  m_bitmap.SetBitmapDimension(dimension.cx, dimension.cy);
  HGDIOBJ oldFrom = from.SelectObject(other.m_bitmap.GetSafeHandle());
  HGDIOBJ oldTo = to.SelectObject(m_bitmap.GetSafeHandle());
  to.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &from, 0, 0, SRCCOPY);
  // A bitmap has to leave its device context before it can be deleted or selected into another.
  from.SelectObject(oldFrom);
  to.SelectObject(oldTo);
  return *this;
}

void LayerInfo::SetLocation(int x, int y) {
  if (x == m_x && y == m_y) return;
  m_x = x;
  m_y = y;
  m_locationChanged = true;
}

void LayerInfo::SetSize(CSize size) {
  if (size.cx == m_width && size.cy == m_height) return;
  m_width = size.cx;
  m_height = size.cy;
  m_dirty = true;
}

void LayerInfo::SetTransMode(tagEnumLayerTransparentMode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  m_dirty = true;
}

void LayerInfo::SetAlpha(BYTE alpha) {
  if (alpha == m_alpha) return;
  m_alpha = alpha;
  m_dirty = true;
}

void LayerInfo::SetMaskColor(CPoint point) {
  if (!m_bitmap.GetSafeHandle()) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = dc.SelectObject(m_bitmap.GetSafeHandle());
  m_transColor = dc.GetPixel(point.x, point.y);
  dc.SelectObject(old);
}

// For a layer at (10, 10) of 100 x 50 the side bands cover x 8 to 11 and 109 to 112, so (110, 30)
// hits the right edge and (111, 61) the right and bottom. Points in the band lose the inside code,
// so pressing there never starts a drag.
int LayerInfo::HitTest(CPoint point) const {
  const CRect r(m_x, m_y, m_x + m_width, m_y + m_height);
  CRect grown = r;
  grown.InflateRect(kEdgeBand, kEdgeBand);
  CRect shrunk = r;
  shrunk.DeflateRect(kEdgeBand, kEdgeBand);
  int hit = Holds(r, point) ? kHitInside : 0;
  if (Holds(grown, point) && !Holds(shrunk, point)) {
    hit = 0;
    if (point.x <= shrunk.left) hit |= kHitLeft;
    if (point.x >= shrunk.right) hit |= kHitRight;
    if (point.y <= shrunk.top) hit |= kHitTop;
    if (point.y >= shrunk.bottom) hit |= kHitBottom;
  }
  if (!m_draggable) hit &= ~kHitInside;
  // A corner with only one of its edges allowed acts as that edge; with neither allowed it is no
  // hit.
  return hit & (kHitInside | m_resizeEdges);
}

bool LayerInfo::OnLButtonDown(CWnd* wnd, UINT, CPoint point) {
  if (m_dragging || m_sizingEdges) return true;
  const int hit = HitTest(point);
  if (hit == 0) {
    m_lastHit = 0;
    m_horizontalEdgePressed = false;
    m_dragging = false;
    m_sizingEdges = 0;
    return false;
  }
  m_last = point;
  if (hit == kHitInside) {
    m_lastHit = kHitInside;
    m_horizontalEdgePressed = false;
    wnd->SetCapture();
    m_dragging = true;
    return true;
  }
  // The mark outlives the release and changes the hover codes until a press inside or a miss
  // clears it.
  if (hit == kHitLeft || hit == kHitRight) {
    m_lastHit = hit;
    m_horizontalEdgePressed = true;
  }
  wnd->SetCapture();
  m_sizingEdges = hit;
  m_dragging = false;
  return true;
}

bool LayerInfo::OnMouseMove(CWnd* wnd, UINT, CPoint point) {
  const CPoint delta = point - m_last;
  if (m_dragging) {
    const int x = m_x + ((m_draggable & 1) ? delta.x : 0);
    const int y = m_y + ((m_draggable & 2) ? delta.y : 0);
    SetLocation(x, y);
    m_last = point;
    // SendMessage returns after the window has handled the move, so the handler already sees the
    // new place.
    wnd->SendMessage(LayerDrawWnd::kLayerLocationChanged, m_id, 0);
    return true;
  }
  if (m_sizingEdges) {
    int x = m_x, y = m_y, width = m_width, height = m_height;
    // The opposite edge stays put: x 10 and width 100 with a delta of 5 become x 15 and width 95,
    // and the right side remains at 110.
    if (m_sizingEdges & kHitLeft) {
      x += delta.x;
      width -= delta.x;
    }
    if (m_sizingEdges & kHitTop) {
      y += delta.y;
      height -= delta.y;
    }
    if (m_sizingEdges & kHitRight) width += delta.x;
    if (m_sizingEdges & kHitBottom) height += delta.y;
    SetLocation(x, y);
    SetSize(CSize(std::max(width, 0), std::max(height, 0)));
    m_last = point;
    return true;
  }
  const int hit = HitTest(point);
  switch (hit) {
    case 0: SetCursorOf(IDC_ARROW); return false;
    case kHitLeft:
    case kHitRight: SetCursorOf(IDC_SIZEWE); break;
    case kHitTop:
    case kHitBottom: SetCursorOf(IDC_SIZENS); break;
    case kHitLeft | kHitTop:
    case kHitRight | kHitBottom: SetCursorOf(IDC_SIZENWSE); break;
    case kHitRight | kHitTop:
    case kHitLeft | kHitBottom: SetCursorOf(IDC_SIZENESW); break;
    case kHitInside: SetCursorOf(IDC_SIZEALL); break;
    // A layer at most 4 pixels wide or high can hit opposite edges at once; the cursor then stays
    // as it is.
    default: break;
  }
  if (hit == kHitLeft || hit == kHitRight || hit == kHitInside) {
    // After a press on a side edge, the sides say -2 and the inside 0.
    int side = hit == kHitLeft ? -1 : hit == kHitRight ? 1 : -2;
    if (m_horizontalEdgePressed) side = hit == kHitInside ? 0 : -2;
    wnd->SendMessage(LayerDrawWnd::kLayerHover, m_id, side);
  }
  return true;
}

bool LayerInfo::OnLButtonUp(CWnd* wnd, UINT, CPoint) {
  if (!m_dragging && !m_sizingEdges) return false;
  m_dragging = false;
  m_sizingEdges = 0;
  ReleaseCapture();
  // Posted rather than sent, so the window handles the end of the gesture after this method has
  // returned.
  wnd->PostMessage(LayerDrawWnd::kLayerLocationChanged, m_id, 1);
  return true;
}

bool LayerInfo::DrawOnBitmap(CBitmap* target) {
  if (!target || !target->GetSafeHandle() || !m_bitmap.GetSafeHandle()) return false;
  const CSize size = m_bitmap.GetBitmapDimension();
  CDC from;
  CDC to;
  from.CreateCompatibleDC(nullptr);
  to.CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = from.SelectObject(m_bitmap.GetSafeHandle());
  HGDIOBJ oldTo = to.SelectObject(target->GetSafeHandle());
  switch (m_mode) {
    case kColorKey: to.TransparentBlt(m_x, m_y, size.cx, size.cy, &from, 0, 0, size.cx, size.cy, m_transColor); break;
    case kConstantAlpha:
      // The alpha format of 0 ignores any alpha stored in the pixels; m_alpha alone weighs the
      // layer, 255 covering the target fully.
      to.AlphaBlend(m_x, m_y, size.cx, size.cy, &from, 0, 0, size.cx, size.cy, BLENDFUNCTION{AC_SRC_OVER, 0, m_alpha, 0});
      break;
    default: to.BitBlt(m_x, m_y, size.cx, size.cy, &from, 0, 0, SRCCOPY); break;
  }
  from.SelectObject(oldFrom);
  to.SelectObject(oldTo);
  m_locationChanged = false;
  return true;
}
