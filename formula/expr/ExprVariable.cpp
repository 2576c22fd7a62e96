#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/table/TableTemp.h"

IMPLEMENT_DYNAMIC(ExprVariable, ExprCalcNeedful)

ExprVariable::ExprVariable(ExprValue* expr) : expr(expr) { Register(); }

ExprVariable::~ExprVariable() {
  if (!expr) return;
  delete expr;
  expr = nullptr;
  CalcEnvironment::GetInstance()->RemoveVar(name);
  name.Empty();
  DetachColumn();
}

void ExprVariable::Register() {
  name.Empty();
  overConstant = expr && expr->IsKindOf(RUNTIME_CLASS(ExprConstant));
  if (!expr) return;
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  if (IsOverConstant()) {
    // A constant needs no column: reads go to the constant itself.
    environment->AddNewVar(0, name);
    DetachColumn();
    calculated = true;
    return;
  }
  const int type = expr->GetDataType();
  if (type == 0) return;
  calculated = false;
  if (environment->AddNewVar(type, name))
    AttachColumn();
  else
    DetachColumn();
}

void ExprVariable::AttachColumn() {
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  int type = 0;
  table = environment->GetTable();
  environment->GetVarInfo(name, type, column);
}

ExprValue* ExprVariable::AssignExpr(ExprValue* newExpr) {
  TypesChanged();
  ExprValue* previous = expr;
  if (!previous) {
    if (!newExpr) return nullptr;
    expr = newExpr;
    Register();
    return nullptr;
  }
  expr = newExpr;
  overConstant = newExpr && newExpr->IsKindOf(RUNTIME_CLASS(ExprConstant));
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  if (!newExpr) {
    environment->RemoveVar(name);
    name.Empty();
    DetachColumn();
  } else if (IsOverConstant()) {
    environment->ChangeDataType(name, 0);
    calculated = true;
    DetachColumn();
  } else {
    if (environment->ChangeDataType(name, newExpr->GetDataType()))
      AttachColumn();
    else
      DetachColumn();
    calculated = false;
  }
  return previous;
}

bool ExprVariable::Calc() {
  if (!expr) return false;
  if (IsOverConstant()) return true;
  if (!table) return false;
  const auto fill = [this](auto value) {
    for (int row = 0; row < table->GetRowCount(); ++row)
      if (expr->GetValue(row, value)) table->SetCell(row, column, value);
  };
  switch (expr->GetDataType()) {
    case 1:
    case 4:
    case 5: fill(0); break;
    case 2: fill(0.0); break;
    case 3: fill(CString()); break;
    default: return false;
  }
  calculated = true;
  return true;
}

bool ExprVariable::GetValue(int row, CString& out) {
  if (!IsOverConstant()) return ReadCell(row, out);
  return expr->GetValue(row, out);
}

bool ExprVariable::GetValue(int row, double& out) {
  if (!IsOverConstant()) return ReadCell(row, out);
  return expr->GetValue(row, out);
}

bool ExprVariable::GetValue(int row, int& out) {
  if (!IsOverConstant()) return ReadCell(row, out);
  return expr->GetValue(row, out);
}
