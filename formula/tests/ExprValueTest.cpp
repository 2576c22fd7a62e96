#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/function/SysFunc.h"
#include "formula/table/TableTemp.h"
#include "platform/base/TextConvert.h"

namespace {

// Nodes register their columns in the process's environment: each test
// starts a calculation of its own and leaves an empty one behind, with the
// finished flag cleared.
class ExprNodeTest : public testing::Test {
 protected:
  void SetUp() override { Environment()->InitEnvironment(3); }
  void TearDown() override {
    Environment()->InitEnvironment(0);
    CalcIndicatorEvnironment::Reset();
  }
  static CalcEnvironment* Environment() { return CalcEnvironment::GetInstance(); }
  // -1 when the name is absent.
  static int ColumnOf(const CString& name) {
    int type = 0, column = 0;
    return Environment()->GetVarInfo(name, type, column) ? column : -1;
  }
};

// What each access of a node answers for one row: no value, or the value.
struct ExprReads {
  bool hasInt;
  int intValue;
  bool hasReal;
  double realValue;
  bool hasText;
  CString textValue;
};

ExprReads ReadExprRow(ExprValue& node, int row) {
  ExprReads reads{};
  reads.hasInt = node.GetValue(row, reads.intValue);
  reads.hasReal = node.GetValue(row, reads.realValue);
  reads.hasText = node.GetValue(row, reads.textValue);
  return reads;
}

TEST(ExprConstantTest, AnswersOnlyTheAccessOfItsType) {
  ExprConstInteger integer(5);
  ExprConstBoolean boolean(true);
  ExprConstDate date(COleDateTime(2024, 2, 29, 0, 0, 0));
  ExprConstDouble real(2.5);
  ExprConstString text(u"基金");
  const struct {
    ExprValue* node;
    int type;
    bool hasInt;
    int intValue;
    bool hasReal;
    bool hasText;
  } cases[] = {
      {&integer, 1, true, 5, false, false}, {&boolean, 4, true, 1, false, false},
      {&date, 5, true, 20240229, false, false}, {&real, 2, false, 0, true, false},
      {&text, 3, false, 0, false, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(row.node->GetDataType(), row.type);
    const ExprReads reads = ReadExprRow(*row.node, 7);  // any row
    EXPECT_EQ(reads.hasInt, row.hasInt);
    if (row.hasInt) {
      EXPECT_EQ(reads.intValue, row.intValue);
    }
    EXPECT_EQ(reads.hasReal, row.hasReal);
    EXPECT_EQ(reads.hasText, row.hasText);
    EXPECT_TRUE(row.node->IsKindOf(RUNTIME_CLASS(ExprConstant)));
  }
  EXPECT_EQ(ReadExprRow(real, 0).realValue, 2.5);
  EXPECT_EQ(ReadExprRow(text, 0).textValue, u"基金");
  EXPECT_TRUE(date.IsKindOf(RUNTIME_CLASS(ExprConstInteger)));
}

TEST(ExprConstantTest, StoresWhatItIsGiven) {
  ExprConstDate date(COleDateTime(2024, 2, 30, 0, 0, 0));  // no such day
  EXPECT_EQ(ReadExprRow(date, 0).intValue, -10101);
  date = COleDateTime(1999, 12, 31, 0, 0, 0);
  EXPECT_EQ(ReadExprRow(date, 0).intValue, 19991231);

  ExprConstBoolean boolean;
  EXPECT_EQ(ReadExprRow(boolean, 0).intValue, 0);
  EXPECT_TRUE(boolean.SetValue(0, 5));
  EXPECT_EQ(ReadExprRow(boolean, 0).intValue, 1);
  EXPECT_FALSE(boolean.SetValue(0, 2.0));

  ExprConstDouble real;
  ExprReference reference(&real);
  EXPECT_EQ(reference.GetDataType(), 2);
  EXPECT_TRUE(reference.SetValue(0, 4.25));
  EXPECT_EQ(ReadExprRow(real, 0).realValue, 4.25);

  ExprReference unset;
  EXPECT_EQ(unset.GetDataType(), 0);
  const ExprReads reads = ReadExprRow(unset, 0);
  EXPECT_FALSE(reads.hasInt || reads.hasReal || reads.hasText);
  EXPECT_FALSE(unset.SetValue(0, 1));
  ExprValue base;
  EXPECT_FALSE(base.SetValue(0, CString(u"x")));
}

// A table of one column of `type` and `rows` rows, every cell invalid.
std::unique_ptr<TableTemp> ExprIndicatorTable(int type, int rows) {
  auto table = std::make_unique<TableTemp>();
  table->AppendRow(rows);
  table->AppendCol(type, 1);
  return table;
}

void MarkExprCellValid(TableTemp& table, int row, int column) {
  delete table.SetCellInfo(row, column, new TCellInfo(true, CString()));
}

TEST_F(ExprNodeTest, IndicatorTestsCompareTheCellWithTheLimits) {
  constexpr int kNoValue = -1;
  const struct {
    int type, op, ratio;
    const char16_t* limits;
    double number;  // integer and date cells take its integer part
    const char16_t* text;
    int expected;
  } cases[] = {
      {1, 256, 1, u"10,20", 10, nullptr, 1},
      {1, 256, 1, u"10,20", 15, nullptr, 1},
      {1, 256, 1, u"10,20", 20, nullptr, 1},
      {1, 256, 1, u"10,20", 9, nullptr, 0},
      {1, 256, 1, u"10,20", 21, nullptr, 0},
      {1, 256, 1, u"20,10", 15, nullptr, 0},  // the limits are not reordered
      {1, 256, 1, u"15", 15, nullptr, 1},     // one limit: both ends
      {1, 256, 1, u"15", 16, nullptr, 0},
      {1, 1, 1, u"5", 5, nullptr, 1},
      {1, 1, 1, u"05", 5, nullptr, 1},  // decimal, whatever the leading zero
      {1, 1, 1, u"5", 6, nullptr, 0},
      {1, 2, 1, u"5", 5, nullptr, 0},
      {1, 2, 1, u"5", 6, nullptr, 1},
      {1, 4, 1, u"5", 4, nullptr, 1},
      {1, 4, 1, u"5", 5, nullptr, 0},
      {1, 8, 1, u"5", 5, nullptr, 1},
      {1, 8, 1, u"5", 6, nullptr, 0},
      {1, 16, 1, u"5", 6, nullptr, 1},
      {1, 16, 1, u"5", 5, nullptr, 0},
      {1, 32, 1, u"5", 5, nullptr, 1},
      {1, 32, 1, u"5", 4, nullptr, 0},
      {1, 1, 1, u"abc", 0, nullptr, 1},  // no number reads as 0
      {1, 64, 1, u"5", 5, nullptr, kNoValue},
      {1, 128, 1, u"5", 5, nullptr, kNoValue},
      {1, 3, 1, u"5", 5, nullptr, kNoValue},  // not one operator
      {1, 512, 1, u"5", 5, nullptr, kNoValue},
      {5, 1, 1, u"20240105", 20240105, nullptr, 1},
      {5, 4, 1, u"20240101", 20231231, nullptr, 1},
      {5, 256, 1, u"20240101,20241231", 20240601, nullptr, 1},
      {5, 256, 1, u"20240101,20241231", 20250101, nullptr, 0},
      {5, 64, 1, u"2024", 20240101, nullptr, kNoValue},
      {2, 1, 1, u"1", 1.000004, nullptr, 1},  // within 0.00001
      {2, 1, 1, u"1", 1.00002, nullptr, 0},
      {2, 2, 1, u"1", 1.00002, nullptr, 1},
      {2, 2, 1, u"1", 1.000004, nullptr, 0},
      {2, 1, 3, u"1.5", 15000, nullptr, 1},  // 1.5 万
      {2, 16, 3, u"1.5", 15000.5, nullptr, 1},
      {2, 1, 6, u"150", 1.5, nullptr, 1},  // hundredths
      {2, 1, 7, u"1500", 1.5, nullptr, 1},
      {2, 1, 9, u"1.5", 1.5, nullptr, 1},  // an unknown magnitude scales nothing
      {2, 256, 2, u"1,2", 1500, nullptr, 1},  // 千
      {2, 256, 2, u"1,2", 2001, nullptr, 0},
      {2, 256, 2, u"2,1", 1500, nullptr, 0},
      {2, 256, 5, u"1", 1e8, nullptr, 1},  // one limit: both ends, scaled
      {2, 4, 4, u"2", 1999999, nullptr, 1},
      {2, 4, 4, u"2", 2000000, nullptr, 0},
      {2, 8, 1, u"2.5", 2.5, nullptr, 1},
      {2, 32, 1, u"2.5", 2.4, nullptr, 0},
      {2, 64, 1, u"2", 2, nullptr, kNoValue},
      {3, 1, 1, u"abc", 0, u"abc", 1},
      {3, 1, 1, u"abc", 0, u"ABC", 0},  // case-sensitive
      {3, 2, 1, u"abc", 0, u"abd", 1},
      {3, 2, 1, u"abc", 0, u"abc", 0},
      {3, 64, 1, u"", 0, u"任何", 1},
      {3, 64, 1, u"债", 0, u"债券基金", 1},
      {3, 64, 1, u"b", 0, u"ABC", 0},
      {3, 128, 1, u"债", 0, u"股票基金", 1},
      {3, 128, 1, u"债", 0, u"债券基金", 0},
      {3, 256, 1, u"a,c", 0, u"b", kNoValue},
      {3, 4, 1, u"b", 0, u"a", kNoValue},
      {4, 1, 1, u"1", 1, nullptr, kNoValue},  // boolean columns test nothing
  };
  CalcIndicatorEvnironment::SetFinished();
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " op " << row.op << " ratio " << row.ratio << " "
                                    << ToUtf8(row.limits) << " cell " << row.number);
    auto table = ExprIndicatorTable(row.type, 1);
    if (row.type == 2)
      table->SetCell(0, 0, row.number);
    else if (row.type == 3)
      table->SetCell(0, 0, CString(row.text));
    else
      table->SetCell(0, 0, static_cast<int>(row.number));
    MarkExprCellValid(*table, 0, 0);
    ExprIndicatorFunction test(101, table.get(), 0, row.op, row.ratio, row.limits);
    EXPECT_EQ(test.GetDataType(), 4);
    int result = -7;
    const bool has = test.GetValue(0, result);
    EXPECT_EQ(has ? result : kNoValue, row.expected);
  }
}

TEST_F(ExprNodeTest, IndicatorTestsAnswerNothingUntilTheCalculationHasFinished) {
  auto table = ExprIndicatorTable(1, 2);
  table->SetCell(0, 0, 15);
  MarkExprCellValid(*table, 0, 0);  // row 1 never received data
  ExprIndicatorFunction test(101, table.get(), 0, 16, 1, u"10");
  ExprIndicatorFunction value(101, table.get(), 0, 0, 1, u"");
  int result = 0;
  EXPECT_FALSE(test.GetValue(0, result));
  EXPECT_FALSE(value.GetValue(0, result));
  EXPECT_FALSE(test.Calc());

  CalcIndicatorEvnironment::SetFinished();
  EXPECT_TRUE(test.Calc());
  ASSERT_TRUE(test.GetValue(0, result));
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(test.GetValue(1, result));  // an invalid cell
  double real = 0;
  EXPECT_FALSE(test.GetValue(0, real));  // a test answers the integer access only

  // Value mode yields the cell itself, in the column's type.
  EXPECT_EQ(value.GetDataType(), 1);
  ASSERT_TRUE(value.GetValue(0, result));
  EXPECT_EQ(result, 15);
  CalcIndicatorEvnironment::Reset();
  EXPECT_FALSE(test.GetValue(0, result));
}

TEST_F(ExprNodeTest, AnIndicatorTestOutsideItsTableIsInvalid) {
  CalcIndicatorEvnironment::SetFinished();
  auto table = ExprIndicatorTable(2, 1);
  table->SetCell(0, 0, 1.0);
  MarkExprCellValid(*table, 0, 0);
  ExprIndicatorFunction past(101, table.get(), 1, 1, 1, u"1");
  ExprIndicatorFunction negative(101, table.get(), -1, 0, 1, u"");
  ExprIndicatorFunction noTable(101, nullptr, 0, 1, 1, u"1");
  ExprIndicatorFunction bare(101);
  for (ExprIndicatorFunction* test : {&past, &negative, &noTable, &bare}) {
    EXPECT_EQ(test->GetDataType(), 0);
    const ExprReads reads = ReadExprRow(*test, 0);
    EXPECT_FALSE(reads.hasInt || reads.hasReal || reads.hasText);
  }
  ExprIndicatorFunction real(101, table.get(), 0, 0, 1, u"");
  EXPECT_EQ(ReadExprRow(real, 0).realValue, 1.0);
  EXPECT_TRUE(real.IsKindOf(RUNTIME_CLASS(ExprFunction)));
}

TEST_F(ExprNodeTest, AVariableOverAConstantHasANameButNoColumn) {
  ExprVariable variable(new ExprConstInteger(7));
  EXPECT_EQ(variable.GetVarName(), u"#1");
  int type = -1, column = 0;
  ASSERT_TRUE(Environment()->GetVarInfo(u"#1", type, column));
  EXPECT_EQ(column, -1);
  const ExprReads reads = ReadExprRow(variable, 2);
  EXPECT_TRUE(reads.hasInt);
  EXPECT_EQ(reads.intValue, 7);
  EXPECT_FALSE(reads.hasReal);
  std::unique_ptr<ExprValue> reference(variable.GetReference());
  EXPECT_EQ(reference->GetDataType(), 1);
  EXPECT_EQ(ReadExprRow(*reference, 0).intValue, 7);
}

TEST_F(ExprNodeTest, AVariableOverNoTypeStaysUnnamed) {
  ExprVariable variable(new ExprValue);
  EXPECT_EQ(variable.GetVarName(), u"");
  EXPECT_EQ(variable.GetDataType(), 0);
  const ExprReads reads = ReadExprRow(variable, 0);
  EXPECT_FALSE(reads.hasInt || reads.hasReal || reads.hasText);
  ExprVariable empty;
  EXPECT_FALSE(empty.Calc());
  EXPECT_FALSE(ReadExprRow(empty, 0).hasInt);
}

TEST_F(ExprNodeTest, VariablesComputeTheirColumnsOnce) {
  auto source = ExprIndicatorTable(1, 3);
  for (int row = 0; row < 3; ++row) source->SetCell(row, 0, 10 * (row + 1));
  MarkExprCellValid(*source, 0, 0);
  MarkExprCellValid(*source, 2, 0);  // row 1 has no value
  {
    ExprVariable test(new ExprIndicatorFunction(101, source.get(), 0, 16, 1, u"15"));
    ExprVariable value(new ExprIndicatorFunction(102, source.get(), 0, 0, 1, u""));
    EXPECT_EQ(test.GetVarName(), u"#1");
    EXPECT_EQ(value.GetVarName(), u"#2");
    EXPECT_EQ(ColumnOf(u"#1"), 0);
    EXPECT_EQ(ColumnOf(u"#2"), 1);
    EXPECT_EQ(test.GetDataType(), 4);

    // Before the results arrived the test stores nothing, yet counts as computed.
    int result = -1;
    ASSERT_TRUE(test.GetValue(0, result));
    EXPECT_EQ(result, 0);
    CalcIndicatorEvnironment::SetFinished();
    ASSERT_TRUE(test.GetValue(2, result));
    EXPECT_EQ(result, 0);
    test.SetRecalc();
    const int expected[] = {0, 0, 1};  // row 1 is not written and reads the column's 0
    for (int row = 0; row < 3; ++row) {
      ASSERT_TRUE(test.GetValue(row, result)) << row;
      EXPECT_EQ(result, expected[row]) << row;
    }
    ASSERT_TRUE(value.GetValue(1, result));
    EXPECT_EQ(result, 20);
    source->SetCell(1, 0, 99);  // computed once: later changes do not show
    ASSERT_TRUE(value.GetValue(1, result));
    EXPECT_EQ(result, 20);
    double real = 0;
    EXPECT_FALSE(value.GetValue(1, real));
  }
  EXPECT_EQ(ColumnOf(u"#1"), -1);
  EXPECT_EQ(ColumnOf(u"#2"), -1);
  EXPECT_EQ(Environment()->GetTable()->GetColCount(), 0);
}

TEST_F(ExprNodeTest, AssigningAnExpressionReregistersTheVariable) {
  CalcIndicatorEvnironment::SetFinished();
  auto source = ExprIndicatorTable(2, 3);
  source->SetCell(1, 0, 3.5);
  ExprVariable other(new ExprIndicatorFunction(101, source.get(), 0, 0, 1, u""));  // "#1", column 0
  ExprVariable variable;
  EXPECT_EQ(variable.AssignExpr(nullptr), nullptr);
  EXPECT_EQ(variable.AssignExpr(new ExprIndicatorFunction(101, source.get(), 0, 1, 1, u"3.5")), nullptr);
  EXPECT_EQ(variable.GetVarName(), u"#2");
  EXPECT_EQ(ColumnOf(u"#2"), 1);

  std::unique_ptr<ExprValue> previous(variable.AssignExpr(new ExprConstDouble(2.5)));
  EXPECT_TRUE(previous->IsKindOf(RUNTIME_CLASS(ExprIndicatorFunction)));
  EXPECT_EQ(variable.GetVarName(), u"#2");
  EXPECT_EQ(ColumnOf(u"#2"), -1);
  EXPECT_EQ(Environment()->GetTable()->GetColCount(), 1);
  EXPECT_EQ(ReadExprRow(variable, 0).realValue, 2.5);

  previous.reset(variable.AssignExpr(new ExprIndicatorFunction(101, source.get(), 0, 0, 1, u"")));
  EXPECT_TRUE(previous->IsKindOf(RUNTIME_CLASS(ExprConstDouble)));
  EXPECT_EQ(ColumnOf(u"#2"), 1);
  double real = 0;
  ASSERT_TRUE(variable.GetValue(1, real));
  EXPECT_EQ(real, 3.5);

  previous.reset(variable.AssignExpr(nullptr));
  EXPECT_NE(previous, nullptr);
  EXPECT_EQ(variable.GetVarName(), u"");
  EXPECT_EQ(ColumnOf(u"#2"), -1);
  EXPECT_EQ(ColumnOf(u"#1"), 0);
  EXPECT_FALSE(variable.GetValue(1, real));
}

// Three rows of reals in `columns` columns: column c holds 100 * (c + 1) +
// row, so that a figure read from any other column shows.
std::unique_ptr<TableTemp> FiguresTable(int columns) {
  auto table = std::make_unique<TableTemp>();
  table->AppendRow(3);
  table->AppendCol(2, columns);
  for (int column = 0; column < columns; ++column)
    for (int row = 0; row < 3; ++row) table->SetCell(row, column, 100.0 * (column + 1) + row);
  return table;
}

// A variable over the cells of one column of the source.
std::unique_ptr<ExprVariable> VariableOver(TableTemp& source, int column) {
  return std::make_unique<ExprVariable>(new ExprIndicatorFunction(101 + column, &source, column, 0, 1, u""));
}

// The real of each of three rows, -1 for a row without value.
std::vector<double> ReadReals(ExprValue& node) {
  std::vector<double> values;
  for (int row = 0; row < 3; ++row) {
    double value = -1;
    values.push_back(node.GetValue(row, value) ? value : -1);
  }
  return values;
}

// Variables and calls kept the index their column had when they registered,
// while a variable that gave its column up (reassigned to a constant or to
// nothing, or destroyed) moved the later columns down under them: they read,
// and computed into, the columns of the nodes made after. Each node is
// computed first and read back after all are, since a node that computes
// into another's column reads its own figures until that one computes too.
TEST_F(ExprNodeTest, LaterNodesKeepTheirOwnColumnsWhenAnEarlierOneGoesAway) {
  CalcIndicatorEvnironment::SetFinished();
  auto source = FiguresTable(4);
  enum Leaving { kToConstant, kToNothing, kDestroyed };
  for (const Leaving leaving : {kToConstant, kToNothing, kDestroyed}) {
    for (const bool computedBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << "leaving " << leaving << ", computed before " << computedBefore);
      Environment()->InitEnvironment(3);
      auto first = VariableOver(*source, 0);
      auto middle = VariableOver(*source, 1);
      auto third = VariableOver(*source, 2);
      SysFunc_ABS absolute;  // |first|, in the column after the third's
      ExprValue* placeholder = nullptr;
      ASSERT_TRUE(absolute.AssignParameter(0, first->GetReference(), placeholder));
      delete placeholder;
      if (computedBefore) {
        ReadReals(*third);
        ReadReals(absolute);
      }
      switch (leaving) {
        case kToConstant: delete middle->AssignExpr(new ExprConstDouble(7.0)); break;
        case kToNothing: delete middle->AssignExpr(nullptr); break;
        case kDestroyed: middle.reset(); break;
      }
      auto fourth = VariableOver(*source, 3);
      for (ExprValue* node : std::initializer_list<ExprValue*>{third.get(), &absolute, fourth.get()}) ReadReals(*node);
      EXPECT_EQ(ReadReals(*third), (std::vector<double>{300, 301, 302}));
      EXPECT_EQ(ReadReals(absolute), (std::vector<double>{100, 101, 102}));
      EXPECT_EQ(ReadReals(*fourth), (std::vector<double>{400, 401, 402}));
      EXPECT_EQ(ReadReals(*first), (std::vector<double>{100, 101, 102}));
    }
  }
}

// A variable kept from an ended calculation changed or removed, when it was
// reassigned or destroyed, the entry under its old name, which by then
// stood for a variable of the current calculation: that one lost its column,
// or had another expression computed into it.
TEST_F(ExprNodeTest, AVariableOfAnEndedCalculationLeavesTheCurrentOneAlone) {
  CalcIndicatorEvnironment::SetFinished();
  auto source = FiguresTable(3);
  enum Change { kToConstant, kToNothing, kToAnotherColumn, kDestroyed };
  for (const Change change : {kToConstant, kToNothing, kToAnotherColumn, kDestroyed}) {
    SCOPED_TRACE(testing::Message() << "change " << change);
    Environment()->InitEnvironment(3);
    auto earlier = VariableOver(*source, 0);
    Environment()->InitEnvironment(3);
    auto current = VariableOver(*source, 1);
    ASSERT_EQ(current->GetVarName(), earlier->GetVarName());
    EXPECT_EQ(ReadReals(*earlier), (std::vector<double>{-1, -1, -1}));  // its calculation has ended
    ReadReals(*current);
    switch (change) {
      case kToConstant: delete earlier->AssignExpr(new ExprConstDouble(7.0)); break;
      case kToNothing: delete earlier->AssignExpr(nullptr); break;
      case kToAnotherColumn:
        delete earlier->AssignExpr(new ExprIndicatorFunction(103, source.get(), 2, 0, 1, u""));
        EXPECT_EQ(ReadReals(*earlier), (std::vector<double>{300, 301, 302}));
        break;
      case kDestroyed: earlier.reset(); break;
    }
    EXPECT_EQ(ReadReals(*current), (std::vector<double>{200, 201, 202}));
    EXPECT_EQ(ColumnOf(current->GetVarName()), 0);
  }
}

TEST_F(ExprNodeTest, FunctionsTakeTheirShapeFromTheFirstVersion) {
  const struct {
    int id, type;
    std::vector<int> parameters;
  } cases[] = {
      {0, 0, {}},             // no such function
      {69999, 0, {}},         // no such indicator
      {70021, 1, {1, 1}},     // SUM, variadic: one more than listed
      {70001, 2, {4, 2, 2}},  // IF
      {70002, 4, {2, 2, 2}},  // BETWEEN: a boolean column
      {70011, 1, {1}},        // FACT
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.id);
    {
      ExprFunction function(row.id);
      EXPECT_EQ(function.GetDataType(), row.type);
      ASSERT_EQ(function.GetParameterCount(), static_cast<int>(row.parameters.size()));
      for (int index = 0; index < function.GetParameterCount(); ++index) {
        ExprValue* placeholder = new ExprConstInteger;
        ExprValue* previous = nullptr;
        ASSERT_TRUE(function.AssignParameter(index, placeholder, previous));
        EXPECT_TRUE(previous->IsKindOf(RUNTIME_CLASS(ExprConstant)));
        EXPECT_EQ(previous->GetDataType(), row.parameters[index]) << index;
        delete previous;
      }
      // Without its own Calc a function has no values.
      const ExprReads reads = ReadExprRow(function, 0);
      EXPECT_FALSE(reads.hasInt || reads.hasReal || reads.hasText);
      if (row.type != 0) {
        CString name;
        name.Format(u"##%d_1", row.id);
        int type = 0, column = -1;
        ASSERT_TRUE(Environment()->GetVarInfo(name, type, column));
        EXPECT_EQ(type, row.type);
        EXPECT_EQ(column, 0);
      }
    }
    EXPECT_EQ(Environment()->GetTable()->GetColCount(), 0);  // the destructor gave its column back
  }
}

TEST_F(ExprNodeTest, AssignParameterRefusesWhatItCannotPlace) {
  ExprFunction first(70001);
  ExprFunction second(70001);
  EXPECT_EQ(ColumnOf(u"##70001_2"), 1);
  ExprConstBoolean replacement(true);
  ExprValue* previous = &replacement;
  EXPECT_FALSE(second.AssignParameter(3, &replacement, previous));
  EXPECT_FALSE(second.AssignParameter(-1, &replacement, previous));
  EXPECT_FALSE(second.AssignParameter(0, nullptr, previous));
  EXPECT_EQ(previous, &replacement);
  EXPECT_EQ(second.GetParameterCount(), 3);
}

}  // namespace
