#pragma once
// One indicator of the dictionary with one typed value per parameter: the
// values get defaults by their description ids, can be replaced as a whole
// list of the same shape, and read as text.
//
// An indicator whose first parameter descriptor is 18 takes a composite
// report key in place of that parameter: four parameters (sample, report
// period as a packed FiscalYearNo, consolidated and adjusted statements)
// stand before the record's remaining ones, and GetReportKey makes the key
// the data files are read by.
//
// Without a record (the default object, an id the dictionary does not know)
// every accessor has a fixed answer: empty texts, 0, 99 for types, 1.0.
#include <cstdint>
#include <vector>

#include "core/table/DataType.h"
#include "core/table/VariantData.h"
#include "platform/base/CString.h"

namespace Qn::Data {
class Indicator;
struct IndicatorData;
}  // namespace Qn::Data

namespace Qn::Business {

class IndicatorWithParameter {
 public:
  // The type code that stands for a missing record.
  static constexpr int kNoType = 99;
  // The first descriptor of an indicator keyed by report period.
  static constexpr int32_t kReportKeyDescriptor = 18;

  IndicatorWithParameter() = default;
  explicit IndicatorWithParameter(int indicatorId);
  IndicatorWithParameter(const IndicatorWithParameter&) = default;
  IndicatorWithParameter& operator=(const IndicatorWithParameter&) = default;
  virtual ~IndicatorWithParameter() = default;

  bool IsValid() const { return m_pRecord != nullptr; }
  bool HasReportKey() const { return m_nReportKey != 0; }
  int GetId() const;
  CString GetName() const;
  CString GetDisplayName() const;
  CString GetUnit() const;
  CString GetFormatString() const;
  int GetPrecision() const;
  int GetDataType() const;
  double GetRatio() const;
  // The record's key column for its first parameter: 0 security, 1 entity, 2 institution.
  int GetSampleKeyColumn() const;

  int GetParameterCount() const { return static_cast<int>(m_descriptors.size()); }
  // 99 (type) or 0 (description id) without record or for an index out of range.
  int GetParameterType(int i) const;
  int GetParameterDescriptionId(int i) const;
  CString GetParameterDescription(int i) const;
  // False without record (out untouched).
  bool GetParametersStamp(std::vector<unsigned long>& out) const;
  bool HasSameParameters(const IndicatorWithParameter& other, bool compareValues) const;

  void SetParametersToDefault();
  void GetParameterValueArray(std::vector<Core::VariantData>& out) const;
  // Taken only when the list has the same length and each value the type of
  // the value at its place; otherwise nothing changes.
  void SetParameterValue(const std::vector<Core::VariantData>& values);
  void CopyParameters(const IndicatorWithParameter& other);
  // Empty for ids and types that have no text.
  CString GetParameterValueText(int i) const;
  // name(description[type], ...)
  CString GetText1() const;
  // name(value, ...), from parameter 0 or from parameter 1.
  CString GetText2(bool includeFirst) const;

  // The composite report key of an institution: ((institution x 10000 + year)
  // x 10 + period index) x 100, plus 10 for consolidated and 1 for adjusted
  // statements. Meaningful only with HasReportKey.
  int64_t GetReportKey(int institutionId) const;

  static Core::tagDataType Int2DataTypeEnum(int code);
  static Core::tagDataType DataType2Enum(int code);
  static CString DataType2EnumText(int code);

 protected:
  CString _GetParameterDescription(int descriptionId) const;

 private:
  void AddParameter(uint32_t type, uint32_t descriptionId, const Core::VariantData& value);

  Data::Indicator* m_pDictionary = nullptr;       // the process-wide dictionary, not owned
  const Data::IndicatorData* m_pRecord = nullptr;  // not owned
  std::vector<unsigned long> m_descriptors;        // type << 16 | description id
  std::vector<Core::VariantData> m_values;
  int32_t m_nReportKey = 0;
};

}  // namespace Qn::Business
