#pragma once
// The automation vocabulary shared by controls and their containers: value
// kinds (VARTYPE), a value (VARIANT), member ids (DISPID), class ids (CLSID)
// and the invocation kinds. Only integers, truth values and texts travel:
// nothing here counts references or marshals interfaces.
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"

using VARTYPE = uint16_t;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
};

using DISPID = int32_t;
using SCODE = int32_t;

// Invocation kinds.
constexpr uint16_t DISPATCH_METHOD = 0x1;
constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;

constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);

// A value passed to or from a control: empty, a 32-bit integer (VT_I4 and
// VT_ERROR), a truth value (VT_BOOL, -1 or 0 as automation has it) or a text.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  int32_t lVal = 0;
  CString bstrVal;

  static VARIANT I4(int32_t value) { return {VT_I4, value, {}}; }
  static VARIANT Bool(bool value) { return {VT_BOOL, value ? -1 : 0, {}}; }
  static VARIANT Text(CString value) { return {VT_BSTR, 0, std::move(value)}; }
};

struct CLSID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  bool operator==(const CLSID& other) const { return std::memcmp(this, &other, sizeof(CLSID)) == 0; }
};
using REFCLSID = const CLSID&;
// Interface and type library ids have the class id's form.
using GUID = CLSID;
using REFGUID = const GUID&;
