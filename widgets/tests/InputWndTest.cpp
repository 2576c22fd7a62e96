// The input boxes run modally on the headless screen, driven by a scripted
// person from the thread's timer: Enter as OK, Cancel and the close box
// keeping the value, Escape ignored, the number checkers, and the layout.
#include <gtest/gtest.h>

#include <climits>

#include "DialogTestSupport.h"
#include "widgets/controls/InputWnd.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::DialogScript;
using dialogtest::OwnerWnd;
using dialogtest::Press;
using dialogtest::Step;

HWND Item(HWND box, int id) { return ::GetDlgItem(box, id); }

CString EditText(HWND box) { return ::GetWindowTextString(Item(box, InputWnd::kEditId)); }

// Injects one character per UTF-16 unit up to the terminator. An empty string types nothing; a
// null pointer must be kept out by the caller.
void Type(const char16_t* text) {
  for (; *text; ++text) InjectChar(*text);
}

class InputWndTest : public ::testing::Test {
 protected:
  OwnerWnd owner;
};

TEST_F(InputWndTest, EnterInTheEditIsOkAndTheOtherEndsKeepTheValue) {
  // The last field is what the caller's string must hold afterwards. Typed text replaces the old
  // name instead of adding to it because the box opens with its value selected. In the Escape row
  // the box has to outlive the key, or the Cancel step would have no box to click.
  const struct {
    const char* name;
    std::deque<Step> steps;
    bool ok;
    const char16_t* value;
  } cases[] = {
      {"typed text, then Enter", {[](HWND) { Type(u"新名称"); }, [](HWND) { Press(VK_RETURN); }}, true, u"新名称"},
      {"Enter keeps the text shown", {[](HWND) { Press(VK_RETURN); }}, true, u"旧名称"},
      {"the OK button", {[](HWND b) { ClickControl(b, InputWnd::kOkId); }}, true, u"旧名称"},
      {"typed text, then Cancel",
       {[](HWND) { Type(u"改"); }, [](HWND b) { ClickControl(b, InputWnd::kCancelId); }},
       false,
       u"旧名称"},
      {"the close box", {[](HWND b) { ::SendMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0); }}, false, u"旧名称"},
      {"Escape does not close; Cancel then does",
       {[](HWND) { Press(VK_ESCAPE); }, [](HWND b) { ClickControl(b, InputWnd::kCancelId); }}, false, u"旧名称"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString value = u"旧名称";
    DialogScript script(c.steps);
    EXPECT_EQ(InputWnd::InputString(value, u"列名", &owner), c.ok);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(value, CString(c.value));
    // The owner is disabled while the box is up, so each way of ending it, refusals included, has
    // to enable the owner again.
    EXPECT_TRUE(owner.IsWindowEnabled());
  }
}

TEST_F(InputWndTest, TheBoxIs200By66CentredOnItsParentWithTheValueSelected) {
  CString value = u"abc";
  CRect client;
  CRect window;
  CRect edit;
  CRect ok;
  CRect cancel;
  CString caption;
  // Starts as the opposite of what is expected, so the check below cannot pass unless the step
  // ran.
  bool ownerEnabled = true;
  DWORD selection = 0;
  // The box exists only while InputString runs, so the step copies everything out by reference,
  // closes the box, and the checks follow afterwards.
  DialogScript script({[&](HWND box) {
    client = dialogtest::ClientRect(box);
    window = dialogtest::WindowRect(box);
    caption = ::GetWindowTextString(box);
    ownerEnabled = owner.IsWindowEnabled();
    // With both pointers null the answer comes in the return value alone: start in the low word,
    // end in the high word. For "abc" fully selected that is MAKELONG(0, 3).
    selection = static_cast<DWORD>(::SendMessage(Item(box, InputWnd::kEditId), EM_GETSEL, 0, 0));
    const auto place = [box](int id) {
      CRect r = dialogtest::WindowRect(Item(box, id));
      ::MapWindowPoints(nullptr, box, reinterpret_cast<LPPOINT>(&r), 2);
      return r;
    };
    edit = place(InputWnd::kEditId);
    ok = place(InputWnd::kOkId);
    cancel = place(InputWnd::kCancelId);
    ::SendMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  }});
  EXPECT_FALSE(InputWnd::InputString(value, u"行高", &owner));
  EXPECT_EQ(client, CRect(0, 0, 200, 66));
  EXPECT_EQ(window.CenterPoint().x, owner.Centre().x);
  // Halving an odd height drops half a pixel, so the vertical centres may differ by one.
  EXPECT_NEAR(window.CenterPoint().y, owner.Centre().y, 1);
  EXPECT_EQ(caption, CString(u"行高"));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 3)));
  // The layout keeps 8 pixels everywhere: the edit runs from 8 to 200 - 8 = 192, the buttons start
  // at 29 + 8 = 37 and end at 66 - 8 = 58, and 124 to 132 is the gap between them.
  EXPECT_EQ(edit, CRect(8, 8, 192, 29));
  EXPECT_EQ(ok, CRect(64, 37, 124, 58));
  EXPECT_EQ(cancel, CRect(132, 37, 192, 58));
}

TEST_F(InputWndTest, TheIntegerBoxHasSpinButtonsAndRefusesWhatIsNoInteger) {
  const struct {
    int value;
    const char16_t* typed;
    const char16_t* shown;
    int result;
  } cases[] = {
      {25, u"", u"25", 25},
      {25, u"12a3", u"123", 123},     // the letter is refused
      {-7, u"4.5", u"45", 45},        // so is the point; the typing replaces the selected value
      {0, u"99999999999", u"99999999999", INT_MAX},  // read as the runtime does: saturated
  };
  for (const auto& c : cases) {
    // The subtraction binds tighter than <<, so this prints the row's index in the table.
    SCOPED_TRACE(testing::Message() << "row " << &c - cases);
    int value = c.value;
    CString shownFirst;
    CString shown;
    size_t buttons = 0;
    DialogScript script({[&](HWND box) {
                           shownFirst = EditText(box);
                           // Finds the C++ object attached to the edit's handle. If there is none,
                           // or it is not an EditEx, the count stays 0 and the check for two
                           // buttons fails.
                           auto* edit = dynamic_cast<EditEx*>(CWnd::FromHandlePermanent(Item(box, InputWnd::kEditId)));
                           buttons = edit ? edit->GetButtons().size() : 0;
                           Type(c.typed);
                         },
                         [&](HWND box) {
                           // Read in a step of its own, so that the characters typed in the first
                           // step have reached the edit before the text is taken and Enter ends
                           // the box.
                           shown = EditText(box);
                           Press(VK_RETURN);
                         }});
    EXPECT_TRUE(InputWnd::InputInteger(value, u"整数", &owner));
    EXPECT_EQ(buttons, 2u);
    CString expected;
    expected.Format(u"%d", c.value);
    EXPECT_EQ(shownFirst, expected);
    EXPECT_EQ(shown, CString(c.shown));
    EXPECT_EQ(value, c.result);
  }
}

TEST_F(InputWndTest, TheDoubleBoxShowsTheValueWithoutTrailingZerosAndRefusesBadNumbers) {
  // A null typed field means Enter is pressed on the value as shown. In "1.2.3" the refused point
  // leaves the 3 to follow the 2, giving 1.23; in "3e-2x" only the x is dropped, giving 0.03.
  const struct {
    double value;
    const char16_t* shownFirst;
    const char16_t* typed;
    double result;
  } cases[] = {
      {1.5, u"1.5", nullptr, 1.5},
      {2.0, u"2.", nullptr, 2.0},
      {-0.125, u"-0.125", nullptr, -0.125},
      {2.0, u"2.", u"1.2.3", 1.23},  // the second point is refused
      {2.0, u"2.", u"3e-2x", 0.03},  // an exponent is a number, a letter after it not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << &c - cases);
    double value = c.value;
    CString shownFirst;
    DialogScript script({[&](HWND box) {
                           shownFirst = EditText(box);
                           if (c.typed) Type(c.typed);
                         },
                         [](HWND) { Press(VK_RETURN); }});
    EXPECT_TRUE(InputWnd::InputDouble(value, u"小数", &owner));
    EXPECT_EQ(shownFirst, CString(c.shownFirst));
    // Values such as 1.23 and 0.03 have no exact binary form, so the comparison allows a few units
    // in the last place.
    EXPECT_DOUBLE_EQ(value, c.result);
  }
}

}  // namespace
