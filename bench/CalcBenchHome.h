#pragma once
// A program folder holding the stand-in's calculation dictionaries of the
// demo universe, which the process's dictionaries read on first use, with
// every message box answered OK. `error` says why the folder could not be
// written; the scenes built on it then skip their benchmarks.
#include <stdlib.h>

#include <string>

#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageBox.h"
#include "services/CalcConfigFiles.h"

struct CalcBenchHome {
  CalcBenchHome() {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDOK; });
    if (!Qn::Services::WriteCalcConfigFiles(home.Linux(""), "http://127.0.0.1:1", Qn::Services::MakeDemoUniverse(),
                                            error) &&
        error.empty())
      error = "the calculation folders could not be written";
  }

  TempFolder home;
  std::string error;
};
