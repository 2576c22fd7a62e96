#pragma once
// One labelled cell of the portfolio's information strip: a label on the
// left and, in the rest of the cell, either a child control (placed there,
// not owned) or a value text the cell draws itself.
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;
class CWnd;

namespace Qn::AM::UI {

class HeadItem {
 public:
  // A combo box is given this height so that its list has room to open.
  static constexpr int kComboBoxHeight = 80;

  // Window-text colour on the menu colour, no texts, no control.
  HeadItem();
  virtual ~HeadItem() = default;

  // The label and value (or just the label beside a control), each single
  // line, vertically centred and 2 pixels in from its rectangle. The DC's
  // text colour and background mode are put back.
  virtual void Draw(CDC* dc);
  // Stores the rectangles and moves the control, if it has a window, into
  // the control rectangle. An empty cell empties all three.
  virtual void SetRects(const CRect& cellRect, const CRect& labelRect, const CRect& controlRect);

  const CRect& GetCellRect() const { return m_cellRect; }
  const CRect& GetLabelRect() const { return m_labelRect; }
  const CRect& GetControlRect() const { return m_controlRect; }

  COLORREF textColor;
  COLORREF backColor;
  CString label;
  CString value;
  UINT labelFormat = 0;  // DrawText flags
  UINT valueFormat = 0;
  CWnd* control = nullptr;

 private:
  CRect m_cellRect;
  CRect m_labelRect;
  CRect m_controlRect;
};

}  // namespace Qn::AM::UI
