#pragma once
// _variant_t: one value as ADO hands it over, a type code (VARTYPE) with the
// value. Only the kinds the database layer produces or accepts exist.
#include <cstdint>
#include <vector>

#include "core/ado/COleCurrency.h"
#include "platform/base/Automation.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

// A byte array, the form of binary values.
inline constexpr VARTYPE VT_BYTES = VT_ARRAY | VT_UI1;

class _variant_t {
 public:
  _variant_t() = default;
  _variant_t(bool value) : m_type(VT_BOOL), m_int(value ? 1 : 0) {}
  _variant_t(uint8_t value) : m_type(VT_UI1), m_int(value) {}
  _variant_t(int16_t value) : m_type(VT_I2), m_int(value) {}
  _variant_t(uint16_t value) : m_type(VT_UI2), m_int(value) {}
  _variant_t(int32_t value) : m_type(VT_I4), m_int(value) {}
  _variant_t(uint32_t value) : m_type(VT_UI4), m_int(value) {}
  _variant_t(int64_t value) : m_type(VT_I8), m_int(value) {}
  _variant_t(uint64_t value) : m_type(VT_UI8), m_int(static_cast<int64_t>(value)) {}
  _variant_t(float value) : m_type(VT_R4), m_double(value) {}
  _variant_t(double value) : m_type(VT_R8), m_double(value) {}
  _variant_t(const CString& value) : m_type(VT_BSTR), m_text(value) {}
  _variant_t(const char16_t* value) : m_type(VT_BSTR), m_text(value) {}
  // The status is not looked at, as ADO's date variant has none.
  _variant_t(const COleDateTime& value) : m_type(VT_DATE), m_double(value.m_dt) {}
  _variant_t(const COleCurrency& value) : m_type(VT_CY), m_int(value.m_cur.int64) {}
  _variant_t(std::vector<uint8_t> bytes) : m_type(VT_BYTES), m_bytes(std::move(bytes)) {}

  static _variant_t Null();
  // An integer kind given by its code (VT_I1, VT_INT, ...): the value is cut
  // to the kind's width.
  static _variant_t OfInteger(VARTYPE type, int64_t value);
  // A decimal or a date from its double.
  static _variant_t OfDouble(VARTYPE type, double value);

  VARTYPE Type() const { return m_type; }
  bool IsNull() const { return m_type == VT_NULL; }
  bool IsEmptyOrNull() const { return m_type == VT_EMPTY || m_type == VT_NULL; }
  bool IsInteger() const;
  bool IsUnsigned() const;
  bool IsFloating() const { return m_type == VT_R4 || m_type == VT_R8 || m_type == VT_DECIMAL; }

  // An integer kind's value (unsigned 64-bit values above INT64_MAX wrap);
  // a truth value 0 or 1; a currency its ten-thousandths.
  int64_t Int64() const { return m_int; }
  uint64_t UInt64() const { return static_cast<uint64_t>(m_int); }
  // R4, R8, decimal and date values.
  double Double() const { return m_double; }
  const CString& Text() const { return m_text; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  bool Bool() const { return m_int != 0; }

  // The value converted to another kind by the OLE Automation rules, without
  // regard to any locale. Throws _com_error: type mismatch when the value
  // cannot be read as the kind, overflow when it does not fit.
  void ChangeType(VARTYPE type);

 private:
  VARTYPE m_type = VT_EMPTY;
  int64_t m_int = 0;
  double m_double = 0.0;
  CString m_text;
  std::vector<uint8_t> m_bytes;
};

// The shortest text that reads back as the same double, locale-free.
CString DoubleText(double value);
