/*
 * Ties a dialog's code box to the keyboard search. Write disarms the search before it sets the
 * text; the change notice this causes reaches OnChange, which only arms it again, so the next
 * change counts as the user's.
 */
#include "portfolio/windows/FundCodeSearch.h"

#include "control/SecurityKBDict.h"
#include "platform/gui/controls/ControlMessages.h"

namespace Qn::AM::UI::DLG {

FundCodeSearch::FundCodeSearch() { m_wizard.SetDict(FundKBDict::GetInstance()); }

FundCodeSearch::~FundCodeSearch() {
  if (::IsWindow(m_wizard.m_hWnd)) m_wizard.DestroyWindow();
  // The box belongs to the dialog; letting go of the handle keeps the CWnd destructor from
  // destroying it.
  m_edit.Detach();
}

void FundCodeSearch::Attach(CWnd& dialog, UINT editId) {
  m_edit.Detach();
  // A missing box leaves m_edit without a handle, and Write then does nothing.
  if (HWND edit = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(editId))) m_edit.Attach(edit);
  m_wizard.SetAlignWnd(&m_edit);
  m_wizard.SetNotifyWnd(&dialog);
}

void FundCodeSearch::Write(const CString& code) {
  if (!m_edit.m_hWnd) return;
  // The box reports the write as a change, which is not the user's.
  m_armed = false;
  m_edit.SetWindowText(code);
  m_edit.SendMessage(EM_SETSEL, 0, -1);
}

void FundCodeSearch::OnChange() {
  if (!m_armed) {
    m_armed = true;
    return;
  }
  CString typed = ::GetWindowTextString(m_edit.m_hWnd);
  typed.Trim();
  if (!typed.IsEmpty()) m_wizard.Show(typed);
}

}  // namespace Qn::AM::UI::DLG
