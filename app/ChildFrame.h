#pragma once
// A module's window inside the main frame: the child frame of a range of
// commands (a module with pages answers several), holding the module's view
// over its whole client area. The main frame forwards the commands of an open
// child frame to it instead of opening another, and passes the securities to
// show to the active one when its module follows securities.
#include <set>

#include "platform/mfc/CMDIChildWnd.h"

namespace Qn::App {

// Whether a module shows the securities chosen elsewhere (the keyboard search).
enum class Securities { kIgnored, kFollowed };

class ChildFrame : public CMDIChildWnd {
 public:
  ChildFrame(UINT firstCommand, UINT lastCommand, Securities securities = Securities::kIgnored);

  bool Answers(UINT command) const {
    return (command >= m_first && command <= m_last) || m_also.count(command) != 0;
  }
  // One more command outside the range (a page several commands open).
  void AlsoAnswers(UINT command) { m_also.insert(command); }
  // The security page follows securities whatever it was made with.
  bool FollowsSecurities() const;
  // The module's window, to which the frame's messages go on; it is moved
  // over the client area now and at every size change.
  void SetView(HWND view);
  HWND View() const { return m_view; }
  // From now on the end of the window frees the object (a frame made with new).
  void DeleteWithWindow() { m_deleteWithWindow = true; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void PlaceView();

  UINT m_first;
  UINT m_last;
  std::set<UINT> m_also;
  Securities m_securities;
  HWND m_view = nullptr;
  bool m_deleteWithWindow = false;
};

}  // namespace Qn::App
