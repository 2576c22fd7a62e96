/*
 * Translates between event-type codes and their names, checking the range before a code indexes
 * the table.
 */
#include "portfolio/ledger/datamanage/LedgerConstants.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM {

const char16_t* EventTypeNameOf(int code) {
  if (code < 0 || code >= kEventTypeCount) return UndefinedEventName;
  return EventTypeNames[static_cast<size_t>(code)];
}

CString GetEventTypeName(const CString& codeText) { return EventTypeNameOf(ParseDecimalLong(codeText.View())); }

// Names repeat, so the first match wins: "买入" stands at 2, 4, 6 and 9 and gives 2.
int FindEventTypeCode(const CString& name) {
  for (int code = 0; code < kEventTypeCount; ++code) {
    if (name == EventTypeNames[code]) return code;
  }
  return -1;
}

}  // namespace Qn::AM
