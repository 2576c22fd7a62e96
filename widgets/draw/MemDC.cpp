// The memory DC and its copy-back.
#include "widgets/draw/MemDC.h"

#include "widgets/draw/QuarterTurn.h"

namespace Qn::UI {

IMPLEMENT_DYNAMIC(MemDC, CDC)

namespace {

bool Turned(MemDC::tagEnumRotate rotation) {
  return rotation == MemDC::ROTATE_CLOCKWISE || rotation == MemDC::ROTATE_COUNTERCLOCKWISE;
}


}  // namespace

MemDC::MemDC(CDC* target, const CRect& rect, COLORREF background, tagEnumRotate rotation)
    : m_target(target), m_rect(rect), m_rotation(rotation) {
  if (!target) return;
  if (m_rect.IsRectEmpty()) target->GetClipBox(&m_rect);
  if (!CreateCompatibleDC(target)) return;
  SetMapMode(::GetMapMode(target->m_hAttribDC ? target->m_hAttribDC : target->m_hDC));
  // A block 100 wide and 20 high, turned a quarter, needs a surface 20 wide and 100 high.
  m_size = Turned(rotation) ? CSize(m_rect.Height(), m_rect.Width()) : CSize(m_rect.Width(), m_rect.Height());
  // Made from the target, as a fresh memory DC holds a monochrome bitmap and would yield another.
  // Leaving here keeps m_valid false, so the destructor copies nothing.
  if (!m_bitmap.CreateCompatibleBitmap(target, m_size.cx, m_size.cy)) return;
  m_previous = SelectObject(&m_bitmap);
  if (background != kCopyTarget) FillSolidRect(0, 0, m_size.cx, m_size.cy, background);
  else FromDC();
  m_valid = true;
}

// The constructor calls this before m_valid is set, so the test is on the target and the handle
// instead.
void MemDC::FromDC() {
  if (!m_target || !m_hDC) return;
  // A turned surface reads the block turned back, so that what it copies
  // back lands where it came from.
  if (Turned(m_rotation)) Rotate90(m_target, m_rect, this, CRect(0, 0, m_size.cx, m_size.cy), m_rotation != ROTATE_CLOCKWISE);
  else BitBlt(0, 0, m_size.cx, m_size.cy, m_target, m_rect.left, m_rect.top, SRCCOPY);
}

MemDC::~MemDC() {
  if (m_valid) {
    if (m_rotation == ROTATE_NONE) {
      m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    } else if (Turned(m_rotation)) {
      // Named so that it lasts through the BitBlt below, which works in the surface's own frame,
      // 0, 0 and m_size, not in m_rect.
      const QuarterTurn turn(m_target, m_rect, m_rotation == ROTATE_CLOCKWISE);
      m_target->BitBlt(0, 0, m_size.cx, m_size.cy, this, 0, 0, SRCCOPY);
    }
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first and
  // m_bitmap is deleted last.
  if (m_previous) SelectObject(m_previous);
  DeleteDC();
  m_bitmap.DeleteObject();
}

}  // namespace Qn::UI
