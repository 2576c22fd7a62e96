#pragma once
// Reads a K-line packet with zlib directly, independently of the stand-in's
// encoder: the mode and the data, or why not.
#include <zlib.h>

#include <string>

#include "services/DataFormats.h"

struct UnpackedKLine {
  int mode = -1;  // -1: the packet was refused
  std::string data;
  std::string why;
};

inline UnpackedKLine UnpackKLine(const std::string& packet) {
  using namespace Qn::Services;
  if (packet.size() < kKLinePacketHeadSize || GetInt32(packet, 0) != static_cast<int32_t>(packet.size()))
    return {-1, {}, "bad length"};
  const int mode = static_cast<uint8_t>(packet[6]);
  if (packet[5] != 2)
    return {mode, packet.substr(kKLinePacketHeadSize), {}};
  if (packet.size() < 12 || GetInt32(packet, 8) < 0)
    return {-1, {}, "no unpacked length"};
  std::string data(static_cast<size_t>(GetInt32(packet, 8)), '\0');
  uLongf length = data.size();
  if (uncompress(reinterpret_cast<Bytef*>(data.data()), &length, reinterpret_cast<const Bytef*>(packet.data() + 12),
                 packet.size() - 12) != Z_OK || length != data.size())
    return {-1, {}, "bad stream"};
  return {mode, data, {}};
}
