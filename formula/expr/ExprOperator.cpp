// The operator base and the group node.
#include "formula/expr/ExprOperator.h"

IMPLEMENT_DYNAMIC(ExprOperator, ExprValue)
IMPLEMENT_DYNAMIC(ExprOpGroup, ExprOperator)

ExprOperator::ExprOperator(ExprValue* left, ExprValue* right) : left(left), right(right) {
  Adopt(left);
  Adopt(right);
}

ExprOperator::ExprOperator(ExprValue* left, ExprValue* right, bool unary, int priority) : ExprOperator(left, right) {
  this->unary = unary;
  this->priority = priority;
}

ExprOperator::~ExprOperator() {
  delete left;
  delete right;
}

void ExprOperator::Adopt(ExprValue* operand) {
  if (operand && operand->IsKindOf(RUNTIME_CLASS(ExprOperator))) static_cast<ExprOperator*>(operand)->parent = this;
}

ExprValue* ExprOperator::AssignLeft(ExprValue* value) {
  TypesChanged();
  ExprValue* previous = left;
  left = value;
  Adopt(value);
  return previous;
}

ExprValue* ExprOperator::AssignRight(ExprValue* value) {
  TypesChanged();
  ExprValue* previous = right;
  right = value;
  Adopt(value);
  return previous;
}

int ExprOperator::GetDataType() const {
  const uint64_t generation = TypeGeneration();
  if (keptIn != generation) {
    keptType = ComputeDataType();
    keptIn = generation;
  }
  return keptType;
}

int ExprOperator::ComputeDataType() const {
  if (unary) return right ? right->GetDataType() : 0;
  if (!left || !right) return 0;
  const int type = left->GetDataType();
  return type == right->GetDataType() ? type : 0;
}

ExprOpGroup::ExprOpGroup() : ExprOperator(nullptr, nullptr, true, 99) {}
ExprOpGroup::ExprOpGroup(ExprValue* operand) : ExprOperator(nullptr, operand, true, 99) {}

bool ExprOpGroup::GetValue(int row, CString& out) { return right && right->GetValue(row, out); }
bool ExprOpGroup::GetValue(int row, double& out) { return right && right->GetValue(row, out); }
bool ExprOpGroup::GetValue(int row, int& out) { return right && right->GetValue(row, out); }
