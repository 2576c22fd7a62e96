#pragma once
// Where the minute-bar service is: one address for every market (a page
// "/HQ/hq.aspx" of a server of the deployment), kept in the program's
// settings "AllUsers.INI" of the program folder as [Quotes] MinuteService.
#include "platform/base/CString.h"

namespace Qn::Data {

inline constexpr const char16_t* kProgramSettingsFile = u"AllUsers.INI";
inline constexpr const char16_t* kQuotesSection = u"Quotes";
inline constexpr const char16_t* kMinuteServiceKey = u"MinuteService";

// The address, trimmed; empty when it is not set.
CString MinuteServiceAddress();

}  // namespace Qn::Data
