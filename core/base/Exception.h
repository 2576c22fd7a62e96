#pragma once
// The library's exception: an error code, a message text, a source text and a
// mode that says how GetErrorMessage composes them. Thrown by value, caught by
// reference.
#include <cstdint>

#include "platform/base/CString.h"

namespace MorLib {

class Exception {
 public:
  // The numbers are stored and compared.
  enum Mode : int32_t {
    None = 0,
    CodeOnly = 1,
    Text = 2,
    SystemMessage = 3,
    ResourceString = 4,
    HttpStatus = 5,
    Custom = 6,
  };

  explicit Exception(uint32_t code);
  // The form every thrower uses.
  explicit Exception(const CString& text);
  Exception(uint32_t code, const CString& source, Mode mode);
  Exception(const CString& text, const CString& source, Mode mode);
  Exception(uint32_t code, const CString& text, const CString& source, Mode mode);
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  virtual ~Exception() = default;

  const uint32_t& GetErrorCode() const { return m_code; }
  const CString& GetOriginalErrorString() const { return m_text; }
  const CString& GetErrorSource() const { return m_source; }

  virtual CString GetErrorMessage() const;

  static CString GetHttpStatusInfo(uint32_t status);

 protected:
  Exception() = default;

  // The text of mode Custom; derived exceptions give text for their own codes.
  virtual CString GetCustomErrorMessage() const;

 private:
  Mode m_mode = None;
  uint32_t m_code = 0;
  CString m_text;
  CString m_source;  // stored and returned, never printed
};

}  // namespace MorLib
