#pragma once
// The progress window of a long statistic: one item with the statistic's
// text and a cancel button, updated before each element and closed with the
// text followed by ",完成!". Without `show` there is no window and nothing
// is ever cancelled. The window pumps the thread's messages while it updates.
#include <cstddef>
#include <memory>

#include "platform/base/CString.h"

namespace Qn::Core {
class ProgressWnd;
}

namespace Qn::Business {

class StatProgress {
 public:
  StatProgress(bool show, const CString& text);
  ~StatProgress();
  StatProgress(const StatProgress&) = delete;
  StatProgress& operator=(const StatProgress&) = delete;

  // Sets the fraction done / count; false once the user has cancelled.
  bool Step(size_t done, size_t count);
  // The item at 100 % with the closing text.
  void Finish();

 private:
  std::unique_ptr<Core::ProgressWnd> m_pWnd;
  CString m_text;
};

}  // namespace Qn::Business
