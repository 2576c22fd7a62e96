/*
 * Turns the text edit box into one for whole numbers, with an optional unit label to its right.
 * The value is still kept as text in m_value: SetValue and _OnEditChange write it as a plain
 * decimal and then notify the parent. The label is made during WM_CREATE and placed by _Relayout
 * from the edit box's final position, so the base class has to do its part first in both.
 */
#include "parampanel/param/ParamEditInteger.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamFitSize.h"

IMPLEMENT_DYNCREATE(ParamEditInteger, ParamEditString)

ParamEditInteger::ParamEditInteger() : m_unit(std::make_unique<CStatic>()) {
  m_id = 102;
  m_value = u"0";
  m_edit->SetDataType(NumberEdit::kInteger);
}

ParamEditInteger::ParamEditInteger(const CString& script)
    : ParamEditString(script), m_unit(std::make_unique<CStatic>()) {
  m_id = 102;
  m_edit->SetDataType(NumberEdit::kInteger);
  ReadUnitKeys(script);
  // Checked after the base has read the script, so that a missing or empty value still counts as
  // the number 0.
  if (m_value.IsEmpty()) m_value = u"0";
}

CString ParamEditInteger::GetControlName() const { return u"整数编辑"; }

void ParamEditInteger::ReadUnitKeys(const CString& script) {
  ParseValue(script, u"UNITTEXT", m_unitText);
  ParseInt(script, u"UNITWIDTH", m_unitWidth);
}

void ParamEditInteger::GetValue(int32_t& value) const { value = ScriptInt(m_value); }

void ParamEditInteger::SetValue(int32_t value) {
  // Numbers are compared, not texts, so a different spelling of the same number is left as it is
  // and the parent isn't told.
  if (value == ScriptInt(m_value)) return;
  m_value.Format(u"%d", value);
  if (HasEdit()) ShowInEdit(m_value);
  _NotifyDataChanged();
}

void ParamEditInteger::SetUnitText(const CString& text) {
  m_unitText = text;
  // Before the label exists the text only waits in m_unitText, from which Create takes it.
  if (m_unit->m_hWnd) m_unit->SetWindowText(m_unitText);
}

void ParamEditInteger::SetUintWidth(int32_t width) {
  m_unitWidth = width;
  // Posted, not sent: the message is handled later from the queue, so the label hasn't moved yet
  // when this returns.
  if (m_hWnd) PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

CSize ParamEditInteger::GetFitSize() const {
  CSize size = ParamEditString::GetFitSize();
  // A unit 40 wide with a margin of 5 adds 45; a width of 0 or less adds neither width nor margin.
  if (m_unitWidth > 0) size.cx = ParamFitSum(int64_t{size.cx} + m_unitWidth + m_hMargin);
  return size;
}

void ParamEditInteger::ModifyByScript(const CString& script, bool relayout) {
  // The layout is held back until the unit's keys are read, as its width is used there.
  ParamEditString::ModifyByScript(script, false);
  ReadUnitKeys(script);
  if (relayout) _Relayout();
}

void ParamEditInteger::ToScriptString(CString& out, bool withValue) const {
  ParamEditString::ToScriptString(out, withValue);
  out.AppendFormat(u"|UNITTEXT=%s|UNITWIDTH=%d", m_unitText, m_unitWidth);
}

void ParamEditInteger::ToGenerateScript(CString& out, bool withValue) const {
  ParamEditString::ToGenerateScript(out, withValue);
  out += u"\n101|TITLE=显示单位|PROMPT=单位标题|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
         u"|VARNAME=UNITTEXT";
  // Each value has to be appended before the next line break, because it belongs to the designer
  // line before it.
  if (withValue) out.AppendFormat(u"|VALUE=%s", m_unitText);
  // "UNITTEXT" and "UNITWIDTH" at the end of this line describe the designer's own width field;
  // the control's width goes into "VALUE".
  out += u"\n103|TITLE=|PROMPT=单位宽度|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1"
         u"|VARNAME=UNITWIDTH|EDITWIDTH=80|UNITTEXT=像素|UNITWIDTH=40|LOWER=0|UPPER=640";
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_unitWidth);
}

void ParamEditInteger::_Relayout() {
  // The base moves the edit box, whose right edge, top and height then set the label's place.
  ParamEditString::_Relayout();
  if (!HasEdit() || !m_unit->m_hWnd) return;
  CRect edit;
  m_edit->GetWindowRect(&edit);
  ScreenToClient(&edit);
  m_unit->MoveWindow(edit.right + m_hMargin, edit.top, m_unitWidth, edit.Height(), TRUE);
  // A unit text changed by ModifyByScript reaches the label here; an equal text isn't set again,
  // and a label without width is skipped.
  if (m_unitWidth > 0 && m_unit->GetWindowTextString() != m_unitText) m_unit->SetWindowText(m_unitText);
}

// Stores the box's number again as plain decimal text, and 0 when there is no edit box.
void ParamEditInteger::_OnEditChange() {
  int32_t number = 0;
  if (HasEdit()) m_edit->GetValue(number);
  m_value.Format(u"%d", number);
  _NotifyDataChanged();
}

LRESULT ParamEditInteger::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamEditString::WindowProc(message, wParam, lParam);
  // The label starts with an empty rectangle and stays invisible until a layout gives it a size.
  // If it can't be made the control still works, as the other methods check its window.
  if (message == WM_CREATE && result != -1 &&
      m_unit->Create(m_unitText, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(), this, kUnitId))
    m_unit->SetFont(CalcGDI::Font(), TRUE);
  return result;
}
