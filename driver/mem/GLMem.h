#pragma once
// The process-wide arena of large transient buffers (HTTP bodies, whole data
// files). Every buffer has a 12-byte header in front of it (data offset, data
// size, reference count), so a buffer is shared by counting its holders and
// the last release returns it to the arena. Allocation is first fit with a
// mandatory split; a release merges free neighbours in one pass.
#include <cstdint>
#include <mutex>

namespace Qn::Drive::Mem {

class GLMem {
 public:
  // 0 when an arena exists (or still waits for its last buffer after
  // UnInit), when size < 24 or when the memory cannot be obtained.
  static int Init(unsigned size);
  // Frees the arena once no buffer is handed out any more: at once when none
  // is, else with the release of the last one. No new buffer is handed out
  // meanwhile.
  static void UnInit();
  // A buffer of exactly size bytes with one reference; null for size 0,
  // without an arena, or when no free block leaves room for a header behind it.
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

  static GLMem& GetInstance();

  // Headers lie at any byte offset, so they are copied in and out.
  Header Load(uint32_t offset) const;
  void Store(uint32_t offset, const Header& header);
  // The header offset of an arena data pointer, or 0 when it is none.
  uint32_t HeaderOf(const uint8_t* buffer) const;
  // Adds change to the count of an arena buffer; false for any other pointer.
  bool ChangeRefCount(const uint8_t* buffer, int32_t change, int32_t& count);
  void MergeFreeNeighbours();
  void FreeArena();

  std::mutex m_lock;
  uint8_t* m_arena = nullptr;
  uint32_t m_last = 0;       // offset of the end sentinel; the first sentinel is at 0
  int32_t m_handedOut = 0;   // blocks with holders
  bool m_closing = false;    // UnInit came while blocks were handed out
};

}  // namespace Qn::Drive::Mem
