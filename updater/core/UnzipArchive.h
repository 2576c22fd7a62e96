#pragma once
// Unpacking a zip archive of the update service below a folder. Entry names
// (8-bit, in the ANSI code page) keep their folders; a name that would leave
// the folder fails the archive, so no archive writes outside it.
#include <functional>

#include "platform/base/CString.h"

namespace Qn::Updater {

// Creates the folder and extracts every entry, or only those `wanted`
// accepts (by the name with "\" between folders), each file written whole
// before it replaces an older one and dated from the archive. False when the
// archive cannot be read or lists no entry, or an entry fails; entries
// extracted until then stay.
bool UnzipArchive(const CString& archive, const CString& folder,
                  const std::function<bool(const CString& name)>& wanted = {});

}  // namespace Qn::Updater
