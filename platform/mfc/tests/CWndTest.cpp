// CWnd: attachment, message maps and their chain, Default, subclassing,
// destruction, and pre-translation.
#include <gtest/gtest.h>

#include "MfcTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"

namespace {

// Exercises the link between CWnd objects and window handles, and the way a message finds its
// handler. BaseWnd notes what reaches it through its map and through the virtual calls at both
// ends of a window's life; DerivedWnd replaces one map entry and inherits the rest. The tests send
// messages directly where only the map matters, and inject mouse or key input where the queue and
// the focus take part.
class BaseWnd : public CWnd {
 public:
  std::vector<UINT> seen;
  int timers = 0;
  int clicked = 0;
  std::vector<UINT> commands;
  bool postNcDestroyCalled = false;
  bool preSubclassed = false;

 protected:
  int OnCreate(LPCREATESTRUCT cs) {
    seen.push_back(WM_CREATE);
    return CWnd::OnCreate(cs);
  }
  void OnTimer(UINT_PTR id) {
    timers += static_cast<int>(id);
    CWnd::OnTimer(id);
  }
  LRESULT OnPrivate(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
  void OnClicked() { ++clicked; }
  void OnRange(UINT id) { commands.push_back(id); }
  void PreSubclassWindow() override { preSubclassed = true; }
  void PostNcDestroy() override { postNcDestroyCalled = true; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_MESSAGE(WM_USER + 5, &BaseWnd::OnPrivate)
  ON_BN_CLICKED(1028, &BaseWnd::OnClicked)
  ON_COMMAND_RANGE(200, 210, &BaseWnd::OnRange)
END_MESSAGE_MAP()

// Overrides one entry; the others come from the base map.
class DerivedWnd : public BaseWnd {
 protected:
  LRESULT OnPrivateTwice(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
  ON_MESSAGE(WM_USER + 5, &DerivedWnd::OnPrivateTwice)
END_MESSAGE_MAP()

TEST(CWndTest, CreationAttachesTheObjectBeforeItsFirstMessage) {
  BaseWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"主窗口", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_TRUE(wnd.preSubclassed);
  EXPECT_EQ(wnd.seen, std::vector<UINT>{WM_CREATE});
  EXPECT_EQ(wnd.GetWindowTextString(), u"主窗口");  // WM_NCCREATE went on to the default processing
  // The private message returns wParam + lParam, 2 + 3, so the handler's result comes back through
  // the map to the sender.
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 2, 3), 5);
  HWND hwnd = wnd.m_hWnd;
  wnd.DestroyWindow();
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(wnd.postNcDestroyCalled);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(CWndTest, DerivedMapsOverrideAndInheritEntries) {
  DerivedWnd wnd;
  wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  // The derived entry wins: 4 * 2 = 8, where the base handler would have answered 104.
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 4, 100), 8);
  // DerivedWnd has no timer entry, so this climbs to the base map, whose handler adds the timer id
  // to the count.
  wnd.SendMessage(WM_TIMER, 7);
  EXPECT_EQ(wnd.timers, 7);
  // The low word is the control id and the high word the notification code. A double click has the
  // right id but another code, and 211 is one past the end of the range 200 to 210, so neither
  // finds a handler.
  const struct {
    WPARAM wParam;
    int clicked;
    std::vector<UINT> commands;
  } cases[] = {{MAKEWPARAM(1028, BN_CLICKED), 1, {}},
               {MAKEWPARAM(1028, BN_DOUBLECLICKED), 0, {}},
               {MAKEWPARAM(205, 0), 0, {205}},
               {MAKEWPARAM(211, 0), 0, {}}};
  for (const auto& c : cases) {
    wnd.clicked = 0;
    wnd.commands.clear();
    const LRESULT handled = wnd.SendMessage(WM_COMMAND, c.wParam);
    EXPECT_EQ(wnd.clicked, c.clicked);
    EXPECT_EQ(wnd.commands, c.commands);
    // WM_COMMAND answers non-zero exactly when a map entry took it.
    EXPECT_EQ(handled != 0, c.clicked || !c.commands.empty());
  }
  EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(wnd.IsKindOf(RUNTIME_CLASS(CButton)));
}

TEST(CWndTest, ObjectsThatDeleteThemselvesAfterDestruction) {
  // Deleting in PostNcDestroy requires an object from new, and nothing may touch it afterwards.
  // The flag therefore lives in the test and is reached by pointer.
  struct SelfDeleting : CWnd {
    bool* deleted;
    explicit SelfDeleting(bool* d) : deleted(d) {}
    ~SelfDeleting() override { *deleted = true; }
    void PostNcDestroy() override { delete this; }
  };
  bool deleted = false;
  auto* wnd = new SelfDeleting(&deleted);
  wnd->CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  ::DestroyWindow(wnd->m_hWnd);
  EXPECT_TRUE(deleted);
}

TEST(CWndTest, ButtonsKeepTheirProcedureAndNotifyTheParentMap) {
  BaseWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr);
  CButton button;
  // The parent's corner is at (100, 100) on the screen, so the button covers x 110 to 190 and y
  // 110 to 134, and the injected point (150, 120) falls inside it.
  ASSERT_TRUE(button.Create(u"取消", WS_VISIBLE, CRect(10, 10, 90, 34), &parent, 1028));
  EXPECT_EQ(button.GetDlgCtrlID(), 1028);
  Pump();
  ::InjectMouse(WM_LBUTTONDOWN, {150, 120});
  Pump();
  EXPECT_NE(button.GetState() & BST_PUSHED, 0u);
  ::InjectMouse(WM_LBUTTONUP, {150, 120});
  Pump();
  EXPECT_EQ(parent.clicked, 1);
  // The face colour shows that the button's own procedure still paints after the object was
  // attached.
  EXPECT_EQ(::CaptureClient(button).At(2, 10), ::GetSysColor(COLOR_BTNFACE));
}

TEST(CWndTest, TemporaryObjectsStandForUnknownWindows) {
  HWND raw = ::CreateWindowEx(0, u"Button", u"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CWnd* temp = CWnd::FromHandle(raw);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, raw);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  // The same temporary object is handed out again until the maps are cleared; after that, temp
  // must not be used.
  EXPECT_EQ(CWnd::FromHandle(raw), temp);
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsWindow(raw));  // a temporary object never destroys its window
  ::DestroyWindow(raw);
}

TEST(CWndTest, TheTopParentIsActiveOnlyWhileItsTopLevelWindowIs) {
  CWnd first, second, child;
  first.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr);
  second.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr);
  child.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 50, 50), &first, 1);
  first.SetActiveWindow();
  // A child counts as active through its top-level window, although it was never activated itself.
  EXPECT_TRUE(child.IsTopParentActive());
  EXPECT_TRUE(first.IsTopParentActive());
  second.SetActiveWindow();
  EXPECT_FALSE(child.IsTopParentActive());
  EXPECT_TRUE(second.IsTopParentActive());
}

TEST(CWndTest, PreTranslationWalksFromTheTargetToTheMainWindow) {
  struct Eater : CWnd {
    int eaten = 0;
    BOOL PreTranslateMessage(MSG* msg) override {
      if (msg->message != WM_KEYDOWN) return FALSE;
      ++eaten;
      return TRUE;
    }
  };
  // The using-declaration makes BindToCurrentThread callable from the test, which pumps on its own
  // thread instead of starting another.
  struct Thread : CWinThread {
    using CWinThread::BindToCurrentThread;
  } thread;
  thread.BindToCurrentThread();
  Eater main;
  main.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr);
  CWnd child;
  child.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 50, 50), &main, 1);
  thread.m_pMainWnd = &main;
  child.SetFocus();
  // Empties the queue of what creation and focus left there, so the two PumpMessage calls below
  // meet just the two keys.
  Pump();
  ::InjectKey(WM_KEYDOWN, 'Q');
  ::InjectKey(WM_KEYUP, 'Q');
  EXPECT_TRUE(thread.PumpMessage());
  EXPECT_TRUE(thread.PumpMessage());
  // The key went to the focused child, yet the main window ate it on the way; the key-up was
  // passed on. PumpMessage answers TRUE in both cases and FALSE only for the quit message.
  EXPECT_EQ(main.eaten, 1);
  ::PostQuitMessage(0);
  EXPECT_FALSE(thread.PumpMessage());
  // The window is destroyed before the thread object, being declared later, so the pointer is
  // cleared first.
  thread.m_pMainWnd = nullptr;
}

}  // namespace
