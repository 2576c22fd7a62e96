// The low-level keyboard hook: what a procedure is told, how a swallowed key
// vanishes (no message, no key state), the chain's order, and procedures
// that run on the thread that installed them.
#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

#include "GuiTestSupport.h"
#include "platform/base/Thread.h"
#include "platform/gui/Input.h"
#include "platform/gui/KeyboardHook.h"

namespace guitest {
namespace {

using KeyboardHookTest = GuiTest;

// One call of the procedure, cut down to the values under test. The defaulted comparison lets a
// whole sequence of calls be checked with one EXPECT_EQ.
struct HookSeen {
  WPARAM message;
  DWORD vk;
  DWORD flags;
  bool operator==(const HookSeen&) const = default;
};

// Global because a hook procedure is a plain function that gets no user data. The contents outlive
// a test, so the tests clear them before injecting keys.
std::vector<HookSeen> g_hookSeen;
std::vector<int> g_hookOrder;
// Filled in by the test before it injects keys, so that a procedure can name its own handle when
// it calls the next one.
HHOOK g_olderHook = nullptr;
HHOOK g_newerHook = nullptr;

// Swallows Tab while Alt is down, like the tree's drag does.
LRESULT CALLBACK AltTabEater(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  g_hookSeen.push_back({wParam, key->vkCode, key->flags});
  // A nonzero answer without CallNextHookEx swallows the key. Alt itself arrives as VK_MENU and so
  // is passed on, as is a Tab without the Alt flag.
  if (code == HC_ACTION && key->vkCode == VK_TAB && (key->flags & LLKHF_ALTDOWN)) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OlderHook(int code, WPARAM wParam, LPARAM lParam) {
  g_hookOrder.push_back(1);
  return CallNextHookEx(g_olderHook, code, wParam, lParam);
}
LRESULT CALLBACK NewerPassingHook(int code, WPARAM wParam, LPARAM lParam) {
  g_hookOrder.push_back(2);
  return CallNextHookEx(g_newerHook, code, wParam, lParam);
}
// Ends the chain here: without CallNextHookEx the older procedure is not called, and 0 is not the
// answer that swallows a key.
LRESULT CALLBACK NewerKeepingHook(int, WPARAM, LPARAM) {
  g_hookOrder.push_back(2);
  return 0;
}

// Refused installations are seen by their null handle; a made-up handle cannot be unhooked either.
TEST_F(KeyboardHookTest, OnlyTheLowLevelKeyboardHookOfTheWholeInputIsKnown) {
  EXPECT_EQ(SetWindowsHookEx(2, AltTabEater, nullptr, 0), nullptr) << "another kind of hook";
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD_LL, AltTabEater, nullptr, GetCurrentThreadId()), nullptr)
      << "a thread's own keys";
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD_LL, nullptr, nullptr, 0), nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(intptr_t{12345})));
}

// Six keys are injected with the hook in place. What the procedure was told is then compared with
// what reached the window's log, so the difference is exactly what was swallowed.
TEST_F(KeyboardHookTest, ASwallowedKeyNeverReachesTheFocusNorTheKeyState) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  SetFocus(w);
  g_hookSeen.clear();
  HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, AltTabEater, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  Log().clear();
  // The injected message is a plain WM_KEYDOWN; the procedure is told WM_SYSKEYDOWN because Alt
  // counts as down from this key on.
  InjectKey(WM_KEYDOWN, VK_MENU);
  InjectKey(WM_KEYDOWN, VK_TAB);
  // The high bit tells whether the key is down now. This must be asked before the Tab release is
  // injected, or it would prove nothing.
  EXPECT_EQ(GetAsyncKeyState(VK_TAB) & 0x8000, 0) << "swallowed before the state changed";
  InjectKey(WM_KEYUP, VK_TAB);
  // Alt is already up when its own release is reported, hence WM_KEYUP without LLKHF_ALTDOWN in
  // the expected list.
  InjectKey(WM_KEYUP, VK_MENU);
  InjectKey(WM_KEYDOWN, VK_TAB);
  InjectKey(WM_KEYUP, VK_TAB);
  Pump();
  const std::vector<HookSeen> expected = {
      {WM_SYSKEYDOWN, VK_MENU, LLKHF_ALTDOWN},          {WM_SYSKEYDOWN, VK_TAB, LLKHF_ALTDOWN},
      {WM_SYSKEYUP, VK_TAB, LLKHF_ALTDOWN | LLKHF_UP},  {WM_KEYUP, VK_MENU, LLKHF_UP},
      {WM_KEYDOWN, VK_TAB, 0},                          {WM_KEYUP, VK_TAB, LLKHF_UP},
  };
  EXPECT_EQ(g_hookSeen, expected);
  std::vector<std::tuple<UINT, WPARAM>> keys;
  for (const auto& r : Only({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP})) keys.emplace_back(r.message, r.wParam);
  // Four of the six: the press and release of Tab under Alt are the two that are absent.
  const std::vector<std::tuple<UINT, WPARAM>> delivered = {
      {WM_SYSKEYDOWN, VK_MENU}, {WM_KEYUP, VK_MENU}, {WM_KEYDOWN, VK_TAB}, {WM_KEYUP, VK_TAB}};
  EXPECT_EQ(keys, delivered) << "Alt+Tab swallowed, the plain Tab through";

  // Once unhooked, Alt+Tab goes through again.
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  // The first call used up the handle, so a second one fails.
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  g_hookSeen.clear();
  Log().clear();
  InjectKey(WM_KEYDOWN, VK_MENU);
  InjectKey(WM_KEYDOWN, VK_TAB);
  InjectKey(WM_KEYUP, VK_TAB);
  InjectKey(WM_KEYUP, VK_MENU);
  Pump();
  EXPECT_TRUE(g_hookSeen.empty());
  // The presses of Alt and of Tab. The releases are left out of this count.
  EXPECT_EQ(Only({WM_SYSKEYDOWN}).size(), 2u);
}

TEST_F(KeyboardHookTest, TheNewestHookDecidesAndTheOlderHearOnlyThroughCallNext) {
  // Installed first and kept for both cases, so that the hook added in the loop is the newer one.
  g_olderHook = SetWindowsHookEx(WH_KEYBOARD_LL, OlderHook, nullptr, 0);
  const struct {
    const char* name;
    HOOKPROC newer;
    std::vector<int> order;
  } cases[] = {
      {"passed on", NewerPassingHook, {2, 1}},
      {"kept", NewerKeepingHook, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_newerHook = SetWindowsHookEx(WH_KEYBOARD_LL, c.newer, nullptr, 0);
    g_hookOrder.clear();
    InjectKey(WM_KEYDOWN, 'Q');
    InjectKey(WM_KEYUP, 'Q');
    // Two injected keys run the chain twice: passing on gives 2, 1, 2, 1, so 4 entries, and
    // keeping gives 2, 2, so 2 entries. The next check compares the run for the press.
    EXPECT_EQ(g_hookOrder.size(), 2 * c.order.size());
    EXPECT_TRUE(std::equal(c.order.begin(), c.order.end(), g_hookOrder.begin()));
    // Removed in each round, or the next case would have the previous newer hook between itself
    // and the older one.
    UnhookWindowsHookEx(g_newerHook);
  }
  UnhookWindowsHookEx(g_olderHook);
  Pump();
}

// Atomic because the procedure writes it on the worker thread while the test reads it on its own.
std::atomic<DWORD> g_hookThread{0};

// Eats whatever it is told, so that missing messages prove the answer came back from the other
// thread.
LRESULT CALLBACK RecordThreadAndEat(int, WPARAM, LPARAM) {
  g_hookThread = GetCurrentThreadId();
  return 1;
}

// The worker installs the hook and keeps fetching messages while the test thread injects keys. The
// recorded thread id must be the worker's.
TEST_F(KeyboardHookTest, TheProcedureRunsOnTheThreadThatInstalledIt) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  SetFocus(w);
  std::atomic<DWORD> installer{0};
  std::atomic<bool> ready{false};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, RecordThreadAndEat, nullptr, 0);
    // Stored before ready is set: once the test sees ready, both the hook and this id are in
    // place.
    installer = GetCurrentThreadId();
    ready = true;
    MSG msg;
    // A low-level hook is called while its installing thread fetches messages, so the worker has
    // to keep peeking; if it just slept, the procedure would not get its turn.
    while (!stop) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::this_thread::yield();
    }
    UnhookWindowsHookEx(hook);
  });
  while (!ready) std::this_thread::yield();
  Log().clear();
  InjectKey(WM_KEYDOWN, 'W');
  InjectKey(WM_KEYUP, 'W');
  Pump();
  EXPECT_EQ(g_hookThread.load(), installer.load());
  EXPECT_TRUE(Only({WM_KEYDOWN, WM_KEYUP}).empty()) << "the worker's answer swallowed them";
  // The loop ends on this flag, so it must be set before the join. The join in turn must come
  // before the atomics captured by reference go out of scope.
  stop = true;
  worker.join();
}

TEST_F(KeyboardHookTest, AHookWhoseThreadEndedLetsKeysPass) {
  // The thread ends without unhooking, and the join makes sure it is gone before a key is
  // injected.
  std::thread([] { SetWindowsHookEx(WH_KEYBOARD_LL, RecordThreadAndEat, nullptr, 0); }).join();
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  SetFocus(w);
  Log().clear();
  // An earlier test may have left a thread id here; 0 afterwards then means that the procedure did
  // not run.
  g_hookThread = 0;
  InjectKey(WM_KEYDOWN, 'E');
  InjectKey(WM_KEYUP, 'E');
  Pump();
  EXPECT_EQ(g_hookThread.load(), 0u);
  EXPECT_EQ(Only({WM_KEYDOWN, WM_KEYUP}).size(), 2u);
}

}  // namespace
}  // namespace guitest
