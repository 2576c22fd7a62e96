#pragma once
// The answer to one HTTP request: the raw header text, the status code and
// the body. Copies share the body.
#include <cstdint>

#include "driver/mem/MemSlice.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Http {

class CHttpRsp {
 public:
  static constexpr unsigned kHeaderCapacity = 2048;  // characters, terminator included

  CHttpRsp() = default;
  CHttpRsp(const CHttpRsp& other) = default;
  CHttpRsp& operator=(const CHttpRsp& other) = default;
  ~CHttpRsp() { Dispose(); }

  // Status 0, no header text, body released.
  void Dispose();

  unsigned long StatusCode() const { return m_statusCode; }
  void StatusCode(unsigned long code) { m_statusCode = static_cast<uint32_t>(code); }
  int IsSuccess() const { return m_statusCode == 200; }

  const WCHAR* Header() const { return m_header; }
  WCHAR* HeaderPtr(unsigned& capacity) {
    capacity = kHeaderCapacity;
    return m_header;
  }
  const Mem::MemSlice& Body() const { return m_body; }
  Mem::MemSlice& BodyRef() { return m_body; }

  // The value of the first occurrence of name (case-sensitive) in the
  // header text, which must be followed directly by ':' and end with CR LF.
  // The raw value with its terminator must fit the capacity given in
  // length; it is then trimmed of blanks and length set to its length.
  int QueryHeader(const WCHAR* name, WCHAR* value, unsigned& length) const;

 private:
  WCHAR m_header[kHeaderCapacity] = {};
  Mem::MemSlice m_body;
  uint32_t m_statusCode = 0;
};

}  // namespace Qn::Drive::Http
