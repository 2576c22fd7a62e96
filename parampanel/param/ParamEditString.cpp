/*
 * Keeps m_value and one edit box in step in both directions. SetValue pushes a new text into the
 * box through ShowInEdit, and typing comes back as EN_CHANGE through WindowProc to _OnEditChange;
 * both then notify the parent. m_updating marks the control's own writes so that they do not
 * return as user changes. The edit object lives from construction, but its window only from
 * WM_CREATE, so HasEdit guards its use.
 */
#include "parampanel/param/ParamEditString.h"

#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

IMPLEMENT_DYNCREATE(ParamEditString, ParamControlBase)

ParamEditString::ParamEditString() : m_edit(std::make_unique<NumberEdit>(NumberEdit::kFreeText)) { m_id = 101; }

ParamEditString::ParamEditString(const CString& script)
    : ParamControlBase(script), m_edit(std::make_unique<NumberEdit>(NumberEdit::kFreeText)) {
  m_id = 101;
  ParseInt(script, u"EDITWIDTH", m_editWidth);
}

CString ParamEditString::GetControlName() const { return u"文本编辑"; }

void ParamEditString::SetValue(const CString& value) {
  if (value == m_value) return;
  m_value = value;
  // Without a window the text is only stored, and CreateEdit shows it later.
  if (HasEdit()) ShowInEdit(m_value);
  _NotifyDataChanged();
}

void ParamEditString::ShowInEdit(const CString& text) {
  m_updating = true;
  m_edit->SetValue(text);
  m_updating = false;
}

CSize ParamEditString::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  size.cx = ParamFitSum(int64_t{size.cx} + m_editWidth);
  return size;
}

void ParamEditString::ModifyByScript(const CString& script, bool relayout) {
  // The base is told not to lay out, as the new edit width has not been read yet.
  ParamControlBase::ModifyByScript(script, false);
  ParseInt(script, u"EDITWIDTH", m_editWidth);
  if (relayout) _Relayout();
}

void ParamEditString::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  out.AppendFormat(u"|EDITWIDTH=%d", m_editWidth);
}

void ParamEditString::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  // VARNAME=EDITWIDTH names the key this control reads; the EDITWIDTH=60 after it is the width of
  // the property box itself.
  out += u"\n103|TITLE=编辑控件|PROMPT=控件宽度|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
         u"|VARNAME=EDITWIDTH|EDITWIDTH=60|UNITTEXT=像素|UNITWIDTH=40|LOWER=0|UPPER=640";
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_editWidth);
}

void ParamEditString::_Relayout() {
  if (!HasEdit()) return;
  m_edit->MoveWindow(m_rcContent.left, m_rcContent.top, m_editWidth, m_rcContent.Height(), TRUE);
}

void ParamEditString::_OnEditChange() {
  // Derived controls replace this method when the typed text is not their value.
  if (HasEdit()) m_edit->GetValue(m_value);
  else m_value.Empty();
  _NotifyDataChanged();
}

void ParamEditString::CreateEdit() {
  if (!CreateParamEdit(*m_edit, this, kEditId)) return;
  ShowInEdit(m_value);
  m_widgetsCreated = true;
}

LRESULT ParamEditString::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
    // Runs after the base has handled WM_CREATE, and not at all when that failed with -1.
    if (result != -1) CreateEdit();
    return result;
  }
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_COMMAND && LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE && !m_updating)
    _OnEditChange();
  return result;
}
