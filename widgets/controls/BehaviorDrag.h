#pragma once
// Qn::UI::BehaviorDrag: drags a picture of a rectangle of a window with the
// mouse, through the image-list drag functions. The source window holds the
// capture while the drag runs; the picture shows over the target window (or
// the desktop when there is none). Constraint 1 keeps the picture's x at the
// anchor, 2 its y; 0 lets it move freely.
#include <memory>

#include "platform/mfc/CImageList.h"
#include "platform/mfc/CWnd.h"

namespace Qn::UI {

class BehaviorDrag {
 public:
  BehaviorDrag() = default;
  BehaviorDrag(CWnd* source, CWnd* target) : m_source(source), m_target(target) {}
  virtual ~BehaviorDrag();
  // Copies leave the picture with the object copied from.
  BehaviorDrag(const BehaviorDrag& other);
  BehaviorDrag& operator=(const BehaviorDrag& other);

  void SetDragWnd(CWnd* source) { m_source = source; }
  void SetTargetWnd(CWnd* target) { m_target = target; }
  bool IsDragging() const { return m_dragging; }
  // rect and point in source client coordinates; nothing without a source window.
  void BeginDrag(const CRect& rect, CPoint point, bool masked, int constraint);
  // Nothing without a picture.
  void DragMove(CPoint point);
  void EndDrag();

 protected:
  // Source client coordinates to the target's window coordinates (screen
  // ones without a target); unchanged without a source window.
  void _TransformPoint(CPoint& point) const;

 private:
  void MakeImage(bool masked);

  CWnd* m_source = nullptr;
  CWnd* m_target = nullptr;
  bool m_dragging = false;
  std::unique_ptr<CImageList> m_images;
  CRect m_rect;
  CPoint m_anchor;
  int m_constraint = 0;
};

}  // namespace Qn::UI
