/*
 * Prepares the two variable parts of a quote request: the security code, escaped byte by byte, and
 * the server address, cut before its query.
 */
#include "data/securities/QuoteQuery.h"

#include <string>

#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

CString QueryCode(const CString& code) {
  CString encoded;
  for (const unsigned char c : ToUtf8(code.GetString())) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    if (plain)
      encoded += static_cast<char16_t>(c);
    else
      encoded.AppendFormat(u"%%%02X", static_cast<unsigned>(c));
  }
  return encoded;
}

}  // namespace Qn::Data

namespace Qn::Data {

CString QuoteServerBase(int32_t market) {
  CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"HQ", FormatString(u"%d", market));
  address.MakeLower();
  const int query = address.Find(u'?');
  return query < 0 ? CString() : address.Left(query);
}

}  // namespace Qn::Data
