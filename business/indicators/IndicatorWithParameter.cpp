/*
 * Looks up an indicator's dictionary record and builds two parallel lists from it, one of packed
 * type and description id, one of typed values. The constructor fills both and then sets the
 * defaults; later calls replace values but leave the descriptors alone. Text, comparison and
 * copying all go by the descriptors, while the report key is computed from the values at fixed
 * places.
 */
#include "business/indicators/IndicatorWithParameter.h"

#include <array>

#include "business/stat/FiscalYearNo.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "platform/base/Clock.h"

namespace Qn::Business {

namespace {

using Core::VariantData;

// Description ids with fixed defaults and texts.
bool IsSample(int id) { return id == 1 || id == 2 || id == 3; }
// Parameters with these ids hold a date as a decimal number, year x 10000 + month x 100 + day.
bool IsDate(int id) { return id == 4 || id == 11 || id == 23; }
constexpr int kCount = 15;
constexpr int kReportPeriod = 1001;
constexpr int kConsolidated = 1002;
constexpr int kAdjusted = 1003;
constexpr int kSampleDescription = 3;

// Indexed by type code, so the order of the texts must follow the numbering of the type codes, 0
// to 20.
constexpr std::array<const char16_t*, 21> kTypeTexts = {
    u"dtype_bool",       u"dtype_char",       u"dtype_byte",        u"dtype_int2",        u"dtype_uint2",
    u"dtype_int4",       u"dtype_uint4",      u"dtype_int8",        u"dtype_uint8",       u"dtype_float",
    u"dtype_double",     u"dtype_decimal",    u"dtype_guid",        u"dtype_rowversion",  u"dtype_qndate",
    u"dtype_qntime",     u"dtype_qndatetime", u"dtype_val_binary",  u"dtype_val_string",  u"dtype_val_ansi_string",
    u"dtype_val_unic_string"};

// The local date as one number: 5 March 2024 gives 20240305.
int Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

// The year is in the upper 16 bits and the period code in the lower 16. The value is made unsigned
// before the shift so that no sign bit is drawn into the year.
FiscalYearNo PeriodOf(const VariantData& value) {
  const auto packed = static_cast<uint32_t>(value.GetIntValue());
  return FiscalYearNo(static_cast<int>(packed >> 16), FiscalNo::Int2Enum(static_cast<int>(packed & 0xFFFF)));
}

bool IsTrue(const VariantData& value) { return value.GetBoolValue(); }

}  // namespace

// An unknown id or an absent dictionary leaves both lists empty, so the parameter count is 0 and
// the loops over parameters do nothing.
IndicatorWithParameter::IndicatorWithParameter(int indicatorId) : m_pDictionary(Data::gpIndicator) {
  m_pRecord = m_pDictionary ? m_pDictionary->GetIndicator(indicatorId) : nullptr;
  if (!m_pRecord)
    return;
  const int count = m_pRecord->GetParamCount();
  int first = 0;
  // The record's first parameter is replaced by four, whose order GetReportKey relies on. A record
  // with 3 parameters thus ends up with 4 + 2 = 6.
  if (m_pRecord->paramDescIds[0] == kReportKeyDescriptor) {
    m_nReportKey = 1;
    AddParameter(Core::dtype_int4, kSampleDescription, VariantData(Core::dtype_int4));
    AddParameter(Core::dtype_int4, kReportPeriod, VariantData(Core::dtype_int4));
    AddParameter(Core::dtype_bool, kConsolidated, VariantData(Core::dtype_bool));
    AddParameter(Core::dtype_bool, kAdjusted, VariantData(Core::dtype_bool));
    first = 1;
  }
  for (int i = first; i < count; ++i) {
    const uint32_t type = m_pRecord->paramTypes[i];
    // Only the lower 16 bits of the description id are kept, the part that fits beside the type in
    // a descriptor.
    AddParameter(type, static_cast<uint32_t>(m_pRecord->paramDescIds[i]) & 0xFFFF,
                 VariantData(Int2DataTypeEnum(static_cast<int>(type))));
  }
  // Runs last because it walks the finished lists.
  SetParametersToDefault();
}

// Appends to both lists together, so one index serves both. Type 5 with description id 4 is stored
// as 0x50004.
void IndicatorWithParameter::AddParameter(uint32_t type, uint32_t descriptionId, const VariantData& value) {
  m_descriptors.push_back(static_cast<unsigned long>((type << 16) | (descriptionId & 0xFFFF)));
  m_values.push_back(value);
}

int IndicatorWithParameter::GetId() const { return m_pRecord ? m_pRecord->id : 0; }
CString IndicatorWithParameter::GetName() const { return m_pRecord ? m_pRecord->Name() : CString(); }
CString IndicatorWithParameter::GetDisplayName() const { return m_pRecord ? m_pRecord->DisplayName() : CString(); }
CString IndicatorWithParameter::GetUnit() const { return m_pRecord ? m_pRecord->Unit() : CString(); }
CString IndicatorWithParameter::GetFormatString() const { return m_pRecord ? m_pRecord->FormatText() : CString(); }
int IndicatorWithParameter::GetPrecision() const { return m_pRecord ? m_pRecord->precision : 0; }
int IndicatorWithParameter::GetDataType() const { return m_pRecord ? m_pRecord->dataType : kNoType; }
double IndicatorWithParameter::GetRatio() const { return m_pRecord ? m_pRecord->ratio : 1.0; }
int IndicatorWithParameter::GetSampleKeyColumn() const { return m_pRecord ? m_pRecord->keyKind : 0; }

int IndicatorWithParameter::GetParameterType(int i) const {
  if (!m_pRecord || i < 0 || i >= GetParameterCount())
    return kNoType;
  return static_cast<int>(m_descriptors[i] >> 16);
}

int IndicatorWithParameter::GetParameterDescriptionId(int i) const {
  if (!m_pRecord || i < 0 || i >= GetParameterCount())
    return 0;
  return static_cast<int>(m_descriptors[i] & 0xFFFF);
}

CString IndicatorWithParameter::GetParameterDescription(int i) const {
  if (!m_pRecord || i < 0 || i >= GetParameterCount())
    return {};
  return _GetParameterDescription(GetParameterDescriptionId(i));
}

// An indicator with a report key takes its texts from here and not from the dictionary; ids other
// than these three give an empty text, including those of the record's remaining parameters.
CString IndicatorWithParameter::_GetParameterDescription(int descriptionId) const {
  if (!HasReportKey())
    return m_pDictionary ? m_pDictionary->GetIndicatorParamDesc(descriptionId) : CString();
  switch (descriptionId) {
    case kReportPeriod: return u"报告期";
    case kConsolidated: return u"使用合并报表";
    case kAdjusted: return u"使用调整报表";
    default: return {};
  }
}

// Hands out the descriptors, so two equal stamps mean the same types and description ids in the
// same order; values are not part of it.
bool IndicatorWithParameter::GetParametersStamp(std::vector<unsigned long>& out) const {
  if (!m_pRecord)
    return false;
  out = m_descriptors;
  return true;
}

// Two items without a record do not count as the same, although their lists are both empty.
bool IndicatorWithParameter::HasSameParameters(const IndicatorWithParameter& other, bool compareValues) const {
  if (!m_pRecord || !other.m_pRecord || m_descriptors != other.m_descriptors)
    return false;
  return !compareValues || m_values == other.m_values;
}

// A default needs both the id and the type to match. A parameter that matches no case keeps the
// value it has, so a later call does not reset it.
void IndicatorWithParameter::SetParametersToDefault() {
  for (int i = 0; i < GetParameterCount(); ++i) {
    const int id = GetParameterDescriptionId(i);
    const int type = GetParameterType(i);
    VariantData& value = m_values[i];
    if (IsSample(id) && type == Core::dtype_int4)
      value = int32_t{0};
    else if (IsDate(id) && type == Core::dtype_int4)
      value = static_cast<int32_t>(Today());
    else if (id == kCount && type == Core::dtype_int2)
      value = int16_t{1};
    else if (id == kCount && type == Core::dtype_int4)
      value = int32_t{1};
    else if (id == kReportPeriod && type == Core::dtype_int4)
      value = static_cast<int32_t>(FiscalYearNo().GetPacked());
    else if ((id == kConsolidated || id == kAdjusted) && type == Core::dtype_bool)
      value = true;
  }
}

void IndicatorWithParameter::GetParameterValueArray(std::vector<VariantData>& out) const {
  out = m_pRecord ? m_values : std::vector<VariantData>();
}

// All types are compared before the assignment, so a mismatch at the last place cannot leave the
// first values changed.
void IndicatorWithParameter::SetParameterValue(const std::vector<VariantData>& values) {
  if (values.size() != m_values.size())
    return;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i].GetDataType() != m_values[i].GetDataType())
      return;
  m_values = values;
}

// Equal descriptors are required, not just equal types, so that a date is never copied into an
// integer of another meaning.
void IndicatorWithParameter::CopyParameters(const IndicatorWithParameter& other) {
  if (m_pRecord && other.m_pRecord && m_descriptors == other.m_descriptors)
    SetParameterValue(other.m_values);
}

CString IndicatorWithParameter::GetParameterValueText(int i) const {
  if (!m_pRecord || i < 0 || i >= GetParameterCount())
    return {};
  const int id = GetParameterDescriptionId(i);
  const int type = GetParameterType(i);
  const VariantData& value = m_values[i];
  CString text;
  // A sample shows this fixed text whatever its value is.
  if (IsSample(id)) {
    text = u"当前样本";
  } else if (IsDate(id) && type == Core::dtype_int4) {
    const int v = value.GetIntValue();
    // 20240305 splits into 2024, 305 / 100 = 3 and 5, and reads 2024-03-05.
    text.Format(u"%d-%02d-%02d", v / 10000, v % 10000 / 100, v % 100);
  } else if (id == kCount && type == Core::dtype_int2) {
    text.Format(u"%d", static_cast<int>(value.GetShortValue()));
  } else if (id == kCount && type == Core::dtype_int4) {
    text.Format(u"%d", value.GetIntValue());
  } else if (id == kReportPeriod && type == Core::dtype_int4) {
    text = PeriodOf(value).GetName();
  } else if ((id == kConsolidated || id == kAdjusted) && type == Core::dtype_bool) {
    text = IsTrue(value) ? u"true" : u"false";
  }
  return text;
}

CString IndicatorWithParameter::GetText1() const {
  if (!m_pRecord)
    return {};
  CString text = GetName() + u"(";
  for (int i = 0; i < GetParameterCount(); ++i)
    text += GetParameterDescription(i) + u"[" + DataType2EnumText(GetParameterType(i)) + u"], ";
  // Takes off the separator left after the last parameter; without parameters the text is the name
  // and an empty pair of brackets.
  text.TrimRight(u", ");
  return text + u")";
}

CString IndicatorWithParameter::GetText2(bool includeFirst) const {
  if (!m_pRecord)
    return {};
  CString text = GetName() + u"(";
  for (int i = includeFirst ? 0 : 1; i < GetParameterCount(); ++i)
    text += GetParameterValueText(i) + u", ";
  text.TrimRight(u", ");
  return text + u")";
}

// Institution 123, year 2023, period index 4, consolidated and adjusted: 1232023, then 12320234,
// then 1232023411. The index has one decimal place, so it must stay below 10. The sum is 64 bits
// wide because an institution id of 30000 already passes the 32-bit range. Fewer than four values
// give 0.
int64_t IndicatorWithParameter::GetReportKey(int institutionId) const {
  if (m_values.size() < 4)
    return 0;
  const auto packed = static_cast<uint32_t>(m_values[1].GetIntValue());
  const int64_t year = packed >> 16;
  const int64_t index = FiscalNo::Enum2Index(static_cast<int>(packed & 0xFFFF));
  return ((int64_t{institutionId} * 10000 + year) * 10 + index) * 100 + (IsTrue(m_values[2]) ? 10 : 0) +
         (IsTrue(m_values[3]) ? 1 : 0);
}

// Used for parameter types; a code outside 1 to 20 becomes dtype_bool.
Core::tagDataType IndicatorWithParameter::Int2DataTypeEnum(int code) {
  return code >= 1 && code <= 20 ? static_cast<Core::tagDataType>(code) : Core::dtype_bool;
}

// Used for the type of an indicator's own column. The fallback differs from the one above: 99, the
// code for a missing record, becomes dtype_int4.
Core::tagDataType IndicatorWithParameter::DataType2Enum(int code) {
  return code >= 0 && code <= 20 ? static_cast<Core::tagDataType>(code) : Core::dtype_int4;
}

CString IndicatorWithParameter::DataType2EnumText(int code) {
  return code >= 0 && code < static_cast<int>(kTypeTexts.size()) ? CString(kTypeTexts[code]) : CString(u"unknow");
}

}  // namespace Qn::Business
