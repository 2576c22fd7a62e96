// The edit with frame buttons on the headless screen: button placement,
// the input checker, spin stepping and auto-repeat on the simulated clock,
// and the Ctrl shortcuts.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "widgets/controls/EditEx.h"

namespace {

// Runs an edit control with buttons in its frame under a parent that records button clicks. Most
// input is sent straight to the edit, so its effect can be read as soon as the call returns;
// timers and posted notes need the queue to be pumped. The tests follow the button rectangles and
// text insets, the filter that undoes refused characters, spin stepping by key, wheel and held
// button, and the Ctrl shortcuts. Timed steps run on a simulated clock, so the exact millisecond
// of a repeat can be checked.
class EditExTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(0, 0, 400, 300), nullptr, WM_EDITEX_NCBUTTONCLICK};
  EditEx edit;

  // The edit is 100 pixels wide at (10, 10) in the frame, and the button type is set after the
  // window exists. A failed ASSERT_TRUE returns from here, not from the test.
  void Create(int height, EditEx::tagEnumNCButtonType op) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 110, 10 + height), &frame, 5));
    edit.SetNCButtonOperator(op);
    menutest::Pump();
  }
  CString Text() const {
    CString text;
    edit.GetWindowText(text);
    return text;
  }
  // Characters go in one at a time because the checker judges the text after each one, not the
  // finished string.
  void Type(const char16_t* keys) {
    for (const char16_t* k = keys; *k; ++k) edit.SendMessage(WM_CHAR, *k, 1);
  }
  // The screen point of a window-coordinate point of the edit.
  CPoint Screen(CPoint window) const {
    CRect rect;
    edit.GetWindowRect(&rect);
    return CPoint(rect.left + window.x, rect.top + window.y);
  }
};

TEST_F(EditExTest, SpinButtonsSplitTheStripLeavingTheMiddleRows) {
  const struct {
    int height;
    CRect up;
    CRect down;
  } cases[] = {
      {21, CRect(85, 0, 100, 10), CRect(85, 11, 100, 21)},
      {20, CRect(85, 0, 100, 9), CRect(85, 11, 100, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    EditEx spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, c.height), &frame, 6));
    spin.SetNCButtonOperator(EditEx::NCBTN_SPIN);
    EXPECT_EQ(spin.GetButtonStrip(), CRect(85, 0, 100, c.height));
    ASSERT_EQ(spin.GetButtons().size(), 2u);
    EXPECT_EQ(spin.GetButtons()[0].rect, c.up);
    EXPECT_EQ(spin.GetButtons()[1].rect, c.down);
    // The right inset is the 15 pixel button strip plus the 1 pixel that the left side has as
    // well.
    EXPECT_EQ(spin.GetInsets().right, 16);
    EXPECT_EQ(spin.GetInsets().left, 1);
  }
}

TEST_F(EditExTest, OperatorsBuildTheirButtonsAndTheTextLineIsCentred) {
  Create(60, EditEx::NCBTN_UNIT_LABEL);
  ASSERT_EQ(edit.GetButtons().size(), 2u);
  EXPECT_EQ(edit.GetButtons()[0].rect, CRect(85, 0, 100, 60));
  // Buttons are laid out from the right edge inwards, so the second one ends where the first
  // begins, at 85.
  EXPECT_EQ(edit.GetButtons()[1].rect, CRect(55, 0, 85, 60));
  // The spare height is split with the odd pixel on top.
  const CRect& insets = edit.GetInsets();
  EXPECT_LE(insets.top - insets.bottom, 1);
  EXPECT_GE(insets.top - insets.bottom, 0);
  // A value that matches no button type is stored as NCBTN_NONE and clears the buttons built
  // before.
  edit.SetNCButtonOperator(static_cast<EditEx::tagEnumNCButtonType>(9));
  EXPECT_TRUE(edit.GetButtons().empty());
  EXPECT_EQ(edit.GetNCButtonOperator(), EditEx::NCBTN_NONE);
}

TEST_F(EditExTest, TheCheckerAcceptsNumbersBeingTypedAndRefusesTheRest) {
  const struct {
    const char16_t* text;
    int type;
    bool accepted;
  } cases[] = {
      {u"", 1, true},      {u"-", 1, false},    {u"-5", 1, true},   {u" 12", 1, true},  {u"12 ", 1, false},
      {u"1.5", 1, false},  {u"1e3", 1, false},  {u"1e", 2, true},   {u"1e-", 2, true},  {u"1E+", 2, true},
      {u"1e400", 2, false}, {u".", 2, false},   {u"1.", 2, true},   {u"abc", 0, true},  {u"abc", 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << CString(c.text).GetLength());
    EXPECT_EQ(EditChecker::Accepts(c.text, c.type), c.accepted);
  }
}

TEST_F(EditExTest, ARefusedCharacterPutsTheTextAndSelectionBack) {
  Create(21, EditEx::NCBTN_NONE);
  // SetDataType returns the type it replaces.
  EXPECT_EQ(edit.SetDataType(EditChecker::kInteger), EditChecker::kNone);
  Type(u"-");
  EXPECT_EQ(Text(), u"") << "a lone minus sign";
  Type(u"5");
  // A lone minus is refused, so a negative number is typed digits first and the minus is then put
  // in front of them.
  edit.SetSel(0, 0);
  Type(u"-");
  EXPECT_EQ(Text(), u"-5");
  Type(u"x");
  EXPECT_EQ(Text(), u"-5");
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  // The refused x leaves the caret at 1, right after the minus, where the accepted character had
  // put it.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(edit.SetDataType(EditChecker::kFloat), EditChecker::kInteger);
  EXPECT_EQ(Text(), u"") << "a new type empties the text";
  Type(u"1e-");
  EXPECT_EQ(Text(), u"1e-");
}

TEST_F(EditExTest, SpinStepsStopAtTheBoundsAndWrapOnlyFromThem) {
  // Regression: a step from 32766 wrapped to -32767, so 32767 was never reached.
  Create(21, EditEx::NCBTN_SPIN);
  const struct {
    const char16_t* start;
    UINT key;
    const char16_t* after;
  } cases[] = {
      {u"32766", VK_UP, u"32767"},    {u"32767", VK_UP, u"-32767"}, {u"-32766", VK_DOWN, u"-32767"},
      {u"-32767", VK_DOWN, u"32767"}, {u"abc", VK_UP, u"1"},        {u"7", VK_DOWN, u"6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key);
    edit.SetWindowText(c.start);
    edit.SendMessage(WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(Text(), c.after);
  }
  edit.m_spinWraps = false;
  edit.SetWindowText(u"32767");
  // The high word holds the wheel distance; a positive 120 is one notch forward and steps up.
  edit.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(Text(), u"32767") << "no wrap: the step ends";
  edit.m_spinStep = 10;
  edit.SetWindowText(u"32760");
  edit.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  // 32760 + 10 would be 32770, so the step is cut to the bound.
  EXPECT_EQ(Text(), u"32767");
}

TEST_F(EditExTest, AHeldSpinButtonRepeatsOnlyWhileTheMouseStaysOnIt) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  Create(21, EditEx::NCBTN_SPIN);
  edit.SetWindowText(u"0");
  // Advancing the clock runs nothing by itself; the pump after it delivers the timers that have
  // come due.
  const auto fire = [&](uint64_t ms) {
    clock.Advance(ms);
    menutest::Pump();
  };
  // Messages for the frame area carry screen coordinates, while the mouse moves further down carry
  // client ones.
  edit.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(Screen(CPoint(90, 3)).x, Screen(CPoint(90, 3)).y));
  EXPECT_EQ(Text(), u"1") << "the press steps once";
  fire(299);
  EXPECT_EQ(Text(), u"1");
  // The 300 ms delay ends without a step of its own. The first repeat comes 80 ms later, which is
  // why the text is still 1 until then.
  fire(1);    // the delay ends: the repeat starts
  fire(80);
  EXPECT_EQ(Text(), u"2");
  fire(80);
  EXPECT_EQ(Text(), u"3");
  // Off the button: no steps until the mouse comes back.
  CPoint client(5, 5);
  edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  // Two repeat intervals pass with the pointer off the button, so a timer that ignored the
  // position would show 5 here.
  fire(160);
  EXPECT_EQ(Text(), u"3");
  CPoint back = Screen(CPoint(90, 3));
  // The button lies in the frame, outside the client area, but its position still has to be given
  // in client coordinates for these messages.
  edit.ScreenToClient(&back);
  edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(back.x, back.y));
  fire(80);
  EXPECT_EQ(Text(), u"4");
  edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(back.x, back.y));
  fire(1000);
  EXPECT_EQ(Text(), u"4") << "released: the timers are gone";
  menutest::Pump();
  std::vector<menutest::Note> clicks;
  for (const auto& note : frame.notes)
    if (note.message == WM_EDITEX_NCBUTTONCLICK) clicks.push_back(note);
  // The repeats send no clicks of their own: the whole hold gives a single note.
  EXPECT_EQ(clicks, (std::vector<menutest::Note>{{WM_EDITEX_NCBUTTONCLICK, 0}})) << "released on the pressed button";
}

TEST_F(EditExTest, CtrlShortcutsAreTakenBeforeTheHost) {
  Create(21, EditEx::NCBTN_NONE);
  edit.SetWindowText(u"基金代码");
  edit.SetSel(1, 1);
  // The thread takes the Ctrl key before asking for it: once a thread has
  // taken any input, GetKeyState answers its own state, not the keyboard's.
  edit.SetFocus();
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  menutest::Pump();
  // One message is reused and just its key is changed. The steps build on each other: A selects
  // the text, X cuts that selection and V pastes it back.
  MSG msg{edit.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
  EXPECT_TRUE(edit.PreTranslateMessage(&msg));
  int start = 0;
  int end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  msg.wParam = 'X';
  EXPECT_TRUE(edit.PreTranslateMessage(&msg));
  EXPECT_EQ(Text(), u"");
  msg.wParam = 'V';
  EXPECT_TRUE(edit.PreTranslateMessage(&msg));
  EXPECT_EQ(Text(), u"基金代码");
  msg.wParam = 'Q';
  // A Ctrl combination the edit does not handle returns FALSE, so the host can still use it.
  EXPECT_FALSE(edit.PreTranslateMessage(&msg));
  InjectKey(WM_KEYUP, VK_CONTROL);
  menutest::Pump();
  msg.wParam = 'A';
  EXPECT_FALSE(edit.PreTranslateMessage(&msg)) << "without Ctrl the key is the edit's";
}

}  // namespace
