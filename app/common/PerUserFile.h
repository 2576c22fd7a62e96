#pragma once
// "Users\PerUser.INI" in the program folder: the settings of the user who runs
// the programs, readable by its owner only (the last logon, the proxy password).
#include "platform/base/CString.h"

namespace Qn::App {

CString PerUserPath();
// Creates the file (and its folders) for its owner only, before anything
// secret goes in.
void MakeOwnerOnly(const CString& path);

}  // namespace Qn::App
