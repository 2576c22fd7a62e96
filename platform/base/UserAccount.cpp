#include "platform/base/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

BOOL GetUserName(LPTSTR buffer, DWORD* size) {
  std::vector<char> scratch(16384);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found)
    return FALSE;
  const CString name = FromUtf8(found->pw_name);
  const DWORD needed = static_cast<DWORD>(name.GetLength()) + 1;
  if (!buffer || *size < needed) {
    *size = needed;
    return FALSE;
  }
  std::copy_n(name.GetString(), needed, buffer);
  *size = needed;
  return TRUE;
}
