/*
 * Clears an answer, and finds header values by searching the raw text directly, without splitting
 * it into lines.
 */
#include "driver/http/CHttpRsp.h"

#include <algorithm>
#include <string_view>

#include "driver/threading/String.h"

namespace Qn::Drive::Http {

void CHttpRsp::Dispose() {
  m_statusCode = 0;
  // Ending the text at its first character is enough, since QueryHeader reads up to the
  // terminator.
  m_header[0] = 0;
  m_body.Dispose();
}

int CHttpRsp::QueryHeader(const WCHAR* name, WCHAR* value, unsigned& length) const {
  if (!name || !value)
    return 0;
  const std::u16string_view header(m_header, std::char_traits<WCHAR>::length(m_header));
  const std::u16string_view key(name);
  const size_t at = header.find(key);
  if (at == std::u16string_view::npos || at + key.size() >= header.size() || header[at + key.size()] != u':')
    return 0;
  const size_t start = at + key.size() + 1;
  const size_t end = header.find(u"\r\n", start);
  // The extra 1 is the terminator: for "Age: 42" the raw value " 42" needs a length of 4, though
  // trimming leaves 2.
  if (end == std::u16string_view::npos || end - start + 1 > length)
    return 0;
  const auto raw = header.substr(start, end - start);
  std::copy(raw.begin(), raw.end(), value);
  value[raw.size()] = 0;
  length = static_cast<unsigned>(raw.size());
  Str::String::Trim(value, length, u' ');
  return 1;
}

}  // namespace Qn::Drive::Http
