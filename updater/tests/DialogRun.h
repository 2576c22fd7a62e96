#pragma once
// Runs the updater's dialog without a modal loop: the test's thread pumps its
// messages while the worker thread runs the steps, until what the test waits
// for shows.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/base/tests/CStringPrint.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "updater/tests/UpdaterHome.h"
#include "updater/ui/CMainDlg.h"

namespace updatertest {

// Dispatches the thread's messages until `done` holds; false after 30 seconds.
inline bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

inline CString ButtonText(const Qn::Updater::CMainDlg& dialog) {
  return GetWindowTextString(::GetDlgItem(dialog.m_hWnd, IDOK));
}

// The dialog has ended (a dialog without a modal loop hides at its end).
inline bool Ended(const Qn::Updater::CMainDlg& dialog) { return !::IsWindowVisible(dialog.m_hWnd); }

// A stand-in for the terminal: a script that writes its arguments, one a
// line, into "started.txt" of the program folder.
inline std::string TerminalRecorder() {
  const std::string path = Home().Linux("recorder.sh");
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << Home().Linux("started.txt") << "'\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// What the recorder was started with; empty when it did not run within 10 seconds.
inline std::string RecordedStart() {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (text.empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    text = Home().ReadFile("started.txt");
  }
  return text;
}

}  // namespace updatertest
