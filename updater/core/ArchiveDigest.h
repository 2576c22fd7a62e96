#pragma once
// The SHA-256 of a downloaded update archive, against the digest its signed
// list gave (app/common's list, updater/core/SignedList.h).
#include <optional>

#include "platform/base/CString.h"

namespace Qn::Updater {

// The file's SHA-256 in 64 lowercase hex digits; none when it cannot be read.
std::optional<CString> FileDigest(const CString& path);
// Whether the file's digest is the expected one; never for an empty one.
bool HasDigest(const CString& path, const CString& expected);

}  // namespace Qn::Updater
