#pragma once
// A byte buffer of the arena (GLMem) with a read position. Copies share the
// buffer and hold one reference each; the last holder to let go returns it.
// One slice object is not itself safe to use from two threads at once.
#include <cstdint>

namespace Qn::Drive::Mem {

class MemSlice {
 public:
  MemSlice() = default;
  explicit MemSlice(unsigned size) { New(size); }
  MemSlice(const uint8_t* bytes, unsigned length) { CpyFrom(bytes, length); }
  MemSlice(const MemSlice& other);
  MemSlice& operator=(const MemSlice& other);
  ~MemSlice() { Dispose(); }

  // A new buffer of size bytes; the slice stays empty when the arena has no room.
  void New(unsigned size);
  // A new buffer holding a copy of the bytes.
  void CpyFrom(const uint8_t* bytes, unsigned length);
  // Holds the buffer, taking over the caller's reference.
  void Takeover(uint8_t* buffer, unsigned length);
  // Gives the buffer, its size and the slice's reference to the caller, who
  // returns it with GLMem::ReBuf; the slice is left empty.
  void Handover(uint8_t*& buffer, unsigned& length);
  void Dispose();

  // From the read position on.
  uint8_t* DataPtr() const { return m_data ? m_data + m_position : nullptr; }
  unsigned Size() const { return m_size - static_cast<uint32_t>(m_position); }
  int32_t GetCurPos() const { return m_position; }
  int IsEmpty() const { return !m_data && m_size == 0; }

  // from: 0 the start, 1 the end, 2 the current position; any other value
  // stays. A position outside 0 to size leaves the slice unchanged.
  void Seek(int32_t offset, unsigned from);
  void SeekToBegin() { m_position = 0; }
  void SeekToEnd() { m_position = static_cast<int32_t>(m_size); }

 private:
  uint8_t* m_data = nullptr;
  uint32_t m_size = 0;
  int32_t m_position = 0;
};

}  // namespace Qn::Drive::Mem
