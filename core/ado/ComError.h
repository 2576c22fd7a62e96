#pragma once
// The error the database layer raises where ADO would raise a COM error: a
// failure code (HRESULT), the source and the description. The wrapper classes
// catch it in their guarded members and turn it into their error reports.
#include <cstdint>

#include "platform/base/CString.h"

// The failure codes the layer raises.
namespace AdoCode {
inline constexpr uint32_t Unspecified = 0x80004005u;
inline constexpr uint32_t NotImplemented = 0x80004001u;
inline constexpr uint32_t TypeMismatch = 0x80020005u;
inline constexpr uint32_t Overflow = 0x8002000Au;
inline constexpr uint32_t CommandError = 0x80040E14u;
inline constexpr uint32_t IntegrityViolation = 0x80040E2Fu;
inline constexpr uint32_t MissingParameter = 0x80040E10u;
inline constexpr uint32_t RowDeleted = 0x80040E23u;
inline constexpr uint32_t NoTransaction = 0x8004D00Eu;
inline constexpr uint32_t InvalidArgument = 0x800A0BB9u;
inline constexpr uint32_t NoCurrentRecord = 0x800A0BCDu;
inline constexpr uint32_t NotUpdatable = 0x800A0CB3u;
inline constexpr uint32_t ItemNotFound = 0x800A0CC1u;
inline constexpr uint32_t ObjectClosed = 0x800A0E78u;
inline constexpr uint32_t ObjectOpen = 0x800A0E79u;
}  // namespace AdoCode

class _com_error {
 public:
  _com_error(uint32_t code, const CString& description, const CString& source = u"ADODB")
      : m_code(code), m_description(description), m_source(source) {}

  uint32_t Error() const { return m_code; }
  const CString& Description() const { return m_description; }
  const CString& Source() const { return m_source; }
  // The meaning of the code: the system's text, else "IDispatch error #%d"
  // for codes 0x80040200 to 0x8004FFFF, else "Unknown error 0x%0lX".
  CString ErrorMessage() const;

 private:
  uint32_t m_code;
  CString m_description;
  CString m_source;
};

[[noreturn]] inline void ThrowAdoError(uint32_t code, const CString& description) {
  throw _com_error(code, description);
}

// "<heading> Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n".
CString FormatComErrorReport(const char16_t* heading, const _com_error& error);
