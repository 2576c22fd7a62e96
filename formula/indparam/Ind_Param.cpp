/*
 * Fills a parameter set from its indicator, copies sets between columns, and turns them into
 * titles, condition units and number formats. The text getters return empty without an indicator;
 * parameter words come from the parameter dictionary, and magnitude codes become words in titles
 * and a factor in formats. The packed comparison and format words are what the archive and XML
 * forms store.
 */
#include "formula/indparam/Ind_Param.h"

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Magnitude.h"
#include "formula/param/CalParamManager.h"
#include "formula/table/TColInfo.h"

Ind_Param::Ind_Param(IndicatorInfo* indicator) : indicator(indicator) {
  SetDefaultParam();
  if (!indicator) return;
  const int defaultUnit = indicator->GetDefaultUnit();
  // Values shown scaled keep two decimals unless the indicator's unit is the plain one.
  const bool scaled = indicator->GetShowUnit() != 0 && defaultUnit != 1;
  SetCurrentDecimal(scaled ? 2 : indicator->GetDecimal());
  SetCurrentRatio(defaultUnit);
}

Ind_Param* Ind_Param::Clone() const { return new Ind_Param(*this); }

void Ind_Param::Copy(const Ind_Param* src, bool keepIndicator, bool withCondition) {
  if (!src || src == this) return;
  if (keepIndicator) {
    // Both checks come before the first write, so a mismatch leaves the whole set as it was.
    // Values are positional and mean something only under the same structure.
    if (!indicator || !src->indicator) return;
    if (indicator->GetParamStructType() != src->indicator->GetParamStructType()) return;
  } else {
    indicator = src->indicator;
  }
  paramValues = src->paramValues;
  if (!withCondition) return;
  alias = src->alias;
  compOp = src->compOp;
  compRatio = src->compRatio;
  limits = src->limits;
  isVariable = src->isVariable;
}

IndicatorLookup Ind_Param::DictionaryLookup() {
  return [](int id) { return IndInfoManager::GetInstance()->GetIndicatorInfo(id); };
}

void Ind_Param::SetDefaultParam() { GetDefaultParam(indicator, paramValues); }

CString Ind_Param::GetParamString(const CString& separator, bool withTypeName) const {
  return GetParamString(*CalParamManager::GetInstance(), separator, withTypeName);
}

CString Ind_Param::GetParamString(const CalParamManager& params, const CString& separator, bool withTypeName) const {
  CString text;
  if (!indicator) return text;
  for (size_t i = 0; i < paramValues.size(); ++i) {
    const CString piece = indicator->GetParamString(params, paramValues[i], static_cast<int>(i + 1), withTypeName);
    // Tests the joined text, not the index: pieces "", "A", "", "B" with "," give "A,,B".
    if (text.IsEmpty())
      text = piece;
    else
      text += separator + piece;
  }
  return text;
}

CString Ind_Param::GetTitleString(bool withParams, bool withCondition) const {
  if (!indicator) return CString();
  CString title = alias.IsEmpty() ? indicator->GetName() : alias;
  const CString unit = indicator->GetDataUnit(false);
  if (!unit.IsEmpty()) {
    // Here the set's own magnitude wins, with code 0 falling back to the indicator's default;
    // otherwise the default unit is always named.
    if (indicator->GetShowUnit() == 1)
      title += u"\n[单位] " + MagnitudeWord(currentRatio ? currentRatio : indicator->GetDefaultUnit()) + unit;
    else
      title += u"\n[单位] " + indicator->GetDataUnit(true);
  }
  if (withParams) title += u"\n" + GetParamString(u"\n", true);
  if (withCondition && compOp > 0) {
    title += u"\n条件: " + CompOp::GetText(compOp) + u" " + limits + u" " + GetCompUnit();
    if (compOp == kCompBetween) {
      // The two limits read "a 至 b"; any other comma of the title goes the same way.
      title.Replace(u",", u" 至 ");
      title += u" 之间";
    }
  }
  return title;
}

CString Ind_Param::GetCompUnit() const {
  if (!indicator || indicator->GetFilterLogic() == 0) return CString();
  return MagnitudeWord(compRatio) + indicator->GetDataUnit(false);
}

// The outputs are written only past this check, so callers may preset them.
bool Ind_Param::GetFormatParam(int& decimals, double& ratio, bool& scalable) const {
  if (!indicator || indicator->GetDataType() != kTypeReal) return false;
  const CString unit = indicator->GetDataUnit(false);
  scalable = unit == u"元" || unit == u"股";
  decimals = currentDecimal;
  // A factor of 10000 gives 0.0001, so a stored 50000 is shown as 5.
  ratio = 1.0 / MagnitudeFactor(currentRatio);
  return true;
}

// Replacing one operator by another, or clearing it to 0, leaves the variable flag alone.
void Ind_Param::SetCompOp(int op) {
  const int16_t previous = compOp;
  compOp = static_cast<int16_t>(op);
  if (previous == 0 && compOp > 0) isVariable = true;
}

// The 16-bit unsigned casts keep a negative compOp from spilling into the high half. Operator 4
// with magnitude 3 gives 0x00030004, or 196612.
int32_t Ind_Param::GetCompWord() const {
  return static_cast<int32_t>(static_cast<uint16_t>(compOp) | static_cast<uint32_t>(static_cast<uint16_t>(compRatio)) << 16);
}

// Bypasses SetCompOp, so the variable flag stays untouched; the XML loader sets it afterwards.
void Ind_Param::SetCompWord(int32_t word) {
  compOp = static_cast<int16_t>(word & 0xFFFF);
  compRatio = static_cast<int16_t>(static_cast<uint32_t>(word) >> 16);
}

// Widening before the shift keeps a ratio of 0x8000 or more from overflowing a signed int.
int32_t Ind_Param::GetFormatWord() const {
  return static_cast<int32_t>(currentDecimal | static_cast<uint32_t>(currentRatio) << 16);
}

void Ind_Param::SetFormatWord(int32_t word) {
  currentDecimal = static_cast<uint16_t>(word & 0xFFFF);
  currentRatio = static_cast<uint16_t>(static_cast<uint32_t>(word) >> 16);
}
