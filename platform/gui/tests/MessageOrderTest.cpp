// Message numbers, retrieval order, creation and destruction sequences,
// filters, subclassing and properties.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Timer.h"

namespace guitest {
namespace {

using MessageOrderTest = GuiTest;

// Each pair is checked by value because code may carry these numbers as literals: WM_USER is
// 0x0400, or 1024, so WM_USER + 3 is the 1027 in the table.
TEST_F(MessageOrderTest, NumbersAreThoseWindowsDocuments) {
  const struct {
    UINT value;
    UINT expected;
  } cases[] = {{WM_CREATE, 0x0001}, {WM_PAINT, 0x000F},        {WM_ERASEBKGND, 0x0014}, {WM_TIMER, 0x0113},
               {WM_NCHITTEST, 0x0084}, {WM_NCPAINT, 0x0085},   {WM_COMMAND, 0x0111},    {WM_LBUTTONDOWN, 0x0201},
               {WM_USER, 0x0400},   {WM_USER + 3, 1027},       {WM_QUIT, 0x0012},       {WM_NCDESTROY, 0x0082}};
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected);
}

// The messages are made in an order unlike the one expected, with the timer and the paint first,
// so the order they come out in can only stem from the queue's ranking of kinds. Only the two
// posted messages share a kind, and they keep the order they were posted in, although one is for
// the window and the other for the thread.
TEST_F(MessageOrderTest, RetrievesSentPostedInputQuitPaintThenTimer) {
  SYSTEMTIME start{2024, 3, 5, 15, 9, 30, 0, 0};
  SimulatedClock clock(start);
  Window w(WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
  // Showing the window leaves a paint of its own due; it is drained here so that the single
  // WM_PAINT below is the one from InvalidateRect.
  Pump();
  Log().clear();
  SetTimer(w, 7, 10, nullptr);
  // The timer's period is 10, so this step makes it due exactly once. The clock then stands still,
  // which is why no second WM_TIMER turns up at the end.
  clock.Advance(10);
  InvalidateRect(w, nullptr, FALSE);
  // The quit is asked for before the mouse move and the posted messages exist, yet must come out
  // after them. Its code, 3, travels in wParam.
  PostQuitMessage(3);
  InjectMouse(WM_MOUSEMOVE, {150, 150});
  PostMessage(w, WM_USER + 1, 0, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 2, 0, 0);

  const UINT expected[] = {WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_QUIT, WM_PAINT, WM_TIMER};
  for (UINT message : expected) {
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, message);
    if (msg.message == WM_QUIT) {
      EXPECT_EQ(msg.wParam, 3u);
    }
    // PeekMessage does not take WM_PAINT off the queue, even with PM_REMOVE: it comes back for as
    // long as the window has an invalid area. Without this the next round would get WM_PAINT again
    // instead of WM_TIMER.
    if (msg.message == WM_PAINT) ValidateRect(w, nullptr);
  }
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  KillTimer(w, 7);
}

TEST_F(MessageOrderTest, FiltersByWindowAndRange) {
  Window a(WS_POPUP, {0, 0, 10, 10});
  Window b(WS_POPUP, {0, 0, 10, 10});
  Window child(WS_CHILD, {0, 0, 5, 5}, a);
  PostMessage(b, WM_USER + 1, 0, 0);
  PostMessage(child, WM_USER + 2, 0, 0);
  PostMessage(a, WM_APP, 0, 0);
  MSG msg;
  // PM_NOREMOVE leaves the child's message in the queue, so it is found again by the last peek of
  // the test. The older message for b is passed over because b is neither a nor a child of a.
  ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);  // a window's filter takes its children's messages
  // A range whose ends are equal takes that one number, here the message posted last, ahead of the
  // two older ones.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, static_cast<HWND>(a));
  // With no filter the two that remain come in the order they were posted: b's, then the child's.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
}

TEST_F(MessageOrderTest, CreationSendsItsMessagesInOrder) {
  Window parent(WS_POPUP, {0, 0, 100, 100});
  Log().clear();
  Window child(WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 60, 40}, parent);
  std::vector<UINT> got;
  // The log covers every window of the recorder class, so messages the parent may get while its
  // child is made are left out.
  for (const Received& r : Log())
    if (r.hwnd == child) got.push_back(r.message);
  const std::vector<UINT> expected = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                      WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};
  EXPECT_EQ(got, expected);
  RECT client;
  // The child's rectangle runs from (10, 10) to (60, 40), so it is 50 by 30 outside; less two
  // border pixels each way its client area is 48 by 28.
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 48);  // a one-pixel border on each side
  EXPECT_EQ(client.bottom, 28);
}

// A layout that places a child at the size it has must not hear the child's
// WM_SIZE again, or a child that passes its resizes on loops with it.
TEST_F(MessageOrderTest, ASizeGivenAgainSendsNoSize) {
  Window parent(WS_POPUP, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE, {10, 10, 60, 40}, parent);
  Log().clear();
  // The window was made from (10, 10) to (60, 40), which is 50 by 30, so this call changes nothing
  // and the next one only the position. The third call, with a width of 51, is the first to change
  // the size.
  MoveWindow(child, 10, 10, 50, 30, TRUE);
  MoveWindow(child, 20, 10, 50, 30, TRUE);
  EXPECT_TRUE(Only({WM_SIZE}).empty());
  MoveWindow(child, 20, 10, 51, 30, TRUE);
  EXPECT_EQ(Only({WM_SIZE}).size(), 1u);
}

TEST_F(MessageOrderTest, FailedCreationLeavesNoWindow) {
  // An answer of -1 to WM_CREATE refuses the creation, so CreateWindowEx has to take down the
  // half-made window and return null.
  SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_CREATE) return false;
    *result = -1;
    return true;
  });
  HWND h = CreateWindowEx(0, RecorderClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(h, nullptr);
  // The caller never gets a handle, so the logged destruction messages are the only way to learn
  // which window was made and to check that it is gone.
  const auto ends = Only({WM_DESTROY, WM_NCDESTROY});
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_FALSE(IsWindow(ends[0].hwnd));
}

TEST_F(MessageOrderTest, DestroysOwnedWindowsThenParentsBeforeChildren) {
  HWND parent = CreateWindowEx(0, RecorderClass(), u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, RecorderClass(), u"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  HWND grandchild = CreateWindowEx(0, RecorderClass(), u"", WS_CHILD, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
  // A popup given a parent window is owned by it and is not its child, so it belongs to the first
  // stage of the destruction below.
  HWND owned = CreateWindowEx(0, RecorderClass(), u"", WS_POPUP, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetParent(owned), parent);  // a popup's "parent" is its owner
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  Log().clear();
  ASSERT_TRUE(DestroyWindow(parent));
  // The owned window is finished completely before the parent hears anything. Then WM_DESTROY runs
  // from the parent down to the grandchild, and WM_NCDESTROY from the grandchild back up to the
  // parent.
  const std::vector<Received> expected = {
      {owned, WM_DESTROY, 0, 0},      {owned, WM_NCDESTROY, 0, 0},      {parent, WM_DESTROY, 0, 0},
      {child, WM_DESTROY, 0, 0},      {grandchild, WM_DESTROY, 0, 0},   {grandchild, WM_NCDESTROY, 0, 0},
      {child, WM_NCDESTROY, 0, 0},    {parent, WM_NCDESTROY, 0, 0}};
  EXPECT_EQ(Only({WM_DESTROY, WM_NCDESTROY}), expected);
  for (HWND h : {parent, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(MessageOrderTest, ChildIsStillAWindowDuringItsParentsDestroy) {
  HWND parent = CreateWindowEx(0, RecorderClass(), u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, RecorderClass(), u"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  bool childAlive = false;
  // The check is made inside the parent's own WM_DESTROY, since by the time DestroyWindow returns
  // the child is gone. Returning false leaves the message to its usual handling.
  SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (hwnd == parent && message == WM_DESTROY) childAlive = IsWindow(child) && GetParent(child) == parent;
    return false;
  });
  DestroyWindow(parent);
  EXPECT_TRUE(childAlive);
}

// A window procedure is a plain function pointer with no room for state, so Subclass and the test
// share these two globals.
LRESULT g_seen = 0;
WNDPROC g_original = nullptr;

// Shows both uses of a subclass: WM_USER + 9 is answered here and goes no further, while WM_USER +
// 8 is noted and then passed on like everything else. g_original must hold the replaced procedure
// before a message is passed on.
LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 9) return 42;
  if (message == WM_USER + 8) g_seen = lParam;
  return CallWindowProc(g_original, hwnd, message, wParam, lParam);
}

TEST_F(MessageOrderTest, SubclassingChainsProcedures) {
  Window w(WS_POPUP, {0, 0, 10, 10});
  // Setting GWLP_WNDPROC returns the procedure that was there before, which is the one Subclass
  // must chain to.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(SendMessage(w, WM_USER + 9, 0, 0), 42);
  Log().clear();
  SendMessage(w, WM_USER + 8, 0, 5);
  EXPECT_EQ(g_seen, 5);
  EXPECT_EQ(Only({WM_USER + 8}).size(), 1u);  // the original procedure still ran
  // The original is put back while w still exists, so the messages of its destruction no longer
  // pass through Subclass.
  SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_original));
}

TEST_F(MessageOrderTest, KeepsPropertiesTextAndData) {
  Window w(WS_POPUP, {0, 0, 10, 10});
  int a = 0;
  // Property names ignore case: the value set as "Owner" is found as "OWNER" and removed as
  // "owner". RemoveProp returns the value it takes out.
  EXPECT_TRUE(SetProp(w, u"Owner", &a));
  EXPECT_EQ(GetProp(w, u"OWNER"), &a);
  EXPECT_EQ(RemoveProp(w, u"owner"), &a);
  EXPECT_EQ(GetProp(w, u"Owner"), nullptr);
  SetWindowText(w, u"青禾投资分析系统");
  EXPECT_EQ(GetWindowTextString(w), u"青禾投资分析系统");
  WCHAR small[4];
  // A buffer of four holds three characters and the closing null, and the count returned leaves
  // the null out. The eight-character title is therefore cut to three.
  EXPECT_EQ(GetWindowText(w, small, 4), 3);
  SetWindowLongPtr(w, GWLP_USERDATA, 77);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 77);
  SetWindowLongPtr(w, GWL_STYLE, WS_POPUP | WS_BORDER);
  // The log is not cleared in this test, so a count of two also shows that creating the window and
  // setting GWLP_USERDATA sent neither style message.
  EXPECT_EQ(Only({WM_STYLECHANGING, WM_STYLECHANGED}).size(), 2u);
}

}  // namespace
}  // namespace guitest
