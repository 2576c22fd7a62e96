// IF and BETWEEN.
#include <algorithm>

#include "formula/function/SysFunc.h"
#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(SysFunc_IF, ExprFunction)
IMPLEMENT_DYNAMIC(SysFunc_BETWEEN, ExprFunction)

bool SysFunc_IF::Calc() {
  const std::vector<int> types = GetArgTypes();
  // Both branches must share one type, since a result row may come from either; nothing is
  // converted between integer and real.
  if (types.size() != 3 || types[0] != kTypeBool || types[1] != types[2]) return false;
  // The branches are read with the access of their type; kind selects it.
  auto choose = [this](auto kind) {
    return CalcRows([this](int row) {
      // Only a condition of exactly 1 picks yes; 0 or any other number picks no.
      int condition = 0;
      decltype(kind) yes{}, no{};
      // Both branches are read before one is chosen, so a row whose unchosen branch cannot be read
      // stores nothing either.
      if (ReadArg(0, row, condition) && ReadArg(1, row, yes) && ReadArg(2, row, no))
        Store(row, condition == 1 ? yes : no);
    });
  };
  switch (types[1]) {
    case kTypeInteger:
    case kTypeBool:
    case kTypeDate: return choose(int());
    case kTypeReal: return choose(double());
    case kTypeText: return choose(CString());
    default: return false;
  }
}

bool SysFunc_BETWEEN::Calc() {
  const std::vector<int> types = GetArgTypes();
  if (types.size() != 3 || types[0] != types[1] || types[1] != types[2]) return false;
  auto test = [this](auto kind) {
    return CalcRows([this](int row) {
      // The bounds may come in either order and both count as inside: v = 10 with a = 10 and b = 1
      // is tested as 1 <= 10 <= 10 and stores 1.
      decltype(kind) v{}, a{}, b{};
      if (ReadArg(0, row, v) && ReadArg(1, row, a) && ReadArg(2, row, b))
        Store(row, std::min(a, b) <= v && v <= std::max(a, b) ? 1 : 0);
    });
  };
  switch (types[0]) {
    case kTypeInteger:
    case kTypeDate: return test(int());
    case kTypeReal: return test(double());
    default: return false;
  }
}
