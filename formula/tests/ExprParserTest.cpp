// The formula parser: which texts are conditions, how their trees group,
// the items of the tokenizer, the editor items and the colours drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formula/expr/ExprOperator.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/parser/ExprEditItem.h"
#include "formula/parser/ExprParser.h"
#include "formula/table/TableTemp.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"

namespace {

// Each case starts a one-row calculation, whose variables are named "#1",
// "#2", ... in the order they are made, and leaves the environment empty.
class ExprParserTest : public testing::Test {
 protected:
  void SetUp() override { CalcEnvironment::GetInstance()->InitEnvironment(1); }
  void TearDown() override { CalcEnvironment::GetInstance()->InitEnvironment(0); }

  // Sets the text and adds one variable per constant, in order.
  static void SetFormula(ExprParser& parser, const char16_t* text, const std::vector<ExprValue*>& constants) {
    parser.SetScript(text);
    for (ExprValue* constant : constants) parser.AddVariable(new ExprVariable(constant));
  }
};

// Parses over the booleans #1 = 1, #2 = 0, #3 = 1.
bool ParseOverBooleans(ExprParser& parser, const char16_t* text) {
  parser.SetScript(text);
  for (bool value : {true, false, true}) parser.AddVariable(new ExprVariable(new ExprConstBoolean(value)));
  return parser.Parse();
}

// The value of row 0, or -1 when the row has none and -2 when the text is refused.
int ParsedValueOverBooleans(const char16_t* text) {
  ExprParser parser;
  if (!ParseOverBooleans(parser, text)) return -2;
  int value = 0;
  return parser.GetRootExpr()->GetValue(0, value) ? value : -1;
}

CString Repeated(const char16_t* piece, int count) {
  CString text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST_F(ExprParserTest, ConditionsParseAndEvaluate) {
  const struct {
    const char16_t* text;
    int value;
  } cases[] = {
      {u"#1 AND (#2 OR NOT #3)", 0},
      {u"#1 and #3", 1},
      {u"#1 = #2", 0},
      {u"#1 <= #3", 1},
      {u"#1\tAND\t#3", 1},
      {u"IF(#1, 3, 2) > 2", 1},
      {u"IF  (#2, 3, 2) > 2", 0},
      {u"BETWEEN(5, 9, 1)", 1},
      {u"ABS(0 - 3) = 3", 1},
      {u"\"abc\" = \"ABC\"", 1},
      {u"1E5 = 100000", 1},
      {u"[20240131] = [20240131]", 1},
      {u"#1 // is 1\r\nAND /* and */ #3", 1},
      // Equal priorities group to the right: 8 - (4 - 2).
      {u"8 - 4 - 2 = 6", 1},
      {u"8 / 4 / 2 = 4", 1},
      // An operator after a group takes the whole tree: (1 + (2)) * 3.
      {u"1 + (2) * 3 = 9", 1},
      // A lower priority takes the whole tree: (1 = 1 OR 2 < 3) AND 1 = 2.
      {u"1 = 1 OR 2 < 3 AND 1 = 2", 0},
      {u"(#1) AND (#2)", 0},
      {u"#1 AND (1 / 0 = 1)", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(ParsedValueOverBooleans(c.text), c.value);
  }
}

TEST_F(ExprParserTest, TextsThatAreNoConditionAreRefused) {
  const char16_t* cases[] = {
      u"",
      u"5",
      u"#1 + 1",
      u"IF(#1, 1, 2)",
      u"#1 == #2",
      u"#4",
      u"#1 AND x",
      u"#1 AND",
      u"#1 #2",
      u"- 1 < 2",
      u"(#1",
      u"#1)",
      u")#1(",
      u"#1 AND \"abc",
      u"#1 AND [2024",
      u"#1 /* remark",
      u"#1\rAND #2",
      u"#1\nAND #2",
      u"1E-5 < 1",
      u"1E999 > 1",
  };
  for (const char16_t* text : cases) {
    SCOPED_TRACE(ToUtf8(text));
    EXPECT_EQ(ParsedValueOverBooleans(text), -2);
  }
}

TEST_F(ExprParserTest, RootOfACombinationIsItsLowestOperator) {
  ExprParser parser;
  SetFormula(parser, u"#1 AND (#2 OR NOT #3)",
             {new ExprConstBoolean(true), new ExprConstBoolean(false), new ExprConstBoolean(true)});
  ASSERT_TRUE(parser.Parse());
  EXPECT_TRUE(parser.GetRootExpr()->IsKindOf(RUNTIME_CLASS(ExprOpAND)));
  // A parsed formula stays parsed.
  EXPECT_TRUE(parser.Parse());
  parser.SetScript(u"#1");
  EXPECT_EQ(parser.GetRootExpr(), nullptr);
  EXPECT_FALSE(parser.Parse());
}

TEST_F(ExprParserTest, ParseBeforeAnyTextFails) {
  ExprParser parser;
  EXPECT_FALSE(parser.Parse2());
  EXPECT_FALSE(parser.Parse3());
  EXPECT_FALSE(parser.Parse());
}

TEST_F(ExprParserTest, AVariableAddedAfterAFailedParseIsRecognised) {
  ExprParser parser;
  parser.SetScript(u"#1");
  EXPECT_FALSE(parser.Parse());
  parser.AddVariable(new ExprVariable(new ExprConstBoolean(true)));
  EXPECT_TRUE(parser.Parse());
}

// Numbers are real, so an integer variable compares with none of them.
TEST_F(ExprParserTest, AnIntegerVariableDoesNotCompareWithANumber) {
  ExprParser parser;
  SetFormula(parser, u"#1 > 1", {new ExprConstInteger(5)});
  EXPECT_FALSE(parser.Parse());
  SetFormula(parser, u"#1 > 1", {new ExprConstDouble(5.0)});
  EXPECT_TRUE(parser.Parse());
}

TEST_F(ExprParserTest, ConstantsReadAsTheVariablesTheyAreComparedWith) {
  auto date = [](int yyyymmdd) {
    auto* constant = new ExprConstDate;
    constant->SetValue(0, yyyymmdd);
    return constant;
  };
  const SimulatedClock clock{SYSTEMTIME{2024, 5, 5, 3, 10, 0, 0, 0}};
  const struct {
    const char16_t* text;
    ExprValue* variable;
  } cases[] = {
      // Escaped quotation marks; letters are upper-cased.
      {u"#1 = \"a\\\"b\"", new ExprConstString(u"A\"B")},
      {u"#1 = [20240131]", date(20240131)},
      // Not a calendar date: every part -1.
      {u"#1 = [20240231]", date(-10101)},
      // Any other length: today.
      {u"#1 = [2024]", date(20240503)},
      {u"#1 = []", date(20240503)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ExprParser parser;
    SetFormula(parser, c.text, {c.variable});
    ASSERT_TRUE(parser.Parse());
    int value = 0;
    ASSERT_TRUE(parser.GetRootExpr()->GetValue(0, value));
    EXPECT_EQ(value, 1);
  }
}

TEST_F(ExprParserTest, NestingIsRefusedBeyondTheLimit) {
  const int limit = ExprParser::kMaxNesting;
  const struct {
    CString text;
    int value;
  } cases[] = {
      {Repeated(u"(", limit) + u"#1" + Repeated(u")", limit), 1},
      {Repeated(u"(", limit + 1) + u"#1" + Repeated(u")", limit + 1), -2},
      {Repeated(u"ABS(", limit - 1) + u"1" + Repeated(u")", limit - 1) + u" = 1", 1},
      {Repeated(u"(", 200000) + u"#1" + Repeated(u")", 200000), -2},
      // Calls short of an argument leave their ")" to the level around them
      // and would nest one level more each.
      {Repeated(u"BETWEEN(1, 2) AND ", 2 * limit) + u"#1", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.Left(40).GetLength());
    EXPECT_EQ(ParsedValueOverBooleans(c.text), c.value);
  }
}

// Operators of one priority chain into a tree as deep as the formula has
// nodes: "#1=#1=...=#1" up to the item limit was accepted 32,767 levels deep,
// and evaluating it overflowed the stack. Formulas of more nodes than the
// limit are refused; the item limit holds on its own, with blanks and tabs,
// which make no nodes.
TEST_F(ExprParserTest, FormulasOfMoreNodesOrItemsThanTheLimitsAreRefused) {
  const int levels = (ExprParser::kMaxNodes - 1) / 2;  // "#1=" and the last "#1" make 2 * levels + 1 nodes
  const int pairs = (ExprParser::kMaxItems - 1) / 2;
  const struct {
    CString text;
    int value;
  } cases[] = {
      {Repeated(u"#1=", levels) + u"#1", 1},
      {Repeated(u"#1=", levels + 1) + u"#1", -2},
      {Repeated(u"#1=", pairs) + u"#1", -2},
      {u"#1" + Repeated(u" \t", pairs), 1},
      {u"#1" + Repeated(u" \t", pairs) + u" ", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.GetLength());
    EXPECT_EQ(ParsedValueOverBooleans(c.text), c.value);
  }
}

// A parser's variables and calls removed their names from the environment
// when it was destroyed, even after another parser had started a calculation
// in which the same names stood for its own columns: the current tree lost
// its columns. And a tree kept from the earlier calculation read the columns
// of the current one. Two parsers over one source table, as two screening
// windows hold them, each with a call column ("##70003_1") besides its
// variables; the second takes the source columns in the other order, so that
// figures read from the wrong calculation show.
TEST_F(ExprParserTest, ATreeReadsOnlyItsOwnCalculation) {
  CalcIndicatorEvnironment::SetFinished();
  TableTemp source;
  source.AppendRow(4);
  source.AppendCol(2, 2);
  for (int row = 0; row < 4; ++row) {
    source.SetCell(row, 0, row + 1.0);
    source.SetCell(row, 1, 4.0 - row);
  }
  // A calculation of its own over the source columns in the given order.
  const auto parse = [&source](ExprParser& parser, const char16_t* text, std::vector<int> columns) {
    CalcEnvironment::GetInstance()->InitEnvironment(4);
    parser.SetScript(text);
    for (int column : columns)
      parser.AddVariable(new ExprVariable(new ExprIndicatorFunction(101 + column, &source, column, 0, 1, u"")));
    return parser.Parse();
  };
  // Each row's value, -1 for a row without value.
  const auto rows = [](ExprParser& parser) {
    std::vector<int> values;
    for (int row = 0; row < 4; ++row) {
      int value = 0;
      values.push_back(parser.GetRootExpr()->GetValue(row, value) ? value : -1);
    }
    return values;
  };
  auto earlier = std::make_unique<ExprParser>();
  ASSERT_TRUE(parse(*earlier, u"ABS(#1) > 2 OR #2 > 3", {0, 1}));
  EXPECT_EQ(rows(*earlier), (std::vector<int>{1, 0, 1, 1}));
  ExprParser current;
  ASSERT_TRUE(parse(current, u"#1 > 1 AND ABS(#2) < 3", {1, 0}));
  EXPECT_EQ(rows(current), (std::vector<int>{1, 1, 0, 0}));

  EXPECT_EQ(rows(*earlier), (std::vector<int>{-1, -1, -1, -1}));
  earlier.reset();
  EXPECT_EQ(rows(current), (std::vector<int>{1, 1, 0, 0}));
  CalcIndicatorEvnironment::Reset();
}

// A variable over a constant that counts how often it is asked for its type.
class TypeCountingVariable : public ExprVariable {
 public:
  using ExprVariable::ExprVariable;
  int GetDataType() const override {
    ++asks;
    return ExprVariable::GetDataType();
  }
  mutable int asks = 0;
};

// Each operator asked its own type before its value, and working the type
// out walked the operator's whole subtree again, so one row of a chain n deep
// cost n * n steps: a NOT chain 32,766 deep took 40 s. The chains here are
// the deepest of their kinds the parser accepts; a row may ask each leaf for
// its type at most twice (a comparison asks its left operand once more).
TEST_F(ExprParserTest, ARowAsksEachLeafForItsTypeAFewTimesAtAnyDepth) {
  const int levels = (ExprParser::kMaxNodes - 1) / 2;  // two nodes a level, and one for the last operand
  CString sum = Repeated(u"#1+", levels - 1) + u"#1=";
  sum.AppendFormat(u"%d", levels);
  const struct {
    const char* name;
    CString text;
    bool overReal;  // #1 is the real 1, else the boolean true
    int leaves;
    int value;
  } cases[] = {
      {"NOT chain", Repeated(u"NOT ", ExprParser::kMaxNodes - 1) + u"#1", false, 1, ExprParser::kMaxNodes % 2},
      {"sum", sum, true, levels, 1},
      {"equalities", Repeated(u"#1=", levels) + u"#1", false, levels + 1, 1},
      {"AND chain", Repeated(u"#1 AND ", levels) + u"#1", false, levels + 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExprParser parser;
    parser.SetScript(c.text);
    auto* variable = c.overReal ? new TypeCountingVariable(new ExprConstDouble(1.0))
                                : new TypeCountingVariable(new ExprConstBoolean(true));
    parser.AddVariable(variable);
    ASSERT_TRUE(parser.Parse());
    variable->asks = 0;
    int value = -1;
    EXPECT_TRUE(parser.GetRootExpr()->GetValue(0, value));
    EXPECT_EQ(value, c.value);
    EXPECT_LE(variable->asks, 2 * c.leaves);
  }
}

TEST_F(ExprParserTest, TokenizerKinds) {
  const struct {
    const char16_t* text;
    std::vector<int> kinds;
  } cases[] = {
      {u"\"a\\\"b\"x", {6, 0}},
      {u"//r\r\n#1", {10, 14, 0}},
      {u"/*a*/(\t)  ,;", {11, 15, 13, 16, 12, 19, 19}},
      {u"[1]\"x", {8, 1}},
      {u"/*/", {1}},
      {u"<==!=>=", {2, 2, 2, 2}},
      {u"1.5E3 1E-5", {7, 12, 0, 2, 7}},
      {u"a\rb\nc", {0}},
      {u"and Or ABS if absx", {2, 12, 2, 12, 3, 12, 3, 12, 0}},
      {u"1E999", {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ExprParser parser;
    parser.SetScript(c.text);
    parser.Parse1();
    std::vector<int> kinds;
    int covered = 0;
    for (int i = 0; i < static_cast<int>(parser.GetItems().size()); ++i) {
      kinds.push_back(parser.GetItemType(i));
      EXPECT_EQ(parser.GetItems()[i].start, covered);
      covered += parser.GetItems()[i].length;
    }
    EXPECT_EQ(covered, CString(c.text).GetLength());
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(ExprParserTest, ParenthesesOfCallsAreMarked) {
  ExprParser parser;
  SetFormula(parser, u"IF (#1, 1; 2) > (1)", {new ExprConstBoolean(true)});
  ASSERT_TRUE(parser.Parse1());
  ASSERT_TRUE(parser.Parse2());
  std::vector<int> kinds;
  for (int i = 0; i < static_cast<int>(parser.GetItems().size()); ++i) kinds.push_back(parser.GetItemType(i));
  EXPECT_EQ(kinds, (std::vector<int>{3, 12, 17, 4, 19, 12, 7, 19, 12, 7, 18, 12, 2, 12, 15, 7, 16}));
}

TEST_F(ExprParserTest, ItemTypeAndPosition) {
  ExprParser parser;
  SetFormula(parser, u"#1 AND #1", {new ExprConstBoolean(true)});
  ASSERT_TRUE(parser.Parse());
  EXPECT_EQ(parser.GetItemType(-1), 1);
  EXPECT_EQ(parser.GetItemType(5), 1);
  EXPECT_EQ(parser.GetItemType(2), 2);
  EXPECT_EQ(parser.GetItemPosition(2), 3u | (6u << 16));
  EXPECT_EQ(parser.GetItemPosition(-1), 0u);
  EXPECT_EQ(parser.GetItemPosition(5), 0u);
}

TEST_F(ExprParserTest, EditorItemsKeepOperatorsVariablesDatesAndParentheses) {
  const struct {
    const char16_t* text;
    int conditions;
    std::vector<std::pair<int, std::u16string>> items;
  } cases[] = {
      {u"#1 AND (#2 OR #3)", 2, {{4, u"#1"}, {2, u"AND"}, {15, u"("}, {4, u"#2"}, {2, u"OR"}, {16, u")"}}},
      {u"#1 and [2024] > 5 // x", 1, {{4, u"#1"}, {2, u"AND"}, {8, u"[2024]"}, {2, u">"}}},
      {u"IF(#1, \"s\", 1)", 1, {{15, u"("}, {4, u"#1"}, {16, u")"}}},
      {u"", 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    std::vector<ExprEditItem> items(2);
    ExprParser::GenerateValidString(c.text, c.conditions, items);
    std::vector<std::pair<int, std::u16string>> got;
    for (const ExprEditItem& item : items) got.emplace_back(item.kind, item.text.Str());
    EXPECT_EQ(got, c.items);
  }
}

TEST_F(ExprParserTest, EditorItemWidthsAndColours) {
  EXPECT_EQ(ExprEditItem(15, u"(").GetFitWidth(), 16);
  EXPECT_EQ(ExprEditItem(16, u")").GetFitWidth(), 16);
  EXPECT_EQ(ExprEditItem(2, u"AND").GetFitWidth(), 32);
  EXPECT_EQ(ExprEditItem(8, u"[]").GetFitWidth(), 32);
  const int longDate = ExprEditItem(8, u"[20240101 20240101]").GetFitWidth();
  EXPECT_GT(longDate, 32);
  EXPECT_GT(ExprEditItem(8, u"[20240101 20240101 20240101]").GetFitWidth(), longDate);

  const struct {
    int kind;
    COLORREF colour;
  } colours[] = {{0, RGB(51, 51, 51)},  {1, RGB(51, 51, 51)},  {14, RGB(51, 51, 51)}, {2, RGB(0, 0, 255)},
                 {3, RGB(0, 0, 255)},   {4, RGB(255, 0, 255)}, {5, RGB(160, 0, 0)},   {8, RGB(160, 0, 0)},
                 {9, RGB(0, 128, 0)},   {11, RGB(0, 128, 0)},  {15, RGB(0, 0, 0)},    {19, RGB(0, 0, 0)}};
  for (const auto& c : colours) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ExprEditItem::GetExprTextColor(c.kind), c.colour);
  }
}

// Text is smoothed at its edges: a pixel is ink of a colour when it is that
// colour laid over the paper with a coverage of at least 60 %.
bool IsInkOf(COLORREF pixel, COLORREF ink, COLORREF paper) {
  const int p[] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
  const int c[] = {GetRValue(ink), GetGValue(ink), GetBValue(ink)};
  const int b[] = {GetRValue(paper), GetGValue(paper), GetBValue(paper)};
  int widest = 0;
  for (int k = 1; k < 3; ++k)
    if (std::abs(c[k] - b[k]) > std::abs(c[widest] - b[widest])) widest = k;
  const double coverage = double(p[widest] - b[widest]) / (c[widest] - b[widest]);
  if (coverage < 0.6) return false;
  for (int k = 0; k < 3; ++k)
    if (std::abs(p[k] - (b[k] + coverage * (c[k] - b[k]))) > 12) return false;
  return true;
}

bool HasInk(const MemoryBitmap& bmp, const RECT& area, COLORREF ink, COLORREF paper) {
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (IsInkOf(bmp.At(x, y), ink, paper)) return true;
  return false;
}

TEST_F(ExprParserTest, EditorItemsDrawTheirFrameFaceAndText) {
  constexpr COLORREF kPaper = RGB(255, 255, 255);
  for (bool selected : {true, false}) {
    SCOPED_TRACE(selected);
    MemoryBitmap bmp(60, 30, kPaper);
    ExprEditItem item(4, u"#1");
    item.rect = CRect(5, 5, 55, 25);
    SetTextColor(bmp, RGB(1, 2, 3));
    item.Draw(CDC::FromHandle(bmp), selected);
    EXPECT_EQ(bmp.At(4, 4), kPaper);
    EXPECT_EQ(bmp.At(5, 5), selected ? RGB(255, 0, 0) : RGB(243, 243, 243));
    EXPECT_EQ(bmp.At(7, 7), RGB(243, 243, 243));
    EXPECT_TRUE(HasInk(bmp, RECT{7, 7, 53, 23}, RGB(255, 0, 255), RGB(243, 243, 243)));
    EXPECT_EQ(GetTextColor(bmp), RGB(1, 2, 3));
  }
}

constexpr COLORREF kFormulaPaper = RGB(255, 255, 255);

// The leftmost column holding ink of the colour within the rows, or -1.
int FirstColumnOf(const MemoryBitmap& bmp, int width, int top, int bottom, COLORREF ink) {
  for (int x = 0; x < width; ++x)
    for (int y = top; y < bottom; ++y)
      if (IsInkOf(bmp.At(x, y), ink, kFormulaPaper)) return x;
  return -1;
}

TEST_F(ExprParserTest, FormulaTextIsDrawnInTheColoursOfItsKinds) {
  constexpr COLORREF kPaper = kFormulaPaper;
  constexpr COLORREF kVariable = RGB(255, 255, 0), kOperator = RGB(255, 0, 255), kNumber = RGB(128, 0, 128);
  constexpr COLORREF kError = RGB(255, 0, 0);
  ExprParser parser;
  SetFormula(parser, u"#1 AND 5 \"x\r\nHH(1)", {new ExprConstBoolean(true)});
  EXPECT_FALSE(parser.Parse());
  MemoryBitmap bmp(300, 60, kPaper);
  SetTextColor(bmp, RGB(1, 2, 3));
  parser.DrawExpression(CDC::FromHandle(bmp), CRect(0, 0, 300, 60));
  const int variable = FirstColumnOf(bmp, 300, 0, 60, kVariable);
  const int op = FirstColumnOf(bmp, 300, 0, 60, kOperator);
  const int number = FirstColumnOf(bmp, 300, 0, 60, kNumber);
  const int error = FirstColumnOf(bmp, 300, 0, 60, kError);
  EXPECT_GE(variable, 0);
  EXPECT_GT(op, variable);
  EXPECT_GT(number, op);
  EXPECT_GT(error, number);
  EXPECT_EQ(GetTextColor(bmp), RGB(1, 2, 3));

  // A line break within the error item is no line break: one line only.
  // After a real one the next item starts again at the left.
  parser.SetScript(u"5\r\nAND");
  parser.Parse1();
  MemoryBitmap lines(300, 60, kPaper);
  parser.DrawExpression(CDC::FromHandle(lines), CRect(0, 0, 300, 60));
  const RECT numberBox = {0, 0, 300, 60};
  int numberBottom = 0, operatorTop = 60;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) {
      if (IsInkOf(lines.At(x, y), kNumber, kPaper)) numberBottom = std::max(numberBottom, y);
      if (IsInkOf(lines.At(x, y), kOperator, kPaper)) operatorTop = std::min(operatorTop, y);
    }
  EXPECT_TRUE(HasInk(lines, numberBox, kNumber, kPaper));
  EXPECT_GT(operatorTop, numberBottom);
  EXPECT_LT(FirstColumnOf(lines, 300, operatorTop, 60, kOperator), 10);

  // Nothing is drawn right of the rectangle, nor below it.
  MemoryBitmap narrow(300, 60, kPaper);
  parser.DrawExpression(CDC::FromHandle(narrow), CRect(0, 0, 300, 10));
  EXPECT_TRUE(HasInk(narrow, RECT{0, 0, 300, 60}, kNumber, kPaper));
  EXPECT_FALSE(HasInk(narrow, RECT{0, 0, 300, 60}, kOperator, kPaper));
}

}  // namespace
