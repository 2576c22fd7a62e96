// The condition combination language: conditions on each column type, the
// errors of faulty texts with their ranges, the shapes of the trees built and
// the rows that Calc lists.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "formula/condition/CombinParse.h"
#include "formula/condition/CompOp.h"
#include "formula/table/TableTemp.h"
#include "platform/base/TextConvert.h"

namespace {

// Columns: 0 integer, 1 real, 2 text, 3 date, 4 boolean. Rows 0 to 2 are
// valid; row 3 holds values that would pass most tests but has no valid
// records.
class CombinTable : public TableTemp {
 public:
  CombinTable() {
    for (int type : {kTypeInteger, kTypeReal, kTypeText, kTypeDate, kTypeBool}) AppendCol(type, 1);
    AppendRow(4);
    const int integers[] = {5, 10, 20, 10};
    const double reals[] = {15000.0, 1.5, -2.0, 15000.0};
    const char16_t* texts[] = {u"债券基金", u"股票", u"", u"债券基金"};
    const int dates[] = {20240105, 20231231, 20240105, 20240105};
    for (int row = 0; row < 4; ++row) {
      SetCell(row, 0, integers[row]);
      SetCell(row, 1, reals[row]);
      SetCell(row, 2, CString(texts[row]));
      SetCell(row, 3, dates[row]);
      SetCell(row, 4, 1);
      if (row == 3) continue;
      for (int col = 0; col < GetColCount(); ++col)
        std::unique_ptr<TCellInfo>(SetCellInfo(row, col, new TCellInfo(true, CString())));
    }
  }
};

// "T" or "F" for rows 0 to 3.
std::string CombinRowValues(const boolVar& condition) {
  std::string values;
  for (int row = 0; row < 4; ++row) values += condition.GetValue(row) ? 'T' : 'F';
  return values;
}

TEST(BoolVarTest, ComparesEachColumnType) {
  CombinTable table;
  struct Case {
    int column, comparison, unit;
    const char16_t* value;
    const char* rows;
  };
  const Case cases[] = {
      {0, kCompEqual, 1, u"10", "FTFF"},
      {0, kCompNotEqual, 1, u"10", "TFTF"},
      {0, kCompLess, 1, u"10", "TFFF"},
      {0, kCompLessEqual, 1, u"10", "TTFF"},
      {0, kCompGreater, 1, u"10", "FFTF"},
      {0, kCompGreaterEqual, 1, u"10", "FTTF"},
      {0, kCompContains, 1, u"10", "FFFF"},
      {0, kCompNotContains, 1, u"10", "FFFF"},
      {0, kCompNone, 1, u"10", "TTTF"},
      {0, kCompBetween, 1, u"5,20", "TTTF"},
      {0, kCompGreater, 1, u"abc", "TTTF"},   // no number reads as 0
      {0, kCompLess, 3, u" 12x", "TTFF"},     // the leading integer; no unit
      {1, kCompEqual, 3, u"1.5", "TFFF"},     // 1.5 ten thousands
      {1, kCompNotEqual, 3, u"1.5", "FTTF"},
      {1, kCompEqual, 1, u"1.500001", "FTFF"},  // within the tolerance
      {1, kCompEqual, 1, u"1.50002", "FFFF"},
      {1, kCompLess, 0, u"1.5", "FFTF"},
      {1, kCompLessEqual, 1, u"1.5", "FTTF"},
      {1, kCompGreater, 2, u"14.9", "TFFF"},
      {1, kCompGreaterEqual, 6, u"150", "TTFF"},
      {1, kCompLess, 7, u"1000", "FFTF"},
      {1, kCompEqual, 4, u"0.015", "TFFF"},
      {1, kCompEqual, 5, u"0.00015", "TFFF"},
      {1, kCompContains, 1, u"1.5", "FFFF"},
      {1, kCompBetween, 1, u"1,2", "TTTF"},
      {2, kCompEqual, 1, u"股票", "FTFF"},
      {2, kCompNotEqual, 1, u"股票", "TFTF"},
      {2, kCompContains, 1, u"债", "TFFF"},
      {2, kCompNotContains, 1, u"债", "FTTF"},
      {2, kCompContains, 1, u"", "TTTF"},
      {2, kCompLess, 1, u"股票", "FFFF"},
      {2, kCompGreaterEqual, 1, u"股票", "FFFF"},
      {2, kCompBetween, 1, u"股票", "TTTF"},
      {3, kCompEqual, 1, u"20240105", "TFTF"},
      {3, kCompLess, 1, u"20240101", "FTFF"},
      {4, kCompEqual, 1, u"1", "FFFF"},       // booleans are not compared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " comparison " << c.comparison << " unit "
                                    << c.unit << " value " << ToUtf8(c.value));
    const boolVar condition(&table, c.column, c.comparison, c.unit, CString(c.value));
    EXPECT_TRUE(condition.IsValid());
    EXPECT_EQ(CombinRowValues(condition), c.rows);
    EXPECT_FALSE(condition.GetValue(-1));
    EXPECT_FALSE(condition.GetValue(4));
  }
}

TEST(BoolVarTest, AConditionWithoutTableOrColumnIsNotValid) {
  CombinTable table;
  const boolVar conditions[] = {boolVar(), boolVar(nullptr, 0, kCompNone, 1, CString()),
                                boolVar(&table, 5, kCompNone, 1, CString()),
                                boolVar(&table, -1, kCompNone, 1, CString())};
  for (const boolVar& condition : conditions) {
    EXPECT_FALSE(condition.IsValid());
    EXPECT_EQ(CombinRowValues(condition), "FFFF");
  }
}

// Prints a tree as "and(group(or(group(#1),#2)),#3)": a binary operator shows
// both children, "_" for a missing one; not and groups show their operand.
std::string CombinShape(const boolOP* node) {
  if (!node) return "_";
  for (const boolOP* child : {node->GetLeft(), node->GetRight()})
    if (child && child->GetParent() != node) ADD_FAILURE() << "a child does not know its parent";
  std::string name = ToUtf8(node->_GetName().View());
  if (node->GetType() == boolOP::kTypeGroup) name = "group";
  if (node->IsUnary() && !node->GetLeft()) return name + "(" + CombinShape(node->GetRight()) + ")";
  if (!node->GetLeft() && !node->GetRight()) return name;
  return name + "(" + CombinShape(node->GetLeft()) + "," + CombinShape(node->GetRight()) + ")";
}

// A parser that shows its tree.
class CombinProbe : public CombinParse {
 public:
  const boolOP* Tree() const { return m_tree.get(); }
};

// A parser over the rows of a CombinTable with `count` conditions: #1 integer
// above 5, #2 text containing 债, #3 real of at least 1.5 ten thousands, and
// further ones integer equal to 10.
class CombinParseTest : public ::testing::Test {
 protected:
  void AddConditions(int count) {
    for (int k = 1; k <= count; ++k) {
      CString token;
      token.Format(u"#%d", k);
      m_parser.m_conditions[token] = k == 1   ? std::make_unique<boolVar>(&m_table, 0, kCompGreater, 1, u"5")
                                     : k == 2 ? std::make_unique<boolVar>(&m_table, 2, kCompContains, 1, u"债")
                                     : k == 3 ? std::make_unique<boolVar>(&m_table, 1, kCompGreaterEqual, 3, u"1.5")
                                              : std::make_unique<boolVar>(&m_table, 0, kCompEqual, 1, u"10");
    }
  }

  struct Error {
    int code, start, length;
    bool operator==(const Error&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& out, const Error& e) {
    return out << "code " << e.code << " at " << e.start << " length " << e.length;
  }
  Error LastError() const {
    Error error{};
    error.code = m_parser.GetErrInfo(error.start, error.length);
    return error;
  }

  std::vector<int> Failing() {
    std::vector<int> failing{-1};
    EXPECT_TRUE(m_parser.Calc(failing));
    return failing;
  }

  CombinTable m_table;
  CombinProbe m_parser;
};

TEST_F(CombinParseTest, FaultyTextsGiveTheirErrorAndRange) {
  AddConditions(3);
  struct Case {
    const char16_t* text;
    Error error;
  };
  const Case cases[] = {
      {u"", {2, 0, 0}},
      {u"   ", {3, 0, 3}},
      {u"#1 && #2", {3, 2, 4}},
      {u"#1 and #4", {3, 6, 3}},
      {u"#1 和 #2", {3, 2, 3}},
      {u"#1 or\n#2", {3, 5, 1}},
      {u"#1 an d #2", {3, 2, 6}},
      {u")#1(", {4, 0, 1}},
      {u"(#1))", {4, 4, 1}},
      {u"(#1", {5, 0, 1}},
      {u"((#1)", {5, 0, 1}},
      {u"#1 and (#2 or (#3)", {5, 7, 1}},
      {u"not and #1", {7, 0, 3}},
      {u"#1 and not", {7, 7, 3}},
      {u"( )", {7, 0, 1}},
      {u"#1 and ()", {7, 7, 1}},
      {u"not", {7, 0, 3}},
      {u"(not)", {7, 1, 3}},
      {u"#1 and\t(\tor #2)", {7, 7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_FALSE(m_parser.Parse(CString(c.text)));
    EXPECT_EQ(LastError(), c.error);
    EXPECT_EQ(m_parser.Tree(), nullptr);
    std::vector<int> failing;
    EXPECT_FALSE(m_parser.Calc(failing));
  }
}

TEST_F(CombinParseTest, WithoutConditionsTheWholeTextIsAtFault) {
  EXPECT_FALSE(m_parser.Parse(CString(u"#1 and #2")));
  EXPECT_EQ(LastError(), (Error{1, 0, 9}));
  EXPECT_FALSE(m_parser.Parse(CString()));
  EXPECT_EQ(LastError(), (Error{1, 0, 0}));
}

// Condition tokens are cut in list order, so with ten conditions "#10" is
// "#1" followed by an unknown "0".
TEST_F(CombinParseTest, TheTenthConditionCannotBeNamed) {
  AddConditions(10);
  EXPECT_FALSE(m_parser.Parse(CString(u"#10")));
  EXPECT_EQ(LastError(), (Error{3, 2, 1}));
  EXPECT_FALSE(m_parser.Parse(CString(u"#2 or #10")));
  EXPECT_EQ(LastError(), (Error{3, 8, 1}));
  EXPECT_TRUE(m_parser.Parse(CString(u"#9 or #4")));
  EXPECT_EQ(LastError(), (Error{0, 0, 0}));
}

TEST_F(CombinParseTest, TreesFollowThePriorities) {
  AddConditions(3);
  struct Case {
    const char16_t* text;
    const char* shape;
  };
  const Case cases[] = {
      {u"#1", "#1"},
      {u"((#1) or #2) and #3", "and(group(or(group(#1),#2)),#3)"},
      {u"#1 or #2 and #3", "or(#1,and(#2,#3))"},
      {u"#1 and #2 or #3", "or(and(#1,#2),#3)"},
      {u"#1 and #2 and #3", "and(and(#1,#2),#3)"},
      {u"not #1 and #2", "and(not(#1),#2)"},
      {u"#1 and not #2", "and(#1,not(#2))"},
      {u"not not #1", "not(not(#1))"},
      {u"not (#1 or #2)", "not(group(or(#1,#2)))"},
      {u"#1 AND #2", "and(#1,#2)"},
      {u"#1and#2", "and(#1,#2)"},
      {u"NoT#1\tOr\t#2", "or(not(#1),#2)"},
      {u"#2 andnot #1", "and(#2,not(#1))"},
      // Sequences that the checks let through are built all the same.
      {u"#1 #2", "#2(#1,_)"},
      {u"and #1", "and(_,#1)"},
      {u"#1 or", "or(#1,_)"},
      {u"#1 and or #2", "or(and(#1,_),#2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ASSERT_TRUE(m_parser.Parse(CString(c.text)));
    EXPECT_EQ(CombinShape(m_parser.Tree()), c.shape);
  }
}

TEST_F(CombinParseTest, CalcListsTheFailingRows) {
  AddConditions(3);
  // Rows pass #1 as FTTF, #2 as TFFF and #3 as TFFF; row 3 is invalid throughout.
  struct Case {
    const char16_t* text;
    std::vector<int> failing;
  };
  const Case cases[] = {
      {u"#1", {0, 3}},
      {u"#1 and (#2 or not #3)", {0, 3}},
      {u"#1 or #2", {3}},
      {u"not #1", {1, 2}},
      {u"#2 and #3", {1, 2, 3}},
      {u"#1 or", {0, 1, 2, 3}},  // an operator without both children fails
      {u"#1 #2", {1, 2, 3}},     // the later condition decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ASSERT_TRUE(m_parser.Parse(CString(c.text)));
    EXPECT_EQ(Failing(), c.failing);
  }
}

TEST_F(CombinParseTest, ATokenMissingFromTheMapFails) {
  m_parser.m_conditions[CString(u"first")] = std::make_unique<boolVar>(&m_table, 0, kCompNone, 1, u"");
  m_parser.m_conditions[CString(u"#2")] = std::make_unique<boolVar>(&m_table, 0, kCompNone, 1, u"");
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 or #2")));
  EXPECT_EQ(Failing(), (std::vector<int>{3}));
  ASSERT_TRUE(m_parser.Parse(CString(u"#1")));
  EXPECT_EQ(Failing(), (std::vector<int>{0, 1, 2, 3}));
  ASSERT_TRUE(m_parser.Parse(CString(u"not #1")));
  EXPECT_TRUE(Failing().empty());
}

TEST_F(CombinParseTest, CalcNeedsATreeTablesAndOneRowCount) {
  std::vector<int> failing{7};
  EXPECT_FALSE(m_parser.Calc(failing));
  AddConditions(2);
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 and #2")));
  m_parser.ClearOp();
  EXPECT_FALSE(m_parser.Calc(failing));

  ASSERT_TRUE(m_parser.Parse(CString(u"#1 and #2")));
  CombinTable shorter;
  shorter.RemoveRow(0, 1);
  m_parser.m_conditions[CString(u"#2")] = std::make_unique<boolVar>(&shorter, 0, kCompNone, 1, u"");
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 and #2")));
  EXPECT_FALSE(m_parser.Calc(failing));
  m_parser.m_conditions[CString(u"#2")] = std::make_unique<boolVar>();
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 and #2")));
  EXPECT_FALSE(m_parser.Calc(failing));
  EXPECT_EQ(failing, (std::vector<int>{7}));

  // An empty table counts no rows, so the other one decides.
  TableTemp empty;
  empty.AppendCol(kTypeInteger, 1);
  m_parser.m_conditions[CString(u"#1")] = std::make_unique<boolVar>(&empty, 0, kCompNone, 1, u"");
  m_parser.m_conditions[CString(u"#2")] = std::make_unique<boolVar>(&m_table, 0, kCompNone, 1, u"");
  ASSERT_TRUE(m_parser.Parse(CString(u"#2 or #1")));
  EXPECT_EQ(Failing(), (std::vector<int>{3}));
}

// The tree's leaves point at the conditions; clearing the map used to leave
// them dangling, so that Calc after refilling it read freed conditions.
TEST_F(CombinParseTest, ClearingTheConditionsDropsTheTree) {
  AddConditions(2);
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 and #2")));
  m_parser.ClearVarMap();
  EXPECT_TRUE(m_parser.m_conditions.empty());
  AddConditions(2);
  std::vector<int> failing;
  EXPECT_FALSE(m_parser.Calc(failing));
  EXPECT_EQ(m_parser.Tree(), nullptr);
}

// The leaves pointed at the map's conditions without owning them: an owner
// that replaced an entry after the parse freed a condition the tree still
// read, and Calc read freed memory. The tree now shares its conditions, and
// Calc refuses a tree built over other conditions than the map holds until
// the text is parsed again; a tree built by the steps outlives the map.
TEST_F(CombinParseTest, ReplacingAConditionAfterTheParseNeedsAParse) {
  AddConditions(2);
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 or #2")));
  EXPECT_EQ(Failing(), (std::vector<int>{3}));
  // Integer below 10: rows TFFF, so "#1 or #2" fails rows 1 to 3.
  m_parser.m_conditions[CString(u"#1")] = std::make_unique<boolVar>(&m_table, 0, kCompLess, 1, u"10");
  std::vector<int> failing{7};
  EXPECT_FALSE(m_parser.Calc(failing));
  EXPECT_EQ(failing, (std::vector<int>{7}));
  ASSERT_TRUE(m_parser.Parse(CString(u"#1 or #2")));
  EXPECT_EQ(Failing(), (std::vector<int>{1, 2, 3}));

  m_parser.m_conditions.erase(CString(u"#2"));
  EXPECT_FALSE(m_parser.Calc(failing));

  AddConditions(2);
  CombinParse::Items items{{CString(u"#1 or #2"), CombinParse::kItemUnknown}};
  m_parser.Parse0(items);
  std::unique_ptr<boolOP> tree;
  m_parser.Parse3(items, 0, static_cast<int>(items.size()), tree);
  m_parser.ClearVarMap();
  ASSERT_TRUE(tree);
  std::string rows;
  for (int row = 0; row < 4; ++row) rows += tree->GetValue(row) ? 'T' : 'F';
  EXPECT_EQ(rows, "TTTF");
}

// Operators chain and nest into trees as deep as the text is long, and
// evaluation walks them recursively: long texts are refused with code 7 at
// the first piece beyond the limit, and texts within it evaluate.
TEST_F(CombinParseTest, TextsOfTooManyPiecesAreRefused) {
  AddConditions(2);
  const int limit = CombinParse::kMaxNodes;
  auto repeat = [](const char16_t* piece, int count) {
    CString text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
  };
  struct Case {
    CString text;
    Error error;
  };
  const Case cases[] = {
      {repeat(u"(", 5000) + u"#1" + repeat(u")", 5000), {7, limit, 1}},
      {repeat(u"not ", 5000) + u"#1", {7, 4 * limit, 3}},
      {repeat(u"#1 and ", 5000) + u"#2", {7, 7 * (limit / 2), 2}},
      {repeat(u"#1", 100000), {7, 2 * limit, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text.Left(20).View()));
    EXPECT_FALSE(m_parser.Parse(c.text));
    EXPECT_EQ(LastError(), c.error);
  }

  const int half = limit / 2;
  ASSERT_TRUE(m_parser.Parse(repeat(u"(", half - 1) + u"not #1" + repeat(u")", half - 1)));
  EXPECT_EQ(Failing(), (std::vector<int>{1, 2}));
  ASSERT_TRUE(m_parser.Parse(repeat(u"#1 or ", half - 1) + u"#2 "));
  m_parser.Tree()->Trace(CString());
  EXPECT_EQ(Failing(), (std::vector<int>{3}));
}

TEST_F(CombinParseTest, StepsCanBeCalledOnTheirOwn) {
  AddConditions(2);
  ASSERT_TRUE(m_parser.Parse(CString(u"#1")));  // sets the keyword list
  using Items = CombinParse::Items;
  Items items;
  EXPECT_EQ(m_parser.Parse1(CString(u"x AND#2"), items), 1);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, CString(u"x "));
  EXPECT_EQ(items[0].kind, CombinParse::kItemUnknown);
  EXPECT_EQ(items[1].text, CString(u"AND"));
  EXPECT_EQ(items[1].kind, CombinParse::kItemAnd);
  EXPECT_EQ(items[2].kind, CombinParse::kItemUnknown);
  m_parser.Parse0(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].kind, CombinParse::kItemCondition + 2);
  EXPECT_EQ(m_parser.Parse1(CString(u" \t "), items), -1);

  const std::pair<const char16_t*, bool> binaries[] = {
      {u"", true}, {u" and #1", true}, {u"not #1", true}, {u"(#1)", true}, {u"#1 or #2", false}, {u"or #2", false}};
  for (const auto& [text, starts] : binaries) {
    SCOPED_TRACE(ToUtf8(text));
    Items split;
    if (*text) split.push_back({CString(text), CombinParse::kItemUnknown});
    m_parser.Parse0(split);
    m_parser.Parse(CString(u"#1"));  // clears the error
    EXPECT_EQ(m_parser.Parse_Binary(split), starts);
    EXPECT_EQ(LastError(), starts ? (Error{0, 0, 0}) : (Error{7, 0, split.empty() ? 0 : split[0].text.GetLength()}));
  }
}

TEST(CombinParseErrorTextTest, EachCodeHasItsText) {
  const std::pair<int, const char16_t*> texts[] = {
      {1, u"请先选择条件."}, {2, u"组合表达式为空."}, {3, u"包含未知内容."}, {4, u"缺少左括号."},
      {5, u"缺少右括号."},   {6, u"缺少比较符"},     {7, u"缺少条件"},       {0, u"未知错误"},
      {8, u"未知错误"},      {-1, u"未知错误"},
  };
  for (const auto& [code, text] : texts) EXPECT_EQ(CombinParse::GetErrDescription(code), CString(text)) << code;
}

}  // namespace
