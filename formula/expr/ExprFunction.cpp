#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/function/FunctionInfo.h"
#include "formula/table/TableTemp.h"
#include "platform/base/Clock.h"

IMPLEMENT_DYNAMIC(ExprFunction, ExprCalcNeedful)

namespace {

COleDateTime Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
}

// The constant a parameter of `type` starts as; null outside 1 to 5.
ExprValue* NewPlaceholder(int type) {
  switch (type) {
    case 1: return new ExprConstInteger(0);
    case 2: return new ExprConstDouble(0.0);
    case 3: return new ExprConstString(CString());
    case 4: return new ExprConstBoolean(false);
    case 5: return new ExprConstDate(Today());
    default: return nullptr;
  }
}

}  // namespace

ExprFunction::ExprFunction(int functionId) : functionId(functionId) {
  const FunctionInfo* info = FunctionMap::GetInstance()->GetFunctionInfo(functionId);
  const FunctionPrototype* prototype = info ? info->GetPrototype() : nullptr;
  std::vector<int> types;
  int resultType = 0;
  int count = 0;
  if (!prototype || !prototype->GetPrototypeInfo(types, resultType, count, 0)) return;

  // The first version fixes the type and the result column, whatever the
  // arguments turn out to be.
  dataType = resultType;
  CalcEnvironment* environment = CalcEnvironment::GetInstance();
  refName = environment->GetFuncRefName(functionId);
  if (environment->AddNewVar(resultType, refName)) {
    int index = -1;
    environment->GetVarInfo(refName, dataType, index);
    AttachColumn(refName);
  }
  // A variadic function starts with one argument more than its listed types.
  if (count < 0 && !types.empty()) types.push_back(types.back());
  for (int type : types)
    if (ExprValue* placeholder = NewPlaceholder(type)) parameters.push_back(placeholder);
}

ExprFunction::~ExprFunction() {
  for (ExprValue* parameter : parameters) delete parameter;
  ReleaseEntry(refName);
}

bool ExprFunction::AssignParameter(int index, ExprValue* value, ExprValue*& previous) {
  if (index < 0 || index >= GetParameterCount() || !value) return false;
  previous = parameters[index];
  parameters[index] = value;
  return true;
}
