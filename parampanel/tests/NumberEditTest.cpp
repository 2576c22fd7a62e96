// The numeric edit on the headless backend: typed keys checked change by
// change, the values it keeps, the texts it writes and its Ctrl keys.
#include "parampanel/param/NumberEdit.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/Input.h"
#include "widgets/tests/PumpSupport.h"

namespace {

constexpr UINT kNumberEditId = 4097;
// In a key sequence: Ctrl+A, and the left arrow.
constexpr char16_t kNumberEditSelectAll = u'\x01';
constexpr char16_t kNumberEditLeft = u'\x02';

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
      if (*k == kNumberEditSelectAll) {
        InjectKey(WM_KEYDOWN, VK_CONTROL);
        InjectKey(WM_KEYDOWN, 'A');
        InjectKey(WM_KEYUP, 'A');
        InjectKey(WM_KEYUP, VK_CONTROL);
      } else if (*k == kNumberEditLeft) {
        InjectKey(WM_KEYDOWN, VK_LEFT);
        InjectKey(WM_KEYUP, VK_LEFT);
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
