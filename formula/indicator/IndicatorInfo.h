#pragma once
// One indicator the calculation service can compute, as indicator.xml
// describes it: id, names, parameter structure, allowed comparisons, unit,
// formula, result type and display defaults. The dictionary (IndInfoManager)
// owns every IndicatorInfo; parameter sets and windows only point at them.
#include <cstdint>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CalParamManager;

class IndicatorInfo : public CObject {
  DECLARE_DYNCREATE(IndicatorInfo)

 public:
  IndicatorInfo() = default;
  IndicatorInfo(uint32_t id, const CString& name, const CString& enName, int paramStructType, int filterLogic,
                const CString& unit, const CString& formula, int dataType, int defaultUnit, int decimal, int align,
                int showUnit);

  uint32_t GetId() const { return id; }
  CString GetName() const { return name; }
  CString GetEnName() const { return enName; }
  // The parameter-structure id of the parameter dictionary.
  int GetParamStructType() const { return paramStructType; }
  // The mask of comparison operator bits allowed on the indicator; 0: none.
  int GetFilterLogic() const { return filterLogic; }
  CString GetFormula() const { return formula; }
  // The column data type of the result (1 integer, 2 real, 3 text, 4 boolean, 5 date).
  int GetDataType() const { return dataType; }
  // A magnitude code: 1 none, 2 千, 3 万, 4 百万, 5 亿.
  int GetDefaultUnit() const { return defaultUnit; }
  int GetDecimal() const { return decimal; }
  int GetAlign() const { return align; }
  // Non-zero: values are shown scaled by a magnitude.
  int GetShowUnit() const { return showUnit; }
  CString GetExtInfo() const { return CString(); }

  // The unit text, with `withMagnitude` after the magnitude word of the
  // default unit ("万" + "元"); codes without a word add nothing.
  CString GetDataUnit(bool withMagnitude) const;

  // The parameters come from the process's parameter dictionary; the forms
  // taking a dictionary ask that one instead.
  // 0 when the dictionary lacks the structure.
  int GetParamCount() const;
  int GetParamCount(const CalParamManager& params) const;
  // The data type of parameter `index` (from 1); -1 when the dictionary lacks it.
  int GetParamDataType(int index) const;
  int GetParamDataType(const CalParamManager& params, int index) const;
  // The display words of a stored value of parameter `index` (from 1),
  // translated by the parameter's business type; the value itself beyond
  // the parameter count or when the parameter has no business type.
  CString GetParamString(CString value, int index, bool withTypeName) const;
  CString GetParamString(const CalParamManager& params, CString value, int index, bool withTypeName) const;

 private:
  // Fields in the order of the constructor.
  uint32_t id = 0;
  CString name;
  CString enName;
  int paramStructType = 0;
  int filterLogic = 0;
  CString unit;
  CString formula;
  int dataType = 0;
  int defaultUnit = 0;
  int decimal = 0;
  int align = 0;
  int showUnit = 0;
};
