/*
 * Holds one value beside a type code that tells which field is current: numbers share an 8-byte
 * field as raw bytes, while text, flag and date-time have fields of their own. Assignment sets the
 * code together with its field, and the getters compare the code before they read, so asking for
 * another type gives zero or empty and not a conversion. Text goes in and out through FromString
 * and ToString, and FromString relies on the code already being set. Table, VariantCell and the
 * archive operators are friends and can reach the fields directly.
 */
#pragma once
// One value of any column element type together with its type code.
#include <cstdint>
#include <cstring>

#include "core/table/DataType.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CArchive;

namespace Qn::Core {

template <class TableT>
struct VariantCell;

class VariantData {
 public:
  // Code 5 with the value 0.
  VariantData() = default;
  // The type with its zero value (code 14: 19700101, code 15: midnight).
  explicit VariantData(tagDataType type);
  // The constructors go through operator=, so the pairing of C++ type and code is written down
  // once. The field initialisers have already run by then.
  VariantData(bool value) { operator=(value); }
  VariantData(WCHAR value) { operator=(value); }
  VariantData(uint8_t value) { operator=(value); }
  VariantData(int16_t value) { operator=(value); }
  VariantData(uint16_t value) { operator=(value); }
  VariantData(int32_t value) { operator=(value); }
  VariantData(uint32_t value) { operator=(value); }
  VariantData(int64_t value) { operator=(value); }
  VariantData(uint64_t value) { operator=(value); }
  VariantData(float value) { operator=(value); }
  VariantData(double value) { operator=(value); }
  VariantData(const CString& value) { operator=(value); }
  // Without it a text literal would become a bool.
  VariantData(const char16_t* value) { operator=(CString(value)); }

  // Each sets the code and the value's field; the other fields stay.
  VariantData& operator=(bool value);
  // The argument's type fixes how many bytes are stored, so each overload must use the code whose
  // getter reads the same type back.
  VariantData& operator=(WCHAR value) { return SetNumber(dtype_char, value); }
  VariantData& operator=(uint8_t value) { return SetNumber(dtype_byte, value); }
  VariantData& operator=(int16_t value) { return SetNumber(dtype_int2, value); }
  VariantData& operator=(uint16_t value) { return SetNumber(dtype_uint2, value); }
  VariantData& operator=(int32_t value) { return SetNumber(dtype_int4, value); }
  VariantData& operator=(uint32_t value) { return SetNumber(dtype_uint4, value); }
  VariantData& operator=(int64_t value) { return SetNumber(dtype_int8, value); }
  VariantData& operator=(uint64_t value) { return SetNumber(dtype_uint8, value); }
  VariantData& operator=(float value) { return SetNumber(dtype_float, value); }
  VariantData& operator=(double value) { return SetNumber(dtype_double, value); }
  VariantData& operator=(const CString& value);

  tagDataType GetDataType() const { return m_type; }

  // Each gives the value only when the code is exactly its own, otherwise
  // false, 0, 0.0 or the empty text.
  bool GetBoolValue() const { return m_type == dtype_bool && m_flag != 0; }
  WCHAR GetCharValue() const { return Number<WCHAR>(dtype_char); }
  uint8_t GetByteValue() const { return Number<uint8_t>(dtype_byte); }
  int16_t GetShortValue() const { return Number<int16_t>(dtype_int2); }
  uint16_t GetUShortValue() const { return Number<uint16_t>(dtype_uint2); }
  int32_t GetIntValue() const { return Number<int32_t>(dtype_int4); }
  int32_t GetLongValue() const { return GetIntValue(); }
  uint32_t GetUIntValue() const { return Number<uint32_t>(dtype_uint4); }
  uint32_t GetULongValue() const { return GetUIntValue(); }
  // The 8 counts bytes. An int32_t 7 is stored as dtype_int4, so this returns 0 for it.
  int64_t GetInt8Value() const { return Number<int64_t>(dtype_int8); }
  uint64_t GetUInt8Value() const { return Number<uint64_t>(dtype_uint8); }
  float GetFloatValue() const { return Number<float>(dtype_float); }
  double GetDoubleValue() const { return Number<double>(dtype_double); }
  CString GetStringValue() const;

  // True only for a dtype_bool value whose flag is set: an int4 of 5 tests as false.
  explicit operator bool() const { return GetBoolValue(); }
  explicit operator WCHAR() const { return GetCharValue(); }
  explicit operator uint8_t() const { return GetByteValue(); }
  explicit operator int16_t() const { return GetShortValue(); }
  explicit operator uint16_t() const { return GetUShortValue(); }
  explicit operator int32_t() const { return GetIntValue(); }
  explicit operator uint32_t() const { return GetUIntValue(); }
  explicit operator int64_t() const { return GetInt8Value(); }
  explicit operator uint64_t() const { return GetUInt8Value(); }
  explicit operator float() const { return GetFloatValue(); }
  explicit operator double() const { return GetDoubleValue(); }
  explicit operator CString() const { return GetStringValue(); }

  // 1 greater, -1 smaller, 0 equal; -2 when the codes differ or the code
  // has no order (11 to 16).
  int Compare(const VariantData& other) const;
  // Codes 11 to 16 make a value unequal even to itself, because Compare gives -2.
  bool operator==(const VariantData& other) const { return Compare(other) == 0; }
  bool operator!=(const VariantData& other) const { return Compare(other) != 0; }
  // The result -2 is neither smaller nor greater, so a false here does not mean "greater or
  // equal".
  bool operator<(const VariantData& other) const { return Compare(other) == -1; }
  bool operator>(const VariantData& other) const { return Compare(other) == 1; }

  CString ToString() const;
  // Parses the text into a value of the current code.
  VariantData& FromString(const CString& text);

 private:
  friend class Table;
  template <class TableT>
  friend struct VariantCell;
  friend CArchive& operator<<(CArchive& ar, const VariantData& value);
  friend CArchive& operator>>(CArchive& ar, VariantData& value);

  // T may have at most 8 bytes, or the copy would run past m_number. A narrow type leaves the
  // remaining bytes as they were: int64_t -1 followed by uint8_t 5 changes one byte and keeps
  // seven of FF.
  template <class T>
  VariantData& SetNumber(tagDataType type, T value) {
    m_type = type;
    std::memcpy(&m_number, &value, sizeof value);
    return *this;
  }
  template <class T>
  T Number(tagDataType type) const {
    // A wrong code and a stored zero look alike to the caller; GetDataType tells them apart.
    return m_type == type ? Raw<T>() : T();
  }
  // The number field read as T whatever the code.
  template <class T>
  T Raw() const {
    // Copying the bytes avoids reading a uint64_t through a pointer to another type, which the
    // aliasing rules forbid. A T wider than the last one written also picks up older bytes.
    T value;
    std::memcpy(&value, &m_number, sizeof value);
    return value;
  }

  tagDataType m_type = dtype_int4;
  uint64_t m_number = 0;
  CString m_text;
  uint8_t m_flag = 0;
  COleDateTime m_dateTime;
};

CArchive& operator<<(CArchive& ar, const VariantData& value);
CArchive& operator>>(CArchive& ar, VariantData& value);

}  // namespace Qn::Core
