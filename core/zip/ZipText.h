#pragma once
// The 8-bit (CP936) texts that minizip stores: entry names, comments and
// passwords. A null text stays null.
#include <optional>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/base/Types.h"

namespace MorLib::Compress {

class ZipText {
 public:
  explicit ZipText(LPCTSTR text) {
    if (text)
      m_text = ToAnsi(CString(text).View());
  }
  const char* Get() const { return m_text ? m_text->c_str() : nullptr; }

 private:
  std::optional<std::string> m_text;
};

}  // namespace MorLib::Compress
