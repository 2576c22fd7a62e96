/*
 * Puts MFC's string interface over a std::u16string. Positions and lengths are int and count
 * UTF-16 units, so a character outside the basic plane counts as two. Out-of-range positions and
 * counts are mostly clamped rather than rejected, and searches return -1 when nothing is found.
 * Raw text arguments pass through ViewOf, while editing methods change m_str in place and return
 * the string, a count or the new length.
 */
#include "platform/base/CString.h"

#include <algorithm>

#include "platform/base/CaseMap.h"

namespace {

// Callers get exactly -1, 0 or 1, as the size of a compare result is not specified.
int Sign(int value) { return (value > 0) - (value < 0); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed;
// U+3000 is the ideographic space.
bool IsWhiteSpace(char16_t ch) {
  return ch == u' ' || (ch >= u'\t' && ch <= u'\r') || ch == u'\u3000';
}

}  // namespace

CString::CString(const char16_t* s) : m_str(ViewOf(s)) {}

// Takes exactly length units, including any 0 among them, whereas Append stops at the first 0. A
// null pointer or a length below 1 gives an empty string.
CString::CString(const char16_t* s, int length) {
  if (s && length > 0)
    m_str.assign(s, static_cast<size_t>(length));
}

CString::CString(char16_t ch, int repeat) {
  if (repeat > 0)
    m_str.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char16_t* s) {
  m_str = ViewOf(s);
  return *this;
}

CString& CString::operator=(char16_t ch) {
  m_str.assign(1, ch);
  return *this;
}

// Growing changes the length at once and fills with 0 units, so ReleaseBuffer must follow to cut
// the text to what was written. The pointer is good only until the string is next changed.
char16_t* CString::GetBuffer(int minLength) {
  if (minLength > GetLength())
    m_str.resize(static_cast<size_t>(minLength));
  return m_str.data();
}

char16_t* CString::GetBufferSetLength(int length) {
  m_str.resize(static_cast<size_t>(std::max(length, 0)));
  return m_str.data();
}

// A negative length means up to the first 0 unit. Any other length can only shorten the text,
// never extend it.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0)
    m_str.resize(std::char_traits<char16_t>::length(m_str.c_str()));
  else
    m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(const char16_t* s) {
  m_str += ViewOf(s);
  return *this;
}

CString& CString::operator+=(char16_t ch) {
  m_str.push_back(ch);
  return *this;
}

void CString::Append(const char16_t* s, int length) {
  if (!s || length <= 0)
    return;
  // Stops early at a 0 unit, as the text may be shorter than length.
  const char16_t* end = std::char_traits<char16_t>::find(s, static_cast<size_t>(length), u'\0');
  m_str.append(s, end ? static_cast<size_t>(end - s) : static_cast<size_t>(length));
}

int CString::Compare(const char16_t* s) const { return Sign(m_str.compare(ViewOf(s))); }

int CString::CompareNoCase(const char16_t* s) const {
  // Both sides fold to lower case, so '_' sorts before letters.
  const std::u16string_view other = ViewOf(s);
  // When the common part is equal the shorter text comes first, so "ab" sorts before "ABC".
  const size_t common = std::min(m_str.size(), other.size());
  for (size_t i = 0; i < common; ++i) {
    const char16_t a = ToLowerUnit(m_str[i]);
    const char16_t b = ToLowerUnit(other[i]);
    if (a != b)
      return a < b ? -1 : 1;
  }
  if (m_str.size() == other.size())
    return 0;
  return m_str.size() < other.size() ? -1 : 1;
}

int CString::Find(char16_t ch, int start) const {
  // No unit can be found at the end itself, so start equal to the length already fails; the text
  // overload allows it, because an empty text is found there.
  if (start >= GetLength())
    return -1;
  const size_t pos = m_str.find(ch, static_cast<size_t>(std::max(start, 0)));
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char16_t* sub, int start) const {
  if (start > GetLength())
    return -1;
  const size_t pos = m_str.find(ViewOf(sub), static_cast<size_t>(std::max(start, 0)));
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char16_t* set) const {
  const std::u16string_view chars = ViewOf(set);
  if (chars.empty())
    return -1;
  const size_t pos = m_str.find_first_of(chars);
  return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  // The clamp keeps the start passed to Mid from going negative when count exceeds the length.
  const int n = std::clamp(count, 0, GetLength());
  return Mid(GetLength() - n, n);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // The start is clamped first, so the count is limited to what remains: Mid(3, 10) of "hello"
  // gives "lo".
  const int from = std::clamp(first, 0, GetLength());
  const int n = std::clamp(count, 0, GetLength() - from);
  return CString(View().substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

CString CString::SpanIncluding(const char16_t* set) const {
  const size_t end = m_str.find_first_not_of(ViewOf(set));
  return Left(end == std::u16string::npos ? GetLength() : static_cast<int>(end));
}

CString CString::SpanExcluding(const char16_t* set) const {
  const std::u16string_view chars = ViewOf(set);
  // With an empty set nothing ends the span, and the whole text is returned.
  const size_t end = chars.empty() ? std::u16string::npos : m_str.find_first_of(chars);
  return Left(end == std::u16string::npos ? GetLength() : static_cast<int>(end));
}

// start is both input and state: begin with 0 and pass it back unchanged until it is -1. Runs of
// delimiters are skipped, so "a,,b" split at "," gives "a" with start 2, then "b" with start 5,
// one past the length, and the third call returns empty with start -1.
CString CString::Tokenize(const char16_t* delimiters, int& start) const {
  if (start >= 0 && start < GetLength()) {
    const std::u16string_view delims = ViewOf(delimiters);
    const size_t from = m_str.find_first_not_of(delims, static_cast<size_t>(start));
    if (from != std::u16string::npos) {
      size_t to = delims.empty() ? std::u16string::npos : m_str.find_first_of(delims, from);
      if (to == std::u16string::npos)
        to = m_str.size();
      // The next search starts after the delimiter that ended this token.
      start = static_cast<int>(to) + 1;
      return CString(View().substr(from, to - from));
    }
  }
  start = -1;
  return CString();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char16_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char16_t* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft() {
  m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), IsWhiteSpace));
  return *this;
}

CString& CString::TrimLeft(char16_t ch) {
  // If every unit is ch the search returns npos, which min turns into the size, so everything is
  // erased.
  m_str.erase(0, std::min(m_str.find_first_not_of(ch), m_str.size()));
  return *this;
}

CString& CString::TrimLeft(const char16_t* set) {
  m_str.erase(0, std::min(m_str.find_first_not_of(ViewOf(set)), m_str.size()));
  return *this;
}

CString& CString::TrimRight() {
  // base() points just past the unit found, so that unit is kept; for text that is all white space
  // it is begin() and everything goes.
  m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), IsWhiteSpace).base(), m_str.end());
  return *this;
}

CString& CString::TrimRight(char16_t ch) {
  // When only ch remains the search returns npos, and npos + 1 wraps to 0, which erases the whole
  // text.
  m_str.erase(m_str.find_last_not_of(ch) + 1);
  return *this;
}

CString& CString::TrimRight(const char16_t* set) {
  m_str.erase(m_str.find_last_not_of(ViewOf(set)) + 1);
  return *this;
}

CString& CString::MakeUpper() {
  // Each unit maps to one unit, so the length never changes.
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToUpperUnit);
  return *this;
}

CString& CString::MakeLower() {
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToLowerUnit);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

int CString::Replace(char16_t oldCh, char16_t newCh) {
  // Equal units return 0 even when the text contains them.
  if (oldCh == newCh)
    return 0;
  int count = 0;
  for (char16_t& ch : m_str) {
    if (ch == oldCh) {
      ch = newCh;
      ++count;
    }
  }
  return count;
}

// The result is built apart, so m_str and any view into it stay intact during the search. Inserted
// text is not searched again: replacing "aa" with "a" in "aaaa" gives "aa" and a count of 2.
int CString::Replace(const char16_t* oldText, const char16_t* newText) {
  const std::u16string_view from = ViewOf(oldText);
  if (from.empty())
    return 0;
  const std::u16string_view to = ViewOf(newText);
  std::u16string result;
  int count = 0;
  size_t done = 0;
  for (size_t pos = m_str.find(from); pos != std::u16string::npos; pos = m_str.find(from, done)) {
    result.append(m_str, done, pos - done).append(to);
    done = pos + from.size();
    ++count;
  }
  if (count > 0) {
    // Adds the text after the last match; done may equal the size, which adds nothing.
    result.append(m_str, done);
    m_str = std::move(result);
  }
  return count;
}

int CString::Remove(char16_t ch) {
  return static_cast<int>(std::erase(m_str, ch));
}

int CString::Insert(int index, char16_t ch) {
  // A negative index inserts at the front and one past the end appends.
  m_str.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const char16_t* s) {
  m_str.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), ViewOf(s));
  return GetLength();
}

int CString::Delete(int index, int count) {
  const int from = std::clamp(index, 0, GetLength());
  // The count is limited to the units after from, so a large count deletes through to the end.
  m_str.erase(static_cast<size_t>(from), static_cast<size_t>(std::clamp(count, 0, GetLength() - from)));
  return GetLength();
}

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }

CString operator+(const CString& a, const char16_t* b) {
  CString s(a);
  s += b;
  return s;
}

CString operator+(const char16_t* a, const CString& b) {
  CString s(a);
  s += b;
  return s;
}

CString operator+(const CString& a, char16_t b) { return CString(a.Str() + b); }

CString operator+(char16_t a, const CString& b) { return CString(a + b.Str()); }

bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }

bool operator==(const CString& a, const char16_t* b) { return a.View() == ViewOf(b); }

// The order is by unit value, case included, so "Z" comes before "a"; CFileFind sorts its names
// with it.
std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.View() <=> b.View(); }

std::strong_ordering operator<=>(const CString& a, const char16_t* b) { return a.View() <=> ViewOf(b); }
