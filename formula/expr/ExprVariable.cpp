#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/table/TableTemp.h"

IMPLEMENT_DYNAMIC(ExprVariable, ExprCalcNeedful)

ExprVariable::ExprVariable(ExprValue* expr) : expr(expr) { Register(); }

ExprVariable::~ExprVariable() {
  delete expr;
  ReleaseEntry(name);
}

void ExprVariable::Register() {
  name.Empty();
  DetachColumn();
  overConstant = expr && expr->IsKindOf(RUNTIME_CLASS(ExprConstant));
  if (!expr) return;
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  if (IsOverConstant()) {
    // A constant needs no column: reads go to the constant itself. The entry
    // is held all the same, for an expression assigned later.
    environment->AddNewVar(0, name);
    AttachColumn(name);
    calculated = true;
    return;
  }
  const int type = expr->GetDataType();
  if (type == 0) return;
  calculated = false;
  if (environment->AddNewVar(type, name)) AttachColumn(name);
}

ExprValue* ExprVariable::AssignExpr(ExprValue* newExpr) {
  TypesChanged();
  ExprValue* previous = expr;
  expr = newExpr;
  // Without an entry of its own in the current calculation (none yet, or one
  // of a calculation that has ended) the variable registers anew; the name it
  // had may stand for another node's column now.
  if (!HoldsEntry(name)) {
    Register();
    return previous;
  }
  overConstant = newExpr && newExpr->IsKindOf(RUNTIME_CLASS(ExprConstant));
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  if (!newExpr) {
    ReleaseEntry(name);
    name.Empty();
  } else if (IsOverConstant()) {
    environment->ChangeDataType(name, 0);
    calculated = true;
  } else {
    environment->ChangeDataType(name, newExpr->GetDataType());
    calculated = false;
  }
  return previous;
}

bool ExprVariable::Calc() {
  if (!expr) return false;
  if (IsOverConstant()) return true;
  if (!table) return false;
  const int at = Column();
  const auto fill = [this, at](auto value) {
    for (int row = 0; row < table->GetRowCount(); ++row)
      if (expr->GetValue(row, value)) table->SetCell(row, at, value);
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
