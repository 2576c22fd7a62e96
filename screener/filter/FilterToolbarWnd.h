#pragma once
// FilterToolbarWnd: the screening window's button bar: "执行选股",
// "修改参数", "保存模板" and "装入模板". Enabled, the run and the load are
// always on and the parameter dialog and the save only while there is a
// condition and a current index; disabled, all four are off.
#include "screener/calc/CalcToolbarWnd.h"

namespace Qn::Screener {

class FilterToolbarWnd : public CalcToolbarWnd {
  DECLARE_DYNAMIC(FilterToolbarWnd)

 public:
  FilterToolbarWnd();

  void EnableButtons(bool enable);
  // Keeps the condition count and the current index, then enables.
  void EnableButtons(int count, int current);

 private:
  int m_count = 0;
  int m_current = -1;
};

}  // namespace Qn::Screener
