#include "formula/format/ChineseFinancialFormat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char16_t* kFinancialNumerals[] = {u"零", u"壹", u"贰", u"叁", u"肆", u"伍", u"陆", u"柒",
                                                  u"捌", u"玖", u"拾", u"佰", u"仟", u"万", u"亿"};
constexpr int kFinancialTen = 10;  // 拾, then 佰 and 仟
constexpr int kFinancialWan = 13;
constexpr int kFinancialYi = 14;

}  // namespace

ChineseFinancialFormat::ChineseFinancialFormat(int, bool, double) : NumberFormat(2, false, 1.0) {}

CString ChineseFinancialFormat::GetFormatString(int value) const { return GetFormatString(static_cast<double>(value)); }

CString ChineseFinancialFormat::GetFormatString(double value) const {
  const double amount = std::isnan(value) ? 0.0 : std::fabs(value);
  constexpr double kLimit = 18446744073709551616.0;  // 2^64
  uint64_t yuan = UINT64_MAX;
  int cents = 0;
  if (amount < kLimit) {
    const double whole = std::floor(amount);
    yuan = static_cast<uint64_t>(whole);
    cents = static_cast<int>((amount - whole) * 100 + 0.5);
    if (cents >= 100) {
      cents -= 100;
      ++yuan;  // below 2^64, a double whole number is far from the top
    }
  }
  return FormatString(u"%s圆%s角%s分", WriteWhole(yuan), kFinancialNumerals[cents / 10],
                      kFinancialNumerals[cents % 10]);
}

CString ChineseFinancialFormat::number_to_chinese_9999(int n, bool& full) {
  full = false;
  if (n < 0) return CString();
  CString text;
  bool zeroPending = n % 10 == 0;
  if (!zeroPending) text = kFinancialNumerals[n % 10];
  n /= 10;
  for (int place = 0; place < 3 && n > 0; ++place, n /= 10) {
    const int digit = n % 10;
    if (digit != 0) {
      text = kFinancialNumerals[digit] + CString(kFinancialNumerals[kFinancialTen + place]) + text;
      zeroPending = false;
    } else if (!zeroPending) {
      text = kFinancialNumerals[0] + text;
      zeroPending = true;
    }
    full = place == 2 && digit != 0;
  }
  return text;
}

CString ChineseFinancialFormat::number_to_chinese(int n) {
  return WriteWhole(static_cast<uint64_t>(std::llabs(static_cast<long long>(n))));
}

CString ChineseFinancialFormat::WriteWhole(uint64_t n) {
  if (n == 0) return kFinancialNumerals[0];
  // From 万 and 亿 up, the high part is written whole, then the unit word,
  // then the low part: led by 零 when it has fewer digits than the unit has
  // zeros, nothing when it is 0 (10500 壹万零伍佰, 100000000 壹亿,
  // 100010000 壹亿零壹万).
  const auto split = [](uint64_t value, uint64_t unit, int word) {
    CString text = WriteWhole(value / unit) + kFinancialNumerals[word];
    const uint64_t low = value % unit;
    if (low == 0) return text;
    if (low < unit / 10) text += kFinancialNumerals[0];
    return text + WriteWhole(low);
  };
  if (n >= 100000000) return split(n, 100000000, kFinancialYi);
  if (n >= 10000) return split(n, 10000, kFinancialWan);
  bool full = false;
  return number_to_chinese_9999(static_cast<int>(n), full);
}
