/*
 * A handle is a plain pointer to a heap block that pairs the bytes with a lock count. The bytes
 * are never resized, so a locked pointer stays valid until GlobalFree.
 */
#include "platform/base/GlobalMemory.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace {

struct Block {
  std::vector<BYTE> bytes;
  int locks = 0;
};

Block* BlockOf(HGLOBAL handle) { return static_cast<Block*>(handle); }

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  // Vectors always zero their content, which GMEM_ZEROINIT asks for and the
  // other flags allow.
  try {
    return new Block{std::vector<BYTE>(bytes), 0};
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

void* GlobalLock(HGLOBAL handle) {
  Block* block = BlockOf(handle);
  if (!block)
    return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  Block* block = BlockOf(handle);
  if (!block || block->locks == 0)
    return FALSE;
  // After two locks the first unlock returns TRUE and the second FALSE, as does a further one.
  return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  // The lock count is not consulted, and a null handle is harmless.
  delete BlockOf(handle);
  return nullptr;
}

size_t GlobalSize(HGLOBAL handle) {
  const Block* block = BlockOf(handle);
  return block ? block->bytes.size() : 0;
}
