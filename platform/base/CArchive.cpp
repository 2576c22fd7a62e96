/*
 * Serialises values through a single buffer in front of a CFile, in one direction per archive.
 * Storing, Write gathers bytes and Flush sends them on; loading, Read takes bytes from the buffer
 * and FillBuffer tops it up. Counts and strings sit above these two, and each length form the
 * writers choose is one the readers recognise by its escape value. A loading archive's file
 * position runs ahead of the archive's own, so Flush or Close must come before the file is used
 * directly.
 */
#include "platform/base/CArchive.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/TextConvert.h"

namespace {

constexpr BYTE kByteEscape = 0xFF;
constexpr WORD kUnicodeTag = 0xFFFE;
constexpr WORD kWordEscape = 0xFFFF;

}  // namespace

// At least one byte of buffer, since with none FillBuffer would read nothing and report the end of
// the file.
CArchive::CArchive(CFile* file, UINT mode, UINT bufferSize)
    : m_file(file), m_mode(mode), m_buffer(std::max(bufferSize, 1u)) {}

CArchive::~CArchive() {
  if (m_file && !(m_mode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
    }
  }
}

void CArchive::Flush() {
  if (IsStoring()) {
    // Emptied first: a failed write is not written again by a later Close.
    const size_t held = std::exchange(m_pos, 0);
    if (held > 0)
      m_file->Write(m_buffer.data(), static_cast<UINT>(held));
    return;
  }
  // The unread bytes are counted before the indices are reset, then the file steps back by that
  // many.
  const size_t ahead = m_end - m_pos;
  m_pos = m_end = 0;
  if (ahead > 0)
    m_file->Seek(-static_cast<LONGLONG>(ahead), CFile::current);
}

void CArchive::Close() {
  Flush();
  m_file = nullptr;
}

UINT CArchive::Read(void* buffer, UINT count) {
  if (IsStoring())
    Throw(CArchiveException::writeOnly);
  auto* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count && (m_pos < m_end || FillBuffer())) {
    const size_t n = std::min<size_t>(count - done, m_end - m_pos);
    std::memcpy(out + done, m_buffer.data() + m_pos, n);
    m_pos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::Write(const void* buffer, UINT count) {
  if (IsLoading())
    Throw(CArchiveException::readOnly);
  // Held bytes go out first, so a block that bypasses the buffer still lands after them. With 4096
  // bytes of buffer and 4000 held, a write of 200 flushes the 4000 and is then held itself.
  if (m_pos + count > m_buffer.size())
    Flush();
  if (count >= m_buffer.size()) {
    m_file->Write(buffer, count);
    return;
  }
  std::memcpy(m_buffer.data() + m_pos, buffer, count);
  m_pos += count;
}

void CArchive::ReadExact(void* buffer, size_t count) {
  auto* out = static_cast<BYTE*>(buffer);
  while (count > 0) {
    const UINT part = static_cast<UINT>(std::min<size_t>(count, UINT_MAX));
    if (Read(out, part) != part)
      Throw(CArchiveException::endOfFile);
    out += part;
    count -= part;
  }
}

bool CArchive::FillBuffer() {
  m_pos = 0;
  m_end = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
  return m_end > 0;
}

uint64_t CArchive::BytesLeft() const {
  // The file already stands past the read-ahead, so both parts count: 10000 bytes long, 4096 read
  // and 100 consumed gives 3996 + 5904 = 9900.
  const ULONGLONG length = m_file->GetLength();
  const ULONGLONG position = m_file->GetPosition();
  return (m_end - m_pos) + (length > position ? length - position : 0);
}

void CArchive::WriteCount(DWORD count) {
  if (count < kWordEscape)
    *this << static_cast<WORD>(count);
  else
    *this << kWordEscape << count;
}

DWORD CArchive::ReadCount() {
  WORD count;
  *this >> count;
  if (count != kWordEscape)
    return count;
  DWORD wide;
  *this >> wide;
  return wide;
}

CArchive& CArchive::operator>>(bool& v) {
  BYTE b;
  ReadValue(b);
  v = b != 0;
  return *this;
}

void CArchive::WriteStringLength(DWORD length) {
  if (length < kByteEscape) {
    *this << static_cast<BYTE>(length);
    return;
  }
  *this << kByteEscape;
  // The bound is the tag, not the escape: a length of 0xFFFE written as a WORD would read back as
  // the Unicode tag. Length 300 becomes FF 2C 01.
  if (length < kUnicodeTag)
    *this << static_cast<WORD>(length);
  else
    *this << kWordEscape << length;
}

std::optional<DWORD> CArchive::ReadStringLength() {
  BYTE byteLength;
  *this >> byteLength;
  if (byteLength != kByteEscape)
    return byteLength;
  WORD wordLength;
  *this >> wordLength;
  if (wordLength == kUnicodeTag)
    return std::nullopt;
  if (wordLength != kWordEscape)
    return wordLength;
  DWORD length;
  *this >> length;
  return length;
}

// "AB" is stored as FF FE FF 02 41 00 42 00; the length counts UTF-16 units, not bytes.
CArchive& CArchive::operator<<(const CString& s) {
  *this << kByteEscape << kUnicodeTag;
  WriteStringLength(static_cast<DWORD>(s.GetLength()));
  Write(s.GetString(), static_cast<UINT>(s.GetLength() * sizeof(char16_t)));
  return *this;
}

CArchive& CArchive::operator>>(CString& s) {
  std::optional<DWORD> length = ReadStringLength();
  const bool unicode = !length;
  if (unicode)
    length = ReadStringLength();
  // The tag may appear once; a second one in place of the length is rejected.
  if (!length)
    Throw(CArchiveException::badIndex);
  // A damaged length must not allocate more than the file can hold.
  const uint64_t bytes = uint64_t{*length} * (unicode ? sizeof(char16_t) : 1);
  if (bytes > BytesLeft())
    Throw(CArchiveException::endOfFile);
  if (unicode) {
    std::u16string text(*length, u'\0');
    ReadExact(text.data(), bytes);
    s = std::move(text);
  } else {
    std::string text(*length, '\0');
    ReadExact(text.data(), bytes);
    s = FromAnsi(text);
  }
  return *this;
}

void CArchive::Throw(int cause) const {
  throw CArchiveException(cause, m_file ? m_file->GetFilePath().GetString() : nullptr);
}
