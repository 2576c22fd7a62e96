// The formula editor run modally on the headless screen, as the screening
// window runs it: what Show gives back for OK, Cancel and Escape, what the
// dialog shows, the Delete key through the dialog, and formulas that come
// back whole with their numbers, texts, calls and remarks.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "formula/editor/ExprEditDialog.h"
#include "formula/editor/ExpressionEditWnd.h"
#include "formula/expr/ExprOperator.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/parser/ExprEditItem.h"
#include "formula/parser/ExprParser.h"
#include "platform/base/TextConvert.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::DialogScript;
using dialogtest::Step;

ExpressionEditWnd& EditorOf(HWND dialog) {
  return *dynamic_cast<ExpressionEditWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, ExprEditDialog::kEditorId)));
}

// A click at a point of the editor's client area.
void ClickEditor(HWND dialog, CPoint point) {
  ExpressionEditWnd& editor = EditorOf(dialog);
  editor.ClientToScreen(&point);
  InjectMouse(WM_LBUTTONDOWN, point);
  InjectMouse(WM_LBUTTONUP, point);
}

void ClickPalette(HWND dialog, int entry) {
  const HWND button = ::GetDlgItem(EditorOf(dialog).m_hWnd, ExpressionEditWnd::kFirstPaletteId + entry);
  const CRect r = dialogtest::WindowRect(button);
  InjectMouse(WM_LBUTTONDOWN, r.CenterPoint());
  InjectMouse(WM_LBUTTONUP, r.CenterPoint());
}

// Runs Show on the formula; once the dialog is up the person takes the steps.
bool ShowWith(CString& formula, int conditions, std::deque<Step> steps) {
  DialogScript script(std::move(steps));
  const bool confirmed = ExprEditDialog::Show(formula, conditions);
  EXPECT_TRUE(script.Finished()) << "every step was taken";
  return confirmed;
}

void Ok(HWND dialog) { ClickControl(dialog, IDOK); }
void Cancel(HWND dialog) { ClickControl(dialog, IDCANCEL); }

TEST(ExprEditDialogTest, OkGivesTheItemsJoinedBySpacesAndCancelLeavesTheFormula) {
  const struct {
    const char* name;
    const char16_t* formula;
    int conditions;
    void (*act)(HWND);
    bool confirmed;
    const char16_t* result;
  } cases[] = {
      {"OK", u"#1 AND (#2 OR NOT #3)", 3, Ok, true, u"#1 AND ( #2 OR NOT #3 )"},
      {"Cancel", u"#1 AND (#2 OR NOT #3)", 3, Cancel, false, u"#1 AND (#2 OR NOT #3)"},
      {"Escape", u"#1 and #2", 2, [](HWND) { dialogtest::Press(VK_ESCAPE); }, false, u"#1 and #2"},
      {"Enter", u"#1 and #2", 2, [](HWND) { dialogtest::Press(VK_RETURN); }, true, u"#1 AND #2"},
      {"an empty formula", u"", 0, Ok, true, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString formula = c.formula;
    EXPECT_EQ(ShowWith(formula, c.conditions, {c.act}), c.confirmed);
    EXPECT_EQ(formula, CString(c.result));
  }
}

TEST(ExprEditDialogTest, TheDialogShowsThePaletteOfItsConditionsAboveTheButtons) {
  struct Seen {
    CString caption, ok, cancel;
    bool helpShown = true;
    std::vector<bool> enabled;
    std::vector<std::string> items;
    CRect client, editor, okRect, cancelRect;
  } seen;
  CString formula = u"#1 AND (#2 OR NOT #3)";
  ShowWith(formula, 3, {[&](HWND dialog) {
             seen.caption = ::GetWindowTextString(dialog);
             seen.ok = ::GetWindowTextString(::GetDlgItem(dialog, IDOK));
             seen.cancel = ::GetWindowTextString(::GetDlgItem(dialog, IDCANCEL));
             seen.helpShown = ::IsWindowVisible(::GetDlgItem(dialog, ExprEditDialog::kShowHelpId)) != FALSE;
             ExpressionEditWnd& editor = EditorOf(dialog);
             for (int entry = 0; entry < ExpressionEditWnd::kPaletteCount; ++entry)
               seen.enabled.push_back(
                   ::IsWindowEnabled(::GetDlgItem(editor.m_hWnd, ExpressionEditWnd::kFirstPaletteId + entry)));
             for (const auto& item : editor.GetItems()) seen.items.push_back(ToUtf8(item->text.View()));
             seen.client = dialogtest::ClientRect(dialog);
             const auto inDialog = [dialog](HWND child) {
               CRect r = dialogtest::WindowRect(child);
               ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
               return r;
             };
             seen.editor = inDialog(editor.m_hWnd);
             seen.okRect = inDialog(::GetDlgItem(dialog, IDOK));
             seen.cancelRect = inDialog(::GetDlgItem(dialog, IDCANCEL));
             Cancel(dialog);
           }});
  EXPECT_EQ(seen.caption, CString(u"公式编辑器"));
  EXPECT_EQ(seen.ok, CString(u"确定"));
  EXPECT_EQ(seen.cancel, CString(u"取消"));
  EXPECT_FALSE(seen.helpShown);
  ASSERT_EQ(seen.enabled.size(), 35u);
  for (int entry = 0; entry < 35; ++entry)
    EXPECT_EQ(seen.enabled[entry], entry < 3 || (entry >= 20 && entry < 34)) << "entry " << entry;
  EXPECT_EQ(seen.items, (std::vector<std::string>{"#1", "AND", "(", "#2", "OR", "NOT", "#3", ")"}));
  const CRect inner(8, 8, seen.client.right - 8, seen.client.bottom - 8);
  EXPECT_EQ(seen.editor, CRect(inner.left, inner.top, inner.right, inner.bottom - 29));
  EXPECT_EQ(seen.cancelRect, CRect(inner.right - 75, inner.bottom - 21, inner.right, inner.bottom));
  EXPECT_EQ(seen.okRect, CRect(inner.right - 158, inner.bottom - 21, inner.right - 83, inner.bottom));
}

TEST(ExprEditDialogTest, EscapeWhilePlacingEndsThePlacingAndClosesTheDialog) {
  CString formula = u"#1 AND #2";
  bool placing = false;
  const bool confirmed = ShowWith(formula, 2,
                                  {[](HWND dialog) { ClickPalette(dialog, 0); },
                                   [&](HWND dialog) {
                                     placing = EditorOf(dialog).IsPlacing();
                                     dialogtest::Press(VK_ESCAPE);
                                   }});
  EXPECT_TRUE(placing);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(formula, CString(u"#1 AND #2"));
}

TEST(ExprEditDialogTest, DeleteRemovesTheSelectedItemAndLeavesTheDialogOpen) {
  CString formula = u"#1 AND (#2 OR NOT #3)";
  const bool deleted = ShowWith(formula, 3,
                                {[](HWND dialog) {
                                   ClickEditor(dialog, EditorOf(dialog).GetItems()[5]->rect.CenterPoint());
                                 },
                                 [](HWND) { dialogtest::Press(VK_DELETE); }, Ok});
  EXPECT_TRUE(deleted);
  EXPECT_EQ(formula, CString(u"#1 AND ( #2 OR #3 )"));
}

// The editor used to be loaded with the operators, variables, dates and
// parentheses of the formula only, so that confirming it dropped every
// number, text, function call and remark: "IF(#1, 2, 3) > 1" came back as
// "( #1 ) >". It is now loaded with every item but the blanks, and a line
// remark keeps its own line, so the formula comes back whole.
class ExprEditRoundTripTest : public testing::Test {
 protected:
  void SetUp() override { CalcEnvironment::GetInstance()->InitEnvironment(1); }
  void TearDown() override { CalcEnvironment::GetInstance()->InitEnvironment(0); }

  // The value of row 0 over the booleans #1 to #3 given by the bits of
  // values; -2 when the formula is refused, -1 when the row has none.
  static int ValueOver(const CString& formula, int values) {
    ExprParser parser;
    parser.SetScript(formula);
    for (int bit = 0; bit < 3; ++bit)
      parser.AddVariable(new ExprVariable(new ExprConstBoolean((values >> bit) & 1)));
    if (!parser.Parse()) return -2;
    int value = 0;
    return parser.GetRootExpr()->GetValue(0, value) ? value : -1;
  }
};

TEST_F(ExprEditRoundTripTest, EveryItemButTheBlanksBecomesAnEditorItemOfItsKind) {
  std::vector<ExprEditItem> items(1);
  ExprParser::GenerateEditItems(u"IF(#1,\t1.5, \"a\\\"b\") // x\r\n/* y */ [20240102] #4", 3, items);
  std::vector<std::pair<int, std::string>> got;
  for (const ExprEditItem& item : items) got.emplace_back(item.kind, ToUtf8(item.text.View()));
  const std::vector<std::pair<int, std::string>> want{
      {kExprKeyword, "IF"},          {kExprOpen, "("},       {kExprVariable, "#1"},
      {kExprSeparator, ","},         {kExprNumber, "1.5"},   {kExprSeparator, ","},
      {kExprString, "\"A\\\"B\""},   {kExprClose, ")"},      {kExprLineRemark, "// X"},
      {kExprBlockRemark, "/* Y */"}, {kExprDate, "[20240102]"}, {kExprUnknown, "#4"},
  };
  EXPECT_EQ(got, want);
  ExprParser::GenerateEditItems(u"", 3, items);
  EXPECT_TRUE(items.empty());
}

TEST_F(ExprEditRoundTripTest, ConfirmingGivesBackTheWholeFormulaWithItsMeaning) {
  const struct {
    const char16_t* formula;
    const char16_t* result;
  } cases[] = {
      {u"IF(#1, 1.5, 2) > 1 AND #2 // the first two\r\nOR NOT #3",
       u"IF ( #1 , 1.5 , 2 ) > 1 AND #2 // THE FIRST TWO\r\nOR NOT #3"},
      {u"#1 AND \"yes\" = \"YES\" /* either */ OR [20240131] < [20240201]",
       u"#1 AND \"YES\" = \"YES\" /* EITHER */ OR [20240131] < [20240201]"},
      {u"8 - 4 - 2 = 6 AND ABS(1 - 4) = 3 AND #3 // last", u"8 - 4 - 2 = 6 AND ABS ( 1 - 4 ) = 3 AND #3 // LAST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.formula));
    CString formula = c.formula;
    ASSERT_TRUE(ShowWith(formula, 3, {Ok}));
    EXPECT_EQ(formula, CString(c.result));
    for (int values = 0; values < 8; ++values) {
      const int before = ValueOver(c.formula, values);
      EXPECT_GE(before, 0) << "the formula is a condition";
      EXPECT_EQ(ValueOver(formula, values), before) << "over the booleans " << values;
    }
  }
}

}  // namespace
