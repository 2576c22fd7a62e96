#pragma once
// A parameter page stand-in: the parent window of parameter controls,
// recording the change notices (WM_PARAM_DATA_CHANGED) they send it.
#include <utility>
#include <vector>

#include "parampanel/param/ParamControlBase.h"
#include "platform/mfc/CWnd.h"

class ParamChangeRecorder : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> changes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARAM_DATA_CHANGED) changes.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
