// Condition formulas from outside text (the input's bytes as UTF-16 code
// units), over five variables: booleans #1 to #3, the real #4 and the text
// #5. Any text parses or not without harm; the items cover the text without
// gaps; a parsed tree is boolean and answers 0 or 1 where it answers;
// recognition works on the upper-cased text, so capital ASCII letters change
// nothing; the short editor items are only operators, variables, dates and
// parentheses; and the formula editor, loaded with the whole formula's items,
// gives back a formula of the same meaning.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "formula/editor/ExpressionEditWnd.h"
#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/parser/ExprEditItem.h"
#include "formula/parser/ExprParser.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzText.h"

namespace {

constexpr int kFormulaFuzzRows = 2;

struct FormulaOutcome {
  bool parsed = false;
  std::vector<int> values;  // per row: 0, 1, or -1 without a value
  bool operator==(const FormulaOutcome&) const = default;
};

FormulaOutcome ParseAndEvaluate(const CString& text) {
  CalcEnvironment::GetInstance()->InitEnvironment(kFormulaFuzzRows);
  ExprParser parser;
  parser.SetScript(text);
  for (bool value : {true, false, true}) parser.AddVariable(new ExprVariable(new ExprConstBoolean(value)));
  parser.AddVariable(new ExprVariable(new ExprConstDouble(1.5)));
  parser.AddVariable(new ExprVariable(new ExprConstString(u"AB")));
  FormulaOutcome outcome;
  outcome.parsed = parser.Parse();

  int covered = 0;
  for (const ExprParser::parse_item& item : parser.GetItems()) {
    FUZZ_CHECK(item.start == covered && item.length > 0, "the items leave a gap or overlap");
    covered += item.length;
  }
  FUZZ_CHECK(covered == text.GetLength(), "the items do not cover the text");
  if (!outcome.parsed) {
    FUZZ_CHECK(parser.GetRootExpr() == nullptr, "a refused formula kept a tree");
    return outcome;
  }
  ExprValue* root = parser.GetRootExpr();
  FUZZ_CHECK(root && root->GetDataType() == 4, "a parsed formula is no condition");
  FUZZ_CHECK(parser.Parse(), "a parsed formula is refused the second time");
  for (int row = 0; row < kFormulaFuzzRows; ++row) {
    int value = -1;
    if (!root->GetValue(row, value)) value = -1;
    FUZZ_CHECK(value >= -1 && value <= 1, "a condition answered neither 0 nor 1");
    outcome.values.push_back(value);
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  const CString text(units);
  const FormulaOutcome outcome = ParseAndEvaluate(text);
  FUZZ_CHECK(ParseAndEvaluate(AsciiCapitals(text)) == outcome, "capital letters changed the outcome");

  std::vector<ExprEditItem> items;
  ExprParser::GenerateValidString(text, 5, items);
  CString upper = text;
  upper.MakeUpper();
  for (const ExprEditItem& item : items) {
    const bool shown = item.kind == kExprOperator || item.kind == kExprVariable || item.kind == kExprDate ||
                       item.kind == kExprOpen || item.kind == kExprClose;
    FUZZ_CHECK(shown, "an editor item of a kind the editor does not show");
    FUZZ_CHECK(!item.text.IsEmpty() && upper.Find(item.text) >= 0, "an editor item not taken from the formula");
  }

  ExprParser::GenerateEditItems(text, 5, items);
  ExpressionEditWnd editor;
  editor.SetItems(items);
  FUZZ_CHECK(ParseAndEvaluate(editor.GetFormulaText()) == outcome, "the editor changed the formula's meaning");
  CalcEnvironment::GetInstance()->InitEnvironment(0);
  return 0;
}
