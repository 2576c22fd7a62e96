#pragma once
// The translucent picture that follows the mouse while the user drags a
// grid's header cell, a list's entry or a tree's item: a layered pop-up
// owned by the main window, half transparent, showing a copy of the dragged
// rectangle framed in blue. It moves by the pointer's distance since the last
// point, vertically, horizontally or freely. A derived window may draw a
// picture of its own instead of the copy (TakePicture, PaintPicture).
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

class DragImageWnd : public CWnd {
  DECLARE_DYNAMIC(DragImageWnd)

 public:
  // Movement modes; any other value moves freely.
  static constexpr int kVerticalOnly = 1;
  static constexpr int kHorizontalOnly = 2;

  DragImageWnd() = default;
  ~DragImageWnd() override = default;

  // Makes the hidden window, once; false when it cannot.
  bool CreateDragWnd();
  // Copies rect (source client coordinates) of the source as it is on the
  // screen, lays the window over it on top without activating it, shows the
  // move cursor and captures the mouse for the source. Nothing unless both
  // windows exist and rect is not empty.
  void BeginDrag(CWnd* source, const CRect& rect, CPoint point, int moveMode);
  // Follows a source client point by its distance from the last one.
  void MoveDrag(CPoint point);
  // Hides, puts the arrow cursor back, releases the capture (while the
  // source holds it) and drops the picture.
  void EndDrag();
  bool IsDragging() const { return m_active; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Called by BeginDrag before the window is shown: the base copies rect of
  // the source as it is on the screen, framed in blue.
  virtual void TakePicture(CWnd* source, const CRect& rect);
  // Paints the client area: the base shows the copy, or grey without one.
  virtual void PaintPicture(CDC* dc, const CRect& client);

 private:
  void Paint();

  CBitmap m_image;
  HWND m_source = nullptr;  // the window that started the drag
  bool m_active = false;
  CPoint m_last;
  int m_moveMode = 0;
};
