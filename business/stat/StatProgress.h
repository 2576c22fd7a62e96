#pragma once
// The progress window of a long statistic: one item with the statistic's
// text, shown at construction and closed at destruction, finished with the
// text followed by ",完成!". The sector and daily trade tables offer a cancel
// button; the other statistics run to the end once started. Without `show`
// there is no window and nothing is ever cancelled. The window pumps the
// thread's messages while it updates.
#include <cstddef>
#include <memory>

#include "platform/base/CString.h"

namespace Qn::Core {
class ProgressWnd;
}

namespace Qn::Business {

class StatProgress {
 public:
  enum class Cancel { Offered, None };
  static constexpr unsigned kDefaultPeriod = 15;

  // `period` is the window's auto-hide check in milliseconds.
  StatProgress(const CString& text, Cancel cancel, bool show = true, unsigned period = kDefaultPeriod);
  ~StatProgress();
  StatProgress(const StatProgress&) = delete;
  StatProgress& operator=(const StatProgress&) = delete;

  void SetFraction(double fraction);
  // done of count (0 without elements), shown in steps of a thousandth;
  // false once the user has cancelled.
  bool Step(size_t done, size_t count);
  void SetText(const CString& text);
  // Whether the user has cancelled, as of the window's last update.
  bool Cancelled() const;
  void DisableCancel();
  void Hide();
  // 100 % with the closing text.
  void Finish();

 private:
  std::unique_ptr<Core::ProgressWnd> m_pWnd;
  CString m_text;
  int m_step = -1;  // the thousandth shown last
};

}  // namespace Qn::Business
