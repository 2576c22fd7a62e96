/*
 * Runs the program from start to end. InitInstance checks for a running instance, offers the start
 * to the updater, boots, and only then builds the main window and joins the modules. Boot keeps
 * windows on this thread and hands the logon and the load to RunPumping's worker, whose progress
 * comes back through a locked mailbox. ExitInstance undoes it in turn: session, window, Control
 * component.
 */
#include "app/VantorApp.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "app/FundChartModule.h"
#include "app/FundWarnings.h"
#include "app/Heartbeat.h"
#include "app/LoginFiles.h"
#include "app/PortfolioModule.h"
#include "app/ScreenerModule.h"
#include "app/SecurityPageModule.h"
#include "app/TerminalSettings.h"
#include "app/UpdaterHandOff.h"
#include "app/WebControlRegistration.h"
#include "app/WebPageModule.h"
#include "app/common/Logger.h"
#include "control/Manage.h"
#include "core/ui/StartInitPregressWnd.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/WindowStyles.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::App {

namespace {

constexpr unsigned kBootItem = 1;

// What the worker reports, taken over by the user-interface thread.
struct ProgressMailbox {
  std::mutex lock;
  CString text;
  double fraction = 0;
  bool changed = false;
};

}  // namespace

// Chosen in the constructor because the form must be set before anything reads the shared
// settings.
VantorApp::VantorApp() : CWinApp(u"Vantor") { UseTerminalSettings(); }

VantorApp::~VantorApp() = default;

// Blocks the caller until the work is done, yet keeps its windows alive by pumping. The work runs
// on another thread and must not let an exception out, as that would end the process. What it
// writes through references may be read once this returns, because the worker has been joined.
void VantorApp::RunPumping(const std::function<void()>& work, const std::function<void()>& tick) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Kept for the main loop: the work finishes first.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        // The reposted quit would be taken again at once; leaving the inner loop lets the tick and
        // the pause run before the next look.
        break;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    if (tick)
      tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  worker.join();
  // One last tick picks up a report made after the loop's final one.
  if (tick)
    tick();
}

bool VantorApp::AskLogon(LogonInput& input, const CString& message) {
  // Owned by the boot window, so that the desktop keeps it above that window.
  LogonDlg dialog;
  return dialog.Ask(input, message, Core::StartInitPregressWnd::GetInstance());
}

BOOL VantorApp::InitInstance() {
  Logger::GetInstance()->Info(u"程序[%s]已启动", GetProgramFilePath().GetString());
  m_instance = std::make_unique<SingleInstance>(GetProgramFolder());
  if (!m_instance->IsFirst()) {
    Logger::GetInstance()->Warning(u"%s", SingleInstance::kRunningText);
    AfxMessageBox(SingleInstance::kRunningText, MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  // Comes before Boot, so a start that the updater takes over never asks for a logon.
  if (HandOffAtStart(m_arguments))
    return FALSE;  // the updater starts the program again
  if (!Boot())
    return FALSE;
  RegisterWebControl();
  m_frame = std::make_unique<MainFrame>();
  if (!m_frame->CreateMain()) {
    Logger::GetInstance()->Error(u"主窗口创建失败");
    return FALSE;
  }
  // The modules join before the window is shown, so their routes stand when the first menu command
  // arrives.
  JoinFundChart(*m_frame);
  JoinScreener(*m_frame);
  JoinPortfolio(*m_frame);
  JoinSecurityPage(*m_frame);
  JoinWebPages(*m_frame);
  JoinFundWarnings(*m_frame);
  m_pMainWnd = m_frame.get();
  m_frame->ShowWindow(SW_SHOWMAXIMIZED);
  m_frame->UpdateWindow();
  m_frame->SetFocus();
  Logger::GetInstance()->Info(u"主窗口已显示");
  return TRUE;
}

bool VantorApp::Boot() {
  BootWorker worker(ReadBootSettings());
  Core::StartInitPregressWnd* boot = Core::StartInitPregressWnd::GetInstance();
  boot->AddItem(kBootItem, u"正在登录...", 0);
  boot->Show(0);
  const SavedLogon saved = ReadSavedLogon();
  LogonInput input{saved.user, CString(), saved.token, !saved.token.empty()};
  CString message;
  AuthSession session;
  // Repeats until a logon succeeds or the user cancels; the message that the worker filled in is
  // shown by the next dialog.
  for (;;) {
    if (!AskLogon(input, message)) {
      Core::StartInitPregressWnd::Terminate();
      return false;
    }
    BootResult result = BootResult::kFailed;
    AuthResult auth = AuthResult::kOk;
    RunPumping([&] { result = worker.Logon(input, session, auth, message); }, nullptr);
    if (result == BootResult::kOk)
      break;
    // A refused token is forgotten: the password has to be typed again.
    if (input.password.IsEmpty())
      input.token.clear();
  }
  ProgressMailbox mailbox;
  BootResult result = BootResult::kFailed;
  // Set before the load, so that ExitInstance stops the Control component even when the load
  // fails.
  m_controlStarted = true;
  RunPumping(
      [&] {
        result = worker.Load(session, [&mailbox](const CString& text, double fraction) {
          const std::lock_guard guard(mailbox.lock);
          mailbox.text = text;
          mailbox.fraction = fraction;
          mailbox.changed = true;
        }, message);
      },
      [&mailbox, boot] {
        // Reports arriving between two ticks overwrite each other, and only the newest is shown.
        // The flag spares the window a redraw when nothing came in.
        const std::lock_guard guard(mailbox.lock);
        if (!mailbox.changed)
          return;
        mailbox.changed = false;
        boot->SetText(kBootItem, mailbox.text);
        boot->SetPercent(kBootItem, mailbox.fraction);
      });
  Core::StartInitPregressWnd::Terminate();
  // Serves one of two ends: it logs the session out after a failed load, or passes to the
  // heartbeat, which then owns it.
  auto client = std::make_unique<AuthClient>(worker.Settings().authAddress, worker.Settings().secret,
                                             worker.Settings().requestTimeoutMs);
  if (result != BootResult::kOk) {
    client->Logout(session);  // the session ends with the failed start
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return false;
  }
  Heartbeat::GetInstance()->Start(std::move(client), session);
  return true;
}

int VantorApp::ExitInstance() {
  Heartbeat::GetInstance()->Logout();
  // The frame exists only after a successful Boot, so a second instance, a cancelled logon or a
  // start already handed over starts no updater here.
  if (m_frame)
    HandOffAtExit();
  // An end without the close (a signal, a quit) leaves the window: its child
  // frames go while the frame is whole, not from the base's destructor.
  if (m_frame && m_frame->m_hWnd)
    m_frame->DestroyWindow();
  // The windows go before the Control component is ended below.
  m_frame.reset();
  if (m_controlStarted) {
    Control::Manage::GetInstance()->End();
    Control::Manage::GetInstance()->UnInit();
    m_controlStarted = false;
  }
  Logger::GetInstance()->Info(u"程序已退出");
  return CWinApp::ExitInstance();
}

}  // namespace Qn::App
