/*
 * Reads a tool's command line from the settings at each start, splits it into words and launches
 * the first with the rest as arguments.
 */
#include "portfolio/windows/frame/DesktopTools.h"

#include "platform/base/ProcessStart.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "portfolio/app/module/CQnAMModule.h"

namespace Qn::AM::UI {

std::vector<CString> DesktopToolCommand(int itemId) {
  std::vector<CString> words;
  for (const DesktopTool& tool : kDesktopTools) {
    if (tool.itemId != itemId) continue;
    WCHAR buffer[1024] = {};
    // The default stands in for a missing key; values beyond 1023 characters are cut.
    GetPrivateProfileString(kDesktopToolSection, tool.key, tool.defaultCommand, buffer, 1024,
                            (GetProgramFolder() + u"config.ini").GetString());
    const CString line(buffer);
    int start = 0;
    // Tokenize skips runs of blanks and sets `start` to -1 when no word is left. "libreoffice
    // --calc" gives two words; quotes don't hold a path with blanks together.
    for (CString word = line.Tokenize(u" \t", start); start >= 0; word = line.Tokenize(u" \t", start))
      words.push_back(word);
  }
  return words;
}

void StartDesktopTool(int itemId) {
  std::vector<CString> words = DesktopToolCommand(itemId);
  if (words.empty()) return;
  const CString program = words.front();
  words.erase(words.begin());
  if (const int error = StartDetachedProcess(program, words))
    Portfolio::CQnAMModule::ReportMsg(FormatString(u"启动程序 %s 失败(%d)", program.GetString(), error).GetString(),
                                      Portfolio::kReportLog);
}

}  // namespace Qn::AM::UI
