#pragma once
// The check an account archive passes before anything of it is unpacked:
// it is outside input, so only what an export writes is accepted.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::DataManage {

// The table-file prefixes of an account archive, in import order.
inline constexpr const char16_t* kAccountTablePrefixes[6] = {u"UT_FUND", u"UT_TRADE", u"UT_IRate",
                                                             u"UT_IPay", u"UT_CRate", u"UT_Config"};
// Limits of an archive: entries, bytes of one unpacked entry, bytes of all.
inline constexpr int kMaxArchiveEntries = 32;
inline constexpr unsigned long kMaxEntryBytes = 64ul << 20;
inline constexpr unsigned long kMaxArchiveBytes = 256ul << 20;

// True for an entry name an export writes: a plain table name (letters,
// digits, '_') that begins with one of the six prefixes, followed by ".xml";
// no folder part.
bool IsAccountEntryName(const CString& name);

// True when the zip archive opens, has 1 to kMaxArchiveEntries entries, and
// every entry has an accepted name and fits the size limits; `names` gets
// the entry names in archive order.
bool CheckAccountArchive(const CString& path, std::vector<CString>& names);

}  // namespace Qn::AM::DataManage
