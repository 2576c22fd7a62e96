/*
 * Gives several controls their own text and background colours. The reflected WM_CTLCOLOR reaches
 * a control's CtlColor, which lets its ControlColors set up the DC and returns the background
 * brush.
 */
#include "widgets/controls/ColorControls.h"

#include "platform/gui/SystemMetrics.h"

ControlColors::ControlColors() : m_fore(GetSysColor(COLOR_BTNTEXT)), m_back(GetSysColor(COLOR_BTNFACE)) {
  m_brush.CreateSolidBrush(m_back);
}

void ControlColors::SetBack(COLORREF colour) {
  m_back = colour;
  // Brush and m_back must change together: the brush paints the control's area, m_back the cells
  // behind opaque text.
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(colour);
}

HBRUSH ControlColors::Apply(CDC* dc, bool transparent) const {
  dc->SetTextColor(m_fore);
  dc->SetBkColor(m_back);
  if (transparent) dc->SetBkMode(TRANSPARENT);
  // The brush stays owned by this object, so it must outlive the painting.
  return m_brush;
}

namespace Qn::UI {

IMPLEMENT_DYNAMIC(CGroupButton, CButton)

BEGIN_MESSAGE_MAP(CGroupButton, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CGroupButton::CtlColor(CDC* dc, UINT) { return m_colors.Apply(dc, false); }

}  // namespace Qn::UI

IMPLEMENT_DYNAMIC(colButton, CButton)

BEGIN_MESSAGE_MAP(colButton, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH colButton::CtlColor(CDC* dc, UINT) { return m_colors.Apply(dc, true); }

IMPLEMENT_DYNAMIC(colStatic, CStatic)

BEGIN_MESSAGE_MAP(colStatic, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH colStatic::CtlColor(CDC* dc, UINT) { return m_colors.Apply(dc, true); }

IMPLEMENT_DYNAMIC(colEdit, CEdit)

BEGIN_MESSAGE_MAP(colEdit, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_CHAR()
END_MESSAGE_MAP()

HBRUSH colEdit::CtlColor(CDC* dc, UINT) { return m_colors.Apply(dc, true); }

void colEdit::OnChar(UINT ch, UINT, UINT) {
  // Default passes the character on to the edit control; others, such as letters or a minus sign,
  // are swallowed. The number of dots is not limited.
  if (ch == u'\b' || ch == u'.' || (ch >= u'0' && ch <= u'9')) Default();
}
