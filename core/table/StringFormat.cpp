/*
 * Reset and the setters store their values before calling the derived BuildPattern, which reads
 * them; GetText formats the current value anew on each call.
 */
#include "core/table/StringFormat.h"

namespace Qn::Core {

void StringFormat::Reset() {
  m_suffix.Empty();
  m_useSuffix = false;
  m_reserved = false;
  m_precision = 0;
  BuildPattern();
}

CString StringFormat::GetText() {
  FormatValue();
  return m_text;
}

void StringFormat::SetPrecision(int precision) {
  m_precision = precision;
  BuildPattern();
}

void StringFormat::SetUseSuffix(bool useSuffix) {
  m_useSuffix = useSuffix;
  BuildPattern();
}

}  // namespace Qn::Core
