#pragma once
// Reading BMP files: the 14-byte file header ("BM", file size, two reserved
// words, offset of the pixels; little-endian) and a DIB with an info header
// of 40 bytes or one of its longer versions. Depths 1, 4 and 8 through the
// colour table, 16 and 32 as 5-5-5 / 8-8-8 or by their BI_BITFIELDS masks,
// and 24; rows bottom-up or top-down. Compressed (RLE, JPEG, PNG) and the old
// 12-byte core headers are not read. The alpha of 32-bit pixels is dropped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DecodedBmp {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top-down rows
};

// The largest width and height read; larger pictures are refused.
constexpr int kMaxBmpSide = 0x8000;

// Nothing when the bytes are not a whole picture of a kind read here: a
// header or colour table cut short, rows shorter than the picture needs, a
// side of 0 or above kMaxBmpSide, or a channel mask that is not one run of
// bits (a zero mask is read: that channel is 0 in every pixel).
std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file);
