/*
 * Works in two steps around one keystroke: OnBeforeChar saves text and selection, then
 * OnTextUpdate keeps the new text or puts the saved one back.
 */
#include "widgets/controls/EditChecker.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/gui/controls/ControlMessages.h"

bool EditChecker::Accepts(const CString& text, int type) {
  if (type != kInteger && type != kFloat) return true;
  if (text.IsEmpty()) return true;
  // An exponent still being typed gets a digit so that it parses.
  std::wstring parsed(text.GetString(), text.GetString() + text.GetLength());
  const size_t n = parsed.size();
  // For kFloat, "1e" is tested as "1e0" and "1e-" as "1e-1"; for kInteger both still fail, as
  // parsing stops at the e.
  if (parsed.back() == L'E' || parsed.back() == L'e')
    parsed += L'0';
  else if (n >= 2 && (parsed[n - 1] == L'-' || parsed[n - 1] == L'+') && (parsed[n - 2] == L'E' || parsed[n - 2] == L'e'))
    parsed += L'1';
  wchar_t* end = nullptr;
  errno = 0;
  if (type == kInteger)
    std::wcstol(parsed.c_str(), &end, 10);
  else
    std::wcstod(parsed.c_str(), &end);
  // The whole text must be consumed and be in range: "12x" stops at the x.
  return end == parsed.c_str() + parsed.size() && errno != ERANGE;
}

void EditChecker::OnBeforeChar(UINT ch, UINT, UINT) {
  if (!m_edit || !::IsWindow(m_edit->m_hWnd)) return;
  if (ch == 8 || ch == 9 || ch == 10 || ch == 13 || ch == 27) return;
  m_selection = static_cast<DWORD>(m_edit->SendMessage(EM_GETSEL));
  m_edit->GetWindowText(m_accepted);
}

void EditChecker::OnTextUpdate() {
  if (!m_edit || !::IsWindow(m_edit->m_hWnd) || m_type == kNone || m_busy) return;
  CString text;
  m_edit->GetWindowText(text);
  if (Accepts(text, m_type)) {
    m_accepted = text;
    return;
  }
  // SetWindowText can raise another update, which the flag makes this method ignore.
  m_busy = true;
  m_edit->SetWindowText(m_accepted);
  m_busy = false;
  m_edit->SendMessage(EM_SETSEL, LOWORD(m_selection), HIWORD(m_selection));
  m_edit->SendMessage(EM_SCROLLCARET);
}
