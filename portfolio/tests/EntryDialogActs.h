#pragma once
// The scripted person of the entry dialog tests: one act that ends by
// pressing OK, and the texts of the message boxes it met.
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/mfc/CDialog.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::Testing {

// The modal run of the person's one act, which ends by pressing OK: DoModal's
// answer, IDCANCEL when the dialog was still open after OK. OK runs within the
// act, so the closing cancel cannot overtake it while the ledger's progress
// window lets the script's timer through.
inline INT_PTR RunAct(CDialog& dialog, dialogtest::Step act) {
  dialogtest::DialogScript script({[&act](HWND hwnd) {
    act(hwnd);
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  }});
  return dialog.DoModal();
}

// The texts joined by "|".
inline std::string Joined(const std::vector<std::u16string>& texts) {
  std::string joined;
  for (const std::u16string& text : texts) joined += (joined.empty() ? "" : "|") + ToUtf8(text);
  return joined;
}

}  // namespace Qn::AM::Testing
