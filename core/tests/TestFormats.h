#pragma once
// A concrete number format as the library's formats are meant to be built:
// "%.Nf" plus an optional suffix; values not above zero print "-".
#include "core/table/StringFormat.h"

namespace Qn::Core::Testing {

class FixedFormat : public StringFormat {
 public:
  explicit FixedFormat(int precision, const CString& suffix = CString()) {
    m_suffix = suffix;
    m_useSuffix = !suffix.IsEmpty();
    SetPrecision(precision);
  }

  double value = 0;

  void FormatValue() override {
    if (value <= 0)
      m_text = u"-";
    else
      m_text.Format(m_pattern, value);
  }
  void BuildPattern() override {
    m_pattern.Format(u"%%.%df", m_precision);
    if (m_useSuffix) m_pattern += m_suffix;
  }
};

}  // namespace Qn::Core::Testing
