/*
 * Walks the directory of an account archive without unpacking anything, has each entry's name
 * judged by IsAccountEntryName and its stated size added to a running total, and stops at the
 * first entry that breaks a rule, which leaves the names accepted so far in the caller's list.
 */
#include "portfolio/ledger/datamanage/AccountArchive.h"

#include "core/zip/Unzip.h"
#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::DataManage {

bool IsAccountEntryName(const CString& name) {
  const int length = name.GetLength();
  if (length <= 4 || name.Right(4) != u".xml") return false;
  const CString table = name.Left(length - 4);
  if (!IsSafeSqlName(table)) return false;
  for (const char16_t* prefix : kAccountTablePrefixes)
    if (table.Find(prefix) == 0) return true;
  return false;
}

bool CheckAccountArchive(const CString& path, std::vector<CString>& names) {
  names.clear();
  MorLib::Compress::Unzip archive;
  if (!archive.Open(path)) return false;
  unsigned long total = 0;
  bool more = archive.GoToFirstFile();
  while (more) {
    if (static_cast<int>(names.size()) >= kMaxArchiveEntries) return false;
    unz_file_info info{};
    WCHAR name[256] = {};
    if (!archive.GetCurrentFileInfo(&info, name, 256, nullptr, 0, nullptr, 0)) return false;
    // A name cut by the buffer is longer than any table name.
    if (info.size_filename >= 255 || !IsAccountEntryName(name)) return false;
    if (info.uncompressed_size > kMaxEntryBytes) return false;
    total += info.uncompressed_size;
    // Testing after each addition keeps the sum from wrapping: it can reach at most 256 MiB plus
    // one entry of 64 MiB, and 320 MiB fits in 32 bits.
    if (total > kMaxArchiveBytes) return false;
    names.emplace_back(name);
    more = archive.GoToNextFile();
  }
  return !names.empty();
}

}  // namespace Qn::AM::DataManage
