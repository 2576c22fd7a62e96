#pragma once
// Element type codes of table columns, cell values and database columns.
#include <cstdint>

namespace Qn::Core {

enum tagDataType : int32_t {
  dtype_bool = 0,
  dtype_char = 1,
  dtype_byte = 2,
  dtype_int2 = 3,
  dtype_uint2 = 4,
  dtype_int4 = 5,
  dtype_uint4 = 6,
  dtype_int8 = 7,
  dtype_uint8 = 8,
  dtype_float = 9,
  dtype_double = 10,
  dtype_decimal = 11,
  dtype_guid = 12,
  dtype_rowversion = 13,
  dtype_qndate = 14,
  dtype_qntime = 15,
  dtype_qndatetime = 16,
  dtype_val_binary = 17,
  dtype_val_string = 18,
  dtype_val_ansi_string = 19,
  dtype_val_unic_string = 20,
};

}  // namespace Qn::Core
