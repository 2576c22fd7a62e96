#pragma once
// The folder that holds an account's table files below a ledger dump. An
// account name is outside input (a ledger may come from elsewhere), so it
// becomes a folder name only when it is a safe one.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::DataManage {

// True for a name usable as one folder or file name below the dump: not
// empty, not "." or "..", without '\', '/', ':' or NUL.
bool IsPlainName(const CString& name);

// The folder name of each account of a dump, in the order given (the order
// of the dump's SysAssetAccount file, so that backup and restore agree). A
// plain name is its own folder, as in every older dump; any other has its
// unsafe characters replaced by '_' and, while that is no plain name or is
// the folder of another account, "~1", "~2", ... appended.
std::vector<CString> DumpAccountFolders(const std::vector<CString>& accounts);

}  // namespace Qn::AM::DataManage
