#include "core/table/VariantData.h"
#include "platform/base/CArchive.h"

namespace Qn::Core {

namespace {

bool IsArchivedCode(int32_t code) {
  return (code >= dtype_bool && code <= dtype_double) || (code >= dtype_rowversion && code <= dtype_val_unic_string);
}

}  // namespace

// Record: code (int32), text (archive string), number (8 bytes), flag
// (1 byte), date-time (double day count, int32 status).
CArchive& operator<<(CArchive& ar, const VariantData& value) {
  // A decimal holds a double and has no archived code of its own: it goes
  // out as a double, which the reader gives back.
  const tagDataType code = value.m_type == dtype_decimal ? dtype_double : value.m_type;
  ar << static_cast<int32_t>(code) << value.m_text << value.m_number << value.m_flag << value.m_dateTime.m_dt
     << static_cast<int32_t>(value.m_dateTime.GetStatus());
  return ar;
}

CArchive& operator>>(CArchive& ar, VariantData& value) {
  int32_t code = 0;
  int32_t status = 0;
  ar >> code >> value.m_text >> value.m_number >> value.m_flag >> value.m_dateTime.m_dt >> status;
  value.m_dateTime.SetStatus(COleDateTime::StatusFromInt(status));
  if (IsArchivedCode(code)) {
    value.m_type = static_cast<tagDataType>(code);
  } else {
    // Codes without an archived value read as an int 0.
    value.m_type = dtype_int4;
    value.m_number &= ~uint64_t{0xFFFFFFFF};
  }
  return ar;
}

}  // namespace Qn::Core
