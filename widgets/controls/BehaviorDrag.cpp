/*
 * Copies part of the source window into an image list and moves that picture with the mouse.
 * BeginDrag takes the capture, makes the picture and fixes the anchor; DragMove then follows the
 * points it is given until EndDrag undoes it all. Owning m_images is what marks the object that
 * runs the drag.
 */
#include "widgets/controls/BehaviorDrag.h"

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"

namespace Qn::UI {

BehaviorDrag::~BehaviorDrag() {
  // A copy made during a drag owns no picture, so its end does not stop the drag of the original.
  if (m_images) EndDrag();
}

BehaviorDrag::BehaviorDrag(const BehaviorDrag& other) { *this = other; }

BehaviorDrag& BehaviorDrag::operator=(const BehaviorDrag& other) {
  if (this == &other) return *this;
  m_source = other.m_source;
  m_target = other.m_target;
  m_dragging = other.m_dragging;
  m_rect = other.m_rect;
  m_anchor = other.m_anchor;
  m_constraint = other.m_constraint;
  return *this;
}

void BehaviorDrag::_TransformPoint(CPoint& point) const {
  if (!m_source || !::IsWindow(m_source->GetSafeHwnd())) return;
  m_source->ClientToScreen(&point);
  if (!m_target || !::IsWindow(m_target->GetSafeHwnd()) || m_target->GetSafeHwnd() == ::GetDesktopWindow()) return;
  CRect window;
  m_target->GetWindowRect(&window);
  // The drag functions measure from the window's outer corner, frame included, not from its client
  // area. With the target at screen (100, 50), the screen point (130, 90) becomes (30, 40).
  point.Offset(-window.left, -window.top);
}

void BehaviorDrag::MakeImage(bool masked) {
  m_images.reset();
  CClientDC source(m_source);
  CDC memory;
  memory.CreateCompatibleDC(&source);
  CBitmap picture;
  picture.CreateCompatibleBitmap(&source, m_rect.Width(), m_rect.Height());
  CBitmap* old = memory.SelectObject(&picture);
  memory.BitBlt(0, 0, m_rect.Width(), m_rect.Height(), &source, m_rect.left, m_rect.top, SRCCOPY);
  CBrush blue(RGB(0, 0, 255));
  const CRect frame(0, 0, m_rect.Width(), m_rect.Height());
  memory.FrameRect(&frame, &blue);
  // The bitmap must be out of the DC before the image list can take it.
  memory.SelectObject(old);
  m_images = std::make_unique<CImageList>();
  m_images->Create(m_rect.Width(), m_rect.Height(), ILC_COLOR24 | (masked ? ILC_MASK : 0), 1, 1);
  // Black is the mask colour: in a masked picture black pixels turn transparent, without a mask it
  // has no effect.
  m_images->Add(&picture, RGB(0, 0, 0));
}

void BehaviorDrag::BeginDrag(const CRect& rect, CPoint point, bool masked, int constraint) {
  if (!m_source || !::IsWindow(m_source->GetSafeHwnd())) return;
  m_rect = rect;
  m_dragging = true;
  m_source->SetCapture();
  MakeImage(masked);
  m_constraint = constraint;
  m_anchor = point;
  // Puts the hot spot on the rectangle's edge. With left 20 and the mouse at 35 it is 0 rather
  // than 15, and the picture's left edge stays at 20.
  if (constraint == 1) m_anchor.x = rect.left;
  if (constraint == 2) m_anchor.y = rect.top;
  m_images->BeginDrag(0, CPoint(m_anchor.x - rect.left, m_anchor.y - rect.top));
  CPoint at = m_anchor;
  _TransformPoint(at);
  CImageList::DragEnter(m_target, at);
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

void BehaviorDrag::DragMove(CPoint point) {
  if (!m_images) return;
  // Done before the transformation, because the anchor is in source client coordinates.
  if (m_constraint == 1) point.x = m_anchor.x;
  if (m_constraint == 2) point.y = m_anchor.y;
  _TransformPoint(point);
  CImageList::DragMove(point);
  CImageList::DragShowNolock(TRUE);
}

void BehaviorDrag::EndDrag() {
  if (m_images) {
    CImageList::DragLeave(m_target);
    CImageList::EndDrag();
    m_images.reset();
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  m_dragging = false;
  // Another window's capture is left alone. Picture and flag are cleared before this, so a handler
  // of the capture change already sees the drag as over.
  if (m_source && ::GetCapture() == m_source->GetSafeHwnd()) ::ReleaseCapture();
}

}  // namespace Qn::UI
