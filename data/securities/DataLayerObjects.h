#pragma once
// The data layer's process-wide objects. The start-up creates each one while
// its pointer is empty and the shutdown deletes it and empties the pointer;
// both run before and after every other thread uses them.
#include <mutex>

namespace Qn::Data {

class CXmlDocumentWrapper;
class Indicator;
class SecurityCodeMap;
class SecurityDataMem;
class TableDataManager;

inline SecurityDataMem* gpSecurityDataMem = nullptr;
inline SecurityCodeMap* gpSecurityCodeMap = nullptr;
inline Indicator* gpIndicator = nullptr;
inline CXmlDocumentWrapper* gpXmlDocument = nullptr;
// Deleted by SecurityEnd before the holder, whose objects its workers use.
inline TableDataManager* gpTableDataManager = nullptr;
// Serialises the quote threads' clock requests.
inline std::mutex* gpServerTimeLock = nullptr;

}  // namespace Qn::Data
