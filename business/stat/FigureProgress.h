#pragma once
// The progress window of the statistics that run to the end once started
// (pricing features, period performance, money flow, risk): one item
// without a cancel button, whose fraction and text the statistic sets. The
// window is shown at construction and closed at destruction; it pumps the
// thread's messages while it updates.
#include <cstddef>
#include <memory>

#include "platform/base/CString.h"

namespace Qn::Core {
class ProgressWnd;
}

namespace Qn::Business {

class FigureProgress {
 public:
  static constexpr unsigned kDefaultPeriod = 15;

  // No window at all without `show` (the short forms of the statistics);
  // `period` is the window's auto-hide check in milliseconds.
  explicit FigureProgress(const CString& text, bool show = true, unsigned period = kDefaultPeriod);
  ~FigureProgress();
  FigureProgress(const FigureProgress&) = delete;
  FigureProgress& operator=(const FigureProgress&) = delete;

  void SetFraction(double fraction);
  // done of count; 0 without elements. Shown in steps of a thousandth.
  void Step(size_t done, size_t count);
  void SetText(const CString& text);
  // 100 % with the text followed by ",完成!".
  void Finish();

 private:
  std::unique_ptr<Core::ProgressWnd> m_pWnd;
  CString m_text;
  int m_step = -1;  // the thousandth shown last
};

}  // namespace Qn::Business
