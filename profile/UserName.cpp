/*
 * Searches a name for path-changing or control characters, so "a.b" passes while "a..b" and "a:b"
 * fail.
 */
#include "profile/UserName.h"

namespace Qn::Core {

bool IsValidUserName(const CString& name) {
  if (name.Find(u"..") != -1)
    return false;
  for (char16_t ch : name.View()) {
    const bool control = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
    if (control || ch == u'\\' || ch == u'/' || ch == u':')
      return false;
  }
  return true;
}

}  // namespace Qn::Core
