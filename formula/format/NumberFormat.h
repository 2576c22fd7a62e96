#pragma once
// The formatters that turn cell values into display text. A NumberFormat
// prints with fixed or free decimals, optional thousands separators and a
// ratio every real is multiplied by; NumberFormatAutoRatio writes large
// values in 万 and 亿. DateFormat and ChineseFinancialFormat derive from it.
// A real that is NaN or infinite (after the ratio) prints as the empty text
// of a missing figure, and one that rounds to zero prints without a sign.
// Formatters are plain values, immutable once made.
#include "platform/base/CString.h"

class NumberFormat {
 public:
  // decimals: -1 free, 0 to 6 fixed, above 6 kept as 6.
  NumberFormat(int decimals, bool thousands, double ratio);
  NumberFormat(const NumberFormat&) = default;
  NumberFormat& operator=(const NumberFormat&) = default;
  virtual ~NumberFormat() = default;

  virtual CString GetFormatString(int value) const;
  virtual CString GetFormatString(double value) const;
  // A copy of the same class, for a cloned column that owns its format.
  virtual NumberFormat* Clone() const { return new NumberFormat(*this); }

  // The printf pattern of the decimals ("%f" free, "%.2f" ...); decimals is
  // brought into -1 .. 6 on the way.
  static void MakeFormatString(int& decimals, CString& pattern);
  // Groups the integer digits of a printed number by three with ",".
  static void AddComma(CString& text);

 protected:
  // The value through the pattern; free decimals lose their trailing zeros.
  CString _Format(double value) const;

  int m_decimals;
  bool m_thousands;
  double m_ratio;
  CString m_pattern;
};

class NumberFormatAutoRatio : public NumberFormat {
 public:
  NumberFormatAutoRatio();
  CString GetFormatString(int value) const override;
  CString GetFormatString(double value) const override;
  NumberFormat* Clone() const override { return new NumberFormatAutoRatio(*this); }
};
