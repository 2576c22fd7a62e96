// The up-down control: its buddy and range, the position written to and
// read from the buddy in either base, steps by clicks, held presses and
// arrow keys with what the parent hears of them, their acceleration and
// wrapping, and its drawing upright and side by side.
#include "ControlTestSupport.h"

#include <array>
#include <string>

#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/UpDown.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

constexpr UINT kUpDownBuddyId = 4097;
constexpr UINT kUpDownId = 4098;
constexpr DWORD kUpDownAll = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;

// A window at the screen's (0, 0) with an edit at 10, 10 .. 110, 34 and, after
// it, an up-down 16 pixels wide unless told (at 94 .. 110 once aligned to the
// edit's right edge).
struct UpDownPair {
  explicit UpDownPair(DWORD style, int width = 16)
      : parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}),
        edit(CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 24, parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kUpDownBuddyId)), nullptr, nullptr)),
        updown(CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE | style, 200, 100, width, 24, parent,
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(kUpDownId)), nullptr, nullptr)) {
    Pump();
  }
  void SetRange(int lower, int upper) const { SendMessage(updown, UDM_SETRANGE32, lower, upper); }
  int SetPos(int pos) const { return static_cast<int>(SendMessage(updown, UDM_SETPOS32, 0, pos)); }
  std::pair<int, BOOL> GetPos() const {
    BOOL error = -1;
    const int pos = static_cast<int>(SendMessage(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
    return {pos, error};
  }
  CString Text() const { return GetWindowTextString(edit); }
  POINT Upper() const { return {102, 14}; }
  POINT Lower() const { return {102, 30}; }
  Window parent;
  HWND edit;
  HWND updown;
};

// Left, top, right and bottom in the parent's client area.
std::array<LONG, 4> RectInParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<LPPOINT>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// What the parent heard, in order: "delta <pos> <delta>" for UDN_DELTAPOS,
// "scroll <code> <pos>" for WM_VSCROLL from the up-down (4 SB_THUMBPOSITION,
// 8 SB_ENDSCROLL), "hscroll <code> <pos>" for WM_HSCROLL. The parent
// answers UDN_DELTAPOS with refuse, having set iDelta to delta when it is
// nonzero.
struct UpDownHeard {
  explicit UpDownHeard(LRESULT refuse = 0, int delta = 0) {
    SetHandler([this, refuse, delta](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      if (message == WM_NOTIFY) {
        auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
        if (change->hdr.code != UDN_DELTAPOS || change->hdr.idFrom != kUpDownId) return false;
        said.push_back("delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
        if (delta) change->iDelta = delta;
        *result = refuse;
        return true;
      }
      if ((message != WM_VSCROLL && message != WM_HSCROLL) || !lParam) return false;
      said.push_back((message == WM_HSCROLL ? "hscroll " : "scroll ") + std::to_string(LOWORD(wParam)) + " " +
                     std::to_string(HIWORD(wParam)));
      *result = 0;
      return true;
    });
  }
  ~UpDownHeard() { SetHandler(nullptr); }
  std::vector<std::string> said;
};

void ClickOnUpDown(POINT screen) {
  InjectMouse(WM_LBUTTONDOWN, screen);
  InjectMouse(WM_LBUTTONUP, screen);
  Pump();
}

class UpDownTest : public GuiTest {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
};

TEST_F(UpDownTest, TakesThePreviousSiblingAndItsRightEdge) {
  UpDownPair p(kUpDownAll);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(p.updown, UDM_GETBUDDY, 0, 0)), p.edit);
  EXPECT_EQ(RectInParent(p.edit), (std::array<LONG, 4>{10, 10, 94, 34}));
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{94, 10, 110, 34}));

  HWND other =
      CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 50, 60, 20, p.parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(p.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0)), p.edit);
  EXPECT_EQ(RectInParent(other), (std::array<LONG, 4>{10, 50, 54, 70}));
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{54, 50, 70, 70}));

  // A buddy not yet laid out shrinks to nothing; the control keeps its width
  // for the buddy's real place.
  MoveWindow(other, 10, 80, 0, 20, FALSE);
  SendMessage(p.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0);
  EXPECT_EQ(RectInParent(other), (std::array<LONG, 4>{10, 80, 10, 100}));
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{10, 80, 26, 100}));
  MoveWindow(other, 10, 80, 120, 20, FALSE);
  SendMessage(p.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0);
  EXPECT_EQ(RectInParent(other), (std::array<LONG, 4>{10, 80, 114, 100}));
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{114, 80, 130, 100}));

  UpDownPair lone(UDS_SETBUDDYINT);  // no buddy unless asked, and where it was made
  EXPECT_EQ(SendMessage(lone.updown, UDM_GETBUDDY, 0, 0), 0);
  EXPECT_EQ(RectInParent(lone.updown), (std::array<LONG, 4>{200, 100, 216, 124}));
}

TEST_F(UpDownTest, PositionStaysInTheRangeAndShowsInTheBuddy) {
  const struct {
    DWORD style;
    int lower, upper, set;
    int pos;
    const char16_t* text;
  } cases[] = {
      {kUpDownAll, 0, 2000000, 1234567, 1234567, u"1,234,567"},
      {kUpDownAll | UDS_NOTHOUSANDS, 0, 2000000, 1234567, 1234567, u"1234567"},
      {kUpDownAll, -5000, 0, -1234, -1234, u"-1,234"},
      {kUpDownAll, -5000, 0, -123, -123, u"-123"},
      {kUpDownAll, 0, 200000, 100000, 100000, u"100,000"},
      {kUpDownAll, 0, 100, 250, 100, u"100"},
      {kUpDownAll, 0, 100, -3, 0, u"0"},
      {kUpDownAll, 100, 0, 250, 100, u"100"},  // the upper limit may be the smaller
      {kUpDownAll & ~UDS_SETBUDDYINT, 0, 100, 42, 42, u""},
  };
  for (const auto& c : cases) {
    UpDownPair p(c.style);
    p.SetRange(c.lower, c.upper);
    EXPECT_EQ(p.SetPos(c.set), 0) << c.set;
    EXPECT_EQ(p.GetPos(), std::make_pair(c.pos, BOOL{FALSE})) << c.set;
    EXPECT_EQ(p.Text(), CString(c.text)) << c.set;
    EXPECT_EQ(p.SetPos(c.lower), c.pos) << c.set;
    int lower = 1;
    int upper = 1;
    SendMessage(p.updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(std::make_pair(lower, upper), std::make_pair(c.lower, c.upper));
  }
}

TEST_F(UpDownTest, PositionIsReadFromTheBuddysText) {
  const struct {
    const char16_t* text;
    int pos;
    BOOL error;
  } cases[] = {
      {u"42", 42, FALSE},     {u" 1,500 ", 1500, FALSE}, {u"+7", 7, FALSE},
      {u"abc", 10, TRUE},     {u"", 10, TRUE},           {u"12a", 10, TRUE},
      {u"-", 10, TRUE},       {u"9999", 5000, TRUE},     {u"-3", 0, TRUE},
      {u"99999999999999999999", 5000, TRUE},  // beyond any range
  };
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 5000);
  for (const auto& c : cases) {
    p.SetPos(10);
    SetWindowText(p.edit, c.text);
    EXPECT_EQ(p.GetPos(), std::make_pair(c.pos, c.error)) << (&c - cases);
  }
  UpDownPair ignoring(kUpDownAll & ~UDS_SETBUDDYINT);
  ignoring.SetRange(0, 5000);
  ignoring.SetPos(10);
  SetWindowText(ignoring.edit, u"42");
  EXPECT_EQ(ignoring.GetPos(), std::make_pair(10, BOOL{FALSE}));
}

TEST_F(UpDownTest, ClicksStepAndTellTheParentFirstOfTheStep) {
  const struct {
    int lower, upper, start;
    bool upperHalf;
    std::vector<std::string> said;
    const char16_t* text;
  } cases[] = {
      {0, 10, 9, true, {"delta 9 1", "scroll 4 10", "scroll 8 10"}, u"10"},
      {0, 10, 10, true, {"delta 10 1", "scroll 8 10"}, u"10"},  // at the limit: asked, not moved
      {0, 10, 10, false, {"delta 10 -1", "scroll 4 9", "scroll 8 9"}, u"9"},
      {0, 10, 0, false, {"delta 0 -1", "scroll 8 0"}, u"0"},
      {10, 0, 5, true, {"delta 5 -1", "scroll 4 4", "scroll 8 4"}, u"4"},  // up goes to the smaller upper limit
  };
  for (const auto& c : cases) {
    UpDownPair p(kUpDownAll);
    p.SetRange(c.lower, c.upper);
    p.SetPos(c.start);
    UpDownHeard heard;
    ClickOnUpDown(c.upperHalf ? p.Upper() : p.Lower());
    EXPECT_EQ(heard.said, c.said) << c.start << " " << c.upperHalf;
    EXPECT_EQ(p.Text(), CString(c.text)) << c.start << " " << c.upperHalf;
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(UpDownTest, ParentMayRefuseOrChangeAStep) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 100);
  p.SetPos(50);
  {
    UpDownHeard refusing(1);
    ClickOnUpDown(p.Upper());
    EXPECT_EQ(refusing.said, (std::vector<std::string>{"delta 50 1", "scroll 8 50"}));
    EXPECT_EQ(p.Text(), CString(u"50"));
  }
  UpDownHeard changing(0, 5);
  ClickOnUpDown(p.Upper());
  EXPECT_EQ(changing.said, (std::vector<std::string>{"delta 50 1", "scroll 4 55", "scroll 8 55"}));
  EXPECT_EQ(p.Text(), CString(u"55"));
}

TEST_F(UpDownTest, StepsFromWhatWasTypedInTheBuddy) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 100);
  p.SetPos(5);
  const struct {
    const char16_t* typed;
    const char16_t* after;
  } cases[] = {{u"42", u"43"}, {u"500", u"100"}, {u"x", u"6"}};  // unreadable: the last position
  for (const auto& c : cases) {
    p.SetPos(5);
    SetWindowText(p.edit, c.typed);
    ClickOnUpDown(p.Upper());
    EXPECT_EQ(p.Text(), CString(c.after)) << (&c - cases);
  }
}

TEST_F(UpDownTest, HeldPressRepeatsWhileOnTheHalfPressed) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 100);
  p.SetPos(0);
  InjectMouse(WM_LBUTTONDOWN, p.Upper());
  Pump();
  for (uint64_t ms : {399, 1, 100, 100}) {  // at once, after 400 ms, then every 100 ms
    clock.Advance(ms);
    Pump();
  }
  EXPECT_EQ(p.Text(), CString(u"4"));
  InjectMouse(WM_MOUSEMOVE, p.Lower());
  clock.Advance(100);
  Pump();
  EXPECT_EQ(p.Text(), CString(u"4"));
  InjectMouse(WM_LBUTTONUP, p.Lower());
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(p.Text(), CString(u"4"));
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepWithUdsArrowKeys) {
  const struct {
    DWORD style;
    std::vector<std::string> said;
    const char16_t* text;
  } cases[] = {
      {kUpDownAll, {"delta 7 1", "scroll 4 8", "scroll 8 8", "delta 8 -1", "scroll 4 7", "scroll 8 7"}, u"7"},
      {kUpDownAll & ~UDS_ARROWKEYS, {}, u"7"},
  };
  for (const auto& c : cases) {
    UpDownPair p(c.style);
    p.SetRange(0, 10);
    p.SetPos(7);
    SetFocus(p.edit);
    UpDownHeard heard;
    Key(VK_UP);
    EXPECT_EQ(p.Text(), CString(c.style & UDS_ARROWKEYS ? u"8" : u"7"));
    Key(VK_DOWN);
    EXPECT_EQ(heard.said, c.said);
    EXPECT_EQ(p.Text(), CString(c.text));
  }
}

TEST_F(UpDownTest, EitherSideGoingLeavesTheOtherWhole) {
  {
    UpDownPair p(kUpDownAll);
    p.SetRange(0, 10);
    p.SetPos(1);
    DestroyWindow(p.updown);
    EXPECT_EQ(static_cast<ULONG_PTR>(GetWindowLongPtr(p.edit, GWLP_WNDPROC)), GetClassLongPtr(p.edit, GCLP_WNDPROC));
    SetFocus(p.edit);
    Key(VK_END);
    Key(VK_UP);  // goes to the edit alone
    SendMessage(p.edit, WM_CHAR, u'3', 0);
    EXPECT_EQ(p.Text(), CString(u"13"));
  }
  {
    UpDownPair p(kUpDownAll);
    p.SetRange(0, 10);
    DestroyWindow(p.edit);
    EXPECT_EQ(SendMessage(p.updown, UDM_GETBUDDY, 0, 0), 0);
    UpDownHeard heard;
    ClickOnUpDown(p.Upper());
    EXPECT_EQ(heard.said, (std::vector<std::string>{"delta 0 1", "scroll 4 1", "scroll 8 1"}));
  }
}

// A procedure put in front of the buddy after the up-down's: it passes all on.
WNDPROC g_upDownLaterNext = nullptr;
LRESULT CALLBACK UpDownLaterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(g_upDownLaterNext, hwnd, message, wParam, lParam);
}

TEST_F(UpDownTest, BuddySubclassedAgainStillWorksAfterTheUpDownGoes) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 10);
  g_upDownLaterNext = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(p.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpDownLaterProc)));
  SetFocus(p.edit);
  Key(VK_UP);
  EXPECT_EQ(p.Text(), CString(u"1"));
  DestroyWindow(p.updown);
  Key(VK_END);
  Key(VK_UP);
  SendMessage(p.edit, WM_CHAR, u'5', 0);
  EXPECT_EQ(p.Text(), CString(u"15"));
  DestroyWindow(p.edit);
  g_upDownLaterNext = nullptr;
}

TEST_F(UpDownTest, DrawsBothArrowsAndThePressedHalf) {
  UpDownPair p(kUpDownAll);
  const auto at = [&](int x, int y) { return CaptureWindow(p.parent).At(x, y); };
  // Halves 94..110 x 10..22 and 22..34: each arrow's base is 7 pixels wide,
  // its tip 1, above the base for the upper arrow and below it for the lower.
  const struct {
    int x, y;
    int color;
  } idle[] = {
      {99, 18, COLOR_BTNTEXT}, {102, 15, COLOR_BTNTEXT}, {99, 15, COLOR_BTNFACE},   // the upper arrow
      {99, 27, COLOR_BTNTEXT}, {102, 30, COLOR_BTNTEXT}, {99, 30, COLOR_BTNFACE},   // the lower arrow
      {94, 10, COLOR_3DLIGHT}, {94, 22, COLOR_3DLIGHT},  {109, 33, COLOR_3DDKSHADOW},  // raised edges
  };
  for (const auto& c : idle) EXPECT_EQ(at(c.x, c.y), GetSysColor(c.color)) << c.x << "," << c.y;
  InjectMouse(WM_LBUTTONDOWN, p.Upper());
  Pump();
  EXPECT_EQ(at(94, 10), GetSysColor(COLOR_BTNSHADOW));  // the upper half sunken
  EXPECT_EQ(at(94, 22), GetSysColor(COLOR_3DLIGHT));
  InjectMouse(WM_LBUTTONUP, p.Upper());
  Pump();
  EXPECT_EQ(at(94, 10), GetSysColor(COLOR_3DLIGHT));
  EnableWindow(p.updown, FALSE);
  Pump();
  EXPECT_EQ(at(102, 15), GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(at(102, 30), GetSysColor(COLOR_GRAYTEXT));
}

// Wrapping, the side-by-side arrows, the left alignment, the acceleration
// table and the hexadecimal base came later than the rest: a control given
// those styles or messages ignored them, stopping at the limits, stepping by
// one with up and down arrows and writing decimal text. The fixtures are
// the smallest ranges and holds that show each.
TEST_F(UpDownTest, WrapGoesOnFromTheOtherLimit) {
  const struct {
    DWORD style;
    int lower, upper, start;
    bool upperHalf;
    std::vector<std::string> said;
    const char16_t* text;
  } cases[] = {
      {kUpDownAll | UDS_WRAP, 0, 10, 10, true, {"delta 10 1", "scroll 4 0", "scroll 8 0"}, u"0"},
      {kUpDownAll | UDS_WRAP, 0, 10, 0, false, {"delta 0 -1", "scroll 4 10", "scroll 8 10"}, u"10"},
      {kUpDownAll | UDS_WRAP, 0, 10, 5, true, {"delta 5 1", "scroll 4 6", "scroll 8 6"}, u"6"},  // inside: a step
      {kUpDownAll | UDS_WRAP, 10, 0, 0, true, {"delta 0 -1", "scroll 4 10", "scroll 8 10"}, u"10"},  // reversed
      {kUpDownAll | UDS_WRAP, 3, 3, 3, true, {"delta 3 1", "scroll 8 3"}, u"3"},  // one position: nowhere to go
      {kUpDownAll, 0, 10, 10, true, {"delta 10 1", "scroll 8 10"}, u"10"},  // without the style it stops
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    UpDownPair p(c.style);
    p.SetRange(c.lower, c.upper);
    p.SetPos(c.start);
    UpDownHeard heard;
    ClickOnUpDown(c.upperHalf ? p.Upper() : p.Lower());
    EXPECT_EQ(heard.said, c.said);
    EXPECT_EQ(p.Text(), CString(c.text));
  }
  // A step larger than the room left wraps too.
  UpDownPair p(kUpDownAll | UDS_WRAP);
  p.SetRange(0, 10);
  p.SetPos(8);
  UpDownHeard changing(0, 5);
  ClickOnUpDown(p.Upper());
  EXPECT_EQ(p.Text(), CString(u"0"));
}

TEST_F(UpDownTest, HorizontalArrowsPointLeftAndRightAndScrollSideways) {
  // 32 pixels wide on the edit's right edge: halves 78..94 and 94..110, 10..34.
  UpDownPair p(kUpDownAll | UDS_HORZ, 32);
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{78, 10, 110, 34}));
  p.SetRange(0, 10);
  p.SetPos(5);
  {
    UpDownHeard heard;
    ClickOnUpDown({102, 22});
    EXPECT_EQ(heard.said, (std::vector<std::string>{"delta 5 1", "hscroll 4 6", "hscroll 8 6"}));
    EXPECT_EQ(p.Text(), CString(u"6"));
    ClickOnUpDown({86, 14});  // the upper part of the left arrow still steps down
    ClickOnUpDown({86, 30});
    EXPECT_EQ(p.Text(), CString(u"4"));
  }
  // Each arrow's base is 7 pixels high, its tip 1 pixel: the right arrow's
  // tip right of its base, the left arrow's left of it.
  const auto at = [&](int x, int y) { return CaptureWindow(p.parent).At(x, y); };
  const struct {
    int x, y;
    int color;
  } idle[] = {
      {101, 19, COLOR_BTNTEXT}, {104, 22, COLOR_BTNTEXT}, {104, 19, COLOR_BTNFACE},  // the right arrow
      {88, 19, COLOR_BTNTEXT},  {85, 22, COLOR_BTNTEXT},  {85, 19, COLOR_BTNFACE},   // the left arrow
      {78, 10, COLOR_3DLIGHT},  {94, 10, COLOR_3DLIGHT},  {93, 33, COLOR_3DDKSHADOW},
  };
  for (const auto& c : idle) EXPECT_EQ(at(c.x, c.y), GetSysColor(c.color)) << c.x << "," << c.y;
  InjectMouse(WM_LBUTTONDOWN, {102, 22});
  Pump();
  EXPECT_EQ(at(94, 10), GetSysColor(COLOR_BTNSHADOW));  // the right half sunken
  EXPECT_EQ(at(78, 10), GetSysColor(COLOR_3DLIGHT));
  InjectMouse(WM_LBUTTONUP, {102, 22});
  Pump();
}

TEST_F(UpDownTest, LeftAlignmentMovesTheBuddyRightOfTheControl) {
  const struct {
    DWORD align;
    std::array<LONG, 4> edit, updown;
  } cases[] = {
      {UDS_ALIGNLEFT, {26, 10, 110, 34}, {10, 10, 26, 34}},
      {UDS_ALIGNRIGHT, {10, 10, 94, 34}, {94, 10, 110, 34}},
      {UDS_ALIGNLEFT | UDS_ALIGNRIGHT, {26, 10, 110, 34}, {10, 10, 26, 34}},
      {0, {10, 10, 110, 34}, {200, 100, 216, 124}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    UpDownPair p(UDS_AUTOBUDDY | UDS_SETBUDDYINT | c.align);
    EXPECT_EQ(RectInParent(p.edit), c.edit);
    EXPECT_EQ(RectInParent(p.updown), c.updown);
  }
  // Given again as buddy, a narrower edit shrinks to nothing right of the
  // control, which keeps its width.
  UpDownPair p(UDS_AUTOBUDDY | UDS_ALIGNLEFT);
  HWND narrow =
      CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 40, 60, 10, 20, p.parent, nullptr, nullptr, nullptr);
  SendMessage(p.updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(narrow), 0);
  EXPECT_EQ(RectInParent(narrow), (std::array<LONG, 4>{56, 60, 56, 80}));
  EXPECT_EQ(RectInParent(p.updown), (std::array<LONG, 4>{40, 60, 56, 80}));
}

TEST_F(UpDownTest, HeldPressesAndKeysStepFasterByTheAccelerationTable) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 1000);
  std::array<UDACCEL, 4> table{};
  EXPECT_EQ(SendMessage(p.updown, UDM_GETACCEL, table.size(), reinterpret_cast<LPARAM>(table.data())), 3);
  const auto pairs = [](const UDACCEL* a, size_t n) {
    std::vector<std::pair<UINT, UINT>> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(a[i].nSec, a[i].nInc);
    return out;
  };
  EXPECT_EQ(pairs(table.data(), 3), (std::vector<std::pair<UINT, UINT>>{{0, 1}, {2, 5}, {5, 20}}));

  // The default table: one a step for 2 seconds (the first step at once,
  // then after 400 ms and every 100 ms), then 5.
  p.SetPos(0);
  InjectMouse(WM_LBUTTONDOWN, p.Upper());
  Pump();
  clock.Advance(400);
  Pump();
  for (int i = 0; i < 15; ++i) {
    clock.Advance(100);
    Pump();
  }
  EXPECT_EQ(p.Text(), CString(u"17"));  // 1.9 seconds in
  clock.Advance(100);
  Pump();
  EXPECT_EQ(p.Text(), CString(u"22"));
  InjectMouse(WM_LBUTTONUP, p.Upper());
  Pump();

  const UDACCEL mine[] = {{0, 2}, {1, 10}};
  EXPECT_EQ(SendMessage(p.updown, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(mine)), TRUE);
  EXPECT_EQ(SendMessage(p.updown, UDM_SETACCEL, 0, reinterpret_cast<LPARAM>(mine)), FALSE);
  EXPECT_EQ(SendMessage(p.updown, UDM_SETACCEL, 1, 0), FALSE);
  EXPECT_EQ(SendMessage(p.updown, UDM_GETACCEL, 1, reinterpret_cast<LPARAM>(table.data())), 2);
  EXPECT_EQ(pairs(table.data(), 1), (std::vector<std::pair<UINT, UINT>>{{0, 2}}));
  EXPECT_EQ(SendMessage(p.updown, UDM_GETACCEL, 0, 0), 2);

  p.SetPos(100);
  UpDownHeard heard;
  InjectMouse(WM_LBUTTONDOWN, p.Lower());
  Pump();
  clock.Advance(1000);  // the repeat after 400 ms comes late, a second in
  Pump();
  InjectMouse(WM_LBUTTONUP, p.Lower());
  Pump();
  EXPECT_EQ(heard.said, (std::vector<std::string>{"delta 100 -2", "scroll 4 98", "delta 98 -10", "scroll 4 88",
                                                  "scroll 8 88"}));

  // A key held in the buddy repeats its key-down; a new press starts over.
  SetFocus(p.edit);
  p.SetPos(0);
  InjectKey(WM_KEYDOWN, VK_UP);
  Pump();
  clock.Advance(1000);
  InjectKey(WM_KEYDOWN, VK_UP);
  Pump();
  EXPECT_EQ(p.Text(), CString(u"12"));
  InjectKey(WM_KEYUP, VK_UP);
  clock.Advance(1000);
  Key(VK_UP);
  EXPECT_EQ(p.Text(), CString(u"14"));
}

TEST_F(UpDownTest, BaseSixteenShowsAndReadsUnsignedHexadecimal) {
  UpDownPair p(kUpDownAll);
  p.SetRange(0, 70000);
  p.SetPos(31);
  EXPECT_EQ(SendMessage(p.updown, UDM_GETBASE, 0, 0), 10);
  EXPECT_EQ(SendMessage(p.updown, UDM_SETBASE, 16, 0), 10);
  EXPECT_EQ(p.Text(), CString(u"0x001F")) << "rewritten in the new base";
  EXPECT_EQ(SendMessage(p.updown, UDM_SETBASE, 8, 0), 0);
  EXPECT_EQ(SendMessage(p.updown, UDM_GETBASE, 0, 0), 16);
  p.SetPos(65535);
  EXPECT_EQ(p.Text(), CString(u"0xFFFF"));
  p.SetPos(65536);
  EXPECT_EQ(p.Text(), CString(u"0x10000"));
  const struct {
    const char16_t* text;
    int pos;
    BOOL error;
  } read[] = {
      {u"0x1f", 31, FALSE}, {u" 0X00A0 ", 160, FALSE}, {u"ff", 255, FALSE}, {u"0x", 10, TRUE},
      {u"-1", 10, TRUE},    {u"1,000", 10, TRUE},      {u"0x1G", 10, TRUE}, {u"0x20000", 70000, TRUE},
  };
  for (const auto& c : read) {
    p.SetPos(10);
    SetWindowText(p.edit, c.text);
    EXPECT_EQ(p.GetPos(), std::make_pair(c.pos, c.error)) << (&c - read);
  }
  SetWindowText(p.edit, u"0x00FF");
  ClickOnUpDown(p.Upper());
  EXPECT_EQ(p.Text(), CString(u"0x0100"));

  // Hexadecimal is unsigned: a negative position shows its 32 bits and reads
  // back as itself.
  p.SetRange(-5, 5);
  p.SetPos(-1);
  EXPECT_EQ(p.Text(), CString(u"0xFFFFFFFF"));
  EXPECT_EQ(p.GetPos(), std::make_pair(-1, BOOL{FALSE}));
  EXPECT_EQ(SendMessage(p.updown, UDM_SETBASE, 10, 0), 16);
  EXPECT_EQ(p.Text(), CString(u"-1"));
}

}  // namespace
}  // namespace guitest
