#pragma once
// Codes and names of securities as the ledger shows and looks them up. The
// maps are built from the data layer's table of all securities (ids below 1,
// absent and hidden securities left out); the first id of a key wins.
#include <map>

#include "platform/base/CString.h"

namespace Qn::AM {

using SecurityKeyMap = std::map<CString, int>;

// The code without its market suffix; "未知" when the security is absent.
void GetSecurityCode(int securityId, CString& out);
// The name; "未知" when the security is absent.
void GetSecurityName(int securityId, CString& out);

// Open-end normal funds, ETFs and LOFs by code without suffix.
void BuildOpenFundCodeMap(SecurityKeyMap& map);
// Listed funds (IsListedFund) by code without suffix.
void BuildListedFundCodeMap(SecurityKeyMap& map);
// Both of the above in one walk of the securities.
void BuildFundCodeMaps(SecurityKeyMap& listed, SecurityKeyMap& open);
// Every security by its full code, suffix included.
void BuildSecurityCodeMap(SecurityKeyMap& map);
// Every security by its normalised name (NormalizeSecurityName).
void BuildSecurityNameMap(SecurityKeyMap& map);

// Blanks removed, full-width "Ａ" and "Ｂ" made "A" and "B", upper-cased.
CString NormalizeSecurityName(const CString& name);
// The id of the key; 0 when absent.
int FindSecurityByCode(const CString& code, const SecurityKeyMap& map);
// The id of the name once normalised; 0 when absent.
int FindSecurityByName(const CString& name, const SecurityKeyMap& map);

}  // namespace Qn::AM
