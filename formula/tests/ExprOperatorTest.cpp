// The operator nodes: their types, values and rows without a value, their
// priorities and parent links.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "formula/expr/ExprOperator.h"
#include "formula/function/CalcEnvironment.h"

namespace {

// An operand of a given type with a value only for the rows it lists; it
// counts how often it is asked.
class OpTestOperand : public ExprValue {
 public:
  OpTestOperand(int type, std::map<int, int> ints) : m_type(type), m_ints(std::move(ints)) {}
  int GetDataType() const override { return m_type; }
  bool GetValue(int row, int& out) override {
    ++m_asked;
    auto found = m_ints.find(row);
    if (found == m_ints.end()) return false;
    out = found->second;
    return true;
  }
  int Asked() const { return m_asked; }

 private:
  int m_type;
  std::map<int, int> m_ints;
  int m_asked = 0;
};

ExprValue* OpTestInt(int v) { return new ExprConstInteger(v); }
ExprValue* OpTestReal(double v) { return new ExprConstDouble(v); }
ExprValue* OpTestText(const char16_t* v) { return new ExprConstString(CString(v)); }
ExprValue* OpTestBool(bool v) { return new ExprConstBoolean(v); }
ExprValue* OpTestDate(int yyyymmdd) {
  auto* date = new ExprConstDate();
  date->SetValue(0, yyyymmdd);
  return date;
}

std::optional<int> OpTestReadInt(ExprValue& node, int row = 0) {
  int v = 0;
  if (!node.GetValue(row, v)) return std::nullopt;
  return v;
}

std::optional<double> OpTestReadReal(ExprValue& node, int row = 0) {
  double v = 0.0;
  if (!node.GetValue(row, v)) return std::nullopt;
  return v;
}

TEST(ExprOperatorTest, TypesFollowTheOperandsWithoutPromotion) {
  struct Case {
    const char* name;
    std::function<ExprOperator*()> make;
    int type;
  };
  const Case cases[] = {
      {"int * int", [] { return new ExprOpMul(OpTestInt(2), OpTestInt(3)); }, 1},
      {"real / real", [] { return new ExprOpDiv(OpTestReal(2), OpTestReal(3)); }, 2},
      {"int + real", [] { return new ExprOpAdd(OpTestInt(2), OpTestReal(3)); }, 0},
      {"missing left - int", [] { return new ExprOpSub(nullptr, OpTestInt(3)); }, 0},
      {"-int", [] { return new ExprOpNeg(OpTestInt(3)); }, 1},
      {"-nothing", [] { return new ExprOpNeg(); }, 0},
      {"(text)", [] { return new ExprOpGroup(OpTestText(u"a")); }, 3},
      {"date < date", [] { return new ExprOpLT(OpTestDate(20240101), OpTestDate(20240102)); }, 4},
      {"text = text", [] { return new ExprOpEQ(OpTestText(u"a"), OpTestText(u"b")); }, 4},
      {"int != real", [] { return new ExprOpNE(OpTestInt(1), OpTestReal(1)); }, 0},
      {"int >= missing", [] { return new ExprOpGE(OpTestInt(1), nullptr); }, 0},
      {"NOT bool", [] { return new ExprOpNOT(OpTestBool(true)); }, 4},
      {"NOT int", [] { return new ExprOpNOT(OpTestInt(1)); }, 0},
      {"bool AND bool", [] { return new ExprOpAND(OpTestBool(true), OpTestBool(false)); }, 4},
      {"bool OR int", [] { return new ExprOpOR(OpTestBool(true), OpTestInt(1)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ExprOperator> node(c.make());
    EXPECT_EQ(node->GetDataType(), c.type);
  }
}

TEST(ExprOperatorTest, IntegerArithmeticTruncatesWrapsAndRefusesWhatDoesNotFit) {
  struct Case {
    const char* name;
    std::function<ExprOperator*(ExprValue*, ExprValue*)> make;
    int l, r;
    std::optional<int> expected;
  };
  auto mul = [](ExprValue* l, ExprValue* r) { return new ExprOpMul(l, r); };
  auto div = [](ExprValue* l, ExprValue* r) { return new ExprOpDiv(l, r); };
  auto add = [](ExprValue* l, ExprValue* r) { return new ExprOpAdd(l, r); };
  auto sub = [](ExprValue* l, ExprValue* r) { return new ExprOpSub(l, r); };
  const Case cases[] = {
      {"7 / 2", div, 7, 2, 3},
      {"-7 / 2", div, -7, 2, -3},
      {"7 / 0", div, 7, 0, std::nullopt},
      // The quotient does not fit in 32 bits; the division used to stop the
      // program with SIGFPE.
      {"INT_MIN / -1", div, INT_MIN, -1, std::nullopt},
      {"INT_MIN / 1", div, INT_MIN, 1, INT_MIN},
      {"8 - 4", sub, 8, 4, 4},
      {"INT_MAX + 1 wraps", add, INT_MAX, 1, INT_MIN},
      {"INT_MIN - 1 wraps", sub, INT_MIN, 1, INT_MAX},
      {"65536 * 65536 wraps", mul, 65536, 65536, 0},
      {"-3 * 4", mul, -3, 4, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ExprOperator> node(c.make(OpTestInt(c.l), OpTestInt(c.r)));
    EXPECT_EQ(OpTestReadInt(*node), c.expected);
    EXPECT_EQ(OpTestReadReal(*node), std::nullopt) << "an integer node has no real access";
  }

  ExprOpNeg smallest(OpTestInt(INT_MIN));
  EXPECT_EQ(OpTestReadInt(smallest), INT_MIN) << "negation wraps too";
  ExprOpNeg five(OpTestInt(5));
  EXPECT_EQ(OpTestReadInt(five), -5);
}

TEST(ExprOperatorTest, RealArithmeticAndTheSmallestDivisor) {
  struct Case {
    const char* name;
    ExprOperator* node;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"1 / 0.00005", new ExprOpDiv(OpTestReal(1.0), OpTestReal(0.00005)), std::nullopt},
      {"1 / -0.00005", new ExprOpDiv(OpTestReal(1.0), OpTestReal(-0.00005)), std::nullopt},
      {"1 / 0.0001", new ExprOpDiv(OpTestReal(1.0), OpTestReal(0.0001)), 10000.0},
      {"1.5 * 2", new ExprOpMul(OpTestReal(1.5), OpTestReal(2.0)), 3.0},
      {"1.5 + 2", new ExprOpAdd(OpTestReal(1.5), OpTestReal(2.0)), 3.5},
      {"1.5 - 2", new ExprOpSub(OpTestReal(1.5), OpTestReal(2.0)), -0.5},
      {"-(1.5)", new ExprOpNeg(OpTestReal(1.5)), -1.5},
      {"int + real", new ExprOpAdd(OpTestInt(1), OpTestReal(2.0)), std::nullopt},
      {"missing left - 2", new ExprOpSub(nullptr, OpTestReal(2.0)), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ExprOperator> node(c.node);
    const std::optional<double> value = OpTestReadReal(*node);
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.expected);
    }
    EXPECT_EQ(OpTestReadInt(*node), std::nullopt);
  }
}

TEST(ExprOperatorTest, ComparisonsByTheOperandsType) {
  enum Op { LT, GT, LE, GE, EQ, NE };
  auto make = [](Op op, ExprValue* l, ExprValue* r) -> ExprOperator* {
    switch (op) {
      case LT: return new ExprOpLT(l, r);
      case GT: return new ExprOpGT(l, r);
      case LE: return new ExprOpLE(l, r);
      case GE: return new ExprOpGE(l, r);
      case EQ: return new ExprOpEQ(l, r);
      default: return new ExprOpNE(l, r);
    }
  };
  struct Case {
    const char* name;
    Op op;
    std::function<ExprValue*()> l, r;
    std::optional<int> expected;
  };
  auto real = [](double v) { return [v] { return OpTestReal(v); }; };
  auto text = [](const char16_t* v) { return [v] { return OpTestText(v); }; };
  auto date = [](int v) { return [v] { return OpTestDate(v); }; };
  auto integer = [](int v) { return [v] { return OpTestInt(v); }; };
  const Case cases[] = {
      {"2.00005 = 2", EQ, real(2.00005), real(2.0), 1},
      {"2.0002 = 2", EQ, real(2.0002), real(2.0), 0},
      {"2.00005 != 2", NE, real(2.00005), real(2.0), 0},
      {"2.0002 != 2", NE, real(2.0002), real(2.0), 1},
      // Order compares reals directly, without the tolerance of equality.
      {"2.00005 > 2", GT, real(2.00005), real(2.0), 1},
      {"2.00005 <= 2", LE, real(2.00005), real(2.0), 0},
      {"2 >= 2", GE, real(2.0), real(2.0), 1},
      {"-1 < 1", LT, integer(-1), integer(1), 1},
      {"3 <= 3", LE, integer(3), integer(3), 1},
      {"3 != 3", NE, integer(3), integer(3), 0},
      {"20240101 < 20240102", LT, date(20240101), date(20240102), 1},
      {"20241231 > 20250101", GT, date(20241231), date(20250101), 0},
      {"abc < abd", LT, text(u"abc"), text(u"abd"), 1},
      {"B < a, case-sensitive", LT, text(u"B"), text(u"a"), 1},
      {"a = A", EQ, text(u"a"), text(u"A"), 0},
      {"ab >= ab", GE, text(u"ab"), text(u"ab"), 1},
      {"integer against a real literal", EQ, integer(1), real(1.0), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ExprOperator> node(make(c.op, c.l(), c.r()));
    EXPECT_EQ(OpTestReadInt(*node), c.expected);
    EXPECT_EQ(OpTestReadReal(*node), std::nullopt);
  }

  ExprOpEQ booleans(OpTestBool(true), OpTestBool(true));
  EXPECT_EQ(OpTestReadInt(booleans), 1);
  ExprOpLogic bare(OpTestInt(1), OpTestInt(1));
  EXPECT_EQ(bare.GetDataType(), 4);
  EXPECT_EQ(OpTestReadInt(bare), std::nullopt) << "the comparison base answers no value";
}

TEST(ExprOperatorTest, LogicCountsOnlyOneAsTrue) {
  ExprOpNOT notFalse(OpTestBool(false));
  EXPECT_EQ(OpTestReadInt(notFalse), 1);
  ExprOpNOT notTrue(OpTestBool(true));
  EXPECT_EQ(OpTestReadInt(notTrue), 0);
  ExprOpNOT notTwo(new OpTestOperand(4, {{0, 2}}));
  EXPECT_EQ(OpTestReadInt(notTwo), 1);

  struct Case {
    int l, r, andValue, orValue;
  };
  const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {2, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.l << " " << c.r);
    ExprOpAND both(new OpTestOperand(4, {{0, c.l}}), new OpTestOperand(4, {{0, c.r}}));
    EXPECT_EQ(OpTestReadInt(both), c.andValue);
    ExprOpOR either(new OpTestOperand(4, {{0, c.l}}), new OpTestOperand(4, {{0, c.r}}));
    EXPECT_EQ(OpTestReadInt(either), c.orValue);
  }
}

TEST(ExprOperatorTest, AnOperandWithoutValueLeavesTheRowWithoutValue) {
  // #1 has values in rows 0 and 1, #2 only in row 0.
  auto* first = new OpTestOperand(4, {{0, 0}, {1, 0}});
  auto* second = new OpTestOperand(4, {{0, 1}});
  ExprOpAND both(first, second);
  EXPECT_EQ(OpTestReadInt(both, 0), 0);
  EXPECT_EQ(second->Asked(), 1) << "no short-circuit: a false left still asks the right";
  EXPECT_EQ(OpTestReadInt(both, 1), std::nullopt) << "even though #1 is 0";

  // A left operand without value stops before the right is asked.
  auto* left = new OpTestOperand(4, {});
  auto* right = new OpTestOperand(4, {{0, 1}});
  ExprOpOR either(left, right);
  EXPECT_EQ(OpTestReadInt(either), std::nullopt);
  EXPECT_EQ(left->Asked(), 1);
  EXPECT_EQ(right->Asked(), 0);

  ExprOpAdd sum(new OpTestOperand(1, {{0, 1}}), new OpTestOperand(1, {{1, 1}}));
  EXPECT_EQ(OpTestReadInt(sum, 0), std::nullopt);
  EXPECT_EQ(OpTestReadInt(sum, 1), std::nullopt);
}

TEST(ExprOperatorTest, GroupForwardsEveryAccess) {
  ExprOpGroup text(OpTestText(u"abc"));
  CString out;
  ASSERT_TRUE(text.GetValue(0, out));
  EXPECT_EQ(out, CString(u"abc"));
  ExprOpGroup real(OpTestReal(1.5));
  EXPECT_EQ(OpTestReadReal(real), 1.5);
  ExprOpGroup integer(OpTestInt(7));
  EXPECT_EQ(OpTestReadInt(integer), 7);

  ExprOpGroup empty;
  EXPECT_EQ(empty.GetDataType(), 0);
  EXPECT_EQ(OpTestReadInt(empty), std::nullopt);
  EXPECT_FALSE(empty.GetValue(0, out));
  ExprOpGroup failed(new ExprOpAdd(OpTestInt(1), OpTestReal(1.0)));
  EXPECT_EQ(OpTestReadInt(failed), std::nullopt);
  EXPECT_EQ(OpTestReadReal(failed), std::nullopt);
}

TEST(ExprOperatorTest, PrioritiesAndArity) {
  struct Case {
    ExprOperator* node;
    int priority;
    bool unary;
  };
  const Case cases[] = {
      {new ExprOpNeg, 13, true},  {new ExprOpMul, 12, false}, {new ExprOpDiv, 12, false},  {new ExprOpAdd, 11, false},
      {new ExprOpSub, 11, false}, {new ExprOpLT, 5, false},   {new ExprOpGT, 5, false},    {new ExprOpLE, 5, false},
      {new ExprOpGE, 5, false},   {new ExprOpEQ, 4, false},   {new ExprOpNE, 4, false},    {new ExprOpNOT, 3, true},
      {new ExprOpAND, 2, false},  {new ExprOpOR, 1, false},   {new ExprOpGroup, 99, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ExprOperator> node(c.node);
    SCOPED_TRACE(node->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(node->GetPRI(), c.priority);
    EXPECT_EQ(node->IsUnary(), c.unary);
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(node->IsKindOf(RUNTIME_CLASS(ExprOperator)));
  }
  ExprOpLE le;
  EXPECT_TRUE(le.IsKindOf(RUNTIME_CLASS(ExprOpLogic)));
  ExprOpAND conjunction;
  EXPECT_FALSE(conjunction.IsKindOf(RUNTIME_CLASS(ExprOpLogic)));
}

TEST(ExprOperatorTest, OperatorOperandsKnowTheirParent) {
  auto* product = new ExprOpMul(OpTestInt(2), OpTestInt(3));
  auto* constant = OpTestInt(4);
  ExprOpSub difference(product, constant);
  EXPECT_EQ(product->GetParent(), &difference);
  EXPECT_EQ(OpTestReadInt(difference), 2);

  // (8 - 4) - 2, linked by replacing the right operand of the outer node.
  auto* inner = new ExprOpSub(OpTestInt(8), OpTestInt(4));
  ExprOpSub outer(nullptr, OpTestInt(2));
  EXPECT_EQ(outer.AssignLeft(inner), nullptr);
  EXPECT_EQ(inner->GetParent(), &outer);
  EXPECT_EQ(OpTestReadInt(outer), 2);

  std::unique_ptr<ExprValue> previous(outer.AssignRight(OpTestInt(1)));
  int v = 0;
  ASSERT_TRUE(previous->GetValue(0, v));
  EXPECT_EQ(v, 2);
  EXPECT_EQ(OpTestReadInt(outer), 3);

  ExprOpGroup group(new ExprOpNOT(OpTestBool(false)));
  std::unique_ptr<ExprValue> negation(group.AssignRight(nullptr));
  EXPECT_EQ(static_cast<ExprOperator*>(negation.get())->GetParent(), &group);
  EXPECT_EQ(group.GetDataType(), 0);
}

// Operators keep the type they work out until a tree changes: an operand
// replaced deep in a tree, or a variable beneath a reference given another
// expression, changes the type of every operator above it, which none of
// them is told.
TEST(ExprOperatorTest, ATypeChangeDeepInATreeIsSeenAbove) {
  auto* inner = new ExprOpNOT(OpTestBool(true));
  ExprOpNOT negation(new ExprOpGroup(inner));
  EXPECT_EQ(OpTestReadInt(negation), 1);
  delete inner->AssignRight(OpTestInt(1));
  EXPECT_EQ(negation.GetDataType(), 0);
  EXPECT_EQ(OpTestReadInt(negation), std::nullopt);
  delete inner->AssignRight(OpTestBool(false));
  EXPECT_EQ(OpTestReadInt(negation), 0);

  CalcEnvironment::GetInstance()->InitEnvironment(1);
  {
    ExprVariable variable(OpTestBool(true));
    ExprOpNOT overVariable(new ExprOpNOT(variable.GetReference()));
    EXPECT_EQ(OpTestReadInt(overVariable), 1);
    delete variable.AssignExpr(OpTestInt(1));
    EXPECT_EQ(OpTestReadInt(overVariable), std::nullopt);
    delete variable.AssignExpr(OpTestBool(false));
    EXPECT_EQ(OpTestReadInt(overVariable), 0);
  }
  CalcEnvironment::GetInstance()->InitEnvironment(0);
}

}  // namespace
