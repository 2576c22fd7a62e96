#pragma once
// DateFormat prints yyyymmdd integers as dates in one of four layouts; it
// keeps its layout in the decimals and its separator in the pattern of
// NumberFormat. Values below 19000101 print empty, a date the calendar
// refuses prints "-".
#include "formula/format/NumberFormat.h"
#include "platform/base/COleDateTime.h"

class DateFormat : public NumberFormat {
 public:
  enum tagDateFormatEnum {
    kLayoutDigits = 0,          // 20240105
    kLayoutSeparated = 1,       // 2024-01-05 with the separator "-"
    kLayoutChinese = 2,         // 2024年1月5日
    kLayoutChineseNumerals = 3  // 二○二四年一月五日
  };

  // Any other layout prints empty text.
  DateFormat(tagDateFormatEnum layout, const CString& separator);

  CString GetFormatString(int yyyymmdd) const override;
  // The integer part of the value: NaN prints empty, a value past the
  // integers "-".
  CString GetFormatString(double yyyymmdd) const override;
  // "-" for an invalid or null date.
  CString GetFormatString(const COleDateTime& date) const;
  NumberFormat* Clone() const override { return new DateFormat(*this); }

 protected:
  // Layout kLayoutSeparated with "-".
  DateFormat();

  CString GetFormatString(int year, int month, int day) const;
  // "年" after exactly four digits of the year (987 gives ○九八七年).
  static CString chinese_year(int year);
  // Empty text for a month outside 0 to 12 or a day outside 0 to 31.
  static CString chinese_month(int month);
  static CString chinese_day(int day);
};
