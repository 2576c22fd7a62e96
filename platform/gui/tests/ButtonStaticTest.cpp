// Check boxes, radio groups and owner-drawn buttons; the static control.
#include "GuiTestSupport.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ButtonStaticTest = GuiTest;

// For a child window the menu parameter carries the control id, which comes back in the low word
// of WM_COMMAND. Each child is 100 x 20 at the parent's left edge; y keeps several apart.
HWND Child(LPCTSTR cls, DWORD style, HWND parent, int id, int y = 0) {
  return CreateWindowEx(0, cls, u"选项", WS_CHILD | WS_VISIBLE | style, 0, y, 100, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

LRESULT Checked(HWND button) { return SendMessage(button, BM_GETCHECK, 0, 0); }

// An automatic check box toggles and an automatic radio button stays checked when clicked again. A
// plain BS_CHECKBOX leaves its check to the parent, so clicks alone never change it.
TEST_F(ButtonStaticTest, AutomaticStylesCheckThemselves) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  const struct {
    DWORD style;
    LRESULT afterOne, afterTwo;
  } cases[] = {{BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
               {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
               {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
               {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED}};
  for (const auto& c : cases) {
    HWND b = Child(u"Button", c.style, parent, 1);
    Log().clear();
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(Checked(b), c.afterOne) << c.style;
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(Checked(b), c.afterTwo) << c.style;
    // Each click notifies the parent once, even where the check did not change, as on the radio
    // button's second click.
    EXPECT_EQ(Only({WM_COMMAND}).size(), 2u);
    DestroyWindow(b);
  }
}

// WS_GROUP opens a group that runs until the next control with that style, so a and b share one
// and c is alone in the next.
TEST_F(ButtonStaticTest, ARadioButtonClearsOnlyItsGroup) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  HWND a = Child(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, parent, 1, 0);
  HWND b = Child(u"Button", BS_AUTORADIOBUTTON, parent, 2, 20);
  HWND c = Child(u"Button", BS_AUTORADIOBUTTON | WS_GROUP, parent, 3, 40);
  // Groups run down the z-order: a, b, then c.
  for (HWND w : {a, b, c}) SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessage(a, BM_CLICK, 0, 0);
  SendMessage(c, BM_CLICK, 0, 0);
  // c is already checked when b is clicked, so this one click must clear a and leave c as it was.
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_EQ(Checked(a), BST_UNCHECKED);
  EXPECT_EQ(Checked(b), BST_CHECKED);
  EXPECT_EQ(Checked(c), BST_CHECKED);
}

// A push-like check box or radio button is a push button that stays sunk
// while checked: no box or ring, the raised edge's light top-left turns to
// the sunken edge's shadow, and the automatic radio group still clears its others.
TEST_F(ButtonStaticTest, APushLikeButtonShowsItsCheckAsAPress) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  const DWORD kinds[] = {BS_AUTORADIOBUTTON, BS_AUTOCHECKBOX};
  for (DWORD kind : kinds) {
    SCOPED_TRACE(kind);
    // Only a has WS_GROUP, which puts b in its group. That matters in the radio round; check boxes
    // ignore each other.
    HWND a = Child(u"Button", kind | BS_PUSHLIKE | WS_GROUP, parent, 1, 0);
    HWND b = Child(u"Button", kind | BS_PUSHLIKE, parent, 2, 40);
    // Paints at once, so the capture shows the button's current state.
    UpdateWindow(a);
    const Image raised = CaptureClient(a);
    EXPECT_EQ(raised.At(0, 0), GetSysColor(COLOR_3DLIGHT));
    // The last pixel of the 100 x 20 button, on its bottom right edge.
    EXPECT_EQ(raised.At(99, 19), GetSysColor(COLOR_3DDKSHADOW));
    // Where a check box's box or a radio button's ring would be: the face.
    EXPECT_EQ(raised.At(6, 10), GetSysColor(COLOR_BTNFACE));

    SendMessage(a, BM_CLICK, 0, 0);
    UpdateWindow(a);
    EXPECT_EQ(Checked(a), BST_CHECKED);
    const Image sunk = CaptureClient(a);
    EXPECT_EQ(sunk.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(sunk.At(99, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(sunk.At(6, 10), GetSysColor(COLOR_BTNFACE));

    SendMessage(b, BM_CLICK, 0, 0);
    UpdateWindow(a);
    // Checking b releases a radio button a, whose edge is raised again, while a check box a stays
    // checked and sunk.
    EXPECT_EQ(Checked(a), kind == BS_AUTORADIOBUTTON ? BST_UNCHECKED : BST_CHECKED);
    EXPECT_EQ(CaptureClient(a).At(0, 0), GetSysColor(kind == BS_AUTORADIOBUTTON ? COLOR_3DLIGHT : COLOR_BTNSHADOW));
    DestroyWindow(a);
    DestroyWindow(b);
  }
}

TEST_F(ButtonStaticTest, OwnerDrawnButtonAsksTheParent) {
  std::vector<DRAWITEMSTRUCT> drawn;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    // The structure is copied because the pointer in lParam is good only while the message is
    // being handled.
    drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
  });
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  HWND b = Child(u"Button", BS_OWNERDRAW, parent, 9);
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  // Drops whatever creation and the state change had drawn, so that the count below covers just
  // the paint forced next.
  drawn.clear();
  UpdateWindow(b);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(drawn[0].CtlID, 9u);
  EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, ODS_SELECTED);
  EXPECT_EQ(drawn[0].rcItem.right, 100);
}

// SS_LEFT is silent, while SS_NOTIFY reports a click on the button press itself: no release is
// sent here. The control id is in the low word of wParam and the code in the high word.
TEST_F(ButtonStaticTest, StaticNotifiesOnlyWithTheStyle) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  for (DWORD style : {SS_LEFT, SS_NOTIFY}) {
    HWND s = Child(u"Static", style, parent, 5);
    Log().clear();
    SendMessage(s, WM_LBUTTONDOWN, 0, 0);
    SendMessage(s, WM_LBUTTONDBLCLK, 0, 0);
    const auto commands = Only({WM_COMMAND});
    ASSERT_EQ(commands.size(), style == SS_NOTIFY ? 2u : 0u);
    if (!commands.empty()) {
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(5, STN_CLICKED));
      EXPECT_EQ(commands[1].wParam, MAKEWPARAM(5, STN_DBLCLK));
    }
    EXPECT_EQ(GetWindowTextString(s), CString(u"选项"));
    DestroyWindow(s);
  }
}

// The check box asks its parent with WM_CTLCOLORSTATIC, passing its DC in wParam. The text colour
// set on that DC must reach the label, and the brush answered must fill the background.
TEST_F(ButtonStaticTest, ACheckBoxTakesTheParentsTextColour) {
  SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(220, 0, 0));
    *result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    return true;
  });
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  HWND box = Child(u"Button", BS_AUTOCHECKBOX, parent, 4);
  UpdateWindow(box);
  const Image image = CaptureClient(box);
  int red = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 20; x < image.width; ++x) {
      const COLORREF c = image.At(x, y);
      // The label is searched from x 20, past the box. Loose limits also count glyph edges blended
      // with the background, and each match adds 1.
      red += GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }
  EXPECT_GT(red, 5);
  EXPECT_EQ(image.At(image.width - 1, 0), RGB(255, 255, 255));  // the parent's brush
}

TEST_F(ButtonStaticTest, AGroupBoxFramesWithoutCoveringOrTakingInput) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
  UpdateWindow(parent);
  // Taken before the group box exists, to compare with the same pixel once it has been painted.
  const COLORREF inside = CaptureClient(parent).At(50, 50);
  HWND group = CreateWindowEx(0, u"Button", u"请输入用户信息", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 100,
                              parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
  UpdateWindow(group);
  // The parent is captured, so the points are in its coordinates: the group box spans 10 to 210
  // across and 10 to 110 down.
  const Image image = CaptureClient(parent);
  EXPECT_EQ(image.At(50, 50), inside);                        // the inside is left alone
  EXPECT_EQ(image.At(10, 80), GetSysColor(COLOR_BTNSHADOW));  // the etched frame's left edge
  // HTTRANSPARENT makes the system look for a window underneath, which is how clicks reach the
  // controls inside the frame.
  EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(60, 60)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  Log().clear();
  // Sent straight to the group box, these skip hit testing. Even so it must neither capture the
  // mouse nor notify the parent.
  SendMessage(group, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 50));
  SendMessage(group, WM_LBUTTONUP, 0, MAKELPARAM(5, 50));
  SendMessage(group, BM_CLICK, 0, 0);
  EXPECT_TRUE(Only({WM_COMMAND}).empty());
  EXPECT_EQ(GetCapture(), nullptr);

  // Created first, it lies above the controls it frames, yet a click inside reaches them.
  Window framed(WS_CHILD | WS_VISIBLE, {40, 40, 120, 60}, parent);
  Log().clear();
  // Screen point (50, 50) lies in both the group box and the framed child, so only the transparent
  // hit test decides that the child gets the press.
  InjectMouse(WM_LBUTTONDOWN, {50, 50});
  InjectMouse(WM_LBUTTONUP, {50, 50});
  Pump();
  const auto clicks = Only({WM_LBUTTONDOWN});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].hwnd, static_cast<HWND>(framed));
}

}  // namespace
}  // namespace guitest
