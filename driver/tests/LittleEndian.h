#pragma once
// Byte vectors of the file and packet formats, written field by field in
// little-endian order as the tests spell them out.
#include <cstdint>
#include <initializer_list>
#include <string>

// The int32 values in order.
inline std::string Int32s(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (const int32_t value : values)
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift & 0xFF));
  return bytes;
}

// An update packet of the payload: its total length, 0, then the int32 at
// offset 8 (the flags byte and three zero bytes).
inline std::string PacketBytes(int32_t mark, const std::string& payload) {
  return Int32s({static_cast<int32_t>(12 + payload.size()), 0, mark}) + payload;
}

inline const uint8_t* BytesOf(const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); }
