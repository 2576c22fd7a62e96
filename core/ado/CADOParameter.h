#pragma once
// CADOParameter: one parameter of a CADOCommand, with typed setters and
// getters of its value. Copies share the parameter. Its value lives in
// memory, so setting and reading it never fails.
#include <cstdint>
#include <memory>

#include "core/ado/AdoForward.h"
#include "core/ado/Variant.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CADOParameter {
 public:
  // Directions (ADO's ParameterDirectionEnum); output and return values
  // are not sent to the statement.
  enum cadoParameterDirection {
    paramUnknown = 0,
    paramInput = 1,
    paramOutput = 2,
    paramInputOutput = 3,
    paramReturnValue = 4,
  };

  CADOParameter(int32_t type, int32_t size = 0, int32_t direction = paramInput, const CString& name = CString());
  CADOParameter(const CADOParameter&) = default;
  CADOParameter& operator=(const CADOParameter&) = default;
  virtual ~CADOParameter();

  // The wrapper's own name; the parameter keeps the one it was made with.
  void SetName(const CString& name) { m_strName = name; }
  CString GetName() const { return m_strName; }
  int32_t GetType() const { return m_nType; }
  void SetPrecision(int precision);
  void SetScale(int scale);
  std::shared_ptr<ADODB::Parameter> GetParameter() const { return m_pParameter; }

  // Each sets the size first when it is 0: a variant 16, a date-time 8, a
  // text its length, a double 8, an integer 4. An empty text sets NULL.
  int SetValue(const _variant_t& value);
  int SetValue(const COleDateTime& value);
  int SetValue(const CString& value);
  int SetValue(const char16_t* value) { return SetValue(CString(value)); }
  int SetValue(double value);
  // Windows' int and long forms are one: both are 32 bits.
  int SetValue(int32_t value);

  int GetValue(_variant_t& value) const;
  // As the recordset's text reader, except that currency and truth values
  // give 0.
  int GetValue(CString& value, const CString& dateFormat = CString()) const;
  int GetValue(int32_t& value) const;
  // As the recordset's double reader, except that currency gives 0.
  int GetValue(double& value) const;
  int GetValue(COleDateTime& value) const;

 private:
  int Set(const _variant_t& value, int32_t size);

  std::shared_ptr<ADODB::Parameter> m_pParameter;
  CString m_strName;
  int32_t m_nType;
};
