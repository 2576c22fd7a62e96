#pragma once
// The 22 built-in functions of the formula language, ids 70001 to 70022 of
// the function registry. Each is a function call whose Calc computes its
// result column: false, leaving no values at all, when its argument count or
// types are wrong; otherwise every row of the calculation whose arguments
// have values and lie in the function's domain is written, and the other
// rows keep the column's initial content. The result column's type comes
// from the first version of the prototype and the table stores only values
// of that kind, so a computation of another kind (IF over integers, say)
// writes nothing.
#include <optional>
#include <vector>

#include "formula/expr/ExprValue.h"
#include "formula/table/TableTemp.h"

// A new node of the built-in function with this id, owned by the caller;
// null for any other id.
ExprFunction* CreateSysFunction(int functionId);

// What the built-ins share: the frame of Calc and typed access to the arguments.
class SysFunction : public ExprFunction {
 protected:
  explicit SysFunction(int functionId) : ExprFunction(functionId) {}

  std::vector<int> GetArgTypes() const;
  template <class T>
  bool ReadArg(int index, int row, T& out) const {
    return parameters[index]->GetValue(row, out);
  }
  // Runs computeRow for every row of the table and marks the column
  // computed; false, computing nothing, without a result column.
  template <class ComputeRow>
  bool CalcRows(ComputeRow computeRow) {
    if (!table) return false;
    for (int row = 0; row < table->GetRowCount(); ++row) computeRow(row);
    calculated = true;
    return true;
  }
  // The table refuses a value of another kind than the column's.
  template <class T>
  void Store(int row, const T& value) {
    table->SetCell(row, Column(), value);
  }
  // A function of exactly one real argument; f answers nothing outside its domain.
  bool CalcOfReal(std::optional<double> (*f)(double));
};

// The second argument when the boolean first is 1, else the third; all three are read for
// every row. Only real branches reach the (real) result column.
class SysFunc_IF : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_IF)

 public:
  SysFunc_IF() : SysFunction(70001) {}
  bool Calc() override;
};

// 1 when the first of three integers, reals or dates lies between the other two, ends
// included, in either order; else 0.
class SysFunc_BETWEEN : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_BETWEEN)

 public:
  SysFunc_BETWEEN() : SysFunction(70002) {}
  bool Calc() override;
};

// The absolute value; only a real argument reaches the (real) result column.
class SysFunc_ABS : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_ABS)

 public:
  SysFunc_ABS() : SysFunction(70003) {}
  bool Calc() override;
};

// Arc cosine in radians; rows outside -1 to 1 stay unwritten.
class SysFunc_ACOS : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_ACOS)

 public:
  SysFunc_ACOS() : SysFunction(70004) {}
  bool Calc() override;
};

// Arc sine in radians; rows outside -1 to 1 stay unwritten.
class SysFunc_ASIN : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_ASIN)

 public:
  SysFunc_ASIN() : SysFunction(70005) {}
  bool Calc() override;
};

// ATAN, COS, COSH, EXP, SIN, SINH: the C library's functions of one real.
// DEGREES and RADIANS convert angles with pi = 3.141592653589793.
class SysFunc_ATAN : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_ATAN)

 public:
  SysFunc_ATAN() : SysFunction(70006) {}
  bool Calc() override;
};

class SysFunc_COS : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_COS)

 public:
  SysFunc_COS() : SysFunction(70007) {}
  bool Calc() override;
};

class SysFunc_COSH : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_COSH)

 public:
  SysFunc_COSH() : SysFunction(70008) {}
  bool Calc() override;
};

class SysFunc_DEGREES : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_DEGREES)

 public:
  SysFunc_DEGREES() : SysFunction(70009) {}
  bool Calc() override;
};

class SysFunc_EXP : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_EXP)

 public:
  SysFunc_EXP() : SysFunction(70010) {}
  bool Calc() override;
};

// v! in 32-bit arithmetic, wrapping above 12!; negative rows stay unwritten.
class SysFunc_FACT : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_FACT)

 public:
  SysFunc_FACT() : SysFunction(70011) {}
  bool Calc() override;
};

// Natural logarithm without domain check (0 gives minus infinity).
class SysFunc_LN : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_LN)

 public:
  SysFunc_LN() : SysFunction(70012) {}
  bool Calc() override;
};

// Decimal logarithm without domain check.
class SysFunc_LOG10 : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_LOG10)

 public:
  SysFunc_LOG10() : SysFunction(70013) {}
  bool Calc() override;
};

// The C remainder, with the sign of the dividend; rows dividing by 0, or the smallest
// integer by -1, stay unwritten.
class SysFunc_MOD : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_MOD)

 public:
  SysFunc_MOD() : SysFunction(70014) {}
  bool Calc() override;
};

// A real to a real power, or to an integer power by repeated squaring.
class SysFunc_POWER : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_POWER)

 public:
  SysFunc_POWER() : SysFunction(70015) {}
  bool Calc() override;
};

// The product of the first argument and every further one that has a value for the row;
// only reals reach the (real) result column.
class SysFunc_PRODUCT : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_PRODUCT)

 public:
  SysFunc_PRODUCT() : SysFunction(70016) {}
  bool Calc() override;
};

// The integer quotient of two non-integer arguments, each truncated toward zero; rows whose
// divisor is below 0.0001 in magnitude or truncates to 0, or whose quotient does not fit in 32
// bits, stay unwritten.
class SysFunc_QUOTIENT : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_QUOTIENT)

 public:
  SysFunc_QUOTIENT() : SysFunction(70017) {}
  bool Calc() override;
};

class SysFunc_RADIANS : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_RADIANS)

 public:
  SysFunc_RADIANS() : SysFunction(70018) {}
  bool Calc() override;
};

class SysFunc_SIN : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_SIN)

 public:
  SysFunc_SIN() : SysFunction(70019) {}
  bool Calc() override;
};

class SysFunc_SINH : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_SINH)

 public:
  SysFunc_SINH() : SysFunction(70020) {}
  bool Calc() override;
};

// The sum of the first argument and every further one that has a value for the row; only
// integers reach the (integer) result column.
class SysFunc_SUM : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_SUM)

 public:
  SysFunc_SUM() : SysFunction(70021) {}
  bool Calc() override;
};

// Square root; negative rows stay unwritten.
class SysFunc_SQRT : public SysFunction {
  DECLARE_DYNAMIC(SysFunc_SQRT)

 public:
  SysFunc_SQRT() : SysFunction(70022) {}
  bool Calc() override;
};
