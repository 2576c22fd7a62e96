#pragma once
// HRESULT status codes: 0 and above succeed, the top bit set fails.
#include <cstdint>

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
