#pragma once
// The parameter lists of InvokeHelper that the web control wrappers share.
#include "platform/mfc/EventSinkMap.h"

namespace dispatchparams {

inline constexpr BYTE kNumber[] = VTS_I4;
inline constexpr BYTE kText[] = VTS_BSTR;

}  // namespace dispatchparams
