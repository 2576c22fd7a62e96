#pragma once
// MFC's CFile over a Linux file descriptor. Paths are in Windows form and
// become Linux paths through ToLinuxPath. Share flags are accepted and
// ignored; typeText and typeBinary change nothing here.
#include "platform/base/CFileException.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Throws CFileException when the file cannot be opened.
  CFile(LPCTSTR path, UINT flags);
  // Closes the file; errors are ignored (Close reports them).
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate creates or truncates (keeps the content with modeNoTruncate);
  // without it the file must exist.
  BOOL Open(LPCTSTR path, UINT flags, CFileException* error = nullptr);

  // Reads up to count bytes; fewer only at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  // Returns the new position; a position before the start throws badSeek.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  // Cuts or extends (with zeros) the file and moves the position to its end.
  virtual void SetLength(ULONGLONG length);
  virtual ULONGLONG GetPosition() const;
  // Writes the file through to the disk.
  virtual void Flush();
  virtual void Close();
  // Closes without ever throwing.
  virtual void Abort();

  // The path as given to Open, and its last component.
  CString GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;

  static void Remove(LPCTSTR path);
  // Fails when newPath exists, as on Windows.
  static void Rename(LPCTSTR oldPath, LPCTSTR newPath);

 private:
  [[noreturn]] void ThrowLastError() const;

  int m_fd = -1;
  CString m_strFileName;
};
