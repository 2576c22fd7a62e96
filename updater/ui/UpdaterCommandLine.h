#pragma once
// The updater's command line. The terminal passes its mode, its own path and
// a switch as separate arguments: "-p <program> /s" before its start-up,
// "-p <program>" at its exit; a user starts the updater without any.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Updater {

struct UpdaterCommandLine {
  char16_t mode = 0;          // the letter after "-", 0 when absent
  CString mainProgram;        // the path after the mode, without outer blanks
  char16_t switchLetter = 0;  // the letter after "/", 0 when absent

  // "-p" or "-P": the terminal started the updater and waits for its end.
  bool StartedByMainProgram() const { return mode == u'p' || mode == u'P'; }
  // "/s" or "/S" with a path: the terminal is started again at the end.
  bool RestartsMainProgram() const {
    return !mainProgram.IsEmpty() && (switchLetter == u's' || switchLetter == u'S');
  }
};

UpdaterCommandLine ParseCommandLine(const std::vector<CString>& arguments);
// The arguments as the log shows them: blank-separated, "无" when there are none.
CString CommandLineText(const std::vector<CString>& arguments);

}  // namespace Qn::Updater
