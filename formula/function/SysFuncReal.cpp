// The built-in functions of one real argument.
#include <cmath>

#include "formula/function/SysFunc.h"

IMPLEMENT_DYNAMIC(SysFunc_ACOS, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_ASIN, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_ATAN, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_COS, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_COSH, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_DEGREES, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_EXP, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_LN, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_LOG10, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_RADIANS, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_SIN, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_SINH, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_SQRT, ExprFunction)

namespace {

constexpr double kSysFuncPi = 3.141592653589793;

}  // namespace

bool SysFunc_ACOS::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> {
    // Values outside -1 to 1 have no real arc cosine, so they yield no value instead of the NaN
    // std::acos would return; the two ends themselves are accepted and give pi and 0.
    if (v < -1.0 || v > 1.0) return std::nullopt;
    return std::acos(v);
  });
}

bool SysFunc_ASIN::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> {
    // The domain is that of ACOS, ends included; the results run from -pi/2 to pi/2.
    if (v < -1.0 || v > 1.0) return std::nullopt;
    return std::asin(v);
  });
}

bool SysFunc_ATAN::Calc() {
  // Every real number has an arc tangent, so no domain check is needed; the result is in radians.
  return CalcOfReal([](double v) -> std::optional<double> { return std::atan(v); });
}

bool SysFunc_COS::Calc() {
  // The argument is taken in radians, so an angle in degrees has to pass through RADIANS first.
  return CalcOfReal([](double v) -> std::optional<double> { return std::cos(v); });
}

bool SysFunc_COSH::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> { return std::cosh(v); });
}

bool SysFunc_DEGREES::Calc() {
  // Half a turn, v = kSysFuncPi, comes out as about 180.
  return CalcOfReal([](double v) -> std::optional<double> { return v * 180.0 / kSysFuncPi; });
}

bool SysFunc_EXP::Calc() {
  // Arguments above about 709.78 exceed the range of a double, and std::exp then returns infinity.
  return CalcOfReal([](double v) -> std::optional<double> { return std::exp(v); });
}

bool SysFunc_LN::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> { return std::log(v); });
}

bool SysFunc_LOG10::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> { return std::log10(v); });
}

bool SysFunc_RADIANS::Calc() {
  // The inverse of DEGREES: 90 / 180 is 0.5, times pi about 1.5708.
  return CalcOfReal([](double v) -> std::optional<double> { return v / 180.0 * kSysFuncPi; });
}

bool SysFunc_SIN::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> { return std::sin(v); });
}

bool SysFunc_SINH::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> { return std::sinh(v); });
}

bool SysFunc_SQRT::Calc() {
  return CalcOfReal([](double v) -> std::optional<double> {
    // Zero passes and gives 0; a negative number yields no value instead of a NaN.
    if (v < 0.0) return std::nullopt;
    return std::sqrt(v);
  });
}
