#pragma once
// NumberEdit: a single-line edit that takes only texts readable as a number
// of its data type (0 free text, 1 integer, 2 floating point). A change
// that would make the text unreadable is silently put back, with the caret;
// the forms typing passes through stay allowed: a lone sign and an
// unfinished exponent ("1e", "2.5e-"). Integers are read as wcstol reads
// them with a 32-bit long, in base 10; a number beyond 32 bits is refused.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/mfc/CEdit.h"

class NumberEdit : public CEdit {
  DECLARE_DYNAMIC(NumberEdit)

 public:
  static constexpr int32_t kFreeText = 0;
  static constexpr int32_t kInteger = 1;
  static constexpr int32_t kFloat = 2;

  // A data type outside 0 to 2 gives free text. The owner creates the window.
  explicit NumberEdit(int32_t dataType = kInteger);

  int32_t GetDataType() const { return m_dataType; }
  // Only 0, 1 and 2; the text is not checked again.
  void SetDataType(int32_t dataType);

  // The window text; empty without a window.
  void GetValue(CString& text) const;
  // Type 1 the integer value, type 2 the floating value truncated toward
  // zero; free text reads the last accepted text, and value keeps its content
  // unless the whole text is a number within range.
  void GetValue(int32_t& value) const;
  void GetValue(double& value) const;

  // With a window the text is set and checked like typing; without one
  // nothing happens.
  void SetValue(const CString& text);
  // "%ld"; with a window as SetValue(text), without one the text only
  // becomes the last accepted text (the values do not change).
  void SetValue(int32_t value);
  // "%f" without trailing zeros and point (2.5, 3), then as SetValue(int32_t).
  void SetValue(double value);

  // Ctrl+A, C, V, X and Z act on the edit itself and are consumed.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // WM_CHAR saves the text and selection that a rejected change returns to;
  // keys, cut, paste, clear and undo save the selection.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Its own EN_UPDATE (the check) and EN_SETFOCUS (select all).
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CheckChange();
  void SelectAll();
  void SaveSelection();
  void StoreValueText(const CString& text);

  int32_t m_dataType;
  CString m_lastText;       // put back when a change is rejected
  uint32_t m_savedSel = 0;  // start in the low 16 bits, end in the high 16
  bool m_restoring = false;
  int32_t m_intValue = 0;
  double m_floatValue = 0.0;
};
