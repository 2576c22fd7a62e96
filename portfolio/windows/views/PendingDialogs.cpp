#include "portfolio/windows/views/PendingDialogs.h"

#include <algorithm>

#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace pendingdialogs {

constexpr const WCHAR* kDialogNotProvidedFormat = u"%s: 对话框尚未提供.";

struct PendingCommand {
  UINT message;
  const WCHAR* text;
};
constexpr PendingCommand kPendingCommands[] = {
    {WM_AM_IMPORT_PORTFOLIO, u"组合导入"},
};

}  // namespace pendingdialogs

void LogDialogNotProvided(const WCHAR* command) {
  Portfolio::CQnAMModule::ReportMsg(FormatString(pendingdialogs::kDialogNotProvidedFormat, command).GetString(), Portfolio::kReportLog);
}

bool LogPendingDialogCommand(UINT message, std::span<const UINT> commands) {
  if (std::ranges::find(commands, message) == commands.end()) return false;
  for (const auto& command : pendingdialogs::kPendingCommands) {
    if (command.message != message) continue;
    LogDialogNotProvided(command.text);
    return true;
  }
  return false;
}

}  // namespace Qn::AM::UI
