#pragma once
// One control of a pane as its description file gives it: kind, id, caption,
// styles, rectangle, the function id (low 16 bits: the bound table column;
// high 16 bits: function bits) and the initial values of one of four lists,
// chosen by `dataType` (0 integers, 1 long integers, 2 texts, 3 reals).
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::UI {

struct PolyPaneControl {
  int type = 0;
  uint32_t id = 0;
  CString windowName;
  CString className;  // stored and written back, never used to create a window
  uint32_t style = 0;
  uint32_t exStyle = 0;  // stored and written back, never applied
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  uint32_t funcId = 0;
  int dataType = 0;
  std::vector<int32_t> intValues;
  std::vector<int32_t> longValues;
  std::vector<CString> textValues;
  std::vector<double> realValues;
};

}  // namespace Qn::UI
