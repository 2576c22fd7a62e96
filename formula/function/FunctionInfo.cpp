#include "formula/function/FunctionInfo.h"

#include "formula/indicator/IndInfoManager.h"
#include "formula/param/CalParamManager.h"

namespace {

struct BuiltInFunction {
  int id;
  const char16_t* name;
  const char16_t* prototype;
};

// The computing classes are SysFunc_<name>; the first version of each
// prototype fixes the node's type and placeholders.
constexpr BuiltInFunction kBuiltInFunctions[] = {
    {70001, u"IF", u"F03BFF|I03BII|D03BDD|S03BSS"},
    {70002, u"BETWEEN", u"B03FFF|B03III|B03DDD"},
    {70003, u"ABS", u"F01F|I01I"},
    {70004, u"ACOS", u"F01F"},
    {70005, u"ASIN", u"F01F"},
    {70006, u"ATAN", u"F01F"},
    {70007, u"COS", u"F01F"},
    {70008, u"COSH", u"F01F"},
    {70009, u"DEGREES", u"F01F"},
    {70010, u"EXP", u"F01F"},
    {70011, u"FACT", u"I01I"},
    {70012, u"LN", u"F01F"},
    {70013, u"LOG10", u"F01F"},
    {70014, u"MOD", u"I02II"},
    {70015, u"POWER", u"F02FF|F02FI"},
    {70016, u"PRODUCT", u"F-1F|I-1I"},
    {70017, u"QUOTIENT", u"I02II|I02IF|I02FF|I02FI"},
    {70018, u"RADIANS", u"F01F"},
    {70019, u"SIN", u"F01F"},
    {70020, u"SINH", u"F01F"},
    {70021, u"SUM", u"I-1I|F-1F"},
    {70022, u"SQRT", u"F01F"},
};

}  // namespace

FunctionInfo::FunctionInfo(int id, const CString& name, const CString& prototypeText)
    : id(id), name(name), prototypeText(prototypeText), prototype(PrototypeMap::GetPrototype(prototypeText, true)) {}

int FunctionInfo::_GetFunctionType(int id) {
  if (id < 70000) return kFunctionIndicator;
  return id < 80000 ? kFunctionBuiltIn : kFunctionUser;
}

FunctionMap* FunctionMap::GetInstance() {
  static FunctionMap instance;
  static const bool loaded = [] {
    instance.LoadSystemFunction();
    instance.LoadIndicatorFunction();
    return true;
  }();
  (void)loaded;
  return &instance;
}

FunctionInfo* FunctionMap::GetFunctionInfo(int id) const {
  const Functions* map = &m_system;
  if (FunctionInfo::_GetFunctionType(id) == kFunctionIndicator) map = &m_indicators;
  if (FunctionInfo::_GetFunctionType(id) == kFunctionUser) map = &m_user;
  auto found = map->find(id);
  return found == map->end() ? nullptr : found->second.get();
}

void FunctionMap::LoadSystemFunction() {
  ClearSystemFunction();
  for (const BuiltInFunction& function : kBuiltInFunctions)
    m_system.try_emplace(function.id, std::make_unique<FunctionInfo>(function.id, function.name, function.prototype));
}

void FunctionMap::LoadIndicatorFunction() {
  LoadIndicatorFunction(*IndInfoManager::GetInstance(), *CalParamManager::GetInstance());
}

void FunctionMap::LoadIndicatorFunction(const IndInfoManager& indicators, const CalParamManager& params) {
  for (const auto& [id, indicator] : indicators.GetIndicators()) {
    const int structId = indicator->GetParamStructType();
    const int count = params.GetParamCount(structId);
    CString text = FunctionPrototype::TypeLetter(indicator->GetDataType());
    text.AppendFormat(u"%02d", count);
    for (int position = 1; position <= count; ++position)
      text += FunctionPrototype::TypeLetter(params.GetDataType(structId, position));
    const int functionId = static_cast<int>(id);
    if (!m_indicators.count(functionId))
      m_indicators.emplace(functionId, std::make_unique<FunctionInfo>(functionId, indicator->GetName(), text));
  }
}

void FunctionMap::Clear() {
  ClearSystemFunction();
  ClearIndicatorFunction();
  ClearUserFunction();
}
