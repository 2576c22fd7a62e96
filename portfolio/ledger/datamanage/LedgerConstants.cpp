#include "portfolio/ledger/datamanage/LedgerConstants.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM {

CString GetEventTypeName(const CString& codeText) {
  const int code = ParseDecimalLong(codeText.View());
  if (code < 0 || code >= kEventTypeCount) return UndefinedEventName;
  return EventTypeNames[code];
}

int FindEventTypeCode(const CString& name) {
  for (int code = 0; code < kEventTypeCount; ++code) {
    if (name == EventTypeNames[code]) return code;
  }
  return -1;
}

}  // namespace Qn::AM
