#include "core/zip/Unzip.h"

#include <algorithm>
#include <string>

#include "core/base/OS.h"
#include "core/zip/ZipText.h"
#include "platform/base/CFile.h"
#include "platform/base/FileAttributes.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"

namespace MorLib::Compress {

namespace {

constexpr int32_t kExtractBufferSize = 16384;
constexpr uLong kDosReadOnly = 0x01;

// A name (with '\' separators) that stays inside the destination: no
// leading separator, no drive or other ':', no ".." part.
bool IsInsideName(const CString& name) {
  if (!name.IsEmpty() && name[0] == u'\\')
    return false;
  if (name.Find(u':') != -1)
    return false;
  const CString wrapped = u"\\" + name + u"\\";
  return wrapped.Find(u"\\..\\") == -1;
}

// Copies the text, cut to size - 1 characters, with a terminating zero.
void CopyCut(const CString& text, LPTSTR buffer, uint32_t size) {
  if (!buffer || size == 0)
    return;
  const size_t length = std::min<size_t>(static_cast<size_t>(text.GetLength()), size - 1);
  std::copy_n(text.GetString(), length, buffer);
  buffer[length] = 0;
}

}  // namespace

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
  return GetGlobalInfo(&info) ? static_cast<int>(info.number_entry) : 0;
}

bool Unzip::GetGlobalComment(char* comment, uLong size) { return unzGetGlobalComment(m_unzip, comment, size) >= 0; }

bool Unzip::GoToFirstFile() { return unzGoToFirstFile(m_unzip) == UNZ_OK; }

bool Unzip::GoToNextFile() { return unzGoToNextFile(m_unzip) == UNZ_OK; }

bool Unzip::FindFile(LPCTSTR name, int caseSensitivity) {
  return unzLocateFile(m_unzip, ZipText(name).Get(), caseSensitivity) == UNZ_OK;
}

bool Unzip::CurrentEntry(unz_file_info& info, CString* name, CString* comment) {
  if (unzGetCurrentFileInfo(m_unzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  if (!name && !comment)
    return true;
  std::string nameBytes(info.size_filename, '\0');
  std::string commentBytes(info.size_file_comment, '\0');
  if (unzGetCurrentFileInfo(m_unzip, &info, nameBytes.data(), static_cast<uLong>(nameBytes.size()), nullptr, 0,
                            commentBytes.data(), static_cast<uLong>(commentBytes.size())) != UNZ_OK)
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
  if (!CurrentEntry(entry, &entryName, &entryComment))
    return false;
  if (extra && extraSize > 0 &&
      unzGetCurrentFileInfo(m_unzip, nullptr, nullptr, 0, extra, extraSize, nullptr, 0) != UNZ_OK)
    return false;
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

bool Unzip::EndOfCurrentFile() { return unzeof(m_unzip) == 1; }

int Unzip::GetLocalExtraField(void* buffer, uint32_t length) { return unzGetLocalExtrafield(m_unzip, buffer, length); }

bool Unzip::ExtractCurrentFile(LPCTSTR target) {
  unz_file_info info;
  if (!CurrentEntry(info, nullptr, nullptr))
    return false;
  // Written under a new name and renamed over the target only when whole.
  const CString temporary = CreateFileBeside(target);
  if (temporary.IsEmpty())
    return false;
  if (m_buffer.Capacity() == 0)
    m_buffer.Reserve(kExtractBufferSize);

  bool ok = OpenCurrentFile();
  if (ok) {
    uint64_t total = 0;
    try {
      CFile file(temporary, CFile::modeWrite);
      for (int read; (read = ReadCurrentFile(m_buffer.Data(), static_cast<uint32_t>(m_buffer.Capacity()))) != 0;) {
        if (read < 0) {
          ok = false;
          break;
        }
        file.Write(m_buffer.Data(), static_cast<UINT>(read));
        total += static_cast<uint64_t>(read);
      }
      file.Close();
    } catch (const CFileException&) {
      ok = false;
    }
    ok = CloseCurrentFile() && ok && total == info.uncompressed_size;
  }
  ok = ok && (!(info.external_fa & kDosReadOnly) || SetFileAttributes(temporary, FILE_ATTRIBUTE_READONLY)) &&
       MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING);
  if (!ok) {
    try {
      CFile::Remove(temporary);
    } catch (const CFileException&) {
    }
  }
  return ok;
}

bool Unzip::ExtractFile(LPCTSTR name, LPCTSTR target) { return FindFile(name, 0) && ExtractCurrentFile(target); }

bool Unzip::ExTractWholeZip(LPCTSTR destination) {
  if (!IsOpen())
    return false;
  const CString folder(destination);
  if (!MorLib::OS::CreatePath(folder))
    return false;
  const int count = GetGlobalCount();
  if (!GoToFirstFile())
    return false;
  for (int i = 0; i < count; ++i) {
    unz_file_info info;
    CString stored;
    if (!CurrentEntry(info, &stored, nullptr))
      return false;
    CString name = stored;
    name.Replace(u'/', u'\\');
    if (!IsInsideName(name))
      return false;
    // The entry is current already: extracted without looking its name up again.
    const bool isFolder = name.IsEmpty() || name[name.GetLength() - 1] == u'\\';
    if (isFolder ? !MorLib::OS::CreatePath(folder + name) : !ExtractCurrentFile(folder + stored))
      return false;
    GoToNextFile();
  }
  return true;
}

}  // namespace MorLib::Compress
