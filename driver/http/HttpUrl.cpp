#include "driver/http/HttpUrl.h"

#include <arpa/inet.h>

#include <cstring>

#include "platform/base/TextConvert.h"

namespace Qn::Drive::Http {

namespace {

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A host name of RFC 3986's unreserved ASCII characters, or an IPv6 address
// in brackets. libcurl decodes escapes in a host and splits it at '@' and
// ':', so other characters could name another host, port or account.
bool IsPlainServer(const CString& server) {
  if (server[0] == u'[') {
    in6_addr address{};
    return inet_pton(AF_INET6, ToUtf8(server.Mid(1, server.GetLength() - 2).View()).c_str(), &address) == 1;
  }
  for (int i = 0; i < server.GetLength(); ++i)
    if (!IsAsciiAlnum(server[i]) && server[i] != u'-' && server[i] != u'.' && server[i] != u'_' && server[i] != u'~')
      return false;
  return true;
}

// The code page writes a character it lacks as '?', which would change the path or query.
bool AnsiCanWrite(const CString& text) { return FromAnsi(ToAnsi(text.View())) == text; }

// RFC 3986's characters of a path and query that need no escape.
bool IsPlainUrlByte(unsigned char byte) {
  return IsAsciiAlnum(byte) || (byte != 0 && std::strchr("-._~!$&'()*+,;=:@/?", byte) != nullptr);
}

bool HasControlCharacter(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < 0x20 || text[i] == 0x7F)
      return true;
  return false;
}

// The port after ':', 1 to 65535; an empty port keeps the default.
bool ReadPort(const CString& text, int32_t& port) {
  if (text.IsEmpty())
    return true;
  int32_t value = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < u'0' || text[i] > u'9' || value > 6553)
      return false;
    value = value * 10 + (text[i] - u'0');
  }
  if (value < 1 || value > 65535)
    return false;
  port = value;
  return true;
}

// "[user[:password]@]host[:port]".
bool ReadAuthority(CString authority, HttpUrl& parts) {
  authority = authority.Mid(authority.ReverseFind(u'@') + 1);
  int portStart = authority.ReverseFind(u':');
  if (authority.Left(1) == u"[") {
    const int close = authority.Find(u']');
    if (close == -1 || (close + 1 < authority.GetLength() && authority[close + 1] != u':'))
      return false;
    portStart = close + 1 < authority.GetLength() ? close + 1 : -1;
  }
  parts.server = portStart == -1 ? authority : authority.Left(portStart);
  return !parts.server.IsEmpty() && (portStart == -1 || ReadPort(authority.Mid(portStart + 1), parts.port));
}

}  // namespace

bool ParseHttpUrl(const WCHAR* url, HttpUrl& parts) {
  CString text(url);
  if (text.GetLength() >= HttpUrl::kLimit || HasControlCharacter(text))
    return false;
  HttpUrl result;
  int rest = 0;
  if (text.Left(7).CompareNoCase(u"http://") == 0) {
    rest = 7;
  } else if (text.Left(8).CompareNoCase(u"https://") == 0) {
    rest = 8;
    result.secure = true;
    result.port = 443;
  } else {
    return false;
  }
  text = text.Mid(rest);
  const int fragment = text.Find(u'#');
  if (fragment != -1)
    text = text.Left(fragment);
  int pathStart = text.FindOneOf(u"/?");
  if (pathStart == -1)
    pathStart = text.GetLength();
  if (!ReadAuthority(text.Left(pathStart), result) || !IsPlainServer(result.server))
    return false;
  result.object = text.Mid(pathStart);
  if (result.object.IsEmpty() || result.object[0] == u'?')
    result.object = u"/" + result.object;
  if (!AnsiCanWrite(result.object))
    return false;
  parts = result;
  return true;
}

std::string WireUrl(const HttpUrl& url) {
  std::string text = url.secure ? "https://" : "http://";
  text += ToAnsi(url.server.View()) + ":" + std::to_string(url.port);
  const std::string object = ToAnsi(url.object.View());
  for (size_t i = 0; i < object.size(); ++i) {
    const auto byte = static_cast<unsigned char>(object[i]);
    const bool escape = byte == '%' && i + 2 < object.size() && IsHexDigit(object[i + 1]) && IsHexDigit(object[i + 2]);
    if (IsPlainUrlByte(byte) || escape) {
      text += object[i];
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

}  // namespace Qn::Drive::Http
