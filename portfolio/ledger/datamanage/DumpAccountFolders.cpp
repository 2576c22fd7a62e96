/*
 * Works in two passes over the accounts: the first reserves each plain name, the second returns
 * plain names unchanged and rewrites the others until they clash with nothing reserved. A
 * rewritten name is reserved in turn.
 */
#include "portfolio/ledger/datamanage/DumpAccountFolders.h"

#include <set>
#include <string>

namespace Qn::AM::DataManage {
namespace {

bool IsUnsafe(char16_t c) { return c == u'\\' || c == u'/' || c == u':' || c == 0; }

}  // namespace

bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  for (const char16_t c : name.View())
    if (IsUnsafe(c)) return false;
  return true;
}

std::vector<CString> DumpAccountFolders(const std::vector<CString>& accounts) {
  std::set<std::u16string> taken;
  for (const CString& account : accounts)
    if (IsPlainName(account)) taken.insert(account.Str());
  std::vector<CString> folders;
  folders.reserve(accounts.size());
  for (const CString& account : accounts) {
    if (IsPlainName(account)) {
      folders.push_back(account);
      continue;
    }
    std::u16string base = account.Str();
    for (char16_t& c : base)
      if (IsUnsafe(c)) c = u'_';
    CString folder(base);
    // "a/b" gives "a_b", or "a_b~1" when that is taken; ".." has nothing to replace and gives
    // "..~1", an empty name "~1".
    for (int n = 1; !IsPlainName(folder) || taken.count(folder.Str()); ++n)
      folder = CString(base) + FormatString(u"~%d", n);
    taken.insert(folder.Str());
    folders.push_back(folder);
  }
  return folders;
}

}  // namespace Qn::AM::DataManage
