/*
 * Writes a log line naming a command whose dialog is not provided, without showing the user
 * anything.
 */
#include "portfolio/windows/views/PendingDialogs.h"

#include "portfolio/app/module/CQnAMModule.h"

namespace Qn::AM::UI {

void LogDialogNotProvided(const WCHAR* command) {
  Portfolio::CQnAMModule::ReportMsg(FormatString(u"%s: 对话框尚未提供.", command).GetString(), Portfolio::kReportLog);
}

}  // namespace Qn::AM::UI
