#include "driver/http/HttpUrl.h"

namespace Qn::Drive::Http {

namespace {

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
  if (!ReadAuthority(text.Left(pathStart), result))
    return false;
  result.object = text.Mid(pathStart);
  if (result.object.IsEmpty() || result.object[0] == u'?')
    result.object = u"/" + result.object;
  parts = result;
  return true;
}

}  // namespace Qn::Drive::Http
