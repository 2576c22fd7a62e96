#pragma once
// Buttons, statics and edits in a window's own colours: each answers the
// colour request its parent reflects to it with its text colour, its
// background colour and a solid brush of that colour. New colours apply
// from the next repaint. colEdit also takes only digits, the decimal point
// and backspace from the keyboard (pasted text is not filtered).
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CStatic.h"

// The colours of one control and the brush of its background; starts with
// the button text and face colours.
class ControlColors {
 public:
  ControlColors();
  void SetFore(COLORREF colour) { m_fore = colour; }
  // Replaces the brush, freeing the old one.
  void SetBack(COLORREF colour);
  // Sets the DC's colours (and, when asked, a transparent background);
  // answers the brush.
  HBRUSH Apply(CDC* dc, bool transparent) const;

 private:
  COLORREF m_fore;
  COLORREF m_back;
  CBrush m_brush;
};

// The colour setters the four controls share.
template <class Base>
class Colored : public Base {
 public:
  void SetForeColor(COLORREF colour) { m_colors.SetFore(colour); }
  // A new brush replaces the old one, which is freed.
  void SetBkColor(COLORREF colour) { m_colors.SetBack(colour); }

 protected:
  ControlColors m_colors;
};

namespace Qn::UI {

// A group box in its own colours; it leaves the background mode alone.
class CGroupButton : public Colored<CButton> {
  DECLARE_DYNAMIC(CGroupButton)

 public:
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::UI

class colButton : public Colored<CButton> {
  DECLARE_DYNAMIC(colButton)

 public:
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);

  DECLARE_MESSAGE_MAP()
};

class colStatic : public Colored<CStatic> {
  DECLARE_DYNAMIC(colStatic)

 public:
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);

  DECLARE_MESSAGE_MAP()
};

class colEdit : public Colored<CEdit> {
  DECLARE_DYNAMIC(colEdit)

 public:
  colEdit() = default;
  // The flag changes nothing: both constructors make the same edit.
  explicit colEdit(bool) {}
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  void OnChar(UINT ch, UINT repeat, UINT flags);

  DECLARE_MESSAGE_MAP()
};
