// The built-in functions of integer and real arithmetic. Integer results are
// computed so that overflow wraps at 32 bits instead of being undefined.
#include <climits>
#include <cmath>
#include <cstdint>

#include "formula/function/SysFunc.h"
#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(SysFunc_ABS, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_FACT, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_MOD, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_POWER, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_PRODUCT, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_QUOTIENT, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_SUM, ExprFunction)

namespace {

// A real divisor of QUOTIENT must have at least this magnitude.
constexpr double kSysFuncSmallestDivisor = 0.0001;
// 34! holds 2 to the power 32, so from there on every factorial wraps to 0.
constexpr int kSysFuncFactorialWrapsToZero = 34;

int SysFuncWrap32(int64_t value) { return static_cast<int32_t>(value); }

// At least one argument, all of one type, integer or real; that type, else 0.
int SysFuncSeriesType(const std::vector<int>& types) {
  if (types.empty() || (types[0] != kTypeInteger && types[0] != kTypeReal)) return kTypeNone;
  for (int type : types)
    if (type != types[0]) return kTypeNone;
  return types[0];
}

// v truncated toward zero when that fits in 32 bits.
bool SysFuncTruncate(double v, int& out) {
  const double whole = std::trunc(v);
  if (!(whole >= INT_MIN && whole <= INT_MAX)) return false;
  out = static_cast<int>(whole);
  return true;
}

}  // namespace

bool SysFunc_ABS::Calc() {
  const std::vector<int> types = GetArgTypes();
  if (types == std::vector<int>{kTypeReal}) {
    return CalcRows([this](int row) {
      double v = 0.0;
      if (ReadArg(0, row, v)) Store(row, std::fabs(v));
    });
  }
  if (types == std::vector<int>{kTypeInteger}) {
    // The smallest integer is its own absolute value in 32 bits.
    return CalcRows([this](int row) {
      int v = 0;
      if (ReadArg(0, row, v)) Store(row, v < 0 ? SysFuncWrap32(-static_cast<int64_t>(v)) : v);
    });
  }
  return false;
}

bool SysFunc_FACT::Calc() {
  if (GetArgTypes() != std::vector<int>{kTypeInteger}) return false;
  return CalcRows([this](int row) {
    int v = 0;
    if (!ReadArg(0, row, v) || v < 0) return;
    if (v >= kSysFuncFactorialWrapsToZero) {
      Store(row, 0);
      return;
    }
    uint32_t product = 1;
    for (int i = 2; i <= v; ++i) product *= static_cast<uint32_t>(i);
    Store(row, static_cast<int>(product));
  });
}

bool SysFunc_MOD::Calc() {
  if (GetArgTypes() != std::vector<int>{kTypeInteger, kTypeInteger}) return false;
  return CalcRows([this](int row) {
    int a = 0, b = 0;
    if (!ReadArg(0, row, a) || !ReadArg(1, row, b)) return;
    // INT_MIN % -1 traps on x86 like the division it comes from.
    if (b == 0 || (a == INT_MIN && b == -1)) return;
    Store(row, a % b);
  });
}

bool SysFunc_POWER::Calc() {
  const std::vector<int> types = GetArgTypes();
  if (types.size() != 2 || types[0] != kTypeReal) return false;
  if (types[1] == kTypeReal) {
    return CalcRows([this](int row) {
      double a = 0.0, b = 0.0;
      if (ReadArg(0, row, a) && ReadArg(1, row, b)) Store(row, std::pow(a, b));
    });
  }
  if (types[1] != kTypeInteger) return false;
  return CalcRows([this](int row) {
    double a = 0.0;
    int n = 0;
    if (!ReadArg(0, row, a) || !ReadArg(1, row, n)) return;
    // |n| taken unsigned, since -INT_MIN does not fit in an int.
    uint32_t bits = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    double result = 1.0;
    for (double square = a; bits != 0; bits >>= 1, square *= square)
      if (bits & 1u) result *= square;
    Store(row, n < 0 ? 1.0 / result : result);
  });
}

bool SysFunc_PRODUCT::Calc() {
  const std::vector<int> types = GetArgTypes();
  const int count = static_cast<int>(types.size());
  switch (SysFuncSeriesType(types)) {
    case kTypeInteger:
      return CalcRows([this, count](int row) {
        int product = 0;
        if (!ReadArg(0, row, product)) return;
        for (int i = 1, v = 0; i < count; ++i)
          if (ReadArg(i, row, v)) product = SysFuncWrap32(static_cast<int64_t>(product) * v);
        Store(row, product);
      });
    case kTypeReal:
      return CalcRows([this, count](int row) {
        double product = 0.0, v = 0.0;
        if (!ReadArg(0, row, product)) return;
        for (int i = 1; i < count; ++i)
          if (ReadArg(i, row, v)) product *= v;
        Store(row, product);
      });
    default: return false;
  }
}

bool SysFunc_SUM::Calc() {
  const std::vector<int> types = GetArgTypes();
  const int count = static_cast<int>(types.size());
  switch (SysFuncSeriesType(types)) {
    case kTypeInteger:
      return CalcRows([this, count](int row) {
        int sum = 0;
        if (!ReadArg(0, row, sum)) return;
        for (int i = 1, v = 0; i < count; ++i)
          if (ReadArg(i, row, v)) sum = SysFuncWrap32(static_cast<int64_t>(sum) + v);
        Store(row, sum);
      });
    case kTypeReal:
      return CalcRows([this, count](int row) {
        double sum = 0.0, v = 0.0;
        if (!ReadArg(0, row, sum)) return;
        for (int i = 1; i < count; ++i)
          if (ReadArg(i, row, v)) sum += v;
        Store(row, sum);
      });
    default: return false;
  }
}

bool SysFunc_QUOTIENT::Calc() {
  const std::vector<int> types = GetArgTypes();
  if (types.size() != 2 || types[0] == kTypeInteger || types[1] == kTypeInteger) return false;
  return CalcRows([this](int row) {
    double a = 0.0, b = 0.0;
    int whole = 0, divisor = 0;
    if (!ReadArg(0, row, a) || !ReadArg(1, row, b) || std::fabs(b) < kSysFuncSmallestDivisor) return;
    // A divisor that truncates to 0, a value beyond 32 bits and INT_MIN / -1
    // have no integer quotient.
    if (!SysFuncTruncate(a, whole) || !SysFuncTruncate(b, divisor) || divisor == 0) return;
    if (whole == INT_MIN && divisor == -1) return;
    Store(row, whole / divisor);
  });
}
