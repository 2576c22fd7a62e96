#include "app/BootWorker.h"

#include <chrono>
#include <thread>

#include "app/DataFileUpdate.h"
#include "app/LoginFiles.h"
#include "app/TerminalSettings.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "control/Manage.h"
#include "core/menu/MenuItemMap.h"
#include "data/status/DataStatus.h"
#include "driver/engine/EngineInit.h"
#include "platform/base/CArchiveException.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"

namespace Qn::App {

bool SecuritiesLoaded() {
  const Data::DataStatus* status = Data::DataStatus::GetInstance();
  return status->GetDATA_SECURITY_BASEMENT_LOADED() || status->GetDATA_SECURITY_TYPE_LOADED();
}

BootSettings ReadBootSettings() {
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  BootSettings settings;
  settings.authAddress = ini->ReadServerListAddress(u"Auth");
  settings.programAddress = ini->ReadServerListAddress(u"Program");
  settings.secret = ini->ReadSignKey();
  settings.requestTimeoutMs = ini->ReadReceiveTimeoutMs();
  settings.memoryLimitMB = ReadEngineMemoryLimitMB(*ini);
  return settings;
}

BootWorker::BootWorker(BootSettings settings) : m_settings(std::move(settings)) {}

BootResult BootWorker::Logon(const LogonInput& input, AuthSession& session, AuthResult& auth, CString& message) {
  AuthClient client(m_settings.authAddress, m_settings.secret, m_settings.requestTimeoutMs);
  auth = client.Logon(input.user, input.password, input.token, session);
  if (auth != AuthResult::kOk) {
    message = AuthMessage(auth);
    Logger::GetInstance()->Warning(u"用户 %s 登录失败：%s", input.user.GetString(), message.GetString());
    return BootResult::kLogonRefused;
  }
  SaveLogon(input.user, input.remember ? session.token : std::string());
  Logger::GetInstance()->Info(u"用户 %s 登录成功", input.user.GetString());
  return BootResult::kOk;
}

BootResult BootWorker::Load(const AuthSession& session, const Progress& progress, CString& message) {
  const auto report = [&progress](const CString& text, double fraction) {
    if (progress)
      progress(text, fraction);
  };
  report(u"正在更新数据文件...", 0.1);
  DataFileUpdater files(m_settings.programAddress, INI4AllUsers::GetInstance()->GetProgramFolder(),
                        m_settings.requestTimeoutMs);
  if (!files.Update([&report](int done, int total) {
        report(FormatString(u"正在更新数据文件(%d/%d)...", done, total), 0.1 + 0.3 * done / total);
      },
                    message)) {
    Logger::GetInstance()->Error(u"%s", message.GetString());
    return BootResult::kFailed;
  }
  if (!WriteLoginFile(session)) {
    message = u"登录信息无法保存。";
    Logger::GetInstance()->Error(u"%s", message.GetString());
    return BootResult::kFailed;
  }
  report(u"正在初始化...", 0.45);
  Control::Manage* control = Control::Manage::GetInstance();
  Drive::Engine::CEngineInit::SetMemoryLimitMB(m_settings.memoryLimitMB);
  if (!control->Init()) {
    message = Core::UserInfo::kInvalidStartText;
    Logger::GetInstance()->Error(u"模块管理初始化失败");
    return BootResult::kFailed;
  }
  control->Start();
  report(u"正在加载证券数据...", 0.5);
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(m_settings.dataTimeoutMs);
  // The loader fills the keyboard dictionaries after the securities: both are waited for.
  while (!(SecuritiesLoaded() && control->LoadFinished() && control->LoadSucceeded())) {
    if (control->LoadFinished() && !control->LoadSucceeded()) {
      message = u"证券数据加载失败，请检查数据文件后重新启动程序。";
      Logger::GetInstance()->Error(u"%s", message.GetString());
      return BootResult::kFailed;
    }
    if (Clock::now() >= deadline) {
      message = u"证券数据加载超时，请检查网络后重新启动程序。";
      Logger::GetInstance()->Error(u"%s", message.GetString());
      return BootResult::kFailed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  report(u"正在加载菜单...", 0.9);
  const CString menu = Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\MenuItem_Fund.dat";
  try {
    if (!Core::MenuItemMap::GetInstance()->Load(menu))
      Logger::GetInstance()->Warning(u"菜单文件 %s 无法打开", menu.GetString());
  } catch (const CArchiveException&) {
    Logger::GetInstance()->Warning(u"菜单文件 %s 已损坏", menu.GetString());
  }
  report(u"启动完成", 1.0);
  Logger::GetInstance()->Info(u"启动完成");
  return BootResult::kOk;
}

}  // namespace Qn::App
