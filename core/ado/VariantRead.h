#pragma once
// The reading tables of the recordset's and the parameter's value getters:
// a value handed over as the caller's type. Each gives 1 when it delivered
// a value and 0, with the output unchanged, for a kind the type does not
// take. Integers of every width convert by their own width and sign; an
// empty or NULL value gives the type's empty value.
#include "core/ado/COleCurrency.h"
#include "core/ado/Variant.h"
#include "platform/base/COleDateTime.h"

// Numbers in decimal (4-byte floats with 10 significant digits, 8-byte
// floats and decimals with 20, currency as "%f" whatever the user's locale),
// dates with the format ("%Y-%m-%d %H:%M:%S" when empty), truth values "T"
// or "F".
int ReadValue(const _variant_t& value, CString& out, const CString& dateFormat);
// Integers' low 32 bits; truth values -1 or 0.
int ReadValue(const _variant_t& value, int32_t& out);
int ReadValue(const _variant_t& value, uint32_t& out);
// Integers, floats, decimals and currency.
int ReadValue(const _variant_t& value, double& out);
int ReadValue(const _variant_t& value, bool& out);
// Empty or NULL sets the status null and keeps the value.
int ReadValue(const _variant_t& value, COleDateTime& out);
// Empty or NULL gives 0 with the status null.
int ReadValue(const _variant_t& value, COleCurrency& out);
