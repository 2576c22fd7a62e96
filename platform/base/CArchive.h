#pragma once
// MFC's serialisation stream over a CFile: little-endian values, counts and
// both string forms. It buffers between itself and the file and never owns
// the file.
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in memory");

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* file, UINT mode, UINT bufferSize = 4096);
  // Closes unless bNoFlushOnDelete; errors are ignored (Close reports them).
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_mode & load) != 0; }
  BOOL IsStoring() const { return !IsLoading(); }
  CFile* GetFile() const { return m_file; }

  // Storing: writes the buffer to the file. Loading: moves the file back to
  // the archive's position, dropping what was read ahead.
  void Flush();
  // Flushes and lets go of the file.
  void Close();

  // Reads up to count bytes; fewer only at the end of the file.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  // A WORD, or 0xFFFF and a DWORD from 0xFFFF on.
  void WriteCount(DWORD count);
  DWORD ReadCount();

  // A bool is one byte, 0 or 1; any other byte reads as true.
  CArchive& operator<<(bool v) { return WriteValue(static_cast<BYTE>(v ? 1 : 0)); }
  CArchive& operator<<(char v) { return WriteValue(v); }
  CArchive& operator<<(BYTE v) { return WriteValue(v); }
  CArchive& operator<<(char16_t v) { return WriteValue(v); }
  CArchive& operator<<(WORD v) { return WriteValue(v); }
  CArchive& operator<<(int16_t v) { return WriteValue(v); }
  CArchive& operator<<(int32_t v) { return WriteValue(v); }
  CArchive& operator<<(uint32_t v) { return WriteValue(v); }
  CArchive& operator<<(int64_t v) { return WriteValue(v); }
  CArchive& operator<<(uint64_t v) { return WriteValue(v); }
  CArchive& operator<<(float v) { return WriteValue(v); }
  CArchive& operator<<(double v) { return WriteValue(v); }
  // Always the Unicode form.
  CArchive& operator<<(const CString& s);
  // A pointer would otherwise be written as a bool.
  template <class T>
  CArchive& operator<<(const T*) = delete;

  CArchive& operator>>(bool& v);
  CArchive& operator>>(char& v) { return ReadValue(v); }
  CArchive& operator>>(BYTE& v) { return ReadValue(v); }
  CArchive& operator>>(char16_t& v) { return ReadValue(v); }
  CArchive& operator>>(WORD& v) { return ReadValue(v); }
  CArchive& operator>>(int16_t& v) { return ReadValue(v); }
  CArchive& operator>>(int32_t& v) { return ReadValue(v); }
  CArchive& operator>>(uint32_t& v) { return ReadValue(v); }
  CArchive& operator>>(int64_t& v) { return ReadValue(v); }
  CArchive& operator>>(uint64_t& v) { return ReadValue(v); }
  CArchive& operator>>(float& v) { return ReadValue(v); }
  CArchive& operator>>(double& v) { return ReadValue(v); }
  // Either form: Unicode, or 8-bit CP936 text.
  CArchive& operator>>(CString& s);

 private:
  template <class T>
  CArchive& WriteValue(T v) {
    Write(&v, sizeof v);
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& v) {
    ReadExact(&v, sizeof v);
    return *this;
  }
  // Throws endOfFile when the file ends first.
  void ReadExact(void* buffer, size_t count);
  bool FillBuffer();
  uint64_t BytesLeft() const;
  void WriteStringLength(DWORD length);
  // Empty for the Unicode tag.
  std::optional<DWORD> ReadStringLength();
  [[noreturn]] void Throw(int cause) const;

  CFile* m_file;
  UINT m_mode;
  std::vector<BYTE> m_buffer;
  size_t m_pos = 0;  // storing: bytes held; loading: next byte to read
  size_t m_end = 0;  // loading: bytes read ahead
};
