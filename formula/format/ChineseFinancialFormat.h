#pragma once
// ChineseFinancialFormat writes amounts in capital financial numerals, as on
// cheques: 1234.56 gives 壹仟贰佰叁拾肆圆伍角陆分. The sign is dropped.
#include <cstdint>

#include "formula/format/NumberFormat.h"

class ChineseFinancialFormat : public NumberFormat {
 public:
  // The arguments are ignored: always two decimals, no separators, ratio 1.
  ChineseFinancialFormat(int decimals, bool thousands, double ratio);

  CString GetFormatString(int value) const override;
  // Yuan, jiao and fen of |value|; cents rounding to 100 carry into the yuan.
  // Yuan beyond 64-bit integers are written as the largest one; NaN as 0.
  CString GetFormatString(double value) const override;
  NumberFormat* Clone() const override { return new ChineseFinancialFormat(*this); }

  // One group of four digits (0 to 9999; only the lowest four digits of a
  // larger n, nothing for a negative one): 1010 gives 壹仟零壹拾, 0 empty
  // text. full tells whether the thousands digit was written.
  static CString number_to_chinese_9999(int n, bool& full);
  // A whole amount, zero as 零: 10500 gives 壹万零伍佰, 100010000 壹亿零壹万.
  // A negative n is written by its magnitude.
  static CString number_to_chinese(int n);

 private:
  static CString WriteWhole(uint64_t n);
};
