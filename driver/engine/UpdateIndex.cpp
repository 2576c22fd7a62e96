#include "driver/engine/UpdateIndex.h"

namespace Qn::Drive::Engine {

bool ReadUpdateIndexHead(const uint8_t* data, size_t length, size_t entrySize, UpdateIndexHead& head) {
  if (!data || length < sizeof head)
    return false;
  UpdateIndexHead read;
  std::memcpy(&read, data, sizeof read);
  if (read.totalLength < 0 || static_cast<uint64_t>(read.totalLength) != length || read.count < 0)
    return false;
  // count < 2^31 and entrySize is small, so this cannot wrap.
  if (uint64_t{sizeof read} + uint64_t(read.count) * entrySize != length)
    return false;
  head = read;
  return true;
}

bool ParseIntradayIndex(const uint8_t* data, size_t length, std::vector<int32_t>& dates) {
  if (!data || length == 0 || length % sizeof(int32_t) != 0)
    return false;
  std::vector<int32_t> read(length / sizeof(int32_t));
  std::memcpy(read.data(), data, length);
  dates = std::move(read);
  return true;
}

}  // namespace Qn::Drive::Engine
