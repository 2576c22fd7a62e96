#pragma once
// The archive strategies build and parse their files in memory: a file is
// replaced in one step, and its size is known before it is parsed.
#include "platform/base/BadCast.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CString.h"

namespace Qn::Core {

// Replaces the file with the memory file's content; ownerOnly makes it
// readable by its owner alone.
bool WriteMemFile(CMemFile& file, const CString& path, bool ownerOnly);
// Fills the memory file with the file's content; ownerOnly refuses a file
// that someone else may have written.
bool ReadMemFile(const CString& path, CMemFile& file, bool ownerOnly);

// Writes the file through a storing archive: write(archive). False when the
// archive or the file fails.
template <class Write>
bool StoreArchiveFile(const CString& path, bool ownerOnly, Write write) {
  CMemFile file;
  try {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  } catch (const CException&) {
    return false;
  }
  return WriteMemFile(file, path, ownerOnly);
}

// Reads the file through a loading archive: read(archive, file size) says
// whether the content is whole. False also when the file cannot be read, the
// archive ends early or a column type is refused.
template <class Read>
bool LoadArchiveFile(const CString& path, bool ownerOnly, Read read) {
  CMemFile file;
  if (!ReadMemFile(path, file, ownerOnly))
    return false;
  try {
    CArchive ar(&file, CArchive::load);
    return read(ar, file.GetLength());
  } catch (const CException&) {
    return false;
  } catch (const BadCast&) {
    return false;
  }
}

}  // namespace Qn::Core
