/*
 * Adds a spin button and a pair of limits to the integer edit. The limits wait in m_lower and
 * m_upper until WM_CREATE makes the button, and a later SetRange sends them to it directly. The
 * layout, script and window-message overrides run the base version first, because the button hangs
 * on the edit box that the base creates and moves.
 */
#include "parampanel/param/ParamEditIntegerWithUpDown.h"

#include <algorithm>
#include <climits>

#include "parampanel/param/ParamWidgets.h"

IMPLEMENT_DYNCREATE(ParamEditIntegerWithUpDown, ParamEditInteger)

ParamEditIntegerWithUpDown::ParamEditIntegerWithUpDown()
    : m_spin(std::make_unique<CSpinButtonCtrl>()), m_lower(0), m_upper(1024) {
  m_id = 103;
}

ParamEditIntegerWithUpDown::ParamEditIntegerWithUpDown(const CString& script)
    : ParamEditInteger(script), m_spin(std::make_unique<CSpinButtonCtrl>()), m_lower(INT_MIN), m_upper(INT_MAX) {
  m_id = 103;
  ReadRange(script);
}

CString ParamEditIntegerWithUpDown::GetControlName() const { return u"整数编辑(UD)"; }

void ParamEditIntegerWithUpDown::ReadRange(const CString& script) {
  ParseInt(script, u"LOWER", m_lower);
  ParseInt(script, u"UPPER", m_upper);
}

// SetRange(10, -5) stores -5 and 10. Before the button has a window only the members change, and
// WindowProc passes them on at creation.
void ParamEditIntegerWithUpDown::SetRange(int32_t a, int32_t b) {
  m_lower = std::min(a, b);
  m_upper = std::max(a, b);
  if (m_spin->m_hWnd) m_spin->SetRange32(m_lower, m_upper);
}

void ParamEditIntegerWithUpDown::ModifyByScript(const CString& script, bool relayout) {
  // False leaves the layout to the end of this method, after the limits are read.
  ParamEditInteger::ModifyByScript(script, false);
  ReadRange(script);
  if (relayout) _Relayout();
}

void ParamEditIntegerWithUpDown::ToScriptString(CString& out, bool withValue) const {
  ParamEditInteger::ToScriptString(out, withValue);
  // A limit at its 32-bit extreme is left out, since the script constructor starts from the same
  // extremes: 0 and INT_MAX give only "|LOWER=0".
  if (m_lower != INT_MIN) out.AppendFormat(u"|LOWER=%d", m_lower);
  if (m_upper != INT_MAX) out.AppendFormat(u"|UPPER=%d", m_upper);
}

void ParamEditIntegerWithUpDown::ToGenerateScript(CString& out, bool withValue) const {
  ParamEditInteger::ToGenerateScript(out, withValue);
  // The VARNAMEs of the two lines are the keys ReadRange reads. LOWER=0 and UPPER=640 bound the
  // property boxes themselves, not this control's limits.
  out += u"\n103|TITLE=变化范围|PROMPT=最小值|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
         u"|VARNAME=LOWER|EDITWIDTH=100|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640";
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_lower);
  out += u"\n103|TITLE=|PROMPT=最大值|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1"
         u"|VARNAME=UPPER|EDITWIDTH=100|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640";
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_upper);
}

// Attaching the spin button again puts it on the edit box's new right edge.
void ParamEditIntegerWithUpDown::_Relayout() {
  // The edit box must move first, as the button takes its place from it.
  ParamEditInteger::_Relayout();
  if (HasEdit() && m_spin->m_hWnd) m_spin->SetBuddy(m_edit.get());
}

LRESULT ParamEditIntegerWithUpDown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base creates the edit box during WM_CREATE, so the button can only be attached afterwards;
  // -1 means that creation failed.
  const LRESULT result = ParamEditInteger::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1 && HasEdit())
    CreateParamSpin(*m_spin, *m_edit, m_lower, m_upper, this, kSpinId);
  return result;
}
