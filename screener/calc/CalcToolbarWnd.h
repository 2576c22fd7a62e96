#pragma once
// CalcToolbarWnd: the button bar at the top of a calculation work window, a
// row of bitmap buttons 80 x 21 pixels, 6 pixels apart, from the bar's top
// left corner, on the panel colour. A click on one of its buttons reaches
// the parent as WM_COMMAND with the button's command and lParam 0, and the
// parent's answer is the bar's. The screening and export bars differ only
// in their buttons and in how they enable them.
#include <memory>
#include <span>
#include <vector>

#include "platform/mfc/CBitmapButton.h"
#include "platform/mfc/CWnd.h"
#include "screener/module/ScreenerResource.h"

namespace Qn::Screener {

// One button of a bar: its command, caption and images.
struct ToolButton {
  UINT command;
  const char16_t* caption;
  ButtonBitmaps bitmaps;
};

class CalcToolbarWnd : public CWnd {
  DECLARE_DYNAMIC(CalcToolbarWnd)

 public:
  static constexpr int kButtonGap = 6;

  ~CalcToolbarWnd() override;

  // The button of a command, or null when the bar has none.
  CBitmapButton* Button(UINT command) const;

 protected:
  // The buttons' objects are made now, their windows on WM_CREATE.
  explicit CalcToolbarWnd(std::span<const ToolButton> buttons);

  // Enables or disables one button when its window exists.
  void EnableButton(UINT command, bool enable);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreateButtons();
  void Layout();

  std::span<const ToolButton> m_faces;
  std::vector<std::unique_ptr<CBitmapButton>> m_buttons;
};

}  // namespace Qn::Screener
