/*
 * Converts date-times to and from text. The table of positions drives the formatter, the shape
 * check and the strict parser, so these three agree on one layout; the general parser splits its
 * text into numbers by separator instead. Both parsers leave it to SetDateTime to refuse a date or
 * time that does not exist, and assign the caller's value only after that succeeds.
 */
#include "core/ado/DbDateTime.h"

namespace {

// "yyyy-mm-dd hh:mm:ss": where each number starts and how many digits it has.
struct Part {
  int at;
  int width;
};
constexpr Part PARTS[] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
constexpr char SEPARATORS[] = {0, '-', '-', ' ', ':', ':'};  // before each part but the first
// The last part starts at 17 and has 2 digits, which makes 19; the 20-character buffers add the
// terminator.
constexpr size_t STORED_LENGTH = 19;

}  // namespace

bool FormatDbDateTime(const COleDateTime& value, char (&text)[20]) {
  SYSTEMTIME time;
  if (value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(time)) return false;
  const int numbers[] = {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
  for (int i = 0; i < 6; ++i) {
    if (i > 0) text[PARTS[i].at - 1] = SEPARATORS[i];
    int number = numbers[i];
    // Digits are filled from the right, so short numbers get leading zeros: month 3 becomes "03".
    for (int digit = PARTS[i].width - 1; digit >= 0; --digit, number /= 10)
      text[PARTS[i].at + digit] = static_cast<char>('0' + number % 10);
  }
  text[STORED_LENGTH] = '\0';
  return true;
}

CString FormatDbDateTime(const COleDateTime& value) {
  char text[20];
  return FormatDbDateTime(value, text) ? CString(std::u16string(text, text + STORED_LENGTH)) : CString();
}

bool IsDbDateTimeShape(std::u16string_view text) {
  if (text.size() != STORED_LENGTH) return false;
  for (int i = 0; i < 6; ++i) {
    if (i > 0 && text[PARTS[i].at - 1] != static_cast<char16_t>(SEPARATORS[i])) return false;
    for (int digit = 0; digit < PARTS[i].width; ++digit)
      if (text[PARTS[i].at + digit] < u'0' || text[PARTS[i].at + digit] > u'9') return false;
  }
  return true;
}

bool ParseStoredDbDateTime(std::string_view text, COleDateTime& value) {
  if (text.size() != STORED_LENGTH) return false;
  int numbers[6];
  for (int i = 0; i < 6; ++i) {
    if (i > 0 && text[PARTS[i].at - 1] != SEPARATORS[i]) return false;
    numbers[i] = 0;
    for (int digit = 0; digit < PARTS[i].width; ++digit) {
      const char c = text[PARTS[i].at + digit];
      if (c < '0' || c > '9') return false;
      numbers[i] = numbers[i] * 10 + (c - '0');
    }
  }
  COleDateTime parsed;
  // "2023-02-30 00:00:00" passes the digit and separator checks and is refused here.
  if (parsed.SetDateTime(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]) != 0) return false;
  value = parsed;
  return true;
}

namespace {

// Up to three numbers of one to four digits separated by `separator`, with
// the width of each. Held in place: every value read from the database
// passes here.
struct Numbers {
  int value[3];
  int width[3];
  int count = 0;
};

// Fails on an empty number, so on a trailing separator too, and on a fourth number, which keeps
// the arrays within bounds.
bool ReadNumbers(std::u16string_view text, char16_t separator, Numbers& numbers) {
  numbers.count = 0;
  size_t i = 0;
  while (true) {
    int value = 0;
    int width = 0;
    // Reading stops after a fifth digit, enough to refuse the number below and too few to overflow
    // the int.
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && width < 5) {
      value = value * 10 + (text[i++] - u'0');
      ++width;
    }
    if (width == 0 || width > 4 || numbers.count == 3) return false;
    numbers.value[numbers.count] = value;
    numbers.width[numbers.count++] = width;
    if (i == text.size()) return true;
    if (text[i++] != separator) return false;
  }
}

// The widths decide the order: "2024/3/4" is year first, "3/4/2024" is month 3, day 4. With '-'
// only the year-first form is taken. The outputs are written only on a match.
bool ReadDate(std::u16string_view text, int& year, int& month, int& day) {
  Numbers n;
  for (char16_t separator : {u'-', u'/'}) {
    if (!ReadNumbers(text, separator, n) || n.count != 3) continue;
    const int* w = n.width;
    if (w[0] == 4 && w[1] <= 2 && w[2] <= 2) {
      year = n.value[0], month = n.value[1], day = n.value[2];
      return true;
    }
    if (separator == u'/' && w[0] <= 2 && w[1] <= 2 && w[2] == 4) {
      month = n.value[0], day = n.value[1], year = n.value[2];
      return true;
    }
  }
  return false;
}

// Checks widths, not ranges: "25:00" passes here and is left to SetDateTime.
bool ReadTime(std::u16string_view text, int& hour, int& minute, int& second) {
  Numbers n;
  if (!ReadNumbers(text, u':', n) || n.count < 2) return false;
  for (int i = 0; i < n.count; ++i)
    if (n.width[i] > 2) return false;
  hour = n.value[0], minute = n.value[1], second = n.count == 3 ? n.value[2] : 0;
  return true;
}

}  // namespace

bool ParseDbDateTime(std::u16string_view text, COleDateTime& value) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  // These defaults stand when ReadDate finds no date, which puts a time alone on day zero of OLE
  // dates.
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  const size_t split = text.find_first_of(u" T");
  const std::u16string_view first = text.substr(0, split);
  if (ReadDate(first, year, month, day)) {
    if (split != std::u16string_view::npos) {
      std::u16string_view rest = text.substr(split + 1);
      while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
      // Once a blank or 'T' follows the date, a time must follow as well: "2024-03-05T" is refused
      // as a whole.
      if (!ReadTime(rest, hour, minute, second)) return false;
    }
  } else if (split != std::u16string_view::npos || !ReadTime(first, hour, minute, second)) {
    return false;
  }
  COleDateTime parsed;
  if (parsed.SetDateTime(year, month, day, hour, minute, second) != 0) return false;
  value = parsed;
  return true;
}
