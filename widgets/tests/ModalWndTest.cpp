// A window run modally without a template: its size and owner, the close
// box as IDCANCEL, a derived window's own result, and the owner given back
// its activation.
#include <gtest/gtest.h>

#include <functional>

#include "DialogTestSupport.h"
#include "platform/gui/MessageBox.h"
#include "widgets/controls/ModalWnd.h"

namespace {

using dialogtest::OwnerWnd;

// Acts once it is shown; ends its run with 7 on a click; records whether it
// still had its window when asked for its data.
class AskingWnd : public ModalWnd {
 public:
  static constexpr UINT kShown = WM_APP + 1;
  std::function<void(HWND)> onShown;
  bool hadWindowForData = false;

 protected:
  void OnGetDataFromWnd() override { hadWindowForData = m_hWnd != nullptr && ::IsWindow(m_hWnd); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SHOWWINDOW && wParam) PostMessage(kShown);
    if (message == kShown && onShown) onShown(m_hWnd);
    if (message == WM_LBUTTONDOWN) EndModalLoop(7);
    return ModalWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(ModalWndTest, TheCloseBoxCancelsAndADerivedWindowEndsWithItsOwnResult) {
  OwnerWnd owner;
  const struct {
    const char* name;
    bool click;
    int result;
  } cases[] = {{"the close box", false, IDCANCEL}, {"a click the window answers", true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AskingWnd wnd;
    CRect rect(0, 0, 200, 100);
    bool ownerEnabled = true;
    CRect client;
    CPoint centre;
    wnd.onShown = [&](HWND self) {
      ownerEnabled = owner.IsWindowEnabled();
      client = dialogtest::ClientRect(self);
      centre = dialogtest::WindowRect(self).CenterPoint();
      if (c.click) {
        InjectMouse(WM_LBUTTONDOWN, centre);
        InjectMouse(WM_LBUTTONUP, centre);
      } else {
        ::SendMessage(self, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    };
    EXPECT_EQ(wnd.ShowModal(&owner, u"选择", rect, true), c.result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(client.Size(), CSize(200, 100));
    EXPECT_EQ(centre, owner.Centre());
    EXPECT_TRUE(wnd.hadWindowForData);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
  }
}

TEST(ModalWndTest, CloseOutsideTheLoopDoesNothing) {
  // A window made by hand, never run: WM_CLOSE must not destroy it.
  AskingWnd wnd;
  wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
  EXPECT_EQ(wnd.SendMessage(WM_CLOSE), 1);
  EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
}

}  // namespace
