/*
 * Reads, writes, copies and describes files, turning the exceptions of CFile into FALSE or null.
 * Most reads and writes of content run as an operation inside WithFile, which opens the file, runs
 * the operation and closes it. ReadRange builds on it to fill arena buffers for ReadAllBytes and
 * ReadBytes, while the two text readers load the content into a vector first. The CatchException
 * pair turns an exception into a bounded message for callers that catch their own.
 */
#include "driver/io/File.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <vector>

#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/ErrorText.h"
#include "platform/base/FileContent.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::IO {

namespace {

static_assert(std::endian::native == std::endian::little, "UTF-16LE text is written from memory as it is");

// Arena buffer sizes are 32-bit, so a file of this length or more cannot be given one.
constexpr uint64_t kFourGigabytes = uint64_t{1} << 32;
constexpr int kMessageLimit = 256;

// Runs the operation on the opened file and closes it; any file error gives FALSE.
template <class Operation>
int WithFile(const WCHAR* path, UINT flags, Operation operation) {
  try {
    CFile file;
    if (!file.Open(path, flags | CFile::shareDenyNone))
      return FALSE;
    // Nothing is taken from the operation's return, so an operation that can fall short without
    // throwing, as in ReadRange, must record that in a captured variable.
    operation(file);
    // Closed inside the try, so that an error raised by closing also gives FALSE.
    file.Close();
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

// count bytes from offset in a new arena buffer, or with wholeFile the whole
// file and count set to its size; null unless every byte was read. No
// buffer for bytes the file has is logged: the caller only sees a null.
uint8_t* ReadRange(const WCHAR* path, unsigned& count, unsigned offset, bool wholeFile) {
  uint8_t* buffer = nullptr;
  bool complete = false;
  const int closed = WithFile(path, CFile::modeRead, [&](CFile& file) {
    const uint64_t length = file.GetLength();
    const uint64_t wanted = wholeFile ? length : count;
    // The sum is made in 64 bits: offset 0xFFFFFFF0 with 0x20 bytes gives 0x100000010, where 32
    // bits would wrap to 0x10 and pass. Returning here leaves buffer null and complete false,
    // which ends as a null result.
    if (wanted == 0 || uint64_t{offset} + wanted > length)
      return;
    if (length < kFourGigabytes)
      buffer = Mem::GLMem::GetBuf(static_cast<unsigned>(wanted));
    if (!buffer) {
      CLog::Write(u"fail to read %s: no buffer of %I64u bytes.", path, wanted);
      return;
    }
    // count changes before the read has succeeded, which is why ReadAllBytes sets size back to 0
    // when it gets null.
    count = static_cast<unsigned>(wanted);
    file.Seek(offset, CFile::begin);
    complete = file.Read(buffer, count) == count;
  });
  if (closed && complete)
    return buffer;
  // Reached with a null buffer, which ReBuf ignores, or with one that was not filled completely or
  // whose file failed to close. The latter must go back, or its arena space would stay taken.
  Mem::GLMem::ReBuf(buffer);
  return nullptr;
}

// A null text counts as an empty one, so WriteText with null leaves an empty file.
std::u16string_view TextOf(const WCHAR* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

int WriteUnits(const WCHAR* path, std::u16string_view text, UINT flags) {
  return WithFile(path, flags, [&](CFile& file) {
    // One function serves writing and appending: after modeCreate the file is empty and its end is
    // its start. Without modeCreate the text lands behind the old content.
    file.SeekToEnd();
    file.Write(text.data(), static_cast<UINT>(text.size() * sizeof(WCHAR)));
  });
}

}  // namespace

int File::Create(const WCHAR* path, int newOnly) {
  if (newOnly && Exists(path))
    return FALSE;
  return WithFile(path, CFile::modeCreate | CFile::modeReadWrite, [](CFile&) {});
}

int File::Exists(const WCHAR* path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

int File::Delete(const WCHAR* path) {
  if (!path)
    return FALSE;
  try {
    CFile::Remove(path);
    return TRUE;
  } catch (const CException&) {
    return FALSE;
  }
}

int File::Copy(const WCHAR* destination, const WCHAR* source, int overwrite) {
  // The last argument of CopyFile means "fail if it exists", the reverse of overwrite.
  return CopyFile(source, destination, overwrite ? FALSE : TRUE);
}

uint8_t* File::ReadAllBytes(const WCHAR* path, unsigned& size) {
  uint8_t* buffer = ReadRange(path, size, 0, true);
  if (!buffer)
    size = 0;
  return buffer;
}

uint8_t* File::ReadBytes(const WCHAR* path, unsigned count, unsigned offset) {
  return ReadRange(path, count, offset, false);
}

int File::ReadLines(const WCHAR* path, CStringArray& lines) {
  lines.RemoveAll();
  std::vector<BYTE> content;
  if (!ReadFileContent(path, content))
    return FALSE;
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  // Each turn takes one line and moves start behind its LF. The bytes "a\r\n\nb" give "a", an
  // empty line and "b"; a file that ends in LF gets no extra empty line. The test end > start
  // keeps the look at the previous byte inside the current line.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos)
      end = text.size();
    else if (end > start && text[end - 1] == '\r')
      --end;  // text mode reads CR LF as LF
    lines.Add(FromAnsi(text.substr(start, end - start)));
    start = next;
  }
  return TRUE;
}

int File::ReadAllText(const WCHAR* path, CString& text) {
  text.Empty();
  std::vector<BYTE> content;
  if (!ReadFileContent(path, content))
    return FALSE;
  // An odd last byte is dropped: 7 bytes make 3 units. The bytes are copied into the string's own
  // storage, since a byte vector cannot simply be read as WCHAR.
  std::u16string units(content.size() / sizeof(WCHAR), u'\0');
  std::copy_n(content.begin(), units.size() * sizeof(WCHAR), reinterpret_cast<BYTE*>(units.data()));
  // Read line by line and joined again, each line followed by LF.
  if (!units.empty() && units.back() != u'\n')
    units.push_back(u'\n');
  text = CString(std::move(units));
  return TRUE;
}

int File::WriteBytes(const WCHAR* path, const uint8_t* data, unsigned length) {
  return WithFile(path, CFile::modeCreate | CFile::modeWrite, [&](CFile& file) { file.Write(data, length); });
}

int File::WriteText(const WCHAR* path, const WCHAR* text) {
  return WriteUnits(path, TextOf(text), CFile::modeCreate | CFile::modeWrite);
}

int File::AppendBytes(const WCHAR* path, const uint8_t* data, unsigned length) {
  // Without modeCreate a missing file is not made, so the open fails and the result is FALSE.
  return WithFile(path, CFile::modeWrite, [&](CFile& file) {
    file.SeekToEnd();
    file.Write(data, length);
  });
}

int File::AppendText(const WCHAR* path, const WCHAR* text) {
  if (!Exists(path))
    return WriteText(path, text);
  return WriteUnits(path, TextOf(text), CFile::modeWrite);
}

int File::GetTime(const WCHAR* path, FileTime which, CTime& time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // which serves as an index into times below, so it is checked first. The order of that array
  // must match the values of FileTime.
  if (which < CreationTime || which > LastWriteTime || !GetFileAttributesEx(path, &data))
    return FALSE;
  const FILETIME times[] = {data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime};
  time = CTime(FileTimeToUnixTime(times[which]));
  return TRUE;
}

int File::GetStatus(const WCHAR* path, FileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesEx(path, &data))
    return FALSE;
  status.m_ctime = CTime(FileTimeToUnixTime(data.ftCreationTime));
  status.m_mtime = CTime(FileTimeToUnixTime(data.ftLastWriteTime));
  status.m_atime = CTime(FileTimeToUnixTime(data.ftLastAccessTime));
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined. A
  // high half of 1 and a low half of 5 give 4294967301.
  status.m_size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  status.m_attribute = data.dwFileAttributes;
  status.m_szFullName = path;
  return TRUE;
}

uint64_t File::GetSize(const WCHAR* path) {
  FileStatus status;
  // An empty file gives 0 too; use Exists or GetStatus to tell it from a missing one.
  return GetStatus(path, status) ? status.m_size : 0;
}

void File::CatchException(const CException* e, CString& text) {
  text.Empty();
  if (!e)
    return;
  const auto* fileError = dynamic_cast<const CFileException*>(e);
  // An m_lOsError of -1 stands for no system error code; such an exception, like one of another
  // type, supplies its own what() text.
  text = fileError && fileError->m_lOsError != -1 ? GetSystemErrorText(static_cast<DWORD>(fileError->m_lOsError))
                                                  : FromUtf8(e->what());
  text = text.Left(kMessageLimit);
}

void File::CatchException(const CException* e, WCHAR* buffer, unsigned size) {
  if (!buffer || size == 0)
    return;
  CString text;
  CatchException(e, text);
  // One place is kept for the terminator: with size 10 and a text of 20 characters, 9 are copied
  // and buffer[9] becomes 0. A null exception leaves an empty string.
  const unsigned length = std::min(static_cast<unsigned>(text.GetLength()), size - 1);
  std::copy_n(text.GetString(), length, buffer);
  buffer[length] = 0;
}

}  // namespace Qn::Drive::IO
