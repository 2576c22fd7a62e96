#pragma once
// Cell access by value for a table with the typed GetCell/SetCell family:
// the cell is read into, or written from, the value's field of one element
// type. The typed operation decides what happens out of range or for a
// column of another type; the number field keeps its bytes then.
#include <cstdint>
#include <cstring>

#include "core/table/VariantData.h"

namespace Qn::Core {

template <class TableT>
struct VariantCell {
  // Sets the value's code to `type` and reads the cell as that type.
  static void Read(const TableT& table, uint32_t col, uint32_t row, tagDataType type, VariantData& value) {
    value.m_type = type;
    switch (type) {
      case dtype_bool: {
        bool flag = value.m_flag != 0;
        table.GetCell(col, row, flag);
        value.m_flag = flag ? 1 : 0;
        break;
      }
      case dtype_char: ReadNumber<WCHAR>(table, col, row, value.m_number); break;
      case dtype_byte: ReadNumber<uint8_t>(table, col, row, value.m_number); break;
      case dtype_int2: ReadNumber<int16_t>(table, col, row, value.m_number); break;
      case dtype_uint2: ReadNumber<uint16_t>(table, col, row, value.m_number); break;
      case dtype_int4: ReadNumber<int32_t>(table, col, row, value.m_number); break;
      case dtype_uint4: ReadNumber<uint32_t>(table, col, row, value.m_number); break;
      case dtype_int8: ReadNumber<int64_t>(table, col, row, value.m_number); break;
      case dtype_uint8:
      case dtype_rowversion: ReadNumber<uint64_t>(table, col, row, value.m_number); break;
      case dtype_float: ReadNumber<float>(table, col, row, value.m_number); break;
      case dtype_double:
      case dtype_decimal: ReadNumber<double>(table, col, row, value.m_number); break;
      case dtype_qndatetime: table.GetCell(col, row, value.m_dateTime); break;
      case dtype_val_binary:
      case dtype_val_string:
      case dtype_val_ansi_string:
      case dtype_val_unic_string: table.GetCell(col, row, value.m_text); break;
      default: break;
    }
  }

  // Writes the value's field of `type`.
  static void Write(TableT& table, uint32_t col, uint32_t row, tagDataType type, const VariantData& value) {
    switch (type) {
      case dtype_bool: table.SetCell(col, row, value.m_flag != 0); break;
      case dtype_char: WriteNumber<WCHAR>(table, col, row, value.m_number); break;
      case dtype_byte: WriteNumber<uint8_t>(table, col, row, value.m_number); break;
      case dtype_int2: WriteNumber<int16_t>(table, col, row, value.m_number); break;
      case dtype_uint2: WriteNumber<uint16_t>(table, col, row, value.m_number); break;
      case dtype_int4: WriteNumber<int32_t>(table, col, row, value.m_number); break;
      case dtype_uint4: WriteNumber<uint32_t>(table, col, row, value.m_number); break;
      case dtype_int8: WriteNumber<int64_t>(table, col, row, value.m_number); break;
      case dtype_uint8:
      case dtype_rowversion: WriteNumber<uint64_t>(table, col, row, value.m_number); break;
      case dtype_float: WriteNumber<float>(table, col, row, value.m_number); break;
      case dtype_double:
      case dtype_decimal: WriteNumber<double>(table, col, row, value.m_number); break;
      case dtype_qndatetime: table.SetCell(col, row, value.m_dateTime); break;
      case dtype_val_binary:
      case dtype_val_string:
      case dtype_val_ansi_string:
      case dtype_val_unic_string: table.SetCell(col, row, value.m_text); break;
      default: break;
    }
  }

 private:
  // A failed read leaves the field as it was.
  template <class T>
  static void ReadNumber(const TableT& table, uint32_t col, uint32_t row, uint64_t& number) {
    T value;
    std::memcpy(&value, &number, sizeof value);
    table.GetCell(col, row, value);
    std::memcpy(&number, &value, sizeof value);
  }

  template <class T>
  static void WriteNumber(TableT& table, uint32_t col, uint32_t row, uint64_t number) {
    T value;
    std::memcpy(&value, &number, sizeof value);
    table.SetCell(col, row, value);
  }
};

}  // namespace Qn::Core
