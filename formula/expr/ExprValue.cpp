#include "formula/expr/ExprValue.h"

#include "formula/function/CalcEnvironment.h"
#include "formula/table/TableTemp.h"

IMPLEMENT_DYNAMIC(ExprValue, CObject)
IMPLEMENT_DYNAMIC(ExprReference, ExprValue)
IMPLEMENT_DYNAMIC(ExprConstant, ExprValue)
IMPLEMENT_DYNAMIC(ExprConstInteger, ExprConstant)
IMPLEMENT_DYNAMIC(ExprConstBoolean, ExprConstInteger)
IMPLEMENT_DYNAMIC(ExprConstDate, ExprConstInteger)
IMPLEMENT_DYNAMIC(ExprConstDouble, ExprConstant)
IMPLEMENT_DYNAMIC(ExprConstString, ExprConstant)
IMPLEMENT_DYNAMIC(ExprCalcNeedful, ExprValue)

ExprConstDate& ExprConstDate::operator=(const COleDateTime& date) {
  // Each part reads -1 from an invalid date, which gives -10101.
  value = date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
  return *this;
}

bool ExprCalcNeedful::ReadCell(int row, CString& out) {
  if (!calculated && !Calc()) return false;
  return table && table->GetCell(row, Column(), out);
}

bool ExprCalcNeedful::ReadCell(int row, double& out) {
  if (!calculated && !Calc()) return false;
  return table && table->GetCell(row, Column(), out);
}

bool ExprCalcNeedful::ReadCell(int row, int& out) {
  if (!calculated && !Calc()) return false;
  return table && table->GetCell(row, Column(), out);
}

void ExprCalcNeedful::AttachColumn(const CString& name) {
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  table = environment->GetTable();
  column = environment->GetColumn(name);
}

bool ExprCalcNeedful::HoldsEntry(const CString& name) const {
  return column && CalcEnvironment::GetInstance()->GetColumn(name) == column;
}

void ExprCalcNeedful::ReleaseEntry(const CString& name) {
  if (column) CalcEnvironment::GetInstance()->ReleaseVar(name, column.get());
  DetachColumn();
}

CalcIndicatorEvnironment* CalcIndicatorEvnironment::_GetInstance() {
  static CalcIndicatorEvnironment instance;
  return &instance;
}
