#pragma once
// A module's window inside the main frame: the child frame of a range of
// commands (a module with pages answers several), holding the module's view.
// The main frame forwards the commands of an open child frame to it instead
// of opening another, and passes it the securities to show.
#include "platform/mfc/CMDIChildWnd.h"

namespace Qn::App {

class ChildFrame : public CMDIChildWnd {
 public:
  ChildFrame(UINT firstCommand, UINT lastCommand);

  bool Answers(UINT command) const { return command >= m_first && command <= m_last; }
  // The module's window, to which the frame's messages go on.
  void SetView(HWND view) { m_view = view; }
  HWND View() const { return m_view; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_first;
  UINT m_last;
  HWND m_view = nullptr;
};

}  // namespace Qn::App
