#include "core/ado/DbDateTime.h"

#include <vector>

CString FormatDbDateTime(const COleDateTime& value) {
  if (value.GetStatus() != COleDateTime::valid) return CString();
  const int year = value.GetYear();
  if (year < 0) return CString();
  return FormatString(u"%04d-%02d-%02d %02d:%02d:%02d", year, value.GetMonth(), value.GetDay(), value.GetHour(),
                      value.GetMinute(), value.GetSecond());
}

namespace {

// Numbers of one to four digits separated by `separator`; the widths of
// the numbers are returned too.
bool ReadNumbers(std::u16string_view text, char16_t separator, std::vector<int>& numbers, std::vector<int>& widths) {
  numbers.clear();
  widths.clear();
  size_t i = 0;
  while (true) {
    int value = 0;
    int width = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && width < 5) {
      value = value * 10 + (text[i++] - u'0');
      ++width;
    }
    if (width == 0 || width > 4) return false;
    numbers.push_back(value);
    widths.push_back(width);
    if (i == text.size()) return true;
    if (text[i++] != separator) return false;
  }
}

bool ReadDate(std::u16string_view text, int& year, int& month, int& day) {
  std::vector<int> n, w;
  for (char16_t separator : {u'-', u'/'}) {
    if (!ReadNumbers(text, separator, n, w) || n.size() != 3) continue;
    if (w[0] == 4 && w[1] <= 2 && w[2] <= 2) {
      year = n[0], month = n[1], day = n[2];
      return true;
    }
    if (separator == u'/' && w[0] <= 2 && w[1] <= 2 && w[2] == 4) {
      month = n[0], day = n[1], year = n[2];
      return true;
    }
  }
  return false;
}

bool ReadTime(std::u16string_view text, int& hour, int& minute, int& second) {
  std::vector<int> n, w;
  if (!ReadNumbers(text, u':', n, w) || n.size() < 2 || n.size() > 3) return false;
  for (int width : w)
    if (width > 2) return false;
  hour = n[0], minute = n[1], second = n.size() == 3 ? n[2] : 0;
  return true;
}

}  // namespace

bool ParseDbDateTime(std::u16string_view text, COleDateTime& value) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  const size_t split = text.find_first_of(u" T");
  const std::u16string_view first = text.substr(0, split);
  if (ReadDate(first, year, month, day)) {
    if (split != std::u16string_view::npos) {
      std::u16string_view rest = text.substr(split + 1);
      while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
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
