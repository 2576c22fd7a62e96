#include "driver/engine/FileHeads.h"

#include <cstring>

namespace Qn::Drive::Engine {

bool ReadExFileHead(const uint8_t* data, size_t length, blk_QnExFile_FileHead& head) {
  if (!data || length < sizeof head)
    return false;
  std::memcpy(&head, data, sizeof head);
  return true;
}

bool ReadKLineFileHead(const uint8_t* data, size_t length, blk_KLine_File_Header& head) {
  if (!data || length < sizeof head)
    return false;
  blk_KLine_File_Header read;
  std::memcpy(&read, data, sizeof read);
  if (read.headLength != static_cast<int32_t>(sizeof read))
    return false;
  // Two negative fields must not multiply into a match.
  if (read.recordCount < 0 || read.recordSize < 0)
    return false;
  const uint64_t expected = uint64_t(read.recordCount) * uint64_t(read.recordSize) + sizeof read;
  if (expected != length)
    return false;
  head = read;
  return true;
}

bool IsValidKLineFile(const uint8_t* data, size_t length) {
  blk_KLine_File_Header head;
  return ReadKLineFileHead(data, length, head);
}

}  // namespace Qn::Drive::Engine
