/*
 * Keeps a security id as the value while the edit box serves only as input to the keyboard search.
 * Typing reaches _OnEditChange, which opens the search; the search posts the chosen id back to
 * WindowProc, and OnChosen updates the label, empties the box and stores the id. m_wizardEnabled
 * is off while the code itself writes the box, so that clearing it does not open the search again.
 */
#include "parampanel/param/ParamEditSample.h"

#include "business/fund/VaZero.h"
#include "control/SecurityKBDict.h"
#include "data/securities/SecurityQuotation.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamFitSize.h"

namespace {

constexpr int kSampleNameGap = 10;
constexpr int kSampleNameWidth = 120;
constexpr int kSampleFitExtra = 130;

}  // namespace

CString SampleLabelText(int32_t id) {
  if (id == 0) return CString();
  Qn::Business::VaZero business;
  Qn::Data::SecurityQuotation* security = business.GetSecurityNow(id);
  // An object with a different id counts as not found, so no other security's name is shown.
  if (!security || security->GetId() != id) return CString();
  CString text;
  text.Format(u"%s(%s)", security->GetName(), security->GetCode(false));
  return text;
}

void SetUpSampleWizard(Qn::Core::KBWizardWnd& wizard, CWnd* align, CWnd* notify) {
  wizard.SetAlignWnd(align);
  wizard.SetNotifyWnd(notify);
  wizard.SetDict(StockKBDict::GetInstance());
}

IMPLEMENT_DYNCREATE(ParamEditSample, ParamEditString)

ParamEditSample::ParamEditSample() {
  StoreId(m_securityId);
  // The edit object already exists here, made by the base constructor, though its window comes
  // only with WM_CREATE.
  SetUpSampleWizard(m_wizard, m_edit.get(), this);
}

ParamEditSample::ParamEditSample(const CString& script) : ParamEditString(script) {
  ParseInt(script, u"VALUE", m_securityId);
  StoreId(m_securityId);
  SetUpSampleWizard(m_wizard, m_edit.get(), this);
}

CString ParamEditSample::GetControlName() const { return u"样本编辑"; }

void ParamEditSample::StoreId(int32_t id) {
  m_securityId = id;
  m_value.Format(u"%d", id);
}

void ParamEditSample::SetId(int32_t id) {
  const bool changed = id != m_securityId;
  StoreId(id);
  if (changed) _NotifyDataChanged();
}

CSize ParamEditSample::GetFitSize() const {
  // Skips ParamEditString's version, which would add m_editWidth a second time. The extra 130 is
  // the gap of 10 plus the label's 120.
  CSize size = ParamControlBase::GetFitSize();
  size.cx = ParamFitSum(int64_t{size.cx} + m_editWidth + kSampleFitExtra);
  return size;
}

void ParamEditSample::_Relayout() {
  ParamEditString::_Relayout();
  if (!HasEdit() || !m_name.m_hWnd) return;
  CRect edit;
  m_edit->GetWindowRect(&edit);
  // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's client
  // coordinates.
  ScreenToClient(&edit);
  m_name.MoveWindow(edit.right + kSampleNameGap, edit.top, kSampleNameWidth, edit.Height(), TRUE);
}

void ParamEditSample::_OnEditChange() {
  // The base version is not called: it would put the typed text into m_value in place of the id.
  if (!m_wizardEnabled || !HasEdit()) return;
  CString typed;
  m_edit->GetValue(typed);
  m_wizard.Show(typed);
}

void ParamEditSample::ClearEdit() {
  m_wizardEnabled = false;
  m_edit->SetValue(CString());
  m_wizardEnabled = true;
}

void ParamEditSample::OnChosen(int32_t id) {
  if (!HasEdit() || !m_name.m_hWnd) return;
  const CString label = SampleLabelText(id);
  // An id without a label changes nothing: label, box and value all stay.
  if (label.IsEmpty()) return;
  m_name.SetWindowText(label);
  ClearEdit();
  SetId(id);
}

LRESULT ParamEditSample::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The search posts the chosen security's id: a posted message carries
  // values, never pointers to objects that may be gone when it arrives.
  if (message == Qn::Core::KBWizardWnd::kDefaultNotifyMsg) OnChosen(static_cast<int32_t>(wParam));
  const LRESULT result = ParamEditString::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1 && HasEdit()) {
    // The base has just shown m_value, the id's digits such as "1", in the box; they are removed
    // so that it starts empty.
    ClearEdit();
    const CString label = SampleLabelText(m_securityId);
    if (m_name.Create(label.IsEmpty() ? CString(u"未指定") : label, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(),
                      this, kNameId))
      m_name.SetFont(CalcGDI::Font(), TRUE);
  }
  return result;
}
