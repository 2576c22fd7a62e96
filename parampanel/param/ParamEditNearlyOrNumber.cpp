/*
 * Keeps one count that is 0 for the latest occurrence and otherwise the number in the edit box.
 * The radio buttons decide which applies: a click goes through OnCommand to SetState, which
 * enables or disables the box and passes the resulting count to SetNumber. StoreCount keeps
 * m_count and the text in m_value in step, and the parent is told only when the count differs.
 */
#include "parampanel/param/ParamEditNearlyOrNumber.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

constexpr int kOccurrenceRadioWidth = 90;
constexpr int kOccurrenceEditWidth = 100;
constexpr int kOccurrenceRowHeight = 21;
constexpr int kOccurrenceFitExtra = 282;

}  // namespace

IMPLEMENT_DYNCREATE(ParamEditNearlyOrNumber, ParamControlBase)

ParamEditNearlyOrNumber::ParamEditNearlyOrNumber() { StoreCount(m_count); }

ParamEditNearlyOrNumber::ParamEditNearlyOrNumber(const CString& script) : ParamControlBase(script) {
  ParseInt(script, u"VALUE", m_count);
  StoreCount(m_count);
}

CString ParamEditNearlyOrNumber::GetControlName() const { return u"最新或序号"; }

CSize ParamEditNearlyOrNumber::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  // Summed in 64 bits so that a large margin cannot overflow. With a margin of 5 this adds 4 * 5 +
  // 282 = 302, while the row laid out by _Relayout ends at 2 * 95 + 100 = 290.
  size.cx = ParamFitSum(int64_t{size.cx} + 4 * int64_t{m_hMargin} + kOccurrenceFitExtra);
  return size;
}

void ParamEditNearlyOrNumber::StoreCount(int32_t count) {
  m_count = count;
  m_value.Format(u"%d", count);
}

void ParamEditNearlyOrNumber::SetNumber(int32_t n) {
  const bool changed = n != m_count;
  // Stored before the notification, so a parent that reads the value back gets the new one.
  StoreCount(n);
  if (changed) _NotifyDataChanged();
}

void ParamEditNearlyOrNumber::SetState() {
  if (!m_widgetsCreated) return;
  const bool counted = m_countRadio.m_hWnd && m_countRadio.GetCheck() == BST_CHECKED;
  // Stays 0 when the latest is chosen, and also when the edit box has no window.
  int32_t n = 0;
  if (m_numberEdit.m_hWnd) {
    m_numberEdit.EnableWindow(counted);
    if (counted) m_numberEdit.GetValue(n);
  }
  SetNumber(n);
}

void ParamEditNearlyOrNumber::ShowCount() {
  // The box shows 1 for the latest because a 0 there would still mean the latest after switching
  // to the counted choice.
  if (m_numberEdit.m_hWnd) m_numberEdit.SetValue(m_count == 0 ? 1 : m_count);
}

void ParamEditNearlyOrNumber::CreateWidgets() {
  // Keeps OnCommand from taking the boxes' first texts as user input; _Relayout clears the flag
  // after its own ShowCount.
  m_updating = true;
  CreateParamRadio(m_latestRadio, u"最近一次", true, m_count == 0, this, kLatestRadioId);
  CreateParamRadio(m_countRadio, u"指定次数", false, m_count != 0, this, kCountRadioId);
  CreateParamCountEdit(m_numberEdit, m_spin, this, kNumberEditId, kSpinId);
  ShowCount();
  // Must come before SetState, which returns at once without it. For a count of 5 SetState then
  // reads 5 back from the box, finds no change and notifies nobody.
  m_widgetsCreated = true;
  SetState();
}

void ParamEditNearlyOrNumber::_Relayout() {
  if (!m_widgetsCreated || m_rcContent.IsRectEmpty()) return;
  const int left = m_rcContent.left;
  const int top = m_rcContent.top;
  const int step = kOccurrenceRadioWidth + m_hMargin;
  if (m_latestRadio.m_hWnd) m_latestRadio.MoveWindow(left, top, kOccurrenceRadioWidth, kOccurrenceRowHeight, TRUE);
  if (m_countRadio.m_hWnd) m_countRadio.MoveWindow(left + step, top, kOccurrenceRadioWidth, kOccurrenceRowHeight, TRUE);
  if (m_numberEdit.m_hWnd)
    m_numberEdit.MoveWindow(left + 2 * step, top, kOccurrenceEditWidth, kOccurrenceRowHeight, TRUE);
  if (m_spin.m_hWnd) m_spin.SetBuddy(&m_numberEdit);
  // Writing the box can raise EN_CHANGE, which must not be taken for typing.
  m_updating = true;
  ShowCount();
  m_updating = false;
}

void ParamEditNearlyOrNumber::OnCommand(UINT id, UINT code) {
  if (m_updating || !m_widgetsCreated) return;
  // The id only shows that a radio button was clicked; SetState reads the check mark to learn the
  // choice.
  if (code == BN_CLICKED && (id == kLatestRadioId || id == kCountRadioId)) {
    SetState();
  } else if (code == EN_CHANGE && id == kNumberEditId && m_numberEdit.IsWindowEnabled()) {
    // The spin button still steps the disabled box: the latest stays the latest.
    int32_t n = 0;
    m_numberEdit.GetValue(n);
    SetNumber(n);
  }
}

LRESULT ParamEditNearlyOrNumber::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) CreateWidgets();
  if (message == WM_COMMAND) OnCommand(LOWORD(wParam), HIWORD(wParam));
  return result;
}
