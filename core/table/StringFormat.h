#pragma once
// The display format of a numeric column: a printf pattern for one number
// built from a precision and an optional unit suffix. Concrete formats
// supply the pattern rule and the value they format.
#include "platform/base/CString.h"

namespace Qn::Core {

class StringFormat {
 public:
  virtual ~StringFormat() = default;

  // Formats the concrete format's current value into the text.
  virtual void FormatValue() = 0;
  virtual void Reset();
  // Rebuilds the pattern from precision, suffix and the suffix switch.
  virtual void BuildPattern() = 0;
  virtual CString GetPattern() const { return m_pattern; }
  virtual CString GetText();
  virtual int32_t GetPrecision() const { return m_precision; }
  virtual CString GetSuffix() const { return m_suffix; }
  virtual void SetPrecision(int precision);
  virtual void SetUseSuffix(bool useSuffix);

 protected:
  CString m_pattern;
  CString m_text;
  bool m_useSuffix = false;
  bool m_reserved = false;
  int32_t m_precision = 0;
  CString m_suffix;
};

}  // namespace Qn::Core
