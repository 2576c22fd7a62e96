#pragma once
// The process-wide arena of large transient buffers (HTTP bodies, whole data
// files). Every buffer has a 12-byte header in front of it (data offset, data
// size, reference count), so a buffer is shared by counting its holders and
// the last release returns it to the arena. Allocation is first fit with a
// mandatory split; a release merges free neighbours in one pass.
//
// The arena starts as one block. When no block has room, it adds a block of
// the first one's size or of what the request needs, whichever is larger, as
// long as all blocks together stay within the limit; an added block goes
// back to the system with the release of its last buffer. Offsets are 32-bit
// within a block.
#include <cstdint>
#include <mutex>
#include <vector>

namespace Qn::Drive::Mem {

class GLMem {
 public:
  // 0 when an arena exists (or still waits for its last buffer after
  // UnInit), when size < 24 or when the memory cannot be obtained. limit is
  // the most bytes all blocks may take together; up to size (the default)
  // the arena is its first block only.
  static int Init(unsigned size, uint64_t limit = 0);
  // Frees the arena once no buffer is handed out any more: at once when none
  // is, else with the release of the last one. No new buffer is handed out
  // meanwhile.
  static void UnInit();
  // A buffer of exactly size bytes with one reference; null for size 0,
  // without an arena, or when no block leaves room for a header behind it
  // and no block that would can be added within the limit.
  static uint8_t* GetBuf(unsigned size);
  // Drop and add one reference. Pointers that are not data pointers of the
  // arena (null, heap memory) are ignored.
  static void ReBuf(uint8_t* buffer);
  static void AddRef(uint8_t* buffer);

 private:
  struct Header {
    uint32_t dataOffset;  // header offset + 12; 0 in the end sentinel
    uint32_t dataSize;
    int32_t refCount;     // 0 free, else the number of holders
  };
  static_assert(sizeof(Header) == 12);

  struct Block {
    uint8_t* memory;
    uint32_t last;       // offset of the end sentinel; the first sentinel is at 0
    int32_t handedOut;   // buffers with holders

    // Headers lie at any byte offset, so they are copied in and out.
    Header Load(uint32_t offset) const;
    void Store(uint32_t offset, const Header& header);
    // The header offset of a data pointer of this block, or 0 when it is none.
    uint32_t HeaderOf(const uint8_t* buffer) const;
    // A buffer taken from the first free space that leaves room for a header
    // behind it; null when none does.
    uint8_t* TakeFirstFit(uint32_t size);
    void MergeFreeNeighbours();
  };

  static GLMem& GetInstance();

  // A new block of size bytes, free between its two sentinels; false when
  // the memory cannot be obtained.
  bool AddBlock(uint32_t size);
  // The block of an arena data pointer and the offset of its header; null
  // for any other pointer.
  Block* BlockOf(const uint8_t* buffer, uint32_t& offset);
  void FreeArena();

  std::mutex m_lock;
  std::vector<Block> m_blocks;  // the first one made by Init
  uint64_t m_bytes = 0;         // of all blocks
  uint64_t m_limit = 0;
  int32_t m_handedOut = 0;      // buffers with holders, in all blocks
  bool m_closing = false;       // UnInit came while buffers were handed out
};

}  // namespace Qn::Drive::Mem
