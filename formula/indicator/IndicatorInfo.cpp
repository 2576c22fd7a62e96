/*
 * Holds the fields of one indicator and answers questions about its unit and parameters. The
 * parameter methods keep no parameter data here: they pass paramStructType as the key to a
 * CalParamManager, which supplies the count, the data types and the business types. Each comes as
 * a pair, where the shorter form passes the process-wide manager to the one that takes a manager
 * and does the work.
 */
#include "formula/indicator/IndicatorInfo.h"

#include "formula/indparam/Magnitude.h"
#include "formula/param/CalBusinessType.h"
#include "formula/param/CalParamManager.h"

IMPLEMENT_DYNCREATE(IndicatorInfo, CObject)

IndicatorInfo::IndicatorInfo(uint32_t id, const CString& name, const CString& enName, int paramStructType,
                             int filterLogic, const CString& unit, const CString& formula, int dataType,
                             int defaultUnit, int decimal, int align, int showUnit)
    : id(id),
      name(name),
      enName(enName),
      paramStructType(paramStructType),
      filterLogic(filterLogic),
      unit(unit),
      formula(formula),
      dataType(dataType),
      defaultUnit(defaultUnit),
      decimal(decimal),
      align(align),
      showUnit(showUnit) {}

CString IndicatorInfo::GetDataUnit(bool withMagnitude) const {
  // The magnitude word goes in front of the unit; without it defaultUnit plays no part and the
  // bare unit is returned.
  return withMagnitude ? MagnitudeWord(defaultUnit) + unit : unit;
}

int IndicatorInfo::GetParamCount() const { return GetParamCount(*CalParamManager::GetInstance()); }

int IndicatorInfo::GetParamCount(const CalParamManager& params) const { return params.GetParamCount(paramStructType); }

int IndicatorInfo::GetParamDataType(int index) const {
  return GetParamDataType(*CalParamManager::GetInstance(), index);
}

int IndicatorInfo::GetParamDataType(const CalParamManager& params, int index) const {
  return params.GetDataType(paramStructType, index);
}

CString IndicatorInfo::GetParamString(CString value, int index, bool withTypeName) const {
  return GetParamString(*CalParamManager::GetInstance(), value, index, withTypeName);
}

CString IndicatorInfo::GetParamString(const CalParamManager& params, CString value, int index,
                                      bool withTypeName) const {
  if (index > GetParamCount(params)) return value;
  const CalBusinessType* type = params.GetBusinessTypePtr(paramStructType, index);
  // A parameter without a business type has nothing to translate it, so its raw value is returned
  // unchanged.
  return type ? type->ConverseTranParam(value, withTypeName) : value;
}
