#pragma once
// The description of one recordset field, filled by CADORecordset::GetFieldInfo.
#include <cstdint>

#include "platform/base/Types.h"

struct CADOFieldInfo {
  // At most 49 characters of the name, always terminated.
  WCHAR m_strName[50];
  int16_t m_nType;  // the ADO data-type code
  int32_t m_lSize;  // actual size; 0 at the end of the recordset
  int32_t m_lDefinedSize;
  int32_t m_lAttributes;
};
