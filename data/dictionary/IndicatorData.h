#pragma once
// The records of the indicator dictionary: "\Indicator.dat" (464-byte
// IndicatorData, fields at odd offsets) and "\IndicatorParamDesc.dat"
// (204-byte IndicatorParamDescription), both without head, packed and
// little-endian, keyed by the id at offset 0. Texts are CP936.
#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

#pragma pack(push, 1)

struct IndicatorData {
  static constexpr size_t kKeyOffset = 0;
  static constexpr int kMaxParams = 32;

  // The leading non-zero parameter types: 0 to 32.
  int GetParamCount() const;
  CString Name() const;
  CString DisplayName() const;
  CString Unit() const;
  CString FormatText() const;

  int32_t id;
  char name[80];
  uint8_t dataType;  // a tagDataType code
  // Which id the values are keyed by: 0 the security, 1 its underlying
  // entity, 2 its institution; others are not served through XML.
  uint8_t keyKind;
  uint8_t paramTypes[kMaxParams];   // tagDataType codes; the first 0 ends the list
  int32_t paramDescIds[kMaxParams];  // 0: no description
  uint8_t reserved;
  char displayName[80];
  char unit[64];
  double ratio;  // handed to the display table's column settings
  char format[64];
  uint8_t precision;  // decimal places
};

struct IndicatorParamDescription {
  static constexpr size_t kKeyOffset = 0;

  // The description as stored, not trimmed.
  CString Text() const;

  int32_t id;
  char text[200];
};

#pragma pack(pop)

static_assert(sizeof(IndicatorData) == 464);
static_assert(offsetof(IndicatorData, dataType) == 84 && offsetof(IndicatorData, paramTypes) == 86);
static_assert(offsetof(IndicatorData, paramDescIds) == 118 && offsetof(IndicatorData, displayName) == 247);
static_assert(offsetof(IndicatorData, unit) == 327 && offsetof(IndicatorData, ratio) == 391);
static_assert(offsetof(IndicatorData, format) == 399 && offsetof(IndicatorData, precision) == 463);
static_assert(sizeof(IndicatorParamDescription) == 204 && offsetof(IndicatorParamDescription, text) == 4);

}  // namespace Qn::Data
