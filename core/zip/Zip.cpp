/*
 * Writes zip archives through one minizip handle, either entry by entry through the open, write
 * and close calls or as whole files. A whole file is read in blocks into the copy buffer and
 * compressed by the deflater, which opens the entry itself when its first output is ready and
 * closes it with the size and CRC it has gathered. Close finishes the archive and must come after
 * the last entry.
 */
#include "core/zip/Zip.h"

#include <algorithm>

#include "core/zip/ZipText.h"
#include "platform/base/CFile.h"
#include "platform/base/DosDateTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathConvert.h"

namespace MorLib::Compress {

namespace {

// The DOS date (high half) and time (low half) of a file's local last-write time.
uLong LocalDosDateTime(const FILETIME& lastWrite) {
  FILETIME local;
  WORD date = 0;
  WORD time = 0;
  if (!FileTimeToLocalFileTime(&lastWrite, &local) || !FileTimeToDosDateTime(&local, &date, &time))
    return 0;
  // Date 0x5821 and time 0x6000 give 0x58216000.
  return (static_cast<uLong>(date) << 16) | time;
}

}  // namespace

Zip::~Zip() { Close(); }

bool Zip::Open(LPCTSTR path, int append, LPCTSTR, zlib_filefunc_def* functions) {
  m_zip = zipOpen2(ToLinuxPath(CString(path).View()).c_str(), append, nullptr, functions);
  return m_zip != nullptr;
}

bool Zip::OpenNewFileInZip(LPCTSTR name, const zip_fileinfo* info, LPCTSTR comment, int level, int method,
                           const void* localExtra, uInt localExtraSize, const void* globalExtra,
                           uInt globalExtraSize, bool raw, int windowBits, int memLevel, int strategy,
                           LPCTSTR password, uLong crcForCrypting) {
  // The converted texts are temporaries that live until the whole call has returned, so their
  // pointers stay valid throughout it.
  return zipOpenNewFileInZip3(m_zip, ZipText(name).Get(), info, localExtra, localExtraSize, globalExtra,
                              globalExtraSize, ZipText(comment).Get(), level != 0 ? method : 0, level, raw ? 1 : 0,
                              windowBits, memLevel, strategy, ZipText(password).Get(), crcForCrypting) == ZIP_OK;
}

bool Zip::WriteNewFileInZip(const void* data, uint32_t length) {
  return zipWriteInFileInZip(m_zip, data, length) == ZIP_OK;
}

bool Zip::CloseNewFileInZip() { return zipCloseFileInZip(m_zip) == ZIP_OK; }

bool Zip::AddFile(LPCTSTR source, LPCTSTR name) {
  CFile file;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!file.Open(source, CFile::modeRead | CFile::shareDenyWrite))
    return false;
  if (!GetFileAttributesEx(source, &data))
    return false;
  zip_fileinfo info = {};
  info.dosDate = LocalDosDateTime(data.ftLastWriteTime);
  info.external_fa = data.dwFileAttributes;

  uint64_t remaining = file.GetLength();
  // The first non-empty file sets the size: after one of 3,000 bytes, a file of 7,000 goes through
  // in chunks of 3,000, 3,000 and 1,000. An empty file never enters the loop and needs no block.
  if (m_buffer.Capacity() == 0 && remaining > 0)
    m_buffer.Reserve(static_cast<int32_t>(std::min<uint64_t>(remaining, CopyBuffer::kMaxCapacity)));
  // The deflater calls this later, from Write or Close, so info and name, captured by reference,
  // must outlive both.
  const bool started = m_deflater.Start(m_zip, [&](uLong internalAttributes) {
    info.internal_fa = internalAttributes;
    // Raw, because the bytes arrive already deflated and minizip must not compress them again.
    return OpenNewFileInZip(name, &info, nullptr, Z_DEFAULT_COMPRESSION, Z_DEFLATED, nullptr, 0, nullptr, 0, true,
                            -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0);
  });
  if (!started)
    return false;
  try {
    while (remaining > 0) {
      const UINT chunk = static_cast<UINT>(std::min<uint64_t>(remaining, static_cast<uint64_t>(m_buffer.Capacity())));
      const UINT read = file.Read(m_buffer.Data(), chunk);
      // A file that turns out shorter than its length leaves remaining above 0, which makes the
      // result false.
      if (read == 0 || !m_deflater.Write(m_buffer.Data(), read))
        break;
      remaining -= read;
    }
  } catch (const CFileException&) {
    // A failed read ends the copy; the entry is still closed.
  }
  file.Abort();
  // Close stands first so that the entry is finished even when the copy fell short.
  return m_deflater.Close() && remaining == 0;
}

void Zip::Close(LPCTSTR globalComment) {
  if (!m_zip)
    return;
  zipClose(m_zip, ZipText(globalComment).Get());
  m_zip = nullptr;
}

}  // namespace MorLib::Compress
