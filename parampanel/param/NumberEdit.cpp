/*
 * An edit control that lets through only text readable as its data type. Before a key or an
 * editing message takes effect, WindowProc notes the selection and, for typed characters, the
 * text. The edit's EN_UPDATE then leads to CheckChange, which either stores the parsed value and
 * the text or puts the noted state back. The numeric getters read the stored value, so they keep
 * the last accepted number while a lone sign is being typed.
 */
#include "parampanel/param/NumberEdit.h"

#include <cmath>

#include "platform/base/NumberParse.h"
#include "platform/gui/Input.h"

namespace {

bool NumberEditDataTypeValid(int32_t dataType) { return dataType >= 0 && dataType <= 2; }

// The whole text as a 32-bit base-10 integer; false for anything else.
bool NumberEditReadInt(const CString& text, int32_t& value) {
  size_t consumed = 0;
  bool overflow = false;
  const int32_t read = ParseDecimalLong(std::u16string_view(text, text.GetLength()), &consumed, &overflow);
  // The parser stops at the first character it cannot use: "12a" consumes 2 of 3 and is refused.
  if (consumed != static_cast<size_t>(text.GetLength()) || overflow) return false;
  value = read;
  return true;
}

// The whole text as a floating-point number that does not overflow.
bool NumberEditReadFloat(const CString& text, double& value) {
  size_t consumed = 0;
  const double read = ParseDouble(std::u16string_view(text, text.GetLength()), &consumed);
  if (consumed != static_cast<size_t>(text.GetLength())) return false;
  // An infinity spelt out is a number; one reached from digits overflowed.
  if (std::isinf(read) && text.FindOneOf(u"0123456789") >= 0) return false;
  value = read;
  return true;
}

// Typing passes through an exponent without its digits: "1e" reads as
// "1e0", "2.5e-" as "2.5e-1".
CString NumberEditCompleted(const CString& text) {
  const int length = text.GetLength();
  const auto isE = [](char16_t ch) { return ch == u'e' || ch == u'E'; };
  if (length >= 1 && isE(text[length - 1])) return text + u"0";
  if (length >= 2 && isE(text[length - 2]) && (text[length - 1] == u'-' || text[length - 1] == u'+'))
    return text + u"1";
  return text;
}

// The messages that may change the text besides a typed character: keys
// (Delete, Backspace, Shift+Insert), the clipboard's and undo.
bool NumberEditMayChange(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL: return true;
    default: return false;
  }
}

// Truncated toward zero; out of range gives the processor's integer
// indefinite, INT32_MIN.
int32_t NumberEditTruncated(double value) {
  // Written as a negated range so that NaN, which fails both comparisons, is caught too. The
  // bounds allow for truncation: 2147483647.9 still gives 2147483647.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

IMPLEMENT_DYNAMIC(NumberEdit, CEdit)

NumberEdit::NumberEdit(int32_t dataType) : m_dataType(NumberEditDataTypeValid(dataType) ? dataType : kFreeText) {}

void NumberEdit::SetDataType(int32_t dataType) {
  if (NumberEditDataTypeValid(dataType)) m_dataType = dataType;
}

void NumberEdit::GetValue(CString& text) const { text = m_hWnd ? GetWindowTextString() : CString(); }

// As free text that is not a number leaves the argument unchanged, callers should initialise it.
void NumberEdit::GetValue(int32_t& value) const {
  switch (m_dataType) {
    case kInteger: value = m_intValue; return;
    case kFloat: value = NumberEditTruncated(m_floatValue); return;
    default: NumberEditReadInt(m_lastText, value); return;
  }
}

void NumberEdit::GetValue(double& value) const {
  switch (m_dataType) {
    case kInteger: value = m_intValue; return;
    case kFloat: value = m_floatValue; return;
    default: NumberEditReadFloat(m_lastText, value); return;
  }
}

void NumberEdit::SetValue(const CString& text) {
  if (m_hWnd) SetWindowText(text);
}

void NumberEdit::SetValue(int32_t value) { StoreValueText(FormatString(u"%ld", value)); }

void NumberEdit::SetValue(double value) {
  CString text = FormatString(u"%f", value);
  // Zeros are trimmed only behind a decimal point: 2.5 prints as "2.500000" and becomes "2.5", 100
  // becomes "100." and then "100". Six decimals are the limit, so 0.0000001 ends as "0".
  if (text.Find(u'.') >= 0) {
    text.TrimRight(u'0');
    text.TrimRight(u'.');
  }
  StoreValueText(text);
}

void NumberEdit::StoreValueText(const CString& text) {
  // With a window, setting the text raises EN_UPDATE, so CheckChange examines this text as well.
  if (m_hWnd) SetWindowText(text);
  else m_lastText = text;
}

// EM_GETSEL packs the start into the low 16 bits and the end into the high ones: a selection from
// 3 to 5 is stored as 5 * 65536 + 3 = 327683.
void NumberEdit::SaveSelection() { m_savedSel = static_cast<uint32_t>(SendMessage(EM_GETSEL)); }

void NumberEdit::SelectAll() {
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
  SaveSelection();
}

void NumberEdit::CheckChange() {
  if ((m_dataType != kInteger && m_dataType != kFloat) || m_restoring) return;
  const CString text = GetWindowTextString();
  // A lone sign is the start of a number; it may stay, but the stored value does not change.
  if (text == u"-" || text == u"+") return;
  // The completed form is only parsed; m_lastText keeps what was typed. An integer edit still
  // refuses "1e", as "1e0" is no whole integer.
  const CString completed = NumberEditCompleted(text);
  const bool accepted = m_dataType == kInteger ? NumberEditReadInt(completed, m_intValue)
                                               : NumberEditReadFloat(completed, m_floatValue);
  if (accepted) {
    m_lastText = text;
    return;
  }
  // Restoring the text raises EN_UPDATE again, and the flag ends that nested call at once. Typing
  // x after "12" in an integer edit thus brings back "12" with the caret at 2.
  m_restoring = true;
  SetWindowText(m_lastText);
  m_restoring = false;
  SetSel(LOWORD(m_savedSel), HIWORD(m_savedSel));
  SendMessage(EM_SCROLLCARET);
}

// Answers the edit's own notifications before the parent handles them; TRUE marks them as done.
// Others, such as EN_CHANGE, go on to the base class.
BOOL NumberEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) {
    CheckChange();
    *result = 0;
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
    SelectAll();
    *result = 0;
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, result);
}

LRESULT NumberEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A refused change puts the caret back where it was just before it.
  if (NumberEditMayChange(message) && !m_restoring) SaveSelection();
  if (message == WM_CHAR) {
    // Backspace, Tab, line feed, Enter and Escape insert no character to be checked, so they leave
    // the noted text alone. Other characters note the current text first, including a lone "-",
    // which CheckChange does not record.
    switch (wParam) {
      case 8:
      case 9:
      case 10:
      case 13:
      case 27: break;
      default:
        SaveSelection();
        m_lastText = GetWindowTextString();
    }
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

BOOL NumberEdit::PreTranslateMessage(MSG* msg) {
  // A negative key state means Ctrl is down. Returning TRUE keeps the key from being translated
  // into a control character that would reach WM_CHAR.
  if (msg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
    switch (msg->wParam) {
      case 'A': SelectAll(); return TRUE;
      case 'C': Copy(); return TRUE;
      case 'V': Paste(); return TRUE;
      case 'X': Cut(); return TRUE;
      case 'Z': Undo(); return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(msg);
}
