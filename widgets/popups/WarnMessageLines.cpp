/*
 * Turns a growing text into rows, reading on from m_readUpTo so that an ended line is parsed once,
 * while an unended last line lives in m_tail and is parsed anew by each Follow.
 */
#include "widgets/popups/WarnMessageLines.h"

#include "core/util/UtilityString.h"

namespace {

constexpr const char16_t* kLineEnd = u"\r\n";
constexpr int kLineEndLength = 2;

}  // namespace

std::optional<WarnRow> WarnRowOf(const CString& line) {
  std::vector<CString> fields;
  Qn::Core::UtilityString::Split(line, fields, CString(u"\t"), true);
  if (fields.size() < 5) return std::nullopt;
  return WarnRow{fields[4], fields[0], fields[1]};
}

void WarnMessageLines::Clear() {
  m_rows.clear();
  m_tail.reset();
  m_readUpTo = 0;
}

void WarnMessageLines::Follow(const CString& text) {
  for (int end = text.Find(kLineEnd, m_readUpTo); end >= 0; end = text.Find(kLineEnd, m_readUpTo)) {
    if (end > m_readUpTo)
      if (auto row = WarnRowOf(text.Mid(m_readUpTo, end - m_readUpTo))) m_rows.push_back(std::move(*row));
    m_readUpTo = end + kLineEndLength;
  }
  m_tail = m_readUpTo < text.GetLength() ? WarnRowOf(text.Mid(m_readUpTo)) : std::nullopt;
}

const WarnRow& WarnMessageLines::FromNewest(size_t back) const {
  // The tail is the newest row, so with one present back 1 means the last of m_rows; back must be
  // below Count().
  if (m_tail) {
    if (back == 0) return *m_tail;
    --back;
  }
  return m_rows[m_rows.size() - 1 - back];
}
