#pragma once
// The main program: single instance, the boot window and the logon dialog,
// the start-up on a worker thread (the user interface keeps pumping), the
// main frame shown maximised with the heartbeat registered, and at the end
// the Control component's stop, so that no thread is left behind.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/BootWorker.h"
#include "app/LogonDlg.h"
#include "app/MainFrame.h"
#include "app/common/SingleInstance.h"
#include "platform/mfc/CWinApp.h"

namespace Qn::App {

class VantorApp : public CWinApp {
 public:
  VantorApp();
  ~VantorApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  MainFrame* Frame() const { return m_frame.get(); }
  // The command line's arguments after the program's name.
  void SetArguments(std::vector<CString> arguments) { m_arguments = std::move(arguments); }

  // Runs the work on a worker thread while this thread pumps its messages;
  // `tick` runs on this thread about every 50 ms until the work ends.
  static void RunPumping(const std::function<void()>& work, const std::function<void()>& tick);

 protected:
  // The logon dialog, one run; false when the user cancels. Tests replace it.
  virtual bool AskLogon(LogonInput& input, const CString& message);

 private:
  bool Boot();

  std::vector<CString> m_arguments;
  std::unique_ptr<SingleInstance> m_instance;
  std::unique_ptr<MainFrame> m_frame;
  bool m_controlStarted = false;
};

}  // namespace Qn::App
