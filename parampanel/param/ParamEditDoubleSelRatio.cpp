/*
 * Pairs a decimal edit box with a list of magnitudes, where each item carries its factor as item
 * data. m_curRatio is the index of the chosen item and tells which factor the typed number is in.
 * When the user picks another item, the number is rescaled by the old and the new factor and
 * written back to the box. The list is made after the base has handled WM_CREATE, and the methods
 * that use it first check that its window exists.
 */
#include "parampanel/param/ParamEditDoubleSelRatio.h"

#include <span>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamFitSize.h"
#include "platform/base/NumberParse.h"

namespace {

constexpr int kMagnitudeListWidth = 80;
constexpr int kMagnitudeListHeight = 200;
// Taken from the table, so the index check in FillMagnitudes follows when magnitudes are added.
constexpr int32_t kMagnitudeCount = static_cast<int32_t>(std::size(kCalcMagnitudes));

}  // namespace

IMPLEMENT_DYNCREATE(ParamEditDoubleSelRatio, ParamEditString)

ParamEditDoubleSelRatio::ParamEditDoubleSelRatio() : m_magnitudes(std::make_unique<CComboBox>()) {
  m_id = 105;
  m_edit->SetDataType(NumberEdit::kFloat);
}

ParamEditDoubleSelRatio::ParamEditDoubleSelRatio(const CString& script)
    : ParamEditString(script), m_magnitudes(std::make_unique<CComboBox>()) {
  m_id = 105;
  m_edit->SetDataType(NumberEdit::kFloat);
  ReadKeys(script);
}

CString ParamEditDoubleSelRatio::GetControlName() const { return u"浮点数编辑(变比率)"; }

void ParamEditDoubleSelRatio::ReadKeys(const CString& script) {
  ParseValue(script, u"UNITTEXT", m_unitText);
  ParseInt(script, u"CURRATIO", m_curRatio);
}

void ParamEditDoubleSelRatio::SetUnitText(const CString& text) {
  m_unitText = text;
  // Without a list window this does nothing; the text is then used when WM_CREATE fills the list.
  FillMagnitudes();
}

// Rebuilds the items from the table and restores the selection. m_updating keeps WindowProc from
// taking a selection notice sent meanwhile for a user's choice, which would rescale the number.
void ParamEditDoubleSelRatio::FillMagnitudes() {
  if (!m_magnitudes->m_hWnd) return;
  m_updating = true;
  m_magnitudes->ResetContent();
  for (const ParamWord& magnitude : kCalcMagnitudes) {
    CString text = CString(magnitude.text) + m_unitText;
    // Only a magnitude without a word of its own, joined to an empty unit text, gets here; it
    // would otherwise be a blank item.
    if (text.IsEmpty()) text = u"选数量级";
    const int index = m_magnitudes->AddString(text);
    // The factor travels with the item, so OnMagnitudeChange needs no look at the table.
    m_magnitudes->SetItemData(index, static_cast<DWORD_PTR>(magnitude.code));
  }
  // A "CURRATIO" from a script is not checked when read, so it is brought into range here: with
  // five magnitudes, 5 becomes 0.
  if (m_curRatio < 0 || m_curRatio >= kMagnitudeCount) m_curRatio = 0;
  m_magnitudes->SetCurSel(m_curRatio);
  m_updating = false;
}

// The amount stays: the number is rescaled from the old magnitude to the new
// one, and the edit box's change then sets the value and tells the parent.
void ParamEditDoubleSelRatio::OnMagnitudeChange() {
  const int chosen = m_magnitudes->GetCurSel();
  if (chosen < 0) return;
  // Must be read before m_curRatio is overwritten below. An index outside the list counts as
  // factor 1.
  const double oldFactor = m_curRatio >= 0 && m_curRatio < m_magnitudes->GetCount()
                               ? static_cast<double>(m_magnitudes->GetItemData(m_curRatio))
                               : 1.0;
  m_curRatio = chosen;
  if (!HasEdit()) return;
  double number = 0.0;
  m_edit->GetValue(number);
  // Going from factor 1 to factor 1000 turns 5000 into 5000 × 1 / 1000 = 5, the same amount.
  m_edit->SetValue(number * oldFactor / static_cast<double>(m_magnitudes->GetItemData(chosen)));
  m_edit->SetFocus();
}

CSize ParamEditDoubleSelRatio::GetFitSize() const {
  CSize size = ParamEditString::GetFitSize();
  // Room for the list and the margin between it and the edit box.
  size.cx = ParamFitSum(int64_t{size.cx} + m_hMargin + kMagnitudeListWidth);
  return size;
}

void ParamEditDoubleSelRatio::ModifyByScript(const CString& script, bool relayout) {
  ParamEditString::ModifyByScript(script, false);
  ReadKeys(script);
  if (relayout) _Relayout();
}

void ParamEditDoubleSelRatio::ToScriptString(CString& out, bool withValue) const {
  // Goes past ParamEditString to the common base, so the edit width is written here and the value
  // comes last, from the edit box.
  ParamControlBase::ToScriptString(out, false);
  out.AppendFormat(u"|EDITWIDTH=%d|UNITTEXT=%s|CURRATIO=%d", m_editWidth, m_unitText, m_curRatio);
  if (!withValue) return;
  // Before the edit box exists its number is the value's.
  double number = ParseDouble(m_value.View());
  // Once the box exists its number replaces the one parsed from m_value; 2.5 is written as
  // 2.500000.
  if (HasEdit()) m_edit->GetValue(number);
  out.AppendFormat(u"|VALUE=%f", number);
}

void ParamEditDoubleSelRatio::_Relayout() {
  // The base places the edit box first, since the list is hung on its right edge. GetWindowRect
  // gives screen coordinates, which MoveWindow can't use for a child until they are converted.
  ParamEditString::_Relayout();
  if (!HasEdit() || !m_magnitudes->m_hWnd) return;
  CRect edit;
  m_edit->GetWindowRect(&edit);
  ScreenToClient(&edit);
  m_magnitudes->MoveWindow(edit.right + m_hMargin, edit.top, kMagnitudeListWidth, kMagnitudeListHeight, TRUE);
}

LRESULT ParamEditDoubleSelRatio::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamEditString::WindowProc(message, wParam, lParam);
  // Made with an empty rectangle; _Relayout gives it its place. There is no sorting style, so the
  // items keep the table's order and m_curRatio fits both.
  if (message == WM_CREATE && result != -1 &&
      m_magnitudes->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(), this, kMagnitudeListId)) {
    m_magnitudes->SetFont(CalcGDI::Font(), TRUE);
    FillMagnitudes();
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kMagnitudeListId && HIWORD(wParam) == CBN_SELCHANGE && !m_updating &&
      m_magnitudes->m_hWnd)
    OnMagnitudeChange();
  return result;
}
