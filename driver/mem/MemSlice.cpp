/*
 * Keeps a slice's pointer, size and read position in step with the arena's reference count.
 * Replacing the buffer releases the slice's reference to the old one and starts reading at 0
 * again, except that assignment copies the other slice's position. Handover releases nothing,
 * because the reference leaves with the buffer.
 */
#include "driver/mem/MemSlice.h"

#include <cstring>

#include "driver/mem/GLMem.h"

namespace Qn::Drive::Mem {

MemSlice::MemSlice(const MemSlice& other)
    : m_data(other.m_data), m_size(other.m_size), m_position(other.m_position) {
  GLMem::AddRef(m_data);
}

MemSlice& MemSlice::operator=(const MemSlice& other) {
  if (this == &other)
    return *this;
  // Taken before the old reference is released, so the count of a buffer both slices share does
  // not dip in between.
  GLMem::AddRef(other.m_data);
  GLMem::ReBuf(m_data);
  m_data = other.m_data;
  m_size = other.m_size;
  m_position = other.m_position;
  return *this;
}

void MemSlice::New(unsigned size) {
  Dispose();
  m_data = GLMem::GetBuf(size);
  // On failure the size stays at the 0 that Dispose has set.
  if (m_data)
    m_size = size;
}

void MemSlice::CpyFrom(const uint8_t* bytes, unsigned length) {
  New(length);
  if (m_data)
    std::memmove(m_data, bytes, length);
}

void MemSlice::Takeover(uint8_t* buffer, unsigned length) {
  Dispose();
  m_data = buffer;
  m_size = length;
}

void MemSlice::Handover(uint8_t*& buffer, unsigned& length) {
  buffer = m_data;
  length = m_size;
  m_data = nullptr;
  m_size = 0;
  m_position = 0;
}

void MemSlice::Dispose() {
  GLMem::ReBuf(m_data);
  m_data = nullptr;
  m_size = 0;
  m_position = 0;
}

void MemSlice::Seek(int32_t offset, unsigned from) {
  // 64 bits keep size plus offset from wrapping before the range check. With size 100 and from 1,
  // offset -10 gives 90, while offset 1 gives 101 and is ignored.
  int64_t position;
  switch (from) {
    case 0:
      position = offset;
      break;
    case 1:
      position = static_cast<int64_t>(m_size) + offset;
      break;
    case 2:
      position = static_cast<int64_t>(m_position) + offset;
      break;
    default:
      return;
  }
  if (position >= 0 && position <= static_cast<int64_t>(m_size))
    m_position = static_cast<int32_t>(position);
}

}  // namespace Qn::Drive::Mem

