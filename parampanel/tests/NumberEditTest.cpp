// The numeric edit on the headless backend: typed keys checked change by
// change, the values it keeps, the texts it writes and its Ctrl keys.
#include "parampanel/param/NumberEdit.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/Input.h"
#include "widgets/tests/PumpSupport.h"

namespace {

constexpr UINT kNumberEditId = 4097;
// In a key sequence: Ctrl+A, C, V, X and Z as their control characters, the
// left arrow, the left arrow with Shift, and the Delete key.
constexpr char16_t kNumberEditSelectAll = u'\x01';
constexpr char16_t kNumberEditLeft = u'\x02';
constexpr char16_t kNumberEditShiftLeft = u'\x04';
constexpr char16_t kNumberEditDelete = u'\x7f';

void PressKey(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
}

// The letter of a Ctrl key the edit acts on, 0 for any other character.
UINT NumberEditCtrlLetter(char16_t k) {
  switch (k) {
    case u'\x01':
    case u'\x03':
    case u'\x16':
    case u'\x18':
    case u'\x1a': return u'A' + k - 1;
    default: return 0;
  }
}

class NumberEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"数值", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr);
  }
  void TearDown() override {
    edit.reset();
    host.DestroyWindow();
    pumptest::Pump();
  }
  NumberEdit& Make(int32_t dataType) {
    edit = std::make_unique<NumberEdit>(dataType);
    edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 31), &host, kNumberEditId);
    edit->SetFocus();
    pumptest::Pump();
    return *edit;
  }
  void Type(const char16_t* keys) {
    for (const char16_t* k = keys; *k; ++k) {
      if (const UINT letter = NumberEditCtrlLetter(*k)) {
        InjectKey(WM_KEYDOWN, VK_CONTROL);
        PressKey(letter);
        InjectKey(WM_KEYUP, VK_CONTROL);
      } else if (*k == kNumberEditShiftLeft) {
        InjectKey(WM_KEYDOWN, VK_SHIFT);
        PressKey(VK_LEFT);
        InjectKey(WM_KEYUP, VK_SHIFT);
      } else if (*k == kNumberEditLeft) {
        PressKey(VK_LEFT);
      } else if (*k == kNumberEditDelete) {
        PressKey(VK_DELETE);
      } else {
        InjectChar(*k);
      }
      pumptest::Pump();
    }
  }

  CWnd host;
  std::unique_ptr<NumberEdit> edit;
};

TEST_F(NumberEditTest, TypingKeepsOnlyReadableTexts) {
  const struct {
    int32_t dataType;
    const char16_t* keys;
    const char16_t* text;
    int caret;
    int32_t intValue;
    double floatValue;
  } cases[] = {
      {1, u"12a", u"12", 2, 12, 12},
      {1, u"1e", u"1", 1, 1, 1},  // "1e0" is no integer
      {2, u"1e", u"1e", 2, 1, 1},
      {2, u"2.5e-", u"2.5e-", 5, 0, 0.25},  // read as 2.5e-1
      {2, u"2.5E+", u"2.5E+", 5, 25, 25},
      {1, u"-", u"-", 1, 0, 0},     // a lone sign keeps the values
      {1, u"7\b-", u"-", 1, 0, 0},  // the empty text was 0
      {1, u"5-", u"5", 1, 5, 5},
      {1, u"-8", u"-8", 2, -8, -8},
      {1, u"09", u"09", 2, 9, 9},  // base 10: no octal
      {1, u"0x1", u"01", 2, 1, 1},
      {1, u" ", u"", 0, 0, 0},         // a blank alone is no number
      {1, u"5\x02 ", u" 5", 1, 5, 5},  // a leading blank is read
      {1, u"5 ", u"5", 1, 5, 5},   // a trailing one is not
      {1, u"2147483647", u"2147483647", 10, 2147483647, 2147483647},
      {1, u"21474836470", u"2147483647", 10, 2147483647, 2147483647},  // beyond 32 bits
      {1, u"-2147483649", u"-214748364", 10, -214748364, -214748364},
      {2, u"1.5x", u"1.5", 3, 1, 1.5},
      {2, u"1e308", u"1e308", 5, -2147483647 - 1, 1e308},
      {2, u"1e3089", u"1e308", 5, -2147483647 - 1, 1e308},  // overflow
      {2, u"-2.9", u"-2.9", 4, -2, -2.9},
      {1, u"12\b\b", u"", 0, 0, 0},  // the empty text is 0
      {1, u"12\x02" u"a", u"12", 1, 12, 12},  // the caret goes back too
      {1, u"12\x02" u"3", u"132", 2, 132, 132},
      {1, u"12\x01" u"x", u"12", 2, 12, 12},  // the whole selection comes back
      {1, u"12\x01" u"9", u"9", 1, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.keys)) + " as type " + std::to_string(c.dataType));
    NumberEdit& e = Make(c.dataType);
    Type(c.keys);
    EXPECT_EQ(e.GetWindowTextString(), c.text);
    int start = -1;
    int end = -1;
    e.GetSel(start, end);
    EXPECT_EQ(end, c.caret);
    int32_t intValue = 99;
    e.GetValue(intValue);
    EXPECT_EQ(intValue, c.intValue);
    double floatValue = 99;
    e.GetValue(floatValue);
    EXPECT_DOUBLE_EQ(floatValue, c.floatValue);
  }
}

// Free text is never checked; its values read the text saved before the
// last typed character.
TEST_F(NumberEditTest, FreeTextIsNotCheckedAndReadsTheTextBeforeTheLastKey) {
  NumberEdit& e = Make(0);
  Type(u"123");
  EXPECT_EQ(e.GetWindowTextString(), u"123");
  int32_t intValue = 99;
  e.GetValue(intValue);
  EXPECT_EQ(intValue, 12);
  Type(u"a5");
  e.GetValue(intValue);
  EXPECT_EQ(intValue, 12) << "\"123a\" is not a whole number: the output keeps its content";
  double floatValue = 99;
  e.GetValue(floatValue);
  EXPECT_EQ(floatValue, 99);
}

TEST_F(NumberEditTest, ValuesAreWrittenAsTheyAreRead) {
  const struct {
    double value;
    const char16_t* text;
  } decimals[] = {{100, u"100"}, {2.5, u"2.5"}, {3.0, u"3"}, {0.0000001, u"0"}, {-0.125, u"-0.125"}};
  NumberEdit& e = Make(2);
  for (const auto& d : decimals) {
    e.SetValue(d.value);
    EXPECT_EQ(e.GetWindowTextString(), d.text) << d.value;
  }
  e.SetDataType(1);
  e.SetValue(int32_t{-2147483647 - 1});
  EXPECT_EQ(e.GetWindowTextString(), u"-2147483648");
  int32_t intValue = 0;
  e.GetValue(intValue);
  EXPECT_EQ(intValue, -2147483647 - 1);
  e.SetValue(CString(u"abc"));
  EXPECT_EQ(e.GetWindowTextString(), u"-2147483648") << "checked like typing";
  CString text;
  e.GetValue(text);
  EXPECT_EQ(text, u"-2147483648");
}

TEST(NumberEditWindowlessTest, WithoutAWindowOnlyTheLastTextIsKept) {
  NumberEdit typed(1);
  typed.SetValue(int32_t{7});
  typed.SetValue(CString(u"8"));
  int32_t intValue = 99;
  typed.GetValue(intValue);
  EXPECT_EQ(intValue, 0) << "the typed values do not change";
  CString text = u"x";
  typed.GetValue(text);
  EXPECT_EQ(text, u"");

  NumberEdit free(0);
  free.SetValue(2.5);
  double floatValue = 0;
  free.GetValue(floatValue);
  EXPECT_EQ(floatValue, 2.5);
  free.GetValue(intValue);
  EXPECT_EQ(intValue, 0) << "\"2.5\" is no whole integer";

  const struct {
    int32_t given;
    int32_t kept;
  } types[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
  for (const auto& t : types) EXPECT_EQ(NumberEdit(t.given).GetDataType(), t.kept) << t.given;
  NumberEdit changed(2);
  changed.SetDataType(5);
  EXPECT_EQ(changed.GetDataType(), 2);
}

// Ctrl+C copies the selection, Ctrl+V pastes only what the number rules
// accept, Ctrl+X cuts, Ctrl+Z takes the last change back (a second one
// brings it again). A refused paste, cut or deletion returned the text but
// put the selection back where it was before the last typed character, not
// where it was before the refused change: the rows move the caret or the
// selection after typing to show it.
TEST_F(NumberEditTest, CtrlKeysCopyPasteCutAndUndoWithinTheNumberRules) {
  const struct {
    int32_t dataType;
    const char16_t* clipboard;  // before the keys
    const char16_t* keys;
    const char16_t* text;
    int selStart, selEnd;
    const char16_t* clipboardAfter;
    int32_t intValue;
  } cases[] = {
      {1, u"0", u"1234\x01\x03", u"1234", 0, 4, u"1234", 1234},
      {1, u"0", u"1234\x02\x04\x04\x03", u"1234", 1, 3, u"23", 1234},
      {1, u"56", u"12\x16", u"1256", 4, 4, u"56", 1256},
      {1, u"56", u"1234\x02\x04\x04\x16", u"1564", 3, 3, u"56", 1564},  // over the selection
      {1, u"-", u"\x16", u"-", 1, 1, u"-", 0},                              // a lone sign is a start
      {2, u"e-", u"2.5\x16", u"2.5e-", 5, 5, u"e-", 0},                  // so is an unfinished exponent
      {1, u"5a", u"123\x02\x02\x16", u"123", 1, 1, u"5a", 123},          // refused: the caret stays
      {1, u"99999999999", u"1\x16", u"1", 1, 1, u"99999999999", 1},       // beyond 32 bits
      {2, u"1.5", u"2.5\x04\x16", u"2.5", 2, 3, u"1.5", 2},  // "2.1.5": the selection stays
      {1, u"0", u"123\x01\x18", u"", 0, 0, u"123", 0},
      {1, u"0", u"-12\x02\x04\x18", u"-2", 1, 1, u"1", -2},
      {2, u"0", u"1e5\x02\x02\x04\x18", u"1e5", 0, 1, u"1", 100000},  // "e5" refused: the selection stays
      {2, u"0", u"1e5\x02\x02\x02\x7f", u"1e5", 0, 0, u"0", 100000},  // so does a refused deletion
      {1, u"56", u"12\x16\x1a", u"12", 2, 2, u"56", 12},
      {1, u"56", u"12\x16\x1a\x1a", u"1256", 4, 4, u"56", 1256},
      {1, u"5a", u"12\x16\x1a", u"12", 2, 2, u"5a", 12},  // a refused paste leaves nothing to take back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.keys)) + " with " +
                 testing::PrintToString(std::u16string(c.clipboard)));
    NumberEdit& e = Make(c.dataType);
    ASSERT_TRUE(WriteClipboardText(host.m_hWnd, c.clipboard));
    Type(c.keys);
    EXPECT_EQ(e.GetWindowTextString(), c.text);
    int start = -1;
    int end = -1;
    e.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.selStart, c.selEnd));
    CString clipboard;
    EXPECT_TRUE(ReadClipboardText(host.m_hWnd, clipboard));
    EXPECT_EQ(clipboard, c.clipboardAfter);
    int32_t intValue = 99;
    e.GetValue(intValue);
    EXPECT_EQ(intValue, c.intValue);
  }
}

TEST_F(NumberEditTest, FocusSelectsTheWholeText) {
  NumberEdit& e = Make(1);
  Type(u"345");
  host.SetFocus();
  e.SetFocus();
  pumptest::Pump();
  int start = -1;
  int end = -1;
  e.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
}

}  // namespace
