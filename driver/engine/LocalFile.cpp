#include "driver/engine/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/base/CFile.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"

namespace Qn::Drive::Engine {

namespace {

constexpr size_t kCopyChunk = 1 << 16;

// Reads exactly count bytes; false at the end of the file or on an error.
bool ReadExactly(CFile& file, void* buffer, size_t count) {
  try {
    return file.Read(buffer, static_cast<UINT>(count)) == count;
  } catch (const CFileException&) {
    return false;
  }
}

bool ReadExactly(int fd, void* buffer, size_t count) {
  auto* out = static_cast<char*>(buffer);
  for (size_t done = 0; done < count;) {
    const ssize_t n = ::read(fd, out + done, count - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR)
      return false;
  }
  return true;
}

}  // namespace

bool ReadLocalHead(const WCHAR* path, void* head, size_t headSize, uint64_t& length) {
  struct stat status;
  status.st_size = static_cast<off_t>(length);  // kept unless a regular file is found
  const bool read = ReadLocalHead(path, head, headSize, status);
  length = static_cast<uint64_t>(status.st_size);
  return read;
}

bool ReadLocalHead(const WCHAR* path, void* head, size_t headSize, struct stat& status) {
  // Straight on the descriptor: this runs for every file a caller asks for.
  const int fd = path ? OpenWindowsPath(ViewOf(path), O_RDONLY | O_CLOEXEC) : -1;
  if (fd == -1)
    return false;
  struct stat st;
  bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (read) {
    status = st;
    read = static_cast<uint64_t>(st.st_size) >= headSize && ReadExactly(fd, head, headSize);
  }
  ::close(fd);
  return read;
}

bool AppendTail(const WCHAR* path, const void* head, size_t headSize, uint64_t length, const uint8_t* tail,
                size_t tailSize) {
  CFile file;
  if (!path || length < headSize || !file.Open(path, CFile::modeRead | CFile::shareDenyNone))
    return false;
  ReplacementFile replacement(ToLinuxPath(path));
  if (!replacement.IsOpen() || !replacement.Write(head, headSize))
    return false;
  try {
    file.Seek(static_cast<LONGLONG>(headSize), CFile::begin);
  } catch (const CFileException&) {
    return false;
  }
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(length - headSize, kCopyChunk)));
  for (uint64_t left = length - headSize; left > 0;) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
    if (!ReadExactly(file, chunk.data(), count) || !replacement.Write(chunk.data(), count))
      return false;
    left -= count;
  }
  return replacement.Write(tail, tailSize) && replacement.Commit();
}

}  // namespace Qn::Drive::Engine
