/*
 * Selects the terminal's form of the shared INI settings, handing over a callback that adds the
 * terminal's own key, and reads the engine's memory limit with the engine's own constant as
 * default.
 */
#include "app/TerminalSettings.h"

#include "app/common/INI4AllUsers.h"
#include "data/securities/MinuteService.h"
#include "driver/engine/EngineInit.h"
#include "platform/base/PrivateProfile.h"

namespace Qn::App {

namespace {

void AddTerminalDefaults(const CString& iniPath) {
  WritePrivateProfileString(Data::kQuotesSection, Data::kMinuteServiceKey, u"", iniPath);
}

}  // namespace

void UseTerminalSettings() { INI4AllUsers::UseForm(SettingsForm::kTerminal, AddTerminalDefaults); }

int32_t ReadEngineMemoryLimitMB(const INI4AllUsers& ini) {
  return ini.ReadNumber(u"Engine", u"MemoryLimitMB", Drive::Engine::CEngineInit::kDefaultMemoryLimitMB);
}

}  // namespace Qn::App
