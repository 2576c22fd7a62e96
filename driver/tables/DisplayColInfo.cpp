/*
 * Wraps the DisplayText formatters, which write ASCII into a buffer and return its length, into
 * functions that return a CString; BufferText supplies the buffer on the stack.
 */
#include "driver/tables/DisplayColInfo.h"

#include "driver/tables/DisplayText.h"

namespace Qn::Core {

namespace {

template <class Write>
CString BufferText(Write write) {
  char buffer[DisplayText::kBufferSize];
  CString text;
  // write runs before Assign is entered, so the buffer is filled by then; its length goes along,
  // so no terminator is needed.
  DisplayText::Assign(text, buffer, write(buffer));
  return text;
}

}  // namespace

CString DisplayColInfo::GetFinanceString(double value, int decimals) {
  return BufferText([&](char* out) { return DisplayText::Finance(out, value, decimals); });
}

CString DisplayColInfo::GetPercentString(double value, int decimals) {
  return BufferText([&](char* out) { return DisplayText::Percent(out, value, decimals); });
}

CString DisplayColInfo::GetDateString(int yyyymmdd) {
  return BufferText([&](char* out) { return DisplayText::Date(out, yyyymmdd); });
}

}  // namespace Qn::Core
