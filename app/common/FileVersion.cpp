/*
 * Finds a program's version by walking an ELF file's section headers and scanning its note
 * sections. The core search takes a reader callback, so the same walk serves bytes in memory and
 * an open file. A match stops the search; a section that can't be read or holds no match only
 * moves it on. GetFileVersion adds the file handling and turns the outcome into an HRESULT.
 */
#include "app/common/FileVersion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/PathConvert.h"

namespace Qn::App {

namespace {

constexpr uint32_t kNoteSection = 7;           // SHT_NOTE
constexpr size_t kSectionHeaderSize = 64;      // of ELF64
constexpr uint64_t kMaxNoteSection = 1 << 20;  // notes are small

// Starts from the highest byte, so bytes 56 51 give 0x5156 on a host of either byte order. The
// caller must make sure that at + sizeof(T) lies within the bytes.
template <class T>
T Little(std::string_view bytes, size_t at) {
  T value = 0;
  for (size_t i = sizeof(T); i-- > 0;)
    value = static_cast<T>((value << 8) | static_cast<uint8_t>(bytes[at + i]));
  return value;
}

bool VersionInNotes(std::string_view notes, FileVersion& version) {
  size_t at = 0;
  // `at` never passes the end, because `next` is checked below, so the subtraction can't wrap.
  while (notes.size() - at >= 12) {
    const uint64_t nameSize = Little<uint32_t>(notes, at);
    const uint64_t descSize = Little<uint32_t>(notes, at + 4);
    const uint32_t type = Little<uint32_t>(notes, at + 8);
    const uint64_t name = at + 12;
    // Name and data are padded to 4 bytes: a name of 7 takes 8, so with the note at 0 the data
    // starts at 20 and, 8 bytes long, ends at 28.
    const uint64_t desc = name + ((nameSize + 3) & ~uint64_t{3});
    const uint64_t next = desc + ((descSize + 3) & ~uint64_t{3});
    if (next > notes.size())
      return false;
    if (type == kVersionNoteType && nameSize == 7 && descSize == 8 && notes.substr(name, 7) == std::string_view("Vantor\0", 7)) {
      version = {Little<uint16_t>(notes, desc), Little<uint16_t>(notes, desc + 2), Little<uint16_t>(notes, desc + 4),
                 Little<uint16_t>(notes, desc + 6)};
      return true;
    }
    at = next;
  }
  return false;
}

}  // namespace

bool FindVersionNote(const FileReader& read, FileVersion& version) {
  std::string header;
  // A successful read gives 64 bytes, so the fixed offsets below are in range. Byte 4 must be 2
  // (64-bit) and byte 5 must be 1 (little-endian).
  if (!read(0, 64, header) || header.compare(0, 4, "\x7f" "ELF") != 0 || header[4] != 2 || header[5] != 1)
    return false;
  const uint64_t tableOffset = Little<uint64_t>(header, 0x28);
  const uint16_t entrySize = Little<uint16_t>(header, 0x3A);
  const uint16_t count = Little<uint16_t>(header, 0x3C);
  std::string table;
  if (entrySize != kSectionHeaderSize || count == 0 || !read(tableOffset, size_t{count} * entrySize, table))
    return false;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view entry = std::string_view(table).substr(i * entrySize, entrySize);
    const uint64_t size = Little<uint64_t>(entry, 0x20);
    std::string notes;
    // The size is checked before the read, so a damaged header can't ask for a huge buffer.
    if (Little<uint32_t>(entry, 4) == kNoteSection && size <= kMaxNoteSection &&
        read(Little<uint64_t>(entry, 0x18), static_cast<size_t>(size), notes) && VersionInNotes(notes, version))
      return true;
  }
  return false;
}

bool FindVersionNote(std::string_view file, FileVersion& version) {
  return FindVersionNote(
      [file](uint64_t offset, size_t size, std::string& out) {
        // Written as a subtraction because offset + size could overflow.
        if (offset > file.size() || size > file.size() - offset)
          return false;
        out.assign(file.substr(static_cast<size_t>(offset), size));
        return true;
      },
      version);
}

HRESULT GetFileVersion(const CString& path, uint16_t* major, uint16_t* minor, uint16_t* build, uint16_t* revision) {
  *major = *minor = *build = *revision = 0;
  const int fd = ::open(ToLinuxPath(path.View()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return HResultFromErrno(errno);
  int error = 0;
  const FileReader read = [fd, &error](uint64_t offset, size_t size, std::string& out) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0) {
        // End of file leaves 0, so a truncated file ends as "no version" rather than as a read
        // failure. The last failed read decides the value.
        error = got < 0 ? errno : 0;
        return false;
      }
      done += static_cast<size_t>(got);
    }
    return true;
  };
  FileVersion version;
  const bool found = FindVersionNote(read, version);
  ::close(fd);
  if (!found)
    return error != 0 ? HResultFromErrno(error) : HRESULT_FROM_WIN32(ERROR_RESOURCE_TYPE_NOT_FOUND);
  *major = version.major;
  *minor = version.minor;
  *build = version.build;
  *revision = version.revision;
  return S_OK;
}

}  // namespace Qn::App
