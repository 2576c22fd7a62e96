// The built-in functions: what each computes per row, which rows stay
// unwritten (they read back as the column's initial 0), and which arguments
// leave the node without any value. Expected figures come from the C
// library or from exact arithmetic worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "formula/function/CalcEnvironment.h"
#include "formula/function/SysFunc.h"

namespace {

// Sixteen digits are enough to give the doubles nearest to pi and e. Expected values derived from
// them are compared with a tolerance.
constexpr double kSysFuncTestPi = 3.141592653589793;
constexpr double kSysFuncTestE = 2.718281828459045;

// An argument with a value only in the rows that have one in its list.
template <class T, int kType>
class SysFuncTestArg : public ExprValue {
 public:
  // The position in the list is the row number, and std::nullopt marks a row without a value.
  explicit SysFuncTestArg(std::vector<std::optional<T>> rows) : m_rows(std::move(rows)) {}
  // The type number is separate from the C++ type: integers, booleans and dates are all held as
  // int here and differ only in this number, by which the functions accept or refuse an argument.
  int GetDataType() const override { return kType; }
  using ExprValue::GetValue;
  // The bounds are checked before the element is read, so a list shorter than the row count simply
  // has no value in the remaining rows. On false, out is left as it was.
  bool GetValue(int row, T& out) override {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_rows[row]) return false;
    out = *m_rows[row];
    return true;
  }

 private:
  std::vector<std::optional<T>> m_rows;
};
using SysFuncTestInts = SysFuncTestArg<int, 1>;
using SysFuncTestReals = SysFuncTestArg<double, 2>;
using SysFuncTestBools = SysFuncTestArg<int, 4>;

// A built-in call with exactly the given arguments, whatever its prototype's
// placeholders were.
template <class F>
class SysFuncTestCall : public F {
 public:
  // The placeholders are deleted first, because overwriting the vector would lose their pointers.
  // Replacing the whole vector also allows argument counts that differ from the prototype's, such
  // as IF with two arguments or PRODUCT with none. The members need this-> because the base class
  // depends on F.
  explicit SysFuncTestCall(std::vector<ExprValue*> args) {
    for (ExprValue* placeholder : this->parameters) delete placeholder;
    this->parameters = std::move(args);
  }
};

ExprValue* SysFuncTestReal(double v) { return new ExprConstDouble(v); }
ExprValue* SysFuncTestInt(int v) { return new ExprConstInteger(v); }

class SysFuncTest : public ::testing::Test {
 protected:
  // One row is enough for most tests, which read row 0 only. Tests that need more call StartRows
  // before they read.
  void SetUp() override { CalcEnvironment::GetInstance()->InitEnvironment(1); }
  // The environment is a single shared instance, so its row count is set back to 0 rather than
  // left for the next test.
  void TearDown() override { CalcEnvironment::GetInstance()->InitEnvironment(0); }

  static void StartRows(int rows) { CalcEnvironment::GetInstance()->InitEnvironment(rows); }

  template <class F>
  static std::unique_ptr<ExprFunction> Call(std::vector<ExprValue*> args) {
    return std::make_unique<SysFuncTestCall<F>>(std::move(args));
  }

  // The value of every row, nullopt for a row without value.
  template <class T>
  static std::vector<std::optional<T>> Read(ExprFunction& node) {
    // The two kinds of missing result stay apart here. A node that refuses its arguments answers
    // false, which gives nullopt, while a row that an accepting node left unwritten answers true
    // with 0.
    std::vector<std::optional<T>> values;
    for (int row = 0; row < CalcEnvironment::GetInstance()->GetRowCount(); ++row) {
      T v{};
      values.push_back(node.GetValue(row, v) ? std::optional<T>(v) : std::nullopt);
    }
    return values;
  }
  // Looks at row 0 only, so the environment must have at least one row. That is enough to
  // recognise a refusal even after StartRows has set more.
  static std::optional<double> ReadReal(ExprFunction& node) { return Read<double>(node)[0]; }
  static std::optional<int> ReadInt(ExprFunction& node) { return Read<int>(node)[0]; }
};

TEST_F(SysFuncTest, EachIdMakesItsClassWithTheFirstVersionOfItsPrototype) {
  struct Case {
    int id;
    const char* className;
    int type;
    int parameters;
  };
  // The type column uses the same numbers as the argument classes above: 1 integer, 2 real, 4
  // boolean. It is the type of the result column, which decides what a function can store.
  const Case cases[] = {
      {70001, "SysFunc_IF", 2, 3},      {70002, "SysFunc_BETWEEN", 4, 3},  {70003, "SysFunc_ABS", 2, 1},
      {70004, "SysFunc_ACOS", 2, 1},    {70005, "SysFunc_ASIN", 2, 1},     {70006, "SysFunc_ATAN", 2, 1},
      {70007, "SysFunc_COS", 2, 1},     {70008, "SysFunc_COSH", 2, 1},     {70009, "SysFunc_DEGREES", 2, 1},
      {70010, "SysFunc_EXP", 2, 1},     {70011, "SysFunc_FACT", 1, 1},     {70012, "SysFunc_LN", 2, 1},
      {70013, "SysFunc_LOG10", 2, 1},   {70014, "SysFunc_MOD", 1, 2},      {70015, "SysFunc_POWER", 2, 2},
      {70016, "SysFunc_PRODUCT", 2, 2}, {70017, "SysFunc_QUOTIENT", 1, 2}, {70018, "SysFunc_RADIANS", 2, 1},
      {70019, "SysFunc_SIN", 2, 1},     {70020, "SysFunc_SINH", 2, 1},     {70021, "SysFunc_SUM", 1, 2},
      {70022, "SysFunc_SQRT", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::unique_ptr<ExprFunction> node(CreateSysFunction(c.id));
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_EQ(node->GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(ExprFunction));
    EXPECT_EQ(node->GetDataType(), c.type);
    EXPECT_EQ(node->GetParameterCount(), c.parameters);
  }
  // The ids just below and just above the range give no node.
  EXPECT_EQ(CreateSysFunction(70000), nullptr);
  EXPECT_EQ(CreateSysFunction(70023), nullptr);
}

TEST_F(SysFuncTest, FunctionsOfOneReal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int id;
    double argument;
    std::optional<double> expected;  // nullopt: the row stays unwritten
  };
  // The logarithm stores whatever the C library returns, so ln 0 is a written minus infinity and
  // ln -1 a written NaN. ACOS, ASIN and SQRT instead leave the row unwritten when the argument is
  // outside their domain.
  const Case cases[] = {
      {70004, 1.0, 0.0},
      {70004, -1.0, kSysFuncTestPi},
      {70004, 1.0000001, std::nullopt},
      {70005, 1.0, kSysFuncTestPi / 2},
      {70005, -1.5, std::nullopt},
      {70006, 1.0, kSysFuncTestPi / 4},
      {70007, kSysFuncTestPi, -1.0},
      {70008, 1.0, (kSysFuncTestE + 1 / kSysFuncTestE) / 2},
      {70009, kSysFuncTestPi / 2, 90.0},
      {70010, 1.0, kSysFuncTestE},
      {70012, kSysFuncTestE, 1.0},
      {70012, 0.0, -inf},
      {70012, -1.0, nan},
      {70013, 1000.0, 3.0},
      {70018, 90.0, kSysFuncTestPi / 2},
      {70019, kSysFuncTestPi / 2, 1.0},
      {70020, 1.0, (kSysFuncTestE - 1 / kSysFuncTestE) / 2},
      {70022, 0.0, 0.0},
      {70022, 2.25, 1.5},
      {70022, -1.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << "(" << c.argument << ")");
    std::unique_ptr<ExprFunction> node(CreateSysFunction(c.id));
    ExprValue* previous = nullptr;
    // The replaced placeholder comes back through previous, and the caller has to delete it.
    ASSERT_TRUE(node->AssignParameter(0, SysFuncTestReal(c.argument), previous));
    delete previous;
    const std::optional<double> value = ReadReal(*node);
    // Holds for the unwritten rows too, since the node accepted its argument; they are then
    // compared with 0.0.
    ASSERT_TRUE(value.has_value());
    const double expected = c.expected.value_or(0.0);
    // NaN is unequal even to itself and needs its own check. Infinities are compared exactly, sign
    // included, and only finite values get a tolerance.
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(*value));
    else if (std::isinf(expected))
      EXPECT_EQ(*value, expected);
    else
      EXPECT_NEAR(*value, expected, 1e-12);

    // An integer argument is refused: no value at all.
    std::unique_ptr<ExprFunction> refused(CreateSysFunction(c.id));
    // A fresh node is used, so no result of the real argument can show through.
    ASSERT_TRUE(refused->AssignParameter(0, SysFuncTestInt(1), previous));
    delete previous;
    EXPECT_EQ(ReadReal(*refused), std::nullopt);
  }
}

TEST_F(SysFuncTest, IfChoosesPerRowAndStoresOnlyRealBranches) {
  StartRows(4);
  // Row 1 chooses a branch without value, row 3 has no condition, and a
  // condition of 2 is not 1.
  auto node =
      Call<SysFunc_IF>({new SysFuncTestBools({1, 0, 2, std::nullopt}), new SysFuncTestReals({1.5, 2.5, 3.5, 4.5}),
                        new SysFuncTestReals({10.0, std::nullopt, 30.0, 40.0})});
  // Row 0 takes 1.5 from the second argument and row 2 takes 30.0 from the third. Nothing is
  // stored in rows 1 and 3.
  EXPECT_EQ(Read<double>(*node), (std::vector<std::optional<double>>{1.5, 0.0, 30.0, 0.0}));

  // Two integer or two text branches are an accepted combination, but the result column is real.
  // All four rows therefore read as 0.0 instead of nullopt, unlike the refusals further down.
  auto integers = Call<SysFunc_IF>({new ExprConstBoolean(true), SysFuncTestInt(5), SysFuncTestInt(6)});
  EXPECT_EQ(Read<double>(*integers), (std::vector<std::optional<double>>(4, 0.0)));
  auto texts = Call<SysFunc_IF>(
      {new ExprConstBoolean(true), new ExprConstString(CString(u"a")), new ExprConstString(CString(u"b"))});
  EXPECT_EQ(Read<double>(*texts), (std::vector<std::optional<double>>(4, 0.0)));

  // Each of these breaks one condition for any result: a boolean condition, two branches of the
  // same type, and a third argument.
  auto integerCondition = Call<SysFunc_IF>({SysFuncTestInt(1), SysFuncTestReal(1), SysFuncTestReal(2)});
  EXPECT_EQ(ReadReal(*integerCondition), std::nullopt);
  auto mixedBranches = Call<SysFunc_IF>({new ExprConstBoolean(true), SysFuncTestReal(1), SysFuncTestInt(2)});
  EXPECT_EQ(ReadReal(*mixedBranches), std::nullopt);
  auto twoArguments = Call<SysFunc_IF>({new ExprConstBoolean(true), SysFuncTestReal(1)});
  EXPECT_EQ(ReadReal(*twoArguments), std::nullopt);
}

TEST_F(SysFuncTest, BetweenIncludesBothEndsInEitherOrder) {
  struct Case {
    int v, a, b;
    int expected;
  };
  // The first and fourth cases give the larger bound first. 10 and 1 are the ends themselves and
  // count as inside, while 11 and 0 lie one step outside.
  const Case cases[] = {{5, 10, 1, 1}, {5, 1, 10, 1}, {10, 1, 10, 1}, {1, 10, 1, 1}, {11, 1, 10, 0}, {0, 1, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " " << c.a << " " << c.b);
    auto integers = Call<SysFunc_BETWEEN>({SysFuncTestInt(c.v), SysFuncTestInt(c.a), SysFuncTestInt(c.b)});
    EXPECT_EQ(ReadInt(*integers), c.expected);
    auto reals = Call<SysFunc_BETWEEN>({SysFuncTestReal(c.v), SysFuncTestReal(c.a), SysFuncTestReal(c.b)});
    EXPECT_EQ(ReadInt(*reals), c.expected);
  }
  // Dates are integers in year, month, day order, so comparing the numbers compares the days:
  // 20240301 lies between 20240101 and 20241231.
  auto dates = Call<SysFunc_BETWEEN>({new SysFuncTestArg<int, 5>({20240301}), new SysFuncTestArg<int, 5>({20240101}),
                                      new SysFuncTestArg<int, 5>({20241231})});
  EXPECT_EQ(ReadInt(*dates), 1);
  // All three arguments must share one type, and booleans are refused even when they do.
  auto mixed = Call<SysFunc_BETWEEN>({SysFuncTestInt(5), SysFuncTestReal(1), SysFuncTestReal(10)});
  EXPECT_EQ(ReadInt(*mixed), std::nullopt);
  auto booleans =
      Call<SysFunc_BETWEEN>({new ExprConstBoolean(true), new ExprConstBoolean(false), new ExprConstBoolean(true)});
  EXPECT_EQ(ReadInt(*booleans), std::nullopt);
}

TEST_F(SysFuncTest, AbsStoresOnlyReals) {
  auto real = Call<SysFunc_ABS>({SysFuncTestReal(-2.5)});
  EXPECT_EQ(ReadReal(*real), 2.5);
  // Integers are computed (the smallest one without overflow) but the real
  // column does not take them.
  for (int v : {-3, INT_MIN}) {
    // The 0.0 is the column's initial value, not a result: the node accepts the integer, so the
    // row reads back, but no absolute value is stored in it.
    auto integer = Call<SysFunc_ABS>({SysFuncTestInt(v)});
    EXPECT_EQ(ReadReal(*integer), 0.0);
  }
  // The text is refused as a whole; it is not read as the number -1.
  auto text = Call<SysFunc_ABS>({new ExprConstString(CString(u"-1"))});
  EXPECT_EQ(ReadReal(*text), std::nullopt);
}

TEST_F(SysFuncTest, FactorialWrapsAt32Bits) {
  struct Case {
    int v;
    int expected;  // 0 also for the unwritten row of a negative argument
  };
  // The low 32 bits follow from the factors of two. 33! has 16 + 8 + 4 + 2 + 1 = 31 of them, so
  // only the top bit remains, which is INT_MIN. 34 adds one more, and from there on the low 32
  // bits are 0.
  const Case cases[] = {
      {0, 1},        {1, 1},       {5, 120}, {12, 479001600}, {13, 1932053504},  // 13! = 6227020800, less 2^32
      {33, INT_MIN},  // 33! holds 2^31 exactly once more than 2^32 can
      {34, 0},       {INT_MAX, 0}, {-1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    auto node = Call<SysFunc_FACT>({SysFuncTestInt(c.v)});
    EXPECT_EQ(ReadInt(*node), c.expected);
  }
  // A real argument is refused even when it is a whole number.
  auto real = Call<SysFunc_FACT>({SysFuncTestReal(5)});
  EXPECT_EQ(ReadInt(*real), std::nullopt);
}

TEST_F(SysFuncTest, ModTakesTheSignOfTheDividend) {
  struct Case {
    int a, b;
    int expected;  // 0 for an unwritten row
  };
  // Division truncates toward zero, so the remainder follows the dividend: -7 = 3 * -2 - 1, and 7
  // = -3 * -2 + 1. For INT_MIN, 3 * -715827882 is -2147483646, which leaves -2. A divisor of 0
  // leaves the row unwritten.
  const Case cases[] = {
      {7, 3, 1},
      {-7, 3, -1},
      {7, -3, 1},
      {7, 0, 0},
      {INT_MIN, 3, -2},
      // The remainder comes from a quotient that does not fit in 32 bits; it
      // used to stop the program with SIGFPE.
      {INT_MIN, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " % " << c.b);
    auto node = Call<SysFunc_MOD>({SysFuncTestInt(c.a), SysFuncTestInt(c.b)});
    EXPECT_EQ(ReadInt(*node), c.expected);
  }
  // One real argument among two is enough for a refusal.
  auto real = Call<SysFunc_MOD>({SysFuncTestInt(7), SysFuncTestReal(3)});
  EXPECT_EQ(ReadInt(*real), std::nullopt);
}

TEST_F(SysFuncTest, PowerToIntegerAndRealExponents) {
  struct Case {
    double a;
    int n;
    double expected;
  };
  // A negative exponent gives the reciprocal of the positive power: 2^-2 is 1 / 4, and 0^-1 is 1 /
  // 0, an infinity. With INT_MIN the power itself overflows to infinity, and its reciprocal is 0.
  const Case cases[] = {
      {2.0, -2, 0.25},
      {2.0, 10, 1024.0},
      {-2.0, 3, -8.0},
      {5.0, 0, 1.0},
      {2.0, INT_MIN, 0.0},  // 1 / 2^(2^31): the magnitude of INT_MIN is taken without overflow
      {0.0, -1, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " ^ " << c.n);
    auto node = Call<SysFunc_POWER>({SysFuncTestReal(c.a), SysFuncTestInt(c.n)});
    // An exact comparison works because every expected value here is exactly representable as a
    // double.
    EXPECT_EQ(ReadReal(*node), c.expected);
  }
  auto real = Call<SysFunc_POWER>({SysFuncTestReal(2.0), SysFuncTestReal(0.5)});
  // The square root is irrational, so this comparison allows a few units in the last place.
  // value() throws if the node refused, which also fails the test.
  EXPECT_DOUBLE_EQ(ReadReal(*real).value(), std::sqrt(2.0));
  // The exponent may be an integer or a real, but the base must be real.
  auto integerBase = Call<SysFunc_POWER>({SysFuncTestInt(2), SysFuncTestInt(2)});
  EXPECT_EQ(ReadReal(*integerBase), std::nullopt);
}

TEST_F(SysFuncTest, ProductAndSumLeaveOutFurtherArgumentsWithoutValue) {
  StartRows(3);
  // Row 1 lacks the first argument, row 2 the second.
  auto product = Call<SysFunc_PRODUCT>({new SysFuncTestReals({2.0, std::nullopt, 2.0}),
                                        new SysFuncTestReals({3.0, 3.0, std::nullopt}), SysFuncTestReal(4.0)});
  // Row 0 is 2 * 3 * 4 = 24, and row 2 skips its missing factor: 2 * 4 = 8. Row 1 stays unwritten
  // although its other factors have values, because the first argument is required.
  EXPECT_EQ(Read<double>(*product), (std::vector<std::optional<double>>{24.0, 0.0, 8.0}));
  auto sum = Call<SysFunc_SUM>(
      {new SysFuncTestInts({1, std::nullopt, 1}), new SysFuncTestInts({2, 2, std::nullopt}), SysFuncTestInt(4)});
  // The same rule for sums: 1 + 2 + 4 = 7, nothing without the first argument, then 1 + 4 = 5.
  EXPECT_EQ(Read<int>(*sum), (std::vector<std::optional<int>>{7, 0, 5}));

  // One argument is enough, although the prototype has two.
  auto single = Call<SysFunc_SUM>({SysFuncTestInt(9)});
  EXPECT_EQ(Read<int>(*single), (std::vector<std::optional<int>>(3, 9)));
  // INT_MAX + 1 wraps round to the smallest integer.
  auto wrapping = Call<SysFunc_SUM>({SysFuncTestInt(INT_MAX), SysFuncTestInt(1)});
  EXPECT_EQ(Read<int>(*wrapping), (std::vector<std::optional<int>>(3, INT_MIN)));

  // The other kind is computed (integer products wrap) but not stored.
  auto integerProduct = Call<SysFunc_PRODUCT>({SysFuncTestInt(65536), SysFuncTestInt(65536)});
  EXPECT_EQ(Read<double>(*integerProduct), (std::vector<std::optional<double>>(3, 0.0)));
  // The sum would be 3.5, but the integer column does not take a real.
  auto realSum = Call<SysFunc_SUM>({SysFuncTestReal(1.5), SysFuncTestReal(2.0)});
  EXPECT_EQ(Read<int>(*realSum), (std::vector<std::optional<int>>(3, 0)));

  // Mixed types and an empty argument list are refused, so row 0 has no value, not a 0.
  auto mixed = Call<SysFunc_SUM>({SysFuncTestInt(1), SysFuncTestReal(2.0)});
  EXPECT_EQ(ReadInt(*mixed), std::nullopt);
  auto none = Call<SysFunc_PRODUCT>({});
  EXPECT_EQ(ReadReal(*none), std::nullopt);
}

TEST_F(SysFuncTest, QuotientTruncatesBothValues) {
  struct Case {
    double a, b;
    int expected;  // 0 for an unwritten row
  };
  // Both values lose their fraction before the division. 7.9 / 2.9 becomes 7 / 2 = 3, where
  // dividing first would give 2.72 and so 2. Likewise 0.00005 becomes a divisor of 0, so that row
  // stays unwritten although the real quotient of 20000 would fit.
  const Case cases[] = {
      {7.9, 2.0, 3},
      {-7.9, 2.0, -3},
      {7.9, 2.9, 3},
      {1.0, 0.00005, 0},
      // A divisor that truncates to 0, a quotient beyond 32 bits and a value
      // beyond 32 bits have no integer quotient; the first two used to stop
      // the program with SIGFPE.
      {1.0, 0.5, 0},
      {-2147483648.0, -1.0, 0},
      {1e300, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
    auto node = Call<SysFunc_QUOTIENT>({SysFuncTestReal(c.a), SysFuncTestReal(c.b)});
    EXPECT_EQ(ReadInt(*node), c.expected);
  }
  // Both arguments must be real; an integer divisor is refused, although the reals are truncated
  // to integers anyway.
  auto integer = Call<SysFunc_QUOTIENT>({SysFuncTestReal(7.0), SysFuncTestInt(2)});
  EXPECT_EQ(ReadInt(*integer), std::nullopt);
}

}  // namespace
