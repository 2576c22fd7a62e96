/*
 * Builds exceptions from a code, a text, a source and a mode, and composes the message only when
 * GetErrorMessage is called. The mode picks which stored parts are used. A constructor that takes
 * a mode does not check it against the parts given, so a part left out appears with its default, 0
 * or empty. System and HTTP texts are looked up from the code, and a derived class can supply its
 * own through GetCustomErrorMessage.
 */
#include "core/base/Exception.h"

#include <algorithm>
#include <string_view>

#include "platform/base/ErrorText.h"

namespace MorLib {

namespace {

// Upper bound on the length of the system's text within a message; Left cuts what is longer.
constexpr int kMaxSystemMessage = 1023;

struct HttpStatusText {
  uint32_t status;
  std::u16string_view text;
};

// Searched from the front for the exact status, so order does not affect the result while each
// status appears once. Gaps such as 306 end in the fallback text.
constexpr HttpStatusText kHttpStatusTexts[] = {
    {100, u"OK to continue with request"},
    {101, u"server has switched protocols in upgrade header"},
    {200, u"request completed"},
    {201, u"object created, reason = new URI"},
    {202, u"async completion (TBS)"},
    {203, u"partial completion"},
    {204, u"no info to return"},
    {205, u"request completed, but clear form"},
    {206, u"partial GET furfilled"},
    {300, u"server couldn't decide what to return"},
    {301, u"object permanently moved"},
    {302, u"object temporarily moved"},
    {303, u"redirection w/ new access method"},
    {304, u"if-modified-since was not modified"},
    {305, u"redirection to proxy, location header specifies proxy to use"},
    {307, u"HTTP/1.1: keep same verb"},
    {400, u"invalid syntax"},
    {401, u"access denied"},
    {402, u"payment required"},
    {403, u"request forbidden"},
    {404, u"object not found"},
    {405, u"method is not allowed"},
    {406, u"no response acceptable to client found"},
    {407, u"proxy authentication required"},
    {408, u"server timed out waiting for request"},
    {409, u"user should resubmit with more info"},
    {410, u"the resource is no longer available"},
    {411, u"the server refused to accept request w/o a length"},
    {412, u"precondition given in request failed"},
    {413, u"request entity was too large"},
    {414, u"request URI too long"},
    {415, u"unsupported media type"},
    {416, u"Requested Range Not Satisfiable"},
    {500, u"internal server error"},
    {501, u"required not supported"},
    {502, u"error response received from gateway"},
    {503, u"temporarily overloaded"},
    {504, u"timed out waiting for gateway"},
    {505, u"HTTP version not supported"},
};

}  // namespace

// A bare code is taken as a system error number, whose text is looked up when the message is
// composed.
Exception::Exception(uint32_t code) : m_mode(SystemMessage), m_code(code) {}

Exception::Exception(const CString& text) : m_mode(Text), m_text(text) {}

Exception::Exception(uint32_t code, const CString& source, Mode mode) : m_mode(mode), m_code(code), m_source(source) {}

Exception::Exception(const CString& text, const CString& source, Mode mode)
    : m_mode(mode), m_text(text), m_source(source) {}

Exception::Exception(uint32_t code, const CString& text, const CString& source, Mode mode)
    : m_mode(mode), m_code(code), m_text(text), m_source(source) {}

CString Exception::GetErrorMessage() const {
  switch (m_mode) {
    case None: return u"[无错误抛出]";
    case CodeOnly: return FormatString(u"[Error(%d]", m_code);
    // Shows the text alone; a code given along with it is left out.
    case Text: return u"[Error]" + m_text;
    case SystemMessage:
      return FormatString(u"[Error(%d)]%s", m_code, GetSystemErrorText(m_code).Left(kMaxSystemMessage));
    case ResourceString:
      // The program has no string resources, so every id is a missing one.
      return FormatString(u"[Error(%d)]%s", m_code, u"未知错误！");
    // Only the code counts here: 404 gives "Http(404)object not found", and a stored text is not
    // shown.
    case HttpStatus: return FormatString(u"Http(%d)%s", m_code, GetHttpStatusInfo(m_code));
    // A virtual call, so a derived class can change this text without overriding GetErrorMessage.
    case Custom: return FormatString(u"Error(%d)%s", m_code, GetCustomErrorMessage());
  }
  // Reached only by a mode value outside the enumeration, such as a number cast to Mode.
  return FormatString(u"Error(%d)未定义的错误!", m_code);
}

CString Exception::GetHttpStatusInfo(uint32_t status) {
  const auto* found = std::find_if(std::begin(kHttpStatusTexts), std::end(kHttpStatusTexts),
                                   [status](const HttpStatusText& entry) { return entry.status == status; });
  return found != std::end(kHttpStatusTexts) ? CString(found->text) : CString(u"==Unknown status code==");
}

CString Exception::GetCustomErrorMessage() const { return u"用户错误未定义"; }

}  // namespace MorLib
