/*
 * Looks up a dialog's control by id and logs a miss, so that callers need only test for null.
 */
#include "portfolio/windows/DialogControls.h"

#include "platform/base/CString.h"
#include "platform/gui/Window.h"
#include "portfolio/app/module/CQnAMModule.h"

namespace Qn::AM::UI {

HWND FindDialogControl(HWND dialog, UINT id) {
  if (HWND control = ::GetDlgItem(dialog, static_cast<int>(id))) return control;
  CString line;
  line.Format(u"找不到控件(%u)", id);
  Portfolio::CQnAMModule::ReportMsg(line, Portfolio::kReportLog);
  return nullptr;
}

}  // namespace Qn::AM::UI
