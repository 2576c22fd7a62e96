// Injected user input: hit testing, activation on click, double clicks, and
// the keyboard state.
#include "platform/gui/Input.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/KeyboardHook.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

// The live keyboard state, as input arrives.
std::array<std::atomic<BYTE>, 256>& LiveKeys() {
  // Each key is atomic, so any thread can read it without the window lock. Bit 0x80 means down,
  // bit 0x01 is the toggle that Caps Lock relies on.
  static std::array<std::atomic<BYTE>, 256> states{};
  return states;
}

// Taken as each message is posted, so the state travels with the input it belongs to.
KeyStates LiveKeySnapshot() {
  KeyStates keys;
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = LiveKeys()[i].load();
  return keys;
}

bool KeyDown(UINT vk) { return (LiveKeys()[vk & 0xFF].load() & 0x80) != 0; }

// The state the calling thread's input has reached.
BYTE ThreadKey(UINT vk) {
  // Until the thread has taken a state of its own, the live one stands in. GetKeyState reads
  // through here, while GetAsyncKeyState goes to the live keys.
  const ThreadData& thread = CurrentThread();
  return thread.keysTaken ? thread.keys[vk & 0xFF] : LiveKeys()[vk & 0xFF].load();
}

void SetKey(UINT vk, bool down) {
  auto& state = LiveKeys()[vk & 0xFF];
  BYTE value = state.load();
  // The toggle flips only when the key goes from up to down, so auto-repeat leaves it alone. From
  // 0x00, a press gives 0x81, release 0x01, the next press 0x80 and release 0x00.
  if (down && !(value & 0x80)) value ^= 0x01;
  value = down ? (value | 0x80) : (value & ~0x80);
  state.store(value);
}

// The last press that could begin a double click. deviceTime is empty when the press came without
// one.
struct LastClick {
  HWND hwnd = nullptr;
  UINT message = 0;
  uint64_t time = 0;
  std::optional<DWORD> deviceTime;
  POINT pt{};
};

LastClick& Clicks() {
  static LastClick click;
  return click;
}

// The thread whose window the user works with: the foreground window's.
std::shared_ptr<ThreadData> InputThread() {
  DWORD thread = 0;
  {
    // The lock covers only reading the window's thread id; the thread itself is looked up after it
    // is released.
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (const WindowData* w = FindWindowData(Windows().foreground)) thread = w->thread;
  }
  auto data = thread ? FindThread(thread) : nullptr;
  // Callers use the result without a null check, so with no foreground window or an unknown thread
  // the calling thread stands in.
  return data ? data : CurrentThreadShared();
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

UINT ButtonKey(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return VK_MBUTTON;
  }
  // Moves and the wheel belong to no button; 0 tells InjectMouse to leave the key state alone.
  return 0;
}

// A click on an inactive top-level window activates it unless the window
// declines; true when the click is eaten.
bool ActivateOnClick(HWND target, int hit, UINT message) {
  HWND top = GetAncestor(target, GA_ROOT);
  DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(top, GWL_EXSTYLE));
  // A window that is already active, or refuses activation by style, is not asked, and the click
  // goes through.
  if (!top || top == GetActiveWindow() || (exStyle & WS_EX_NOACTIVATE)) return false;
  const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  // An answer of 0, as from a window procedure that ignores the message, counts as MA_ACTIVATE.
  // SetActiveWindow works on the calling thread's own windows, hence the thread check.
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) &&
      GetWindowThreadProcessId(top, nullptr) == GetCurrentThreadId())
    SetActiveWindow(top);
  return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// The presses are timed by the device where both carry its time: the hit
// tests before a press wait for the window's thread, so a busy program
// injects quick clicks far apart, or slow ones close together.
UINT DoubleClickOf(UINT message, HWND target, POINT pt, std::optional<DWORD> deviceTime) {
  LastClick& last = Clicks();
  const uint64_t now = GetClock().Milliseconds();
  // Device times are 32-bit and wrap around; subtracting as DWORD still gives the right gap: from
  // 0xFFFFFFF0 to 0x10 is 32 ms. If either press lacks a device time, the clock's own times are
  // compared.
  const uint64_t elapsed =
      deviceTime && last.deviceTime ? static_cast<DWORD>(*deviceTime - *last.deviceTime) : now - last.time;
  const bool classWants = (GetClassLongPtr(target, GCL_STYLE) & CS_DBLCLKS) != 0;
  // The second press must match the first in window and button, come at most 500 ms later and lie
  // within 2 pixels each way.
  const bool second = classWants && last.hwnd == target && last.message == message &&
                      elapsed <= GetDoubleClickTime() && std::abs(pt.x - last.pt.x) <= 2 &&
                      std::abs(pt.y - last.pt.y) <= 2;
  if (second) {
    // Forgetting the pair makes a third quick press start a new one instead of giving another
    // double click.
    last = {};
    return message + 2;  // the DBLCLK message follows DOWN and UP
  }
  last = {target, message, now, deviceTime, pt};
  return message;
}

}  // namespace

// Takes pt in screen coordinates. The cursor position and button state are updated first, then the
// target is found, by capture or by hit testing, and the message is posted to it with a snapshot
// of the keys. wheelDelta matters only for WM_MOUSEWHEEL.
void InjectMouse(UINT message, POINT pt, int wheelDelta, std::optional<DWORD> deviceTime) {
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    Windows().cursor = pt;
  }
  const UINT key = ButtonKey(message);
  // Done before any message is built, so MouseKeys counts the button on its press and no longer on
  // its release.
  if (key) SetKey(key, IsButtonDown(message));

  const auto thread = InputThread();
  if (message == WM_MOUSEWHEEL) {
    HWND target;
    {
      std::lock_guard<std::recursive_mutex> guard(Windows().lock);
      // The wheel goes to the focus rather than to the window under the pointer, which is asked
      // only when there is neither a focus nor a foreground window. Capture and hit testing play
      // no part.
      target = thread->focus ? thread->focus : Windows().foreground;
    }
    if (!target) target = WindowFromPoint(pt);
    if (target)
      PostInput({target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(wheelDelta)),
                 MAKEPOINTLPARAM(pt.x, pt.y), GetTickCount(), pt},
                LiveKeySnapshot());
    return;
  }

  HWND target;
  // Stays HTCLIENT under capture, so the capturing window gets client messages even when the
  // pointer is outside it.
  int hit = HTCLIENT;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    // A capture also skips WM_SETCURSOR and activation, which belong to the hit-tested path.
    target = thread->capture;
  }
  if (!target) {
    // A window that answers HTTRANSPARENT (a group box) lets the mouse through to what lies beneath.
    std::vector<HWND> passed;
    while ((target = WindowAtPoint(pt, passed))) {
      // Sent rather than posted, as the answer decides where the mouse goes. It waits for the
      // window's thread, so the window lock must not be held here.
      hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, MAKEPOINTLPARAM(pt.x, pt.y)));
      if (hit != HTTRANSPARENT) break;
      passed.push_back(target);
    }
    // A disabled window still blocks what lies beneath it: the input is dropped, and the tracking
    // is told that the pointer is over nothing.
    if (!target || !IsWindowEnabled(target)) {
      FollowPointer(nullptr, HTNOWHERE, pt);
      return;
    }
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    // An eaten click ends here, before DoubleClickOf sees it, so it cannot become the first half
    // of a double click.
    if (IsButtonDown(message) && ActivateOnClick(target, hit, message)) return;
  }
  FollowPointer(target, hit, pt);
  if (IsButtonDown(message)) message = DoubleClickOf(message, target, pt, deviceTime);
  MSG msg = {target, message, MouseKeys(), 0, GetTickCount(), pt};
  if (hit == HTCLIENT) {
    POINT client = pt;
    ScreenToClient(target, &client);
    msg.lParam = MAKEPOINTLPARAM(client.x, client.y);
  } else {
    // Client and non-client mouse messages run in the same order, so a fixed shift turns one into
    // the other: WM_LBUTTONDOWN 0x201 becomes WM_NCLBUTTONDOWN 0xA1. It comes after DoubleClickOf,
    // which compares the unshifted messages.
    msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    // Non-client messages carry the hit code in place of the key flags, and their coordinates stay
    // on the screen.
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = MAKEPOINTLPARAM(pt.x, pt.y);
  }
  PostInput(msg, LiveKeySnapshot());
}

WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (KeyDown(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (KeyDown(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (KeyDown(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (KeyDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (KeyDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

void InjectPointerLeft(POINT pt) {
  {
    // InputThread takes this lock again below, which works only because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    Windows().cursor = pt;
    // The capture goes on taking the mouse wherever it is.
    if (InputThread()->capture) return;
  }
  FollowPointer(nullptr, HTNOWHERE, pt);
}

void InjectKey(UINT message, UINT vk, UnhandledKey unhandled) {
  // Of message only the direction is used; whether a WM_SYSKEY form is sent is worked out again
  // from the keys held.
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  // The hooks see the event before it changes the keyboard state; a swallowed one never happened.
  {
    // The state is not updated yet, so for Alt itself the event's own direction counts. Alt
    // together with Ctrl is AltGr and gives plain key messages.
    const bool altDown = vk == VK_MENU ? down : KeyDown(VK_MENU);
    const UINT hooked = altDown && !KeyDown(VK_CONTROL) ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                                         : (down ? WM_KEYDOWN : WM_KEYUP);
    if (KeyboardHooksSwallow(hooked, vk, altDown)) return;
  }
  // Must be read before SetKey overwrites it; it tells a held key's repeat from its first press.
  const bool wasDown = KeyDown(vk);
  SetKey(vk, down);
  const auto thread = InputThread();
  HWND target;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    target = thread->focus ? thread->focus : thread->active;
  }
  if (!target) {
    // With no window to take the key, the callback runs at once on the calling thread; otherwise
    // it goes along with the posted message.
    if (unhandled) unhandled();
    return;
  }
  const bool alt = KeyDown(VK_MENU) && !KeyDown(VK_CONTROL);
  UINT sent = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  // The low word is the repeat count, bit 29 means Alt, bit 30 that the key was down before, bit
  // 31 a release. A first press gives 1, a repeat 0x40000001, a release 0xC0000001. The unsigned
  // 1u keeps bit 31 from spreading over the upper half of a 64-bit LPARAM.
  LPARAM lParam = 1;
  if (alt) lParam |= 1 << 29;
  if (wasDown) lParam |= 1 << 30;
  if (!down) lParam |= (1 << 30) | (1u << 31);
  PostInput({target, sent, vk, lParam, GetTickCount(), CursorPosition()}, LiveKeySnapshot(), std::move(unhandled));
}

// Posts the character alone: no hook is asked and no key state changes. Without a focus or active
// window it is dropped.
void InjectChar(WCHAR ch) {
  const auto thread = InputThread();
  HWND target;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    target = thread->focus ? thread->focus : thread->active;
  }
  if (target) PostInput({target, WM_CHAR, ch, 1, GetTickCount(), CursorPosition()}, LiveKeySnapshot());
}

void InjectActivation(HWND topLevel, std::function<bool()> due) {
  if (topLevel) {
    const DWORD thread = GetWindowThreadProcessId(topLevel, nullptr);
    // Activation belongs to the window's own thread. due and the window's state are checked there,
    // when the work runs, as either may have changed since the request.
    RunInThread(thread, [topLevel, due = std::move(due)] {
      if (due && !due()) return;
      const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(topLevel, GWL_EXSTYLE));
      if (IsWindowVisible(topLevel) && IsWindowEnabled(topLevel) && !(exStyle & WS_EX_NOACTIVATE))
        Activate(topLevel, ActivatedBy::kDesktop);
    });
    return;
  }
  // A null topLevel means that the user left for something outside these windows, so the
  // foreground window is deactivated on its thread.
  HWND foreground = GetForegroundWindow();
  if (!foreground) return;
  RunInThread(GetWindowThreadProcessId(foreground, nullptr), [foreground, due = std::move(due)] {
    if (due && !due()) return;
    if (GetActiveWindow() != foreground) return;  // the user came back meanwhile
    Activate(nullptr, ActivatedBy::kDesktop);
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    // Activate runs without the lock, so another window may have come to the foreground by now;
    // only the one that was left is cleared.
    if (Windows().foreground == foreground) Windows().foreground = nullptr;
  });
}

void InjectDestroyed(HWND topLevel) {
  RunInThread(GetWindowThreadProcessId(topLevel, nullptr), [topLevel] {
    // The window may be gone by the time its thread gets to this.
    if (IsWindow(topLevel)) DestroyWindow(topLevel);
  });
}

void PlaceInputMethod(HWND hwnd, const RECT& caret) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return;
  RECT place = caret;
  // A RECT is two points in a row, so both corners are mapped at once, here to the screen.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
  RECT window;
  GetWindowRect(top, &window);
  // Makes the place relative to the outer corner of the top-level window, frame included: a caret
  // at (150, 230) on the screen, in a window at (100, 200), gives (50, 30).
  OffsetRect(&place, -window.left, -window.top);
  GetBackend().PlaceInputMethod(top, place);
}

POINT CursorPosition() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return Windows().cursor;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = CursorPosition();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  // Only the stored position moves; no mouse message is posted.
  Windows().cursor = {x, y};
  return TRUE;
}

SHORT GetKeyState(int vk) {
  const BYTE state = ThreadKey(static_cast<UINT>(vk));
  // The 0x8000 bit makes the result negative while the key is down; the low bit is the toggle.
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int vk) { return KeyDown(static_cast<UINT>(vk)) ? static_cast<SHORT>(0x8000) : 0; }

// Answers 0 for a key that types nothing. Shift, Ctrl, Alt and Caps Lock are read with
// GetKeyState, so they are as the calling thread's input has reached them, not as they are live.
WCHAR CharacterOfKey(UINT vk) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // Ctrl without Alt (Ctrl with Alt is AltGr): a letter types its control
  // character, which edits take as their commands (Ctrl+C is 3); most
  // other keys type nothing.
  if ((GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000)) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<WCHAR>(vk - 'A' + 1);
    if (vk == VK_RETURN) return u'\n';
    if (vk == VK_BACK) return 0x7F;
    return vk == VK_SPACE ? u' ' : 0;
  }
  if (vk >= 'A' && vk <= 'Z') {
    // Shift and Caps Lock cancel each other: either one alone gives a capital, both together a
    // small letter.
    const bool upper = shift != ((GetKeyState(VK_CAPITAL) & 1) != 0);
    return static_cast<WCHAR>(upper ? vk : vk - 'A' + 'a');
  }
  // The string is indexed by the digit, so it starts with the shifted 0; Shift+2 picks index 2,
  // the @.
  if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<WCHAR>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0));
  // The punctuation keys: each key's plain and shifted character.
  static constexpr struct {
    UINT vk;
    WCHAR plain;
    WCHAR shifted;
  } kPunctuation[] = {{VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'},  {VK_OEM_COMMA, u',', u'<'},
                      {VK_OEM_MINUS, u'-', u'_'},  {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
                      {VK_OEM_3, u'`', u'~'},      {VK_OEM_4, u'[', u'{'},     {VK_OEM_5, u'\\', u'|'},
                      {VK_OEM_6, u']', u'}'},      {VK_OEM_7, u'\'', u'"'}};
  for (const auto& key : kPunctuation)
    if (key.vk == vk) return shift ? key.shifted : key.plain;
  // These keys give the same character with or without Shift.
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
  }
  return 0;
}

// In milliseconds, the unit DoubleClickOf measures its gap in.
UINT GetDoubleClickTime() { return 500; }
