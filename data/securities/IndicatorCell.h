#pragma once
// An indicator cell read as the type a getter asks for: numbers convert,
// a no-value cell stays the asked type's no-value, and text is read as text.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "core/table/CellRead.h"
#include "core/table/VariantData.h"
#include "driver/tables/Table_Indicator.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// What a getter answers for an indicator it has no value of.
template <class T>
T IndicatorNoValue() {
  if constexpr (std::is_same_v<T, CString>)
    return CString();
  else if constexpr (std::is_same_v<T, double>)
    return -DBL_MAX;
  else if constexpr (std::is_same_v<T, float>)
    return -FLT_MAX;
  else if constexpr (std::is_same_v<T, uint8_t>)
    return 255;
  else if constexpr (std::is_same_v<T, int16_t>)
    return -32768;
  else
    return INT_MIN;
}

namespace detail {

template <class T, class Stored>
T Converted(Stored stored) {
  if constexpr (std::is_same_v<Stored, bool>)
    return static_cast<T>(stored);
  else
    return Core::IsEmptyCell(stored) ? IndicatorNoValue<T>() : static_cast<T>(stored);
}

}  // namespace detail

// The value as T; the no-value for a no-value cell, text in a numeric getter or a number of no kind.
template <class T>
T IndicatorValueAs(const Core::VariantData& cell) {
  if constexpr (std::is_same_v<T, CString>) {
    return cell.GetDataType() == Core::dtype_val_string || cell.GetDataType() == Core::dtype_val_ansi_string
               ? cell.GetStringValue()
               : cell.ToString();
  } else {
    switch (cell.GetDataType()) {
      case Core::dtype_bool:
        return detail::Converted<T>(cell.GetBoolValue());
      case Core::dtype_byte:
        return detail::Converted<T>(cell.GetByteValue());
      case Core::dtype_int2:
        return detail::Converted<T>(cell.GetShortValue());
      case Core::dtype_uint2:
        return detail::Converted<T>(cell.GetUShortValue());
      case Core::dtype_int4:
        return detail::Converted<T>(cell.GetIntValue());
      case Core::dtype_uint4:
        return detail::Converted<T>(cell.GetUIntValue());
      case Core::dtype_int8:
        return detail::Converted<T>(cell.GetInt8Value());
      case Core::dtype_uint8:
        return detail::Converted<T>(cell.GetUInt8Value());
      case Core::dtype_float:
        return detail::Converted<T>(cell.GetFloatValue());
      case Core::dtype_double:
        return detail::Converted<T>(cell.GetDoubleValue());
      default:
        return IndicatorNoValue<T>();
    }
  }
}

// The no-value cell of a column type: the type's sentinel, empty text.
inline Core::VariantData EmptyIndicatorCell(Core::tagDataType type) {
  switch (type) {
    case Core::dtype_byte:
      return Core::VariantData(Core::NOVALUE_BYTE);
    case Core::dtype_int2:
      return Core::VariantData(Core::NOVALUE_INT2);
    case Core::dtype_uint2:
      return Core::VariantData(Core::NOVALUE_UINT2);
    case Core::dtype_int4:
      return Core::VariantData(Core::NOVALUE_INT4);
    case Core::dtype_uint4:
      return Core::VariantData(Core::NOVALUE_UINT4);
    case Core::dtype_int8:
      return Core::VariantData(Core::NOVALUE_INT8);
    case Core::dtype_uint8:
      return Core::VariantData(Core::NOVALUE_UINT8);
    case Core::dtype_float:
      return Core::VariantData(Core::NOVALUE_FLOAT);
    case Core::dtype_double:
      return Core::VariantData(Core::NOVALUE_DOUBLE);
    case Core::dtype_val_string:
      return Core::VariantData(CString());
    default:
      return Core::VariantData(type);
  }
}

// Reads the cell of (indicator, key) into `value`: true when both the
// column and the key's row exist (the table's value map is built first).
template <class T>
bool ReadIndicatorCell(Core::Table_Indicator& table, int32_t indicatorId, int32_t key, T& value) {
  table.MakeReference(0);
  const uint32_t col = table.FindIndicatorIndex(static_cast<uint32_t>(indicatorId));
  const uint32_t row = table.FindValueIndex(static_cast<uint32_t>(key));
  if (col == Core::Table_Indicator::NO_ENTRY || row == Core::Table_Indicator::NO_ENTRY)
    return false;
  Core::VariantData cell;
  table.GetCell(col, row, cell);
  value = IndicatorValueAs<T>(cell);
  return true;
}

}  // namespace Qn::Data
