#pragma once
// Pinyin initials by which users search names: each Chinese character of a
// text becomes the first letter of its reading, digits and capitals stay,
// spaces and everything without an entry vanish. A character whose readings
// begin with different letters gives alternatives, and the result lists the
// combinations, each followed by the token ("|"), the last token trimmed.
#include <map>

#include "platform/base/CString.h"

class HZPY {
 public:
  // The most combinations kept for one text, the first in their order: ten
  // characters of three readings each would give 59,049.
  static constexpr int kMaxCombinations = 1024;

  HZPY(const HZPY&) = default;
  HZPY& operator=(const HZPY&) = default;

  // The initials of the text; the alternatives of a later character vary
  // slowest: AB with readings {A1, A2} and {B1, B2} gives A1B1|A2B1|A1B2|A2B2.
  static CString GetPinYin(const CString& text);
  // Replaces the separator written after each combination.
  static void SetToken(const CString& token);

 protected:
  HZPY();
  static HZPY& _GetInstance();

 private:
  CString Initials(const CString& text) const;

  std::map<char16_t, CString> m_initials;
  CString m_token = u"|";
};
