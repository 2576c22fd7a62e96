#pragma once
// The reusable block through which a zip object copies data: sized once, on
// first need, and kept for every later transfer.
#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

namespace MorLib::Compress {

class CopyBuffer {
 public:
  // The largest block a transfer uses, whatever the first file's size.
  static constexpr int32_t kMaxCapacity = 1 << 20;

  // Grows to exactly size bytes unless it already holds that many; throws
  // MorLib::Exception "内存空间不足！", keeping the old block, when it cannot.
  void Reserve(int32_t size);
  BYTE* Data() { return m_block.data(); }
  int32_t Capacity() const { return static_cast<int32_t>(m_block.size()); }

 private:
  std::vector<BYTE> m_block;
};

}  // namespace MorLib::Compress
