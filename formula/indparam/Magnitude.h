#pragma once
// Magnitude codes of indicator units, display formats and comparison limits:
// 1 none, 2 千, 3 万, 4 百万, 5 亿, 6 hundredths shown as whole numbers, 7
// thousandths likewise; any other code means none.
#include "platform/base/CString.h"

// What a value given in the magnitude is multiplied by to give the stored
// value: 2 → 1000, 3 → 10000, 4 → 1e6, 5 → 1e8, 6 → 0.01, 7 → 0.001, any
// other code 1. A stored value is shown in the magnitude divided by it.
inline double MagnitudeFactor(int code) {
  switch (code) {
    case 2: return 1000.0;
    case 3: return 10000.0;
    case 4: return 1000000.0;
    case 5: return 100000000.0;
    case 6: return 0.01;
    case 7: return 0.001;
    default: return 1.0;
  }
}

// The word put before a unit text: 千, 万, 百万 or 亿; empty for the other codes.
constexpr const char16_t* MagnitudeText(int code) {
  switch (code) {
    case 2: return u"千";
    case 3: return u"万";
    case 4: return u"百万";
    case 5: return u"亿";
    default: return u"";
  }
}

inline CString MagnitudeWord(int code) { return CString(MagnitudeText(code)); }
