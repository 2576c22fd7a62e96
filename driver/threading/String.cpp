#include "driver/threading/String.h"

#include <algorithm>

namespace Qn::Drive::Str {

void String::Split(const WCHAR* text, WCHAR separator, CStringArray& parts) {
  parts.RemoveAll();
  if (!text)
    return;
  const CString whole = CString(text) + separator;
  for (int start = 0, end; (end = whole.Find(separator, start)) != -1; start = end + 1)
    parts.Add(whole.Mid(start, end - start));
}

void String::Split(const WCHAR* text, const WCHAR* separator, CStringArray& parts) {
  parts.RemoveAll();
  if (!text || !separator)
    return;
  const CString sep(separator);
  const CString whole = CString(text) + sep;
  for (int start = 0, end; (end = whole.Find(sep, start)) > start; start = end + sep.GetLength())
    parts.Add(whole.Mid(start, end - start));
}

void String::Trim(WCHAR* buffer, unsigned& length, WCHAR ch) {
  if (!buffer || length == 0)
    return;
  unsigned first = 0;
  while (first < length && buffer[first] == ch)
    ++first;
  unsigned end = length;
  while (end > first && buffer[end - 1] == ch)
    --end;
  length = end - first;
  std::copy(buffer + first, buffer + end, buffer);
  buffer[length] = 0;
}

}  // namespace Qn::Drive::Str
