/*
 * Turns text into a DateTime or a Date. An empty pattern takes the numbers in the order they
 * appear; any other pattern drives a cursor through the text. Either way the result is a
 * ParsedFields, whose numbers start at 0 and are handed to SetDateTime or SetDate. TextReader owns
 * the cursor and stops at the end of the text, so short text leaves zeros. The readers do not
 * check ranges; ParseDateString does so itself, after storing the date.
 */
#include "core/datetime/TimeParse.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/base/Exception.h"
#include "core/datetime/Calendar.h"

namespace MorLib {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// A decimal integer at the start of text (white space, a sign, digits),
// saturating at the int range; used tells how many characters it took.
int ToInt(std::u16string_view text, size_t& used) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i]))
    ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  const size_t sign = i < text.size() && (text[i] == u'-' || text[i] == u'+') ? 1 : 0;
  size_t end = i + sign;
  int64_t value = 0;
  // Capping at INT_MAX + 1 after each digit keeps the next multiplication well inside 64 bits, and
  // still lets a negative number reach INT_MIN.
  for (; end < text.size() && IsDigit(text[end]); ++end)
    value = std::min<int64_t>(value * 10 + (text[end] - u'0'), int64_t{INT_MAX} + 1);
  // Without digits only the white space counts as used; a lone sign stays in the text.
  if (end == i + sign) {
    used = i;
    return 0;
  }
  used = end;
  return static_cast<int>(negative ? -value : std::min<int64_t>(value, INT_MAX));
}

class TextReader {
 public:
  explicit TextReader(std::u16string_view text) : m_text(text) {}

  void Skip(size_t count) { m_pos = std::min(m_text.size(), m_pos + count); }
  void SkipToDigit() {
    while (m_pos < m_text.size() && !IsDigit(m_text[m_pos]))
      ++m_pos;
  }
  char16_t Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : u'\0'; }
  // Up to count characters, not past a line break.
  std::u16string_view Take(size_t count) {
    size_t end = m_pos;
    while (end < m_text.size() && end - m_pos < count && m_text[end] != u'\n' && m_text[end] != u'\r')
      ++end;
    const std::u16string_view taken = m_text.substr(m_pos, end - m_pos);
    m_pos = end;
    return taken;
  }
  // Ordinary number extraction: white space, a sign and digits; 0 when none.
  int ReadNumber() {
    size_t used;
    const int value = ToInt(m_text.substr(m_pos), used);
    m_pos += used;
    return value;
  }
  // A field of at most width characters, converted from its start.
  int ReadField(int width) {
    // The number of characters converted is ignored, since Take has already moved past the whole
    // field: width 2 on 5/12 takes the 5 and the slash, gives 5 and continues at 12.
    size_t used;
    return ToInt(Take(static_cast<size_t>(width)), used);
  }
  // Width below 0: no width.
  int Read(int width) { return width < 0 ? ReadNumber() : ReadField(width); }

 private:
  std::u16string_view m_text;
  size_t m_pos = 0;
};

struct ParsedFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0, microsecond = 0;
};

enum class Reading { Date, DateTime };

// The empty pattern: numbers in order, then a fraction after the seconds.
ParsedFields ReadInOrder(std::u16string_view text, Reading reading) {
  ParsedFields f;
  TextReader reader(text);
  int* const dateTimeFields[] = {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second};
  for (int i = 0; i < (reading == Reading::Date ? 3 : 6); ++i) {
    // This also passes over signs, so the dashes in 2013-01-05 do not make the month and day
    // negative.
    reader.SkipToDigit();
    *dateTimeFields[i] = reader.ReadNumber();
  }
  if (reading == Reading::DateTime && reader.Peek() == u'.') {
    reader.Skip(1);
    const std::u16string_view digits = reader.Take(6);
    int fraction = 0;
    size_t count = 0;
    for (; count < digits.size() && IsDigit(digits[count]); ++count)
      fraction = fraction * 10 + (digits[count] - u'0');
    // Missing digits count as zeros on the right: .25 becomes 250000, that is 250 milliseconds and
    // 0 microseconds.
    for (; count < 6; ++count)
      fraction *= 10;
    f.millisecond = fraction / 1000;
    f.microsecond = fraction % 1000;
  }
  return f;
}

ParsedFields ReadByPattern(std::u16string_view pattern, std::u16string_view text, Reading reading) {
  ParsedFields f;
  TextReader reader(text);
  const bool withTime = reading == Reading::DateTime;
  bool twelveHour = false;
  int meridiem = 0;  // 1 am, 2 pm
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%') {
      // The literal is not compared with the text; whatever character stands there is skipped.
      reader.Skip(1);
      continue;
    }
    if (++i == pattern.size())
      break;
    int width = -1;
    if (IsDigit(pattern[i])) {
      width = pattern[i] - u'0';
      if (++i == pattern.size())
        break;
    }
    switch (pattern[i]) {
      case u'*':
        if (width >= 0)
          reader.Skip(static_cast<size_t>(width));
        else
          reader.SkipToDigit();
        break;
      case u'Y': f.year = reader.Read(width); break;
      // Reading 13 gives 1913 for a date-time and 2013 for a date. The sum is made in 64 bits
      // because the number read can be as large as INT_MAX.
      case u'y': f.year = static_cast<int>(int64_t{reader.Read(width)} + (withTime ? 1900 : 2000)); break;
      case u'm': f.month = reader.Read(width); break;
      case u'd': f.day = reader.Read(width); break;
      default:
        // When reading a date, a time directive is ignored and takes no characters from the text.
        if (!withTime)
          break;
        switch (pattern[i]) {
          case u'H':
            f.hour = reader.Read(width);
            twelveHour = false;
            break;
          case u'I':
            f.hour = reader.Read(width);
            twelveHour = true;
            break;
          case u'M': f.minute = reader.Read(width); break;
          case u'S': f.second = reader.Read(width); break;
          case u'i': f.millisecond = reader.Read(width); break;
          case u'u': f.microsecond = reader.Read(width); break;
          case u'p': {
            const CString mark(reader.Take(2));
            if (mark.CompareNoCase(u"am") == 0)
              meridiem = 1;
            else if (mark.CompareNoCase(u"pm") == 0)
              meridiem = 2;
            break;
          }
        }
    }
  }
  // Applied after the loop because %p may stand before or after %I. 12 becomes 0 first, so 12 am
  // is 0, 12 pm is 12 and 9 pm is 21; without a mark, 12 stays 0.
  if (twelveHour) {
    if (f.hour == 12)
      f.hour = 0;
    if (meridiem == 2)
      f.hour += 12;
  }
  return f;
}

ParsedFields Read(const CString& pattern, const CString& text, Reading reading) {
  return pattern.IsEmpty() ? ReadInOrder(text.View(), reading) : ReadByPattern(pattern.View(), text.View(), reading);
}

using US = unsigned short;

}  // namespace

void TimeParse::ParseTimeString(const CString& text, DateTime& out) const {
  if (text.IsEmpty())
    return;
  const ParsedFields f = Read(m_pattern, text, Reading::DateTime);
  out.SetDateTime(f.year, static_cast<US>(f.month), static_cast<US>(f.day), static_cast<US>(f.hour),
                  static_cast<US>(f.minute), static_cast<US>(f.second), static_cast<US>(f.millisecond),
                  static_cast<US>(f.microsecond));
}

DateTime TimeParse::ParseTimeString(const CString& text) const {
  DateTime time;
  ParseTimeString(text, time);
  return time;
}

bool TimeParse::ParseDateString(const CString& text, Date& out) const {
  if (text.IsEmpty())
    return false;
  const ParsedFields f = Read(m_pattern, text, Reading::Date);
  // The date is stored before it is judged, so out changes even when the result is false.
  out.SetDate(f.year, static_cast<US>(f.month), static_cast<US>(f.day));
  // Tests the numbers as read, not as narrowed: month 65537 is passed on as 1 but still gives
  // false. The month is tested before DaysInMonth is asked about it.
  return f.year >= 0 && f.year <= 2100 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= Calendar::DaysInMonth(f.year, f.month);
}

void TimeParse::ParseTimeSpanString(const CString&, TimeSpan&) const { throw Exception(CString(u"Not implement!")); }

TimeSpan TimeParse::ParseTimeSpanString(const CString& text) const {
  TimeSpan span;
  ParseTimeSpanString(text, span);
  return span;
}

}  // namespace MorLib
