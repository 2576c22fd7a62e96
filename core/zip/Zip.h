#pragma once
// Writing zip archives with minizip: UTF-16 paths, entry names and comments
// become the library's 8-bit texts (names and comments in the 8-bit code
// page, CP936), and whole files are added through one reusable copy buffer
// and deflate stream.
#include <minizip/zip.h>

#include "core/zip/CopyBuffer.h"
#include "core/zip/EntryDeflater.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace MorLib::Compress {

class Zip {
 public:
  Zip() = default;
  // Closes without a comment.
  virtual ~Zip();
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  // append: 0 creates or replaces the file, 1 writes after data already in
  // it, 2 adds to an existing archive. The comment does not reach the archive
  // (Close writes the global comment). Only on a closed object.
  bool Open(LPCTSTR path, int append = 0, LPCTSTR globalComment = nullptr, zlib_filefunc_def* functions = nullptr);
  bool IsOpen() const { return m_zip != nullptr; }

  // Starts an entry; level 0 stores it whatever the method.
  bool OpenNewFileInZip(LPCTSTR name, const zip_fileinfo* info, LPCTSTR comment, int level, int method,
                        const void* localExtra, uInt localExtraSize, const void* globalExtra, uInt globalExtraSize,
                        bool raw, int windowBits, int memLevel, int strategy, LPCTSTR password,
                        uLong crcForCrypting);
  bool WriteNewFileInZip(const void* data, uint32_t length);
  bool CloseNewFileInZip();

  // Adds the file, deflated, under the name, with its local last-write time
  // and its attributes. A failure leaves a closed, possibly partial entry.
  bool AddFile(LPCTSTR source, LPCTSTR name);

  // Finishes the archive with the global comment; nothing when not open.
  virtual void Close(LPCTSTR globalComment = nullptr);

 private:
  zipFile m_zip = nullptr;
  CopyBuffer m_buffer;
  EntryDeflater m_deflater;
};

}  // namespace MorLib::Compress
