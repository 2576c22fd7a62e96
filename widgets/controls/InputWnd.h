#pragma once
// The small modal box that asks for one value: a line of text, an integer
// or a floating-point number in an EditEx, or a date in a date-time picker,
// with the buttons "确定" and "取消" (client area 200 x 66). Enter in the edit is OK; Escape does not
// close the box. Callers use the static functions, which make the box, run
// it and answer true with the value written back only when it ended with OK.
// A null parent stands for the thread's main window.
#include <memory>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "widgets/controls/DialogWithoutResource.h"
#include "widgets/controls/EditEx.h"

class InputWnd : public DialogWithoutResource {
  DECLARE_DYNAMIC(InputWnd)

 public:
  static constexpr int kEditId = 4097;
  static constexpr int kOkId = 4098;
  static constexpr int kCancelId = 4099;
  static constexpr int kPickerId = 4100;
  // Posted by _CreateControls: fills the edit once the box has its controls.
  static constexpr UINT kInitMessage = WM_USER + 1;
  // The input kinds: an edit for text and numbers, or the date picker.
  static constexpr int kEditInput = 0;
  static constexpr int kDateInput = 3;

  static bool InputString(CString& value, const CString& caption, CWnd* parent = nullptr);
  // The edit takes integer text only and has spin buttons; the value is the
  // text read as a decimal integer.
  static bool InputInteger(int& value, const CString& caption, CWnd* parent = nullptr);
  // The edit takes floating-point text only; the value shows "%f" without
  // its trailing zeros (2.0 shows "2.").
  static bool InputDouble(double& value, const CString& caption, CWnd* parent = nullptr);
  // The date (yyyymmdd) in a date-time picker that starts on it, or on
  // today when the number is no date; OK gives the picker's date. The
  // keyboard starts in the hidden edit, so Enter is OK there too.
  static bool InputDate(int& value, const CString& caption, CWnd* parent = nullptr);

  BOOL PreTranslateMessage(MSG* msg) override;
  // Copies the edit's text into the value when the box ended with OK.
  virtual void OnGetDataFromWnd();

  ~InputWnd() override;

 protected:
  InputWnd();

  void _BeforeOnOK(bool& cancel) override;
  void _CreateControls() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs a box over text with the edit set up so; true when it ended with OK.
  static bool Ask(CString& text, const CString& caption, CWnd* parent, EditEx::tagEnumNCButtonType buttons,
                  int dataType, int inputKind = kEditInput);
  void PlaceControls();
  void FillEdit();
  // Gives the picker the date the text spells (yyyymmdd); the picker keeps
  // today when it spells none.
  void FillPicker();

  std::unique_ptr<EditEx> m_edit;
  std::unique_ptr<CDateTimeCtrl> m_picker;
  std::unique_ptr<CButton> m_ok;
  std::unique_ptr<CButton> m_cancel;
  CString m_text;
  int m_inputKind = kEditInput;
};
