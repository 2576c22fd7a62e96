/*
 * Hands out reference-counted buffers from a few large memory blocks. Inside a block, headers and
 * data follow each other without gaps, so each header's data offset plus data size is the offset
 * of the next header; allocation and merging both walk this chain from the first sentinel to the
 * last. The static methods take the one lock of the pool and keep it for the whole call, while the
 * private helpers rely on their caller holding it. Init has to succeed before GetBuf can return a
 * buffer.
 */
#include "driver/mem/GLMem.h"

#include <algorithm>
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

GLMem::Header GLMem::Block::Load(uint32_t offset) const {
  Header header;
  std::memcpy(&header, memory + offset, kHeaderSize);
  return header;
}

void GLMem::Block::Store(uint32_t offset, const Header& header) { std::memcpy(memory + offset, &header, kHeaderSize); }

uint32_t GLMem::Block::HeaderOf(const uint8_t* buffer) const {
  const auto base = reinterpret_cast<uintptr_t>(memory);
  const auto address = reinterpret_cast<uintptr_t>(buffer);
  // Compared as integers, because the pointer may belong to other memory. Only the range is
  // tested, so callers must pass the exact pointer that GetBuf returned and not one into the
  // middle of a buffer.
  if (address < base + kHeaderSize || address - kHeaderSize - base >= last)
    return 0;
  // Strictly after the first sentinel, which sits at offset 0.
  return static_cast<uint32_t>(address - kHeaderSize - base);
}

GLMem::Block* GLMem::BlockOf(const uint8_t* buffer, uint32_t& offset) {
  for (Block& block : m_blocks)
    if ((offset = block.HeaderOf(buffer)) != 0)
      return &block;
  return nullptr;
}

bool GLMem::AddBlock(uint32_t size) {
  uint8_t* memory = new (std::nothrow) uint8_t[size];
  if (!memory)
    return false;
  Block block{memory, size - kHeaderSize, 0};
  // With size 100 the end sentinel is at 88, the free header at 12 and its data at 24 with 64
  // bytes, which ends at 88. Below 36 bytes no free header fits, so the first sentinel takes up
  // the rest: with size 30 it covers 6 bytes and the chain goes straight to 18, the end.
  if (size - 2 * kHeaderSize >= kHeaderSize) {
    block.Store(0, {kHeaderSize, 0, 1});
    block.Store(kHeaderSize, {2 * kHeaderSize, size - 3 * kHeaderSize, 0});
  } else {
    block.Store(0, {kHeaderSize, size - 2 * kHeaderSize, 1});
  }
  // The reference count of 1 makes the end sentinel look taken, so free space in front of it is
  // not merged with it.
  block.Store(block.last, {0, 0, 1});
  m_blocks.push_back(block);
  m_bytes += size;
  return true;
}

int GLMem::Init(unsigned size, uint64_t limit) {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  if (!pool.m_blocks.empty() || size < 2 * kHeaderSize || !pool.AddBlock(size))
    return 0;
  pool.m_limit = std::max<uint64_t>(limit, size);
  pool.m_handedOut = 0;
  pool.m_closing = false;
  return 1;
}

void GLMem::UnInit() {
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  // While buffers are out the memory must stay; m_closing makes GetBuf refuse new ones and lets
  // the last ReBuf free the arena.
  if (pool.m_handedOut > 0)
    pool.m_closing = true;
  else
    pool.FreeArena();
}

void GLMem::FreeArena() {
  for (const Block& block : m_blocks)
    delete[] block.memory;
  m_blocks.clear();
  m_bytes = 0;
  m_limit = 0;
  m_handedOut = 0;
  m_closing = false;
}

uint8_t* GLMem::Block::TakeFirstFit(uint32_t size) {
  for (uint32_t offset = Load(0).dataSize + kHeaderSize; offset != last;) {
    Header header = Load(offset);
    // The size test comes first so that the subtraction cannot wrap. Taking 20 of 64 free bytes at
    // data offset 24 puts a new header at 44 with 64 - 20 - 12 = 32 bytes. A request for 52 still
    // fits and leaves a free space of 0 bytes; 53 does not.
    if (header.refCount == 0 && header.dataSize >= size && header.dataSize - size >= kHeaderSize) {
      const uint32_t next = header.dataOffset + size;
      Store(next, {next + kHeaderSize, header.dataSize - size - kHeaderSize, 0});
      header.dataSize = size;
      header.refCount = 1;
      Store(offset, header);
      ++handedOut;
      return memory + header.dataOffset;
    }
    offset = header.dataOffset + header.dataSize;
  }
  return nullptr;
}

uint8_t* GLMem::GetBuf(unsigned size) {
  if (size == 0)
    return nullptr;
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  if (pool.m_blocks.empty() || pool.m_closing)
    return nullptr;
  uint8_t* buffer = nullptr;
  for (Block& block : pool.m_blocks)
    if ((buffer = block.TakeFirstFit(size)))
      break;
  if (!buffer) {
    // Two sentinels, the buffer's header and the one behind it.
    const uint64_t need = std::max<uint64_t>(pool.m_blocks.front().last + kHeaderSize, uint64_t{size} + 4 * kHeaderSize);
    // need is 64-bit, so a huge request cannot wrap before it is compared with the 32-bit range of
    // block offsets.
    if (need > UINT32_MAX || pool.m_bytes + need > pool.m_limit || !pool.AddBlock(static_cast<uint32_t>(need)))
      return nullptr;
    // This finds room: a block of size + 48 bytes starts with size + 12 free, just enough for the
    // buffer and the header behind it.
    buffer = pool.m_blocks.back().TakeFirstFit(size);
  }
  ++pool.m_handedOut;
  return buffer;
}

void GLMem::ReBuf(uint8_t* buffer) {
  if (!buffer)
    return;  // an empty slice's release takes no lock
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  uint32_t offset;
  Block* block = pool.BlockOf(buffer, offset);
  if (!block)
    return;
  Header header = block->Load(offset);
  --header.refCount;
  block->Store(offset, header);
  if (header.refCount != 0)
    return;
  --pool.m_handedOut;
  // The first block stays even when empty, since its size sets the minimum for added ones and
  // GetBuf takes an empty list for a missing arena.
  if (--block->handedOut == 0 && block != &pool.m_blocks.front()) {
    // The block's fields are read before the erase, which moves later blocks down and leaves the
    // pointer unusable.
    pool.m_bytes -= block->last + kHeaderSize;
    delete[] block->memory;
    pool.m_blocks.erase(pool.m_blocks.begin() + (block - pool.m_blocks.data()));
  } else {
    block->MergeFreeNeighbours();
  }
  if (pool.m_closing && pool.m_handedOut == 0)
    pool.FreeArena();
}

void GLMem::Block::MergeFreeNeighbours() {
  for (uint32_t offset = Load(0).dataSize + kHeaderSize; offset != last;) {
    Header header = Load(offset);
    const uint32_t next = header.dataOffset + header.dataSize;
    // The end sentinel counts as taken, so loading next stays inside the block. Neighbours of 20
    // and 32 bytes become 20 + 32 + 12 = 64, the second header turning into data space. Three free
    // spaces in a row become two here, and a later pass joins those.
    if (header.refCount == 0 && Load(next).refCount == 0) {
      // The pair becomes one block; the walk goes on behind it.
      header.dataSize += Load(next).dataSize + kHeaderSize;
      Store(offset, header);
    }
    offset = header.dataOffset + header.dataSize;
  }
}

void GLMem::AddRef(uint8_t* buffer) {
  if (!buffer)
    return;
  GLMem& pool = GetInstance();
  const std::lock_guard lock(pool.m_lock);
  uint32_t offset;
  if (Block* block = pool.BlockOf(buffer, offset)) {
    Header header = block->Load(offset);
    // The caller must already hold a reference: raising a count of 0 would mark free space as
    // taken without counting it in handedOut.
    ++header.refCount;
    block->Store(offset, header);
  }
}

}  // namespace Qn::Drive::Mem
