// Field values of CADORecordset: reading, writing, chunks and descriptions.
#include <algorithm>
#include <cstring>

#include "core/ado/AdoRecordset.h"
#include "core/ado/CADORecordset.h"
#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"
#include "core/ado/FieldType.h"
#include "core/ado/VariantRead.h"

// Returns the result of the conversion, not that of Guarded, which gives 1 whenever nothing was
// thrown. If the field lookup or the read throws, the error is recorded and result is still 0. The
// template is defined in this source file, so the readers that use it have to stay here too.
template <class T, class... Extra>
int CADORecordset::Read(const CADOFieldRef& field, T& out, const Extra&... extra) {
  int result = 0;
  Guarded([&] { result = ReadValue(m_pRecordset->Value(field.IndexIn(*m_pRecordset)), out, extra...); });
  return result;
}

// Hands over the variant without conversion, so NULL and binary values succeed as well. The null
// tests, the chunk readers and the time-stamp reader all build on this and then check the type
// themselves.
int CADORecordset::GetFieldValue(const CADOFieldRef& field, _variant_t& value) {
  return Guarded([&] { value = m_pRecordset->Value(field.IndexIn(*m_pRecordset)); });
}

int CADORecordset::GetFieldValue(const CADOFieldRef& field, CString& value, const CString& dateFormat) {
  int result = 0;
  Guarded([&] {
    const int32_t index = field.IndexIn(*m_pRecordset);
    // A date stored in the database's own form reads back as that very text
    // (a valid one formats to it again, another stays text), so the query
    // layer's every date of every row skips the round trip.
    if (dateFormat.IsEmpty() && ADODB::VariantTypeOf(m_pRecordset->FieldAt(index).type) == VT_DATE) {
      const _variant_t* stored = m_pRecordset->StoredValue(index);
      // Text of another shape, or a missing stored value, falls through to the normal conversion
      // below. A caller's own date format skips this branch altogether, because the text then has
      // to be formatted anew.
      if (stored && stored->Type() == VT_BSTR && IsDbDateTimeShape(stored->Text().View())) {
        value = stored->Text();
        result = 1;
        return;
      }
    }
    result = ReadValue(m_pRecordset->Value(index), value, dateFormat);
  });
  return result;
}
int CADORecordset::GetFieldValue(const CADOFieldRef& field, int32_t& value) { return Read(field, value); }
int CADORecordset::GetFieldValue(const CADOFieldRef& field, uint32_t& value) { return Read(field, value); }
int CADORecordset::GetFieldValue(const CADOFieldRef& field, double& value) { return Read(field, value); }
int CADORecordset::GetFieldValue(const CADOFieldRef& field, bool& value) { return Read(field, value); }
int CADORecordset::GetFieldValue(const CADOFieldRef& field, COleDateTime& value) { return Read(field, value); }
int CADORecordset::GetFieldValue(const CADOFieldRef& field, COleCurrency& value) { return Read(field, value); }

// The field setters, SetFieldEmpty included, end here. Without a pending edit the write is refused
// with 0 and no error is recorded, so GetLastError may still show an older one.
int CADORecordset::PutFieldValue(const CADOFieldRef& field, const _variant_t& value) {
  if (m_nEditStatus == dbEditNone) return 0;
  return Guarded([&] { m_pRecordset->SetValue(field.IndexIn(*m_pRecordset), value); });
}

int CADORecordset::SetFieldValue(const CADOFieldRef& field, const _variant_t& value) {
  return PutFieldValue(field, value);
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, const CString& value) {
  return PutFieldValue(field, value.IsEmpty() ? _variant_t::Null() : _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, int32_t value) {
  return PutFieldValue(field, _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, uint32_t value) {
  return PutFieldValue(field, _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, double value) {
  return PutFieldValue(field, _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, bool value) {
  return PutFieldValue(field, _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, const COleDateTime& value) {
  return PutFieldValue(field, _variant_t(value));
}
int CADORecordset::SetFieldValue(const CADOFieldRef& field, const COleCurrency& value) {
  // Only the invalid status is stopped, again without recording an error; a currency with null
  // status goes on to the variant conversion.
  if (value.GetStatus() == COleCurrency::invalid) return 0;
  return PutFieldValue(field, _variant_t(value));
}
// Writes an empty variant, which is not the same as the NULL that an empty text writes.
int CADORecordset::SetFieldEmpty(const CADOFieldRef& field) { return PutFieldValue(field, _variant_t()); }

// A field that could not be read gives 0 too, so 0 does not prove that a value is present.
int CADORecordset::IsFieldNull(const CADOFieldRef& field) {
  _variant_t value;
  return GetFieldValue(field, value) && value.IsNull() ? 1 : 0;
}

// Wider than IsFieldNull: both an empty variant and NULL count. A failed read gives 0 here as
// well.
int CADORecordset::IsFieldEmpty(const CADOFieldRef& field) {
  _variant_t value;
  return GetFieldValue(field, value) && value.IsEmptyOrNull() ? 1 : 0;
}

// Runs unguarded, so an unknown field throws before info is touched.
int CADORecordset::GetFieldInfo(const CADOFieldRef& field, CADOFieldInfo* info) {
  const int32_t index = field.IndexIn(*m_pRecordset);
  const ADODB::Field& description = m_pRecordset->FieldAt(index);
  // The zeros supply the terminator after the copied name and the size of 0 reported at the end of
  // the recordset. The structure must stay plain data for this to be valid.
  std::memset(info, 0, sizeof *info);
  // Leaves the last of the 50 elements at zero: of a 60-character name, 49 characters are copied
  // and index 49 ends the text.
  const int length = std::min(description.name.GetLength(), 49);
  std::copy_n(description.name.GetString(), length, info->m_strName);
  info->m_nType = static_cast<int16_t>(description.type);
  info->m_lDefinedSize = description.definedSize;
  info->m_lAttributes = description.attributes;
  // At the end there is no current row whose value could be measured.
  if (!m_pRecordset->IsEOF()) info->m_lSize = ADODB::ActualSizeOf(m_pRecordset->Value(index), description.type);
  return 1;
}

int CADORecordset::GetChunk(const CADOFieldRef& field, void* buffer, uint32_t bufferSize) {
  _variant_t value;
  if (!GetFieldValue(field, value)) return 0;
  // Success with the buffer untouched: a caller that must tell NULL from data should ask
  // IsFieldNull or clear the buffer first.
  if (value.IsEmptyOrNull()) return 1;
  if (value.Type() != VT_BYTES) {
    return RecordError(AdoCode::TypeMismatch, u"Type mismatch.");
  }
  // The size is checked before copying, so nothing is written in part: 12 bytes fit a buffer of
  // 12, while a buffer of 8 gives an error. The actual length is not passed back.
  if (value.Bytes().size() > bufferSize) {
    return RecordError(AdoCode::InvalidArgument, u"The buffer is smaller than the value.");
  }
  std::copy(value.Bytes().begin(), value.Bytes().end(), static_cast<uint8_t*>(buffer));
  return 1;
}

int CADORecordset::GetChunk(const CADOFieldRef& field, CString& text) {
  _variant_t value;
  if (!GetFieldValue(field, value)) return 0;
  if (!value.IsEmptyOrNull() && value.Type() != VT_BSTR) {
    return RecordError(AdoCode::TypeMismatch, u"Type mismatch.");
  }
  text = value.Text();
  return 1;
}

int CADORecordset::AppendChunk(const CADOFieldRef& field, const void* data, uint32_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  return Guarded([&] {
    // The bytes are copied into a vector, so the caller's buffer is needed only during this call.
    m_pRecordset->AppendChunk(field.IndexIn(*m_pRecordset), std::vector<uint8_t>(bytes, bytes + size));
  });
}

int CADORecordset::GetFieldTimeStamp(const CADOFieldRef& field, uint64_t& stamp) {
  // Cleared first, so a failed call leaves 0 and not an old stamp.
  stamp = 0;
  _variant_t value;
  if (!GetFieldValue(field, value)) return 0;
  // NULL is a type mismatch here, whereas GetChunk accepts it. The eight bytes 00 00 00 00 00 00
  // 07 D1 give 2001.
  if (value.Type() != VT_BYTES) {
    return RecordError(AdoCode::TypeMismatch, u"Type mismatch.");
  }
  stamp = RowVersionOf(value.Bytes());
  return 1;
}
