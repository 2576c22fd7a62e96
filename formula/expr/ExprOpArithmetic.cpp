// Arithmetic operators. Integer results are computed in 64 bits and cut to
// 32, so overflow wraps as it does on the machine instead of being undefined.
#include <climits>
#include <cmath>
#include <cstdint>

#include "formula/expr/ExprOperator.h"
#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(ExprOpNeg, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpMul, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpDiv, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpAdd, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpSub, ExprOperator)

namespace {

constexpr int kArithNegPriority = 13;
constexpr int kArithProductPriority = 12;
constexpr int kArithSumPriority = 11;
// A real divisor must have at least this magnitude.
constexpr double kArithSmallestDivisor = 0.0001;

int ArithWrap32(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

ExprOpNeg::ExprOpNeg() : ExprOperator(nullptr, nullptr, true, kArithNegPriority) {}
ExprOpNeg::ExprOpNeg(ExprValue* operand) : ExprOperator(nullptr, operand, true, kArithNegPriority) {}

bool ExprOpNeg::GetValue(int row, double& out) {
  double v = 0.0;
  if (!ReadOperand(row, kTypeReal, v)) return false;
  out = -v;
  return true;
}

bool ExprOpNeg::GetValue(int row, int& out) {
  int v = 0;
  if (!ReadOperand(row, kTypeInteger, v)) return false;
  out = ArithWrap32(-static_cast<int64_t>(v));
  return true;
}

ExprOpMul::ExprOpMul() : ExprOperator(nullptr, nullptr, false, kArithProductPriority) {}
ExprOpMul::ExprOpMul(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kArithProductPriority) {}

bool ExprOpMul::GetValue(int row, double& out) {
  double l = 0.0, r = 0.0;
  if (!ReadOperands(row, kTypeReal, l, r)) return false;
  out = l * r;
  return true;
}

bool ExprOpMul::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeInteger, l, r)) return false;
  out = ArithWrap32(static_cast<int64_t>(l) * r);
  return true;
}

ExprOpDiv::ExprOpDiv() : ExprOperator(nullptr, nullptr, false, kArithProductPriority) {}
ExprOpDiv::ExprOpDiv(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kArithProductPriority) {}

bool ExprOpDiv::GetValue(int row, double& out) {
  double l = 0.0, r = 0.0;
  if (!ReadOperands(row, kTypeReal, l, r) || std::fabs(r) < kArithSmallestDivisor) return false;
  out = l / r;
  return true;
}

bool ExprOpDiv::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeInteger, l, r)) return false;
  // INT_MIN / -1 does not fit in 32 bits and traps on x86.
  if (r == 0 || (l == INT_MIN && r == -1)) return false;
  out = l / r;
  return true;
}

ExprOpAdd::ExprOpAdd() : ExprOperator(nullptr, nullptr, false, kArithSumPriority) {}
ExprOpAdd::ExprOpAdd(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kArithSumPriority) {}

bool ExprOpAdd::GetValue(int row, double& out) {
  double l = 0.0, r = 0.0;
  if (!ReadOperands(row, kTypeReal, l, r)) return false;
  out = l + r;
  return true;
}

bool ExprOpAdd::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeInteger, l, r)) return false;
  out = ArithWrap32(static_cast<int64_t>(l) + r);
  return true;
}

ExprOpSub::ExprOpSub() : ExprOperator(nullptr, nullptr, false, kArithSumPriority) {}
ExprOpSub::ExprOpSub(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kArithSumPriority) {}

bool ExprOpSub::GetValue(int row, double& out) {
  double l = 0.0, r = 0.0;
  if (!ReadOperands(row, kTypeReal, l, r)) return false;
  out = l - r;
  return true;
}

bool ExprOpSub::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeInteger, l, r)) return false;
  out = ArithWrap32(static_cast<int64_t>(l) - r);
  return true;
}
