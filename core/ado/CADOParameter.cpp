/*
 * Builds one ADO parameter object and moves values in and out of it. The constructor fills the
 * object; the typed setters wrap their argument in a variant and hand it to Set together with a
 * default size. Apart from the plain variant getter, the getters leave conversion to ReadValue and
 * return its result, so a 0 from them means the held value was not converted.
 */
#include "core/ado/CADOParameter.h"

#include "core/ado/AdoCommand.h"
#include "core/ado/VariantRead.h"

CADOParameter::CADOParameter(int32_t type, int32_t size, int32_t direction, const CString& name)
    : m_pParameter(std::make_shared<ADODB::Parameter>()), m_strName(name), m_nType(type) {
  m_pParameter->direction = direction;
  m_pParameter->name = name;
  m_pParameter->type = type;
  m_pParameter->size = size;
}

CADOParameter::~CADOParameter() {
  m_pParameter.reset();
  m_strName.Empty();
}

void CADOParameter::SetPrecision(int precision) { m_pParameter->precision = static_cast<uint8_t>(precision); }

void CADOParameter::SetScale(int scale) { m_pParameter->scale = static_cast<uint8_t>(scale); }

int CADOParameter::Set(const _variant_t& value, int32_t size) {
  // Only a size still at 0 is filled in, so the first sized value fixes it: after a text of 3
  // characters a text of 10 leaves the size at 3. An empty text passes 0 and leaves it open.
  if (m_pParameter->size == 0) m_pParameter->size = size;
  m_pParameter->value = value;
  return 1;
}

int CADOParameter::SetValue(const _variant_t& value) { return Set(value, 16); }
int CADOParameter::SetValue(const COleDateTime& value) { return Set(_variant_t(value), 8); }
int CADOParameter::SetValue(const CString& value) {
  return Set(value.IsEmpty() ? _variant_t::Null() : _variant_t(value), value.GetLength());
}
int CADOParameter::SetValue(double value) { return Set(_variant_t(value), 8); }
int CADOParameter::SetValue(int32_t value) { return Set(_variant_t(value), 4); }

int CADOParameter::GetValue(_variant_t& value) const {
  value = m_pParameter->value;
  return 1;
}

int CADOParameter::GetValue(CString& value, const CString& dateFormat) const {
  const _variant_t& held = m_pParameter->value;
  // These types are refused before any conversion, so value keeps what it held.
  if (held.Type() == VT_CY || held.Type() == VT_BOOL) return 0;
  return ReadValue(held, value, dateFormat);
}

int CADOParameter::GetValue(int32_t& value) const { return ReadValue(m_pParameter->value, value); }

int CADOParameter::GetValue(double& value) const {
  if (m_pParameter->value.Type() == VT_CY) return 0;
  return ReadValue(m_pParameter->value, value);
}

int CADOParameter::GetValue(COleDateTime& value) const { return ReadValue(m_pParameter->value, value); }
