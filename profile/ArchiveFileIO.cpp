/*
 * Copies whole files between disk and a CMemFile through a byte buffer.
 */
#include "profile/ArchiveFileIO.h"

#include <vector>

#include "platform/base/FileContent.h"

namespace Qn::Core {

bool WriteMemFile(CMemFile& file, const CString& path, bool ownerOnly) {
  std::vector<BYTE> content(static_cast<size_t>(file.GetLength()));
  // Storing left the position at the end, where Read would get nothing and the buffer would stay
  // zeros.
  file.SeekToBegin();
  file.Read(content.data(), static_cast<UINT>(content.size()));
  return ReplaceFileContent(path, content.data(), content.size(), ownerOnly);
}

bool ReadMemFile(const CString& path, CMemFile& file, bool ownerOnly) {
  std::vector<BYTE> content;
  if (!(ownerOnly ? ReadOwnerOnlyFileContent(path, content) : ReadFileContent(path, content)))
    return false;
  file.Write(content.data(), static_cast<UINT>(content.size()));
  // Rewound so that the archive loads from the first byte.
  file.SeekToBegin();
  return true;
}

}  // namespace Qn::Core
