/*
 * Holds a security id and a sequence number side by side, with m_codeMode telling which of them is
 * the value. Radio clicks switch the mode through SetState, typing in the code box opens the
 * keyboard search, and typing in the number box stores the number. All these paths end in SetId,
 * which writes the active number, rebuilds m_value and tells the parent. m_updating and
 * m_wizardEnabled keep the code's own writes to the boxes from being taken for typing.
 */
#include "parampanel/param/ParamEditSampleAndNumber.h"

#include <algorithm>
#include <climits>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

constexpr int kSampleRadioWidth = 70;
constexpr int kSampleBoxWidth = 120;
constexpr int kSampleRowHeight = 21;
constexpr int kSampleNumberFitExtra = 282;

}  // namespace

IMPLEMENT_DYNCREATE(ParamEditSampleAndNumber, ParamControlBase)

ParamEditSampleAndNumber::ParamEditSampleAndNumber() {
  StoreValue();
  SetUpSampleWizard(m_wizard, &m_codeEdit, this);
}

ParamEditSampleAndNumber::ParamEditSampleAndNumber(const CString& script) : ParamControlBase(script) {
  int32_t v = m_securityId;
  ParseInt(script, u"VALUE", v);
  if (v < 0) {
    m_codeMode = false;
    // Negated in 64 bits and capped: -3 gives the number 3, while INT_MIN gives 2147483648, which
    // is cut to INT_MAX. The security id keeps its default of 1.
    m_number = static_cast<int32_t>(std::min<int64_t>(-int64_t{v}, INT_MAX));
  } else {
    m_securityId = v;
  }
  StoreValue();
  SetUpSampleWizard(m_wizard, &m_codeEdit, this);
}

CString ParamEditSampleAndNumber::GetControlName() const { return u"代码或序号"; }

CSize ParamEditSampleAndNumber::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  size.cx = ParamFitSum(int64_t{size.cx} + 4 * int64_t{m_hMargin} + kSampleNumberFitExtra);
  // Makes room for the second row, which _Relayout puts one row height and one margin below the
  // first.
  size.cy = ParamFitSum(int64_t{size.cy} + m_vMargin + kSampleRowHeight);
  return size;
}

// The number is written as a 64-bit one: minus the lowest 32-bit number has no 32-bit form.
void ParamEditSampleAndNumber::StoreValue() {
  m_value.Format(u"%lld", m_codeMode ? static_cast<long long>(m_securityId) : -static_cast<long long>(m_number));
}

void ParamEditSampleAndNumber::SetId(int32_t v, bool force) {
  // Picks the number that belongs to the current mode, so m_codeMode must be set before the call.
  // The other number is kept for a switch back.
  int32_t& stored = m_codeMode ? m_securityId : m_number;
  const bool changed = v != stored;
  stored = v;
  StoreValue();
  if (changed || force) _NotifyDataChanged();
}

void ParamEditSampleAndNumber::SetState(bool force) {
  if (!m_widgetsCreated) return;
  if (m_codeEdit.m_hWnd) m_codeEdit.EnableWindow(m_codeMode);
  if (m_name.m_hWnd) m_name.EnableWindow(m_codeMode);
  if (m_numberEdit.m_hWnd) m_numberEdit.EnableWindow(!m_codeMode);
  // In code mode the stored id is passed back to SetId, because the code box holds search text and
  // not an id. In number mode the box is read, giving 0 if it has no window.
  int32_t v = m_securityId;
  if (!m_codeMode) {
    v = 0;
    if (m_numberEdit.m_hWnd) m_numberEdit.GetValue(v);
  }
  SetId(v, force);
}

void ParamEditSampleAndNumber::CreateWidgets() {
  m_updating = true;
  // In number mode the label starts empty; OnChosen fills it once a security is picked.
  const CString label = m_codeMode ? SampleLabelText(m_securityId) : CString();
  CreateParamRadio(m_codeRadio, u"股票代码", true, m_codeMode, this, kCodeRadioId);
  CreateParamRadio(m_numberRadio, u"序号", false, !m_codeMode, this, kNumberRadioId);
  CreateParamEdit(m_codeEdit, this, kCodeEditId);
  if (m_name.Create(label, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(), this, kNameId))
    m_name.SetFont(CalcGDI::Font(), TRUE);
  // The box must hold m_number before SetState runs, since in number mode SetState reads it back
  // and would otherwise store whatever the new box gives.
  if (CreateParamCountEdit(m_numberEdit, m_spin, this, kNumberEditId, kSpinId)) m_numberEdit.SetValue(m_number);
  // SetState does nothing until this is set.
  m_widgetsCreated = true;
  SetState(false);
}

void ParamEditSampleAndNumber::_Relayout() {
  if (!m_widgetsCreated || m_rcContent.IsRectEmpty()) return;
  const int left = m_rcContent.left;
  const int boxLeft = left + kSampleRadioWidth + m_hMargin;
  const int top = m_rcContent.top;
  const int secondTop = top + kSampleRowHeight + m_vMargin;
  if (m_codeRadio.m_hWnd) m_codeRadio.MoveWindow(left, top, kSampleRadioWidth, kSampleRowHeight, TRUE);
  if (m_codeEdit.m_hWnd) m_codeEdit.MoveWindow(boxLeft, top, kSampleBoxWidth, kSampleRowHeight, TRUE);
  if (m_name.m_hWnd)
    m_name.MoveWindow(boxLeft + kSampleBoxWidth + m_hMargin, top, kSampleBoxWidth - m_hMargin, kSampleRowHeight, TRUE);
  if (m_numberRadio.m_hWnd) m_numberRadio.MoveWindow(left, secondTop, kSampleRadioWidth, kSampleRowHeight, TRUE);
  if (m_numberEdit.m_hWnd) m_numberEdit.MoveWindow(boxLeft, secondTop, kSampleBoxWidth, kSampleRowHeight, TRUE);
  if (m_spin.m_hWnd) m_spin.SetBuddy(&m_numberEdit);
  // Restoring the number after the button is attached may raise EN_CHANGE, which OnCommand ignores
  // while the flag is set.
  m_updating = true;
  if (m_numberEdit.m_hWnd) m_numberEdit.SetValue(m_number);
  m_updating = false;
}

void ParamEditSampleAndNumber::OpenWizard() {
  CString typed;
  m_codeEdit.GetValue(typed);
  m_wizard.Show(typed);
}

void ParamEditSampleAndNumber::OnCommand(UINT id, UINT code) {
  if (m_updating || !m_widgetsCreated) return;
  if (code == BN_CLICKED && (id == kCodeRadioId || id == kNumberRadioId)) {
    const bool codeMode = m_codeRadio.m_hWnd && m_codeRadio.GetCheck() == BST_CHECKED;
    // A click on the button already chosen must not reach the forced notification below.
    if (codeMode == m_codeMode) return;
    m_codeMode = codeMode;
    // Forced because the stored number may be unchanged while the value is not: going from number
    // 3 to id 1 turns "-3" into "1", yet SetId compares id 1 with id 1.
    SetState(true);
  } else if (code == EN_CHANGE && id == kCodeEditId) {
    if (m_wizardEnabled) OpenWizard();
  } else if (code == EN_CHANGE && id == kNumberEditId && m_numberEdit.IsWindowEnabled()) {
    // The spin button still steps the disabled box: in code mode the id stays.
    int32_t n = 0;
    m_numberEdit.GetValue(n);
    SetId(n, false);
  }
}

// Only in code mode: in number mode SetId would take the security's id for a sequence number.
void ParamEditSampleAndNumber::OnChosen(int32_t id) {
  if (!m_codeMode || !m_codeEdit.m_hWnd || !m_name.m_hWnd) return;
  const CString label = SampleLabelText(id);
  if (label.IsEmpty()) return;
  m_name.SetWindowText(label);
  // Emptying the box raises EN_CHANGE, which would open the search again with no text.
  m_wizardEnabled = false;
  m_codeEdit.SetValue(CString());
  m_wizardEnabled = true;
  SetId(id, false);
}

LRESULT ParamEditSampleAndNumber::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSearchCodeMsg) {
    // The message is answered with 1 and kept from the base whether or not the search opens;
    // number mode and an empty box leave it closed.
    if (m_codeMode && m_codeEdit.m_hWnd && m_codeEdit.GetWindowTextLength() > 0) OpenWizard();
    return 1;
  }
  // The search posts the chosen security's id: a posted message carries
  // values, never pointers to objects that may be gone when it arrives.
  if (message == Qn::Core::KBWizardWnd::kDefaultNotifyMsg) OnChosen(static_cast<int32_t>(wParam));
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  // The children are made only after the base has accepted WM_CREATE.
  if (message == WM_CREATE && result != -1) CreateWidgets();
  if (message == WM_COMMAND) OnCommand(LOWORD(wParam), HIWORD(wParam));
  return result;
}
