/*
 * Keeps the content in a byte vector beside a position that all operations share. The position may
 * lie past the end: Read then returns 0 and Write grows the vector up to it.
 */
#include "platform/base/CMemFile.h"

#include <algorithm>
#include <cstring>

UINT CMemFile::Read(void* buffer, UINT count) {
  if (m_position >= m_data.size() || count == 0)
    return 0;
  const UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, m_data.size() - m_position));
  std::memcpy(buffer, m_data.data() + m_position, n);
  m_position += n;
  return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0)
    return;
  if (m_position + count > m_data.size())
    m_data.resize(m_position + count);
  std::memcpy(m_data.data() + m_position, buffer, count);
  m_position += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  // The order must match SeekPosition (begin 0, current 1, end 2). The test of from comes before
  // its use as an index, and a failed seek leaves the position unchanged.
  const ULONGLONG bases[] = {0, m_position, m_data.size()};
  LONGLONG position;
  if (from > end || __builtin_add_overflow(static_cast<LONGLONG>(bases[from]), offset, &position) ||
      position < 0)
    throw CFileException(CFileException::badSeek);
  m_position = static_cast<ULONGLONG>(position);
  return m_position;
}

void CMemFile::SetLength(ULONGLONG length) {
  m_data.resize(length);
  m_position = length;
}

void CMemFile::Close() {
  m_data = {};
  m_position = 0;
}
