#include "core/table/Table.h"

namespace Qn::Core {

namespace {

// Reads a cell into the number field with the column's own element type;
// a failed read leaves the field as it was.
template <class T>
void ReadNumber(const Table& table, uint32_t col, uint32_t row, uint64_t& number) {
  T value;
  std::memcpy(&value, &number, sizeof value);
  table.GetCell(col, row, value);
  std::memcpy(&number, &value, sizeof value);
}

template <class T>
void WriteNumber(Table& table, uint32_t col, uint32_t row, uint64_t number) {
  T value;
  std::memcpy(&value, &number, sizeof value);
  table.SetCell(col, row, value);
}

}  // namespace

void Table::GetCell(uint32_t col, uint32_t row, VariantData& value) const {
  value.m_type = GetColType(col);
  switch (value.m_type) {
    case dtype_bool: {
      bool flag = value.m_flag != 0;
      GetCell(col, row, flag);
      value.m_flag = flag ? 1 : 0;
      break;
    }
    case dtype_char: ReadNumber<WCHAR>(*this, col, row, value.m_number); break;
    case dtype_byte: ReadNumber<uint8_t>(*this, col, row, value.m_number); break;
    case dtype_int2: ReadNumber<int16_t>(*this, col, row, value.m_number); break;
    case dtype_uint2: ReadNumber<uint16_t>(*this, col, row, value.m_number); break;
    case dtype_int4: ReadNumber<int32_t>(*this, col, row, value.m_number); break;
    case dtype_uint4: ReadNumber<uint32_t>(*this, col, row, value.m_number); break;
    case dtype_int8: ReadNumber<int64_t>(*this, col, row, value.m_number); break;
    case dtype_uint8:
    case dtype_rowversion: ReadNumber<uint64_t>(*this, col, row, value.m_number); break;
    case dtype_float: ReadNumber<float>(*this, col, row, value.m_number); break;
    case dtype_double:
    case dtype_decimal: ReadNumber<double>(*this, col, row, value.m_number); break;
    case dtype_qndatetime: {
      COleDateTime dateTime;
      GetCell(col, row, dateTime);
      value.m_dateTime = dateTime;
      break;
    }
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: GetCell(col, row, value.m_text); break;
    default: break;
  }
}

void Table::SetCell(uint32_t col, uint32_t row, const VariantData& value) {
  switch (value.m_type) {
    case dtype_bool: SetCell(col, row, value.m_flag != 0); break;
    case dtype_char: WriteNumber<WCHAR>(*this, col, row, value.m_number); break;
    case dtype_byte: WriteNumber<uint8_t>(*this, col, row, value.m_number); break;
    case dtype_int2: WriteNumber<int16_t>(*this, col, row, value.m_number); break;
    case dtype_uint2: WriteNumber<uint16_t>(*this, col, row, value.m_number); break;
    case dtype_int4: WriteNumber<int32_t>(*this, col, row, value.m_number); break;
    case dtype_uint4: WriteNumber<uint32_t>(*this, col, row, value.m_number); break;
    case dtype_int8: WriteNumber<int64_t>(*this, col, row, value.m_number); break;
    case dtype_uint8:
    case dtype_rowversion: WriteNumber<uint64_t>(*this, col, row, value.m_number); break;
    case dtype_float: WriteNumber<float>(*this, col, row, value.m_number); break;
    case dtype_double:
    case dtype_decimal: WriteNumber<double>(*this, col, row, value.m_number); break;
    case dtype_qndatetime: SetCell(col, row, value.m_dateTime); break;
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: SetCell(col, row, value.m_text); break;
    default: break;
  }
}

}  // namespace Qn::Core
