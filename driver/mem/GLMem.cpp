#include "driver/mem/GLMem.h"

#include <cstring>
#include <new>

namespace Qn::Drive::Mem {

namespace {

constexpr uint32_t kHeaderSize = 12;

}  // namespace

GLMem& GLMem::GetInstance() {
  // Never destroyed: a slice released during static destruction still finds it.
  static GLMem* const instance = new GLMem;
  return *instance;
}

GLMem::Header GLMem::Load(uint32_t offset) const {
  Header header;
  std::memcpy(&header, m_arena + offset, kHeaderSize);
  return header;
}

void GLMem::Store(uint32_t offset, const Header& header) { std::memcpy(m_arena + offset, &header, kHeaderSize); }

uint32_t GLMem::HeaderOf(const uint8_t* buffer) const {
  if (!m_arena)
    return 0;
  const auto base = reinterpret_cast<uintptr_t>(m_arena);
  const auto address = reinterpret_cast<uintptr_t>(buffer);
  if (address < base + kHeaderSize || address - kHeaderSize - base >= m_last)
    return 0;
  // Strictly after the first sentinel, which sits at offset 0.
  return static_cast<uint32_t>(address - kHeaderSize - base);
}

int GLMem::Init(unsigned size) {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  if (pool.m_arena || size < 2 * kHeaderSize)
    return 0;
  pool.m_arena = new (std::nothrow) uint8_t[size];
  if (!pool.m_arena)
    return 0;
  pool.m_last = size - kHeaderSize;
  pool.m_handedOut = 0;
  pool.m_closing = false;
  if (size - 2 * kHeaderSize >= kHeaderSize) {
    pool.Store(0, {kHeaderSize, 0, 1});
    pool.Store(kHeaderSize, {2 * kHeaderSize, size - 3 * kHeaderSize, 0});
  } else {
    pool.Store(0, {kHeaderSize, size - 2 * kHeaderSize, 1});
  }
  pool.Store(pool.m_last, {0, 0, 1});
  return 1;
}

void GLMem::UnInit() {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  if (pool.m_handedOut > 0)
    pool.m_closing = true;
  else
    pool.FreeArena();
}

void GLMem::FreeArena() {
  delete[] m_arena;
  m_arena = nullptr;
  m_last = 0;
  m_handedOut = 0;
  m_closing = false;
}

uint8_t* GLMem::GetBuf(unsigned size) {
  if (size == 0)
    return nullptr;
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  if (!pool.m_arena || pool.m_closing)
    return nullptr;
  for (uint32_t offset = pool.Load(0).dataSize + kHeaderSize; offset != pool.m_last;) {
    Header header = pool.Load(offset);
    if (header.refCount == 0 && header.dataSize >= size && header.dataSize - size >= kHeaderSize) {
      const uint32_t next = header.dataOffset + size;
      pool.Store(next, {next + kHeaderSize, header.dataSize - size - kHeaderSize, 0});
      header.dataSize = size;
      header.refCount = 1;
      pool.Store(offset, header);
      ++pool.m_handedOut;
      return pool.m_arena + header.dataOffset;
    }
    offset = header.dataOffset + header.dataSize;
  }
  return nullptr;
}

bool GLMem::ChangeRefCount(const uint8_t* buffer, int32_t change, int32_t& count) {
  const uint32_t offset = HeaderOf(buffer);
  if (offset == 0)
    return false;
  Header header = Load(offset);
  header.refCount += change;
  Store(offset, header);
  count = header.refCount;
  return true;
}

void GLMem::ReBuf(uint8_t* buffer) {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  int32_t count;
  if (!pool.ChangeRefCount(buffer, -1, count) || count != 0)
    return;
  --pool.m_handedOut;
  pool.MergeFreeNeighbours();
  if (pool.m_closing && pool.m_handedOut == 0)
    pool.FreeArena();
}

void GLMem::MergeFreeNeighbours() {
  for (uint32_t offset = Load(0).dataSize + kHeaderSize; offset != m_last;) {
    Header header = Load(offset);
    const uint32_t next = header.dataOffset + header.dataSize;
    if (header.refCount == 0 && Load(next).refCount == 0) {
      // The pair becomes one block; the walk goes on behind it.
      header.dataSize += Load(next).dataSize + kHeaderSize;
      Store(offset, header);
    }
    offset = header.dataOffset + header.dataSize;
  }
}

void GLMem::AddRef(uint8_t* buffer) {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  int32_t count;
  pool.ChangeRefCount(buffer, 1, count);
}

}  // namespace Qn::Drive::Mem
