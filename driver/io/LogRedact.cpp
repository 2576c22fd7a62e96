#include "driver/io/LogRedact.h"

#include "driver/threading/String.h"
#include "platform/base/CStringArray.h"

namespace Qn::Log {

namespace {

// The host and port of an authority, without "user:password@". The port
// stays: services of one host differ by it, and it is no secret.
CString HostAndPortOf(const CString& authority) { return authority.Mid(authority.ReverseFind(u'@') + 1); }

}  // namespace

CString RedactUrl(const WCHAR* url) {
  CString text(url);
  const int query = text.FindOneOf(u"?#");
  if (query != -1)
    text = text.Left(query);
  const int schemeEnd = text.Find(u"://");
  if (schemeEnd == -1) {
    const int slash = text.Find(u'/');
    const int at = text.ReverseFind(u'@');
    return at != -1 && (slash == -1 || at < slash) ? text.Mid(at + 1) : text;
  }
  const CString rest = text.Mid(schemeEnd + 3);
  const int slash = rest.Find(u'/');
  const CString authority = slash == -1 ? rest : rest.Left(slash);
  const CString path = slash == -1 ? CString() : rest.Mid(slash);
  return text.Left(schemeEnd + 3) + HostAndPortOf(authority) + path;
}

CString RedactHeaders(const WCHAR* headers) {
  CString text(headers);
  text.Remove(u'\r');
  CStringArray lines;
  Drive::Str::String::Split(text, u'\n', lines);
  CString names;
  for (int i = 0; i < lines.GetSize(); ++i) {
    const int colon = lines[i].Find(u':');
    if (colon == -1)
      continue;  // a line without a name may be all value
    CString name = lines[i].Left(colon);
    name.Trim();
    if (name.IsEmpty())
      continue;
    if (!names.IsEmpty())
      names += u", ";
    names += name;
  }
  return names;
}

}  // namespace Qn::Log
