#pragma once
// StatusBarWnd: the strip at the foot of a calculation work window. It holds
// the check box "隐藏标题参数" (unchecked at start: column titles show the
// indicator parameters), the hidden and always checked box "包含ST股", and the
// progress strip that the work window hands to its server request. A click
// on either box reaches the parent as WM_COMMAND CMD_TOGGLE_TITLE_PARAMS or
// CMD_TOGGLE_INCLUDE_ST; the strip's cancel goes up as WM_CALC_CANCEL.
#include <memory>

#include "parampanel/common/CalcProgressWnd.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Screener {

class StatusBarWnd : public CWnd {
  DECLARE_DYNAMIC(StatusBarWnd)

 public:
  static constexpr UINT kTitleParamBoxId = 4097;
  static constexpr UINT kProgressId = 4098;
  static constexpr UINT kIncludeStBoxId = 4099;
  static constexpr int kBoxWidth = 90;
  static constexpr int kRowHeight = 21;
  // The progress strip starts at least this far from the left edge and
  // takes at most the right kProgressWidth pixels.
  static constexpr int kProgressLeft = 192;
  static constexpr int kProgressWidth = 306;

  // The children's objects are made now, their windows on WM_CREATE.
  StatusBarWnd();
  ~StatusBarWnd() override;

  // False only while the title-parameter box exists and is checked.
  bool GetShowParam() const;
  // False only while the ST box exists and is unchecked (it never is: the
  // box is hidden and starts checked).
  bool GetIncludeST() const;
  CalcProgressWnd& GetProgressWnd() { return *m_progress; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreateChildren();
  void Layout();

  // Declared in creation order: the destructor deletes the progress strip,
  // then the ST box, then the title-parameter box.
  std::unique_ptr<CButton> m_titleParamBox;
  std::unique_ptr<CButton> m_includeStBox;
  std::unique_ptr<CalcProgressWnd> m_progress;
};

}  // namespace Qn::Screener
