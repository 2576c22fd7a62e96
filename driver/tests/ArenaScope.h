#pragma once
// The arena of the engine start (16 MB) for one test, taken back afterwards;
// with a limit above its size it grows as the engine's does.
#include <cstdint>
#include <cstring>

#include "driver/mem/GLMem.h"

constexpr unsigned kEngineArena = 16'777'216;
constexpr unsigned kLargestOfEngineArena = 16'777'168;

class ArenaScope {
 public:
  explicit ArenaScope(unsigned size = kEngineArena, uint64_t limit = 0)
      : m_ready(Qn::Drive::Mem::GLMem::Init(size, limit) == 1) {}
  ~ArenaScope() { Qn::Drive::Mem::GLMem::UnInit(); }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

  bool Ready() const { return m_ready; }

 private:
  bool m_ready;
};

// The reference count kept just before an arena buffer.
inline int32_t RefCount(const uint8_t* buffer) {
  int32_t count;
  std::memcpy(&count, buffer - sizeof count, sizeof count);
  return count;
}

// Whether the engine arena is one free block again: every buffer is back and merged.
inline bool EngineArenaIsFree() {
  uint8_t* whole = Qn::Drive::Mem::GLMem::GetBuf(kLargestOfEngineArena);
  Qn::Drive::Mem::GLMem::ReBuf(whole);
  return whole != nullptr;
}
