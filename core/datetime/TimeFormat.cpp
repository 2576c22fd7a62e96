/*
 * Expands a mask into date or date-time text in the ANSI code page. FieldsOf breaks a DateTime or
 * a Date into plain numbers, Format walks the mask, copying literal bytes, and AppendDirective
 * writes each directive from those numbers. The narrow fill functions do this work, while the wide
 * and buffer forms build a narrow string first and then convert or cut it. The mask is asked of
 * GetPredefineMask on each fill, so a derived class decides the layout.
 */
#include "core/datetime/TimeFormat.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"

namespace MorLib {

namespace {

// The common form of both sources, so that the directive code need not know which one it came
// from. For a date hasTime is false and the time fields stay 0.
struct Fields {
  int year;
  int month, day, hour, minute, second, millisecond, microsecond;
  int dayOfWeek;  // 0 = Sunday
  int dayOfYear;  // from 0
  int weekMonday, weekSunday;
  bool hasTime;
};

constexpr const char* kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// The Chinese words in the ANSI code page, converted once when the library
// loads so that no formatting call builds them.
struct ChineseWords {
  std::string year = ToAnsi(u"年");
  std::string month = ToAnsi(u"月");
  std::string day = ToAnsi(u"日");
  std::string hour = ToAnsi(u"点");
  std::string minute = ToAnsi(u"分");
  std::string second = ToAnsi(u"秒");
  std::string sharp = ToAnsi(u"正");
  std::string zero = ToAnsi(u"零");
  std::string noonHour = ToAnsi(u"十二点");
  std::string night = ToAnsi(u"凌晨");
  std::string morning = ToAnsi(u"上午");
  std::string noon = ToAnsi(u"中午");
  std::string afternoon = ToAnsi(u"下午");
  std::string evening = ToAnsi(u"晚上");
  std::string weekdays[7] = {ToAnsi(u"星期天"), ToAnsi(u"星期一"), ToAnsi(u"星期二"), ToAnsi(u"星期三"),
                             ToAnsi(u"星期四"), ToAnsi(u"星期五"), ToAnsi(u"星期六")};
};
// Built by dynamic initialisation, whose order across source files is not fixed, so static
// initialisers elsewhere must not rely on formatting that uses these words.
const ChineseWords g_words;

// Width is a minimum: 7 with width 3 gives 007, or 7 when dropZeros is set. Width 0 never pads.
void AppendNumber(std::string& out, int64_t value, int width, bool dropZeros) {
  char digits[24];
  const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  if (!dropZeros && width > length)
    out.append(static_cast<size_t>(width - length), '0');
  out.append(digits, static_cast<size_t>(length));
}

// The hour words, then the minute and second words; spaced sets the period
// words of the alternate form between blanks.
void AppendChineseTime(std::string& out, const Fields& f, bool alternate, bool spaced) {
  // In the plain form 9:05:00 gives 9点零5分正: a minute or second below 10 follows the zero word, and
  // the sharp word replaces seconds of 0. At 9:00:00 the minute is left out too.
  if (!alternate) {
    AppendNumber(out, f.hour, 0, true);
    out += g_words.hour;
  } else {
    const std::string& period = f.hour < 6     ? g_words.night
                                : f.hour < 12  ? g_words.morning
                                : f.hour == 12 ? g_words.noon
                                : f.hour < 19  ? g_words.afternoon
                                               : g_words.evening;
    if (spaced)
      out += ' ';
    out += period;
    if (spaced)
      out += ' ';
    if (f.hour == 12) {
      out += g_words.noonHour;
    } else {
      // Hours 13 to 23 become 1 to 11. Hour 0 stays 0 here, unlike %I, which writes 12.
      AppendNumber(out, f.hour > 12 ? f.hour - 12 : f.hour, 0, true);
      out += g_words.hour;
    }
  }
  if (f.minute == 0 && f.second == 0) {
    out += g_words.sharp;
    return;
  }
  if (f.minute < 10)
    out += g_words.zero;
  AppendNumber(out, f.minute, 0, true);
  out += g_words.minute;
  if (f.second == 0) {
    out += g_words.sharp;
    return;
  }
  if (f.second < 10)
    out += g_words.zero;
  AppendNumber(out, f.second, 0, true);
  out += g_words.second;
}

void AppendChineseDate(std::string& out, const Fields& f) {
  AppendNumber(out, f.year, 0, true);
  out += g_words.year;
  AppendNumber(out, f.month, 0, true);
  out += g_words.month;
  AppendNumber(out, f.day, 0, true);
  out += g_words.day;
}

// Writes one directive; time directives write nothing for a date.
void AppendDirective(std::string& out, char directive, const Fields& f, bool alternate) {
  // The '#' flag arrives as alternate and turns off the padding, so day 5 is 05 with %d and 5 with
  // %#d.
  const auto number = [&](int64_t value, int width) { AppendNumber(out, value, width, alternate); };
  const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
  switch (directive) {
    case '%': out += '%'; return;
    case 'a': out += kShortDays[f.dayOfWeek]; return;
    case 'A': out += kLongDays[f.dayOfWeek]; return;
    case 'b': out += kShortMonths[f.month - 1]; return;
    case 'B': out += kLongMonths[f.month - 1]; return;
    case 'd': number(f.day, 2); return;
    case 'j': number(f.dayOfYear, 3); return;
    case 'm': number(f.month, 2); return;
    case 'U': number(f.weekSunday, 2); return;
    case 'W': number(f.weekMonday, 2); return;
    case 'w': AppendNumber(out, f.dayOfWeek, 0, true); return;
    case 'x': AppendChineseDate(out, f); return;
    case 'Y': AppendNumber(out, f.year, 0, true); return;
    case 'y': AppendNumber(out, f.year % 100, 0, true); return;
    case 'Z': out += ToAnsi(GetClock().TimeZone().standardName.View()); return;
    case 'z': AppendNumber(out, GetClock().TimeZone().bias, 0, true); return;
  }
  // Directives handled above have returned, so only time directives and unknown letters get here.
  // %c is among the former and writes nothing for a date, although it contains one; an unknown
  // letter matches no case below and writes nothing either.
  if (!f.hasTime)
    return;
  switch (directive) {
    case 'c':
      AppendChineseDate(out, f);
      out += ' ';
      out += g_words.weekdays[f.dayOfWeek];
      AppendChineseTime(out, f, alternate, true);
      return;
    case 'H': number(f.hour, 2); return;
    case 'I':
    case 'h': number(hour12, 2); return;
    case 'i': number(f.millisecond, 3); return;
    case 'M': number(f.minute, 2); return;
    case 'P': out += f.hour < 12 ? "AM" : "PM"; return;
    case 'p': out += f.hour < 12 ? "am" : "pm"; return;
    case 'S': number(f.second, 2); return;
    case 'u': number(f.microsecond, 3); return;
    case 'X': AppendChineseTime(out, f, alternate, false); return;
  }
}

void Format(const CString& mask, const Fields& f, std::string& out, bool append) {
  if (!append)
    out.clear();
  // The mask is converted before the walk, so its literal text can be copied byte by byte into the
  // ANSI output.
  const std::string ansiMask = ToAnsi(mask.View());
  bool alternate = false;
  // GBK trail bytes are 0x40 and above, so '%' and '#' are always characters of their own.
  for (size_t i = 0; i < ansiMask.size(); ++i) {
    if (ansiMask[i] != '%') {
      out += ansiMask[i];
      continue;
    }
    // Steps past the '%' and any number of '#', leaving i on the directive letter. A mask that
    // ends before the letter keeps the text written so far and drops the unfinished directive.
    while (++i < ansiMask.size() && ansiMask[i] == '#')
      alternate = true;
    if (i == ansiMask.size())
      break;
    AppendDirective(out, ansiMask[i], f, alternate);
    // The flag holds for one directive only.
    alternate = false;
  }
}

Fields FieldsOf(const DateTime& time) {
  Fields f{};
  unsigned short month, day, hour, minute, second, millisecond, microsecond;
  time.GetDateTime(f.year, month, day, hour, minute, second, millisecond, microsecond);
  f.month = month;
  f.day = day;
  f.hour = hour;
  f.minute = minute;
  f.second = second;
  f.millisecond = millisecond;
  f.microsecond = microsecond;
  f.dayOfWeek = time.GetDayOfWeek();
  f.dayOfYear = time.GetDayOfYear();
  f.weekMonday = time.GetWeekOfYear_Monday();
  f.weekSunday = time.GetWeekOfYear_Sunday();
  f.hasTime = true;
  return f;
}

Fields FieldsOf(const Date& date) {
  Fields f{};
  unsigned short month, day;
  date.GetDate(f.year, month, day);
  f.month = month;
  f.day = day;
  // Date numbers the weekdays from 1 for Sunday, while the name tables are indexed from 0.
  f.dayOfWeek = date.GetDayOfWeek() - 1;
  f.dayOfYear = date.GetDayOfYear();
  f.weekMonday = date.GetWeekOfYear_Monday();
  f.weekSunday = date.GetWeekOfYear_Sunday();
  f.hasTime = false;
  return f;
}

// Length of the longest run of whole GBK characters of text within limit bytes.
size_t WholeCharacters(std::string_view text, size_t limit) {
  // The scan has to start at the beginning, because a trail byte can have the same value as a lead
  // byte. Two double-byte characters with a limit of 3 give 2, not 3. A lead byte that ends the
  // text counts as one byte.
  size_t length = 0;
  while (length < text.size()) {
    const auto lead = static_cast<unsigned char>(text[length]);
    const size_t width = lead >= 0x81 && lead <= 0xFE && length + 1 < text.size() ? 2 : 1;
    if (length + width > limit)
      break;
    length += width;
  }
  return length;
}

}  // namespace

void TimeFormat_PrevDefine::FillString(std::string& out, bool append) const {
  const CString mask = GetPredefineMask();
  // %i and %u write three digits each, so together they form a six-digit fraction of a second.
  Format(mask.IsEmpty() ? CString(u"%Y-%m-%d %H:%M:%S.%i%u") : mask, FieldsOf(m_sourceTime), out, append);
}

void TimeFormat_PrevDefine::FillString(CString& out, bool append) const {
  const CString text = FromAnsi(Build_String());
  if (append)
    out += text;
  else
    out = text;
}

void TimeFormat_PrevDefine::FillDateString(std::string& out, bool append) const {
  // Formats m_date, which is separate from m_sourceTime: SetSourceTime does not change it, and the
  // other fill and build functions do not read it.
  const CString mask = GetPredefineMask();
  Format(mask.IsEmpty() ? CString(u"%Y-%m-%d") : mask, FieldsOf(m_date), out, append);
}

std::string TimeFormat_PrevDefine::Build_String() const {
  std::string text;
  FillString(text, false);
  return text;
}

CString TimeFormat_PrevDefine::Build_CString() const {
  CString text;
  FillString(text, false);
  return text;
}

void TimeFormat_PrevDefine::FillStringBuffer(char* buffer, unsigned size) const {
  // With size 0 there is no room even for the terminator, and size - 1 below would wrap to a huge
  // limit.
  if (size == 0)
    return;
  const std::string text = Build_String();
  const size_t length = WholeCharacters(text, size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace MorLib
