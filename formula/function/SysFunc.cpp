// The frame shared by the built-in functions and the factory of their nodes.
#include "formula/function/SysFunc.h"

#include "formula/table/TColInfo.h"

ExprFunction* CreateSysFunction(int functionId) {
  switch (functionId) {
    case 70001: return new SysFunc_IF;
    case 70002: return new SysFunc_BETWEEN;
    case 70003: return new SysFunc_ABS;
    case 70004: return new SysFunc_ACOS;
    case 70005: return new SysFunc_ASIN;
    case 70006: return new SysFunc_ATAN;
    case 70007: return new SysFunc_COS;
    case 70008: return new SysFunc_COSH;
    case 70009: return new SysFunc_DEGREES;
    case 70010: return new SysFunc_EXP;
    case 70011: return new SysFunc_FACT;
    case 70012: return new SysFunc_LN;
    case 70013: return new SysFunc_LOG10;
    case 70014: return new SysFunc_MOD;
    case 70015: return new SysFunc_POWER;
    case 70016: return new SysFunc_PRODUCT;
    case 70017: return new SysFunc_QUOTIENT;
    case 70018: return new SysFunc_RADIANS;
    case 70019: return new SysFunc_SIN;
    case 70020: return new SysFunc_SINH;
    case 70021: return new SysFunc_SUM;
    case 70022: return new SysFunc_SQRT;
    default: return nullptr;
  }
}

std::vector<int> SysFunction::GetArgTypes() const {
  std::vector<int> types;
  types.reserve(parameters.size());
  for (const ExprValue* parameter : parameters) types.push_back(parameter->GetDataType());
  return types;
}

bool SysFunction::CalcOfReal(std::optional<double> (*f)(double)) {
  if (GetArgTypes() != std::vector<int>{kTypeReal}) return false;
  return CalcRows([&](int row) {
    double v = 0.0;
    if (!ReadArg(0, row, v)) return;
    if (const std::optional<double> result = f(v)) Store(row, *result);
  });
}
