/*
 * Reads zip archives through one minizip handle and extracts their entries to disk. The handle
 * carries a current entry, which the GoTo and Find calls move and which the information, reading
 * and extraction calls work on, so the order of calls matters. Extracting a whole archive walks
 * the entries from the first, turns each stored name into a checked path below the folder, and
 * makes a folder or passes the entry on to be written. Every file written goes through the same
 * copy buffer, and the first failure ends the walk.
 */
#include "core/zip/Unzip.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/base/OS.h"
#include "core/zip/ZipText.h"
#include "platform/base/FileAttributes.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace MorLib::Compress {

namespace {

constexpr int32_t kExtractBufferSize = 16384;
constexpr uLong kDosReadOnly = 0x01;

// A name (with '\' or '/' separators) that stays inside the destination: no
// leading separator, no drive or other ':', no ".." part, and no zero, which
// would end the path early.
bool IsInsideName(CString name) {
  // With one kind of separator, the tests below cover both spellings.
  name.Replace(u'/', u'\\');
  if (!name.IsEmpty() && name[0] == u'\\')
    return false;
  if (name.Find(u':') != -1 || name.Find(u'\0') != -1)
    return false;
  // The added separators let one search find ".." at the start, middle or end: "a/.." becomes
  // "\a\..\" and is refused, while "a..b" becomes "\a..b\" and passes.
  const CString wrapped = u"\\" + name + u"\\";
  return wrapped.Find(u"\\..\\") == -1;
}

bool IsFolderName(const CString& name) {
  return name.IsEmpty() || name[name.GetLength() - 1] == u'\\' || name[name.GetLength() - 1] == u'/';
}

// Never refuses a name; the unused information is there to fit the EntryName signature.
std::optional<CString> CodePageName(const std::string& stored, const unz_file_info&) { return FromAnsi(stored); }

// Copies the text, cut to size - 1 characters, with a terminating zero.
void CopyCut(const CString& text, LPTSTR buffer, uint32_t size) {
  if (!buffer || size == 0)
    return;
  // With size 4, "abcdef" is cut to "abc" and the zero takes the fourth place.
  const size_t length = std::min<size_t>(static_cast<size_t>(text.GetLength()), size - 1);
  std::copy_n(text.GetString(), length, buffer);
  buffer[length] = 0;
}

}  // namespace

// Within a destructor this call reaches Unzip's own Close, not an override in a derived class.
Unzip::~Unzip() { Close(); }

bool Unzip::Open(LPCTSTR path, zlib_filefunc_def* functions) {
  m_unzip = unzOpen2(ToLinuxPath(CString(path).View()).c_str(), functions);
  return m_unzip != nullptr;
}

void Unzip::Close() {
  if (!m_unzip)
    return;
  unzClose(m_unzip);
  m_unzip = nullptr;
}

bool Unzip::GetGlobalInfo(unz_global_info* info) { return unzGetGlobalInfo(m_unzip, info) == UNZ_OK; }

int Unzip::GetGlobalCount() {
  unz_global_info info;
  // The information is read only after the call succeeded, as a failed one may leave it unset.
  return GetGlobalInfo(&info) ? static_cast<int>(info.number_entry) : 0;
}

// minizip answers with the number of bytes copied, so 0 is a success too and only negative values
// are errors.
bool Unzip::GetGlobalComment(char* comment, uLong size) { return unzGetGlobalComment(m_unzip, comment, size) >= 0; }

bool Unzip::GoToFirstFile() { return unzGoToFirstFile(m_unzip) == UNZ_OK; }

bool Unzip::GoToNextFile() { return unzGoToNextFile(m_unzip) == UNZ_OK; }

bool Unzip::FindFile(LPCTSTR name, int caseSensitivity) {
  return unzLocateFile(m_unzip, ZipText(name).Get(), caseSensitivity) == UNZ_OK;
}

bool Unzip::CurrentEntry(unz_file_info& info, std::string& stored, std::string* comment) {
  // The first call only learns the lengths; the second fills strings of exactly that size. minizip
  // adds no terminator when the name fills its buffer, and the strings bring their own.
  if (unzGetCurrentFileInfo(m_unzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  stored.assign(info.size_filename, '\0');
  if (comment)
    comment->assign(info.size_file_comment, '\0');
  return unzGetCurrentFileInfo(m_unzip, &info, stored.data(), static_cast<uLong>(stored.size()), nullptr, 0,
                               comment ? comment->data() : nullptr,
                               comment ? static_cast<uLong>(comment->size()) : 0) == UNZ_OK;
}

bool Unzip::CurrentEntry(unz_file_info& info, CString* name, CString* comment) {
  if (!name && !comment)
    return unzGetCurrentFileInfo(m_unzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
  std::string nameBytes;
  std::string commentBytes;
  if (!CurrentEntry(info, nameBytes, comment ? &commentBytes : nullptr))
    return false;
  if (name)
    *name = FromAnsi(nameBytes);
  if (comment)
    *comment = FromAnsi(commentBytes);
  return true;
}

bool Unzip::GetCurrentFileInfo(unz_file_info* info, LPTSTR name, uint32_t nameSize, void* extra,
                               uint32_t extraSize, LPTSTR comment, uint32_t commentSize) {
  unz_file_info entry;
  CString entryName;
  CString entryComment;
  // Only what is asked for is read: an entry whose comment runs past the archive still has its name.
  if (!CurrentEntry(entry, name ? &entryName : nullptr, comment ? &entryComment : nullptr))
    return false;
  // minizip writes the information through its pointer whatever is asked.
  unz_file_info scratch;
  if (extra && extraSize > 0 &&
      unzGetCurrentFileInfo(m_unzip, &scratch, nullptr, 0, extra, extraSize, nullptr, 0) != UNZ_OK)
    return false;
  // From here on nothing can fail, so the information, name and comment are handed over only when
  // every read has succeeded.
  if (info)
    *info = entry;
  CopyCut(entryName, name, nameSize);
  CopyCut(entryComment, comment, commentSize);
  return true;
}

bool Unzip::GetFilePosition(unz_file_pos* position) { return unzGetFilePos(m_unzip, position) == UNZ_OK; }

bool Unzip::GoToFilePosition(unz_file_pos* position) { return unzGoToFilePos(m_unzip, position) == UNZ_OK; }

bool Unzip::OpenCurrentFile(int* method, int* level, bool raw, const char* password) {
  return unzOpenCurrentFile3(m_unzip, method, level, raw ? 1 : 0, password) == UNZ_OK;
}

int Unzip::ReadCurrentFile(void* buffer, uint32_t length) { return unzReadCurrentFile(m_unzip, buffer, length); }

bool Unzip::CloseCurrentFile() { return unzCloseCurrentFile(m_unzip) == UNZ_OK; }

uint32_t Unzip::GetCurrentFilePosition() { return static_cast<uint32_t>(unztell(m_unzip)); }

// An error code differs from 1 and so counts as not being at the end.
bool Unzip::EndOfCurrentFile() { return unzeof(m_unzip) == 1; }

int Unzip::GetLocalExtraField(void* buffer, uint32_t length) { return unzGetLocalExtrafield(m_unzip, buffer, length); }

bool Unzip::ExtractCurrentFile(LPCTSTR target) {
  unz_file_info info;
  // The information is read first because ExtractTo needs the size and attributes to check and
  // finish the file.
  return CurrentEntry(info, nullptr, nullptr) && ExtractTo(ToLinuxPath(target), info);
}

bool Unzip::ExtractTo(const std::string& target, const unz_file_info& info) {
  // Written under a new name and renamed over the target only when whole.
  ReplacementFile file(target);
  if (!file.IsOpen() || !OpenCurrentFile())
    return false;
  // Allocated for the first entry and kept, so a whole archive is extracted through one block.
  if (m_buffer.Capacity() == 0)
    m_buffer.Reserve(kExtractBufferSize);
  bool ok = true;
  uint64_t total = 0;
  // A read of 0 ends the loop normally; a negative read or a failed write clears ok, which ends it
  // before the next read.
  for (int read; ok && (read = ReadCurrentFile(m_buffer.Data(), static_cast<uint32_t>(m_buffer.Capacity()))) != 0;) {
    ok = read > 0 && file.Write(m_buffer.Data(), static_cast<size_t>(read));
    total += ok ? static_cast<uint64_t>(read) : 0;
  }
  // The close comes first in the condition so that it runs even after a failed copy; it also
  // delivers the CRC result. The total is compared as well, so an entry that ends early is not
  // accepted.
  ok = CloseCurrentFile() && ok && total == info.uncompressed_size;
  const bool readOnly = (info.external_fa & kDosReadOnly) != 0;
  // The attribute is set before the commit, so failing to set it also keeps the target from being
  // replaced.
  return ok && (!readOnly || SetFileAttributes(FromUtf8(file.Path()), FILE_ATTRIBUTE_READONLY)) && file.Commit();
}

// On success the entry found stays the current one.
bool Unzip::ExtractFile(LPCTSTR name, LPCTSTR target) { return FindFile(name, 0) && ExtractCurrentFile(target); }

bool Unzip::ExTractWholeZip(LPCTSTR destination) {
  // The folder is created first because ExtractAll expects it to exist.
  return IsOpen() && MorLib::OS::CreatePath(destination) && ExtractAll(destination, CodePageName);
}

bool Unzip::ExtractAll(LPCTSTR folder, EntryName entryName) {
  if (!IsOpen() || !GoToFirstFile())
    return false;
  // The folder is resolved once; entry paths are resolved below it, each
  // folder read at most once for names missing under their exact spelling.
  const std::string root = ToLinuxPath(folder);
  PathResolver paths;
  const int count = GetGlobalCount();
  for (int i = 0; i < count; ++i) {
    unz_file_info info;
    std::string stored;
    // GoToFirstFile has already selected entry 0, so three entries need only two moves.
    if ((i > 0 && !GoToNextFile()) || !CurrentEntry(info, stored, nullptr))
      return false;
    const std::optional<CString> name = entryName(stored, info);
    // The check is made on the converted name, not on the stored bytes, because the converted name
    // is what becomes the path.
    if (!name || !IsInsideName(*name))
      return false;
    const std::string target = paths.Below(root, name->View());
    if (IsFolderName(*name) ? !paths.MakeFolders(target) : !ExtractTo(target, info))
      return false;
    // The resolver reads a folder at most once, so it has to be told what has been made since.
    paths.Created(target);
  }
  return true;
}

}  // namespace MorLib::Compress
