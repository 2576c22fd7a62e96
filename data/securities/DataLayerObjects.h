#pragma once
// The data layer's process-wide objects. The start-up creates each one while
// its pointer is empty and the shutdown deletes it and empties the pointer;
// both run before and after every other thread uses them.
namespace Qn::Data {

class SecurityCodeMap;
class SecurityDataMem;

inline SecurityDataMem* gpSecurityDataMem = nullptr;
inline SecurityCodeMap* gpSecurityCodeMap = nullptr;

}  // namespace Qn::Data
