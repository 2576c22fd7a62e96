// NOT, AND and OR over booleans.
#include "formula/expr/ExprOperator.h"
#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(ExprOpNOT, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpAND, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpOR, ExprOperator)

namespace {

constexpr int kBoolNotPriority = 3;
constexpr int kBoolAndPriority = 2;
constexpr int kBoolOrPriority = 1;

bool IsBooleanOperand(const ExprValue* operand) { return operand && operand->GetDataType() == kTypeBool; }

}  // namespace

ExprOpNOT::ExprOpNOT() : ExprOperator(nullptr, nullptr, true, kBoolNotPriority) {}
ExprOpNOT::ExprOpNOT(ExprValue* operand) : ExprOperator(nullptr, operand, true, kBoolNotPriority) {}

int ExprOpNOT::ComputeDataType() const { return IsBooleanOperand(right) ? kTypeBool : kTypeNone; }

bool ExprOpNOT::GetValue(int row, int& out) {
  int v = 0;
  if (!ReadOperand(row, kTypeBool, v)) return false;
  out = v == 1 ? 0 : 1;
  return true;
}

ExprOpAND::ExprOpAND() : ExprOperator(nullptr, nullptr, false, kBoolAndPriority) {}
ExprOpAND::ExprOpAND(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kBoolAndPriority) {}

int ExprOpAND::ComputeDataType() const {
  return IsBooleanOperand(left) && IsBooleanOperand(right) ? kTypeBool : kTypeNone;
}

bool ExprOpAND::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeBool, l, r)) return false;
  out = l == 1 && r == 1 ? 1 : 0;
  return true;
}

ExprOpOR::ExprOpOR() : ExprOperator(nullptr, nullptr, false, kBoolOrPriority) {}
ExprOpOR::ExprOpOR(ExprValue* left, ExprValue* right) : ExprOperator(left, right, false, kBoolOrPriority) {}

int ExprOpOR::ComputeDataType() const {
  return IsBooleanOperand(left) && IsBooleanOperand(right) ? kTypeBool : kTypeNone;
}

bool ExprOpOR::GetValue(int row, int& out) {
  int l = 0, r = 0;
  if (!ReadOperands(row, kTypeBool, l, r)) return false;
  out = l == 1 || r == 1 ? 1 : 0;
  return true;
}
