/*
 * Decodes a BMP held in memory into 32-bit pixels. The header fields are checked first, then the
 * masks or the palette are read, and last the room for the rows is checked, so the pixel loop
 * needs no bounds checks except for palette indexes. Positions in info count from the DIB header,
 * 14 bytes into the file, while the pixel offset counts from the start of the file. A failed check
 * returns before the output is allocated.
 */
#include "platform/gui/gdi/BmpDecode.h"

#include <bit>

#include "platform/gui/gdi/GdiData.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened to unsigned before the shift, since as an int a value of 0x80 or more
  // would reach the sign bit. The caller must make sure that four bytes are there.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// One channel of a masked pixel, scaled to 8 bits.
class Channel {
 public:
  explicit Channel(uint32_t mask)
      : m_mask(mask), m_shift(mask ? std::countr_zero(mask) : 0), m_bits(std::popcount(mask)) {}
  uint32_t Of(uint32_t pixel) const {
    if (!m_bits) return 0;
    const uint32_t v = (pixel & m_mask) >> m_shift;
    // Wide channels lose their low bits; narrow ones are stretched so that the full value becomes
    // 255. With 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    if (m_bits >= 8) return (v >> (m_bits - 8)) & 0xFF;
    return v * 255 / ((1u << m_bits) - 1);
  }

 private:
  uint32_t m_mask;
  int m_shift;
  int m_bits;
};

// Scaling a channel to 8 bits assumes its mask is one run of bits; a zero
// mask is a channel the pixels leave out (it reads 0).
bool IsOneRun(uint32_t mask) {
  // Without its trailing zeros a single run is 2^n - 1, which shares no bit with the number after
  // it: 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0. A mask of 0x5 fails, as 5 & 6 is 4.
  const uint32_t run = mask ? mask >> std::countr_zero(mask) : 0;
  return (run & (run + 1)) == 0;
}

struct Masks {
  Channel red, green, blue;
  uint32_t Of(uint32_t pixel) const { return (red.Of(pixel) << 16) | (green.Of(pixel) << 8) | blue.Of(pixel); }
};

}  // namespace

std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint32_t pixelOffset = Read32(file, 10);
  const auto info = file.subspan(kFileHeaderSize);
  const uint32_t headerSize = Read32(info, 0);
  const int32_t width = static_cast<int32_t>(Read32(info, 4));
  const int32_t rawHeight = static_cast<int32_t>(Read32(info, 8));
  const uint16_t bits = Read16(info, 14);
  const uint32_t compression = Read32(info, 16);
  uint32_t colorsUsed = Read32(info, 32);
  if (headerSize < kInfoHeaderSize || headerSize > info.size()) return std::nullopt;
  const bool topDown = rawHeight < 0;
  // Widened before negating, because the lowest 32-bit value has no positive counterpart; the side
  // limit then refuses it.
  const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
  if (width <= 0 || width > kMaxBmpSide || height <= 0 || height > kMaxBmpSide) return std::nullopt;
  const bool masked = compression == kBiBitfields && (bits == 16 || bits == 32);
  if (compression != kBiRgb && !masked) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  // The masks follow a 40-byte header and lie inside the longer ones.
  size_t tableAt = headerSize;
  Masks masks{Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
  if (bits == 32) masks = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF)};
  if (masked) {
    const size_t at = headerSize == kInfoHeaderSize ? headerSize : kInfoHeaderSize;
    if (info.size() < at + 12) return std::nullopt;
    const uint32_t red = Read32(info, at), green = Read32(info, at + 4), blue = Read32(info, at + 8);
    if (!IsOneRun(red) || !IsOneRun(green) || !IsOneRun(blue)) return std::nullopt;
    masks = {Channel(red), Channel(green), Channel(blue)};
    // The three masks push the pixels back when the file gives no offset: 14 + 40 + 12 puts them
    // at 66.
    if (headerSize == kInfoHeaderSize) tableAt += 12;
  }
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    if (colorsUsed == 0 || colorsUsed > most) colorsUsed = most;
    if (info.size() < tableAt + 4 * static_cast<size_t>(colorsUsed)) return std::nullopt;
    // Entries are stored blue, green, red and a spare byte, so the little-endian read already
    // yields 0x00RRGGBB once the spare byte is masked off.
    for (uint32_t i = 0; i < colorsUsed; ++i) palette.push_back(Read32(info, tableAt + 4 * i) & 0xFFFFFF);
    tableAt += 4 * static_cast<size_t>(colorsUsed);
  }
  // A zero offset means the pixels follow the table.
  const size_t start = pixelOffset ? pixelOffset : kFileHeaderSize + tableAt;
  const size_t stride = static_cast<size_t>(DibStride(width, bits));
  // Testing start first keeps the subtraction from wrapping, and dividing by the stride avoids a
  // product that could overflow.
  if (start > file.size() || (file.size() - start) / stride < static_cast<size_t>(height)) return std::nullopt;

  DecodedBmp out;
  out.width = width;
  out.height = static_cast<int>(height);
  out.pixels.resize(static_cast<size_t>(width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const auto row = file.subspan(start + stride * (topDown ? y : out.height - 1 - y), stride);
    uint32_t* dst = &out.pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = static_cast<size_t>(x) * bits;
          // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 gives bit 8 and takes
          // row[1] >> 4, and x = 3 gives bit 12 and takes the low half of the same byte.
          const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          dst[x] = index < palette.size() ? palette[index] : 0;  // a missing entry shows black
          break;
        }
        case 16: dst[x] = masks.Of(Read16(row, 2 * static_cast<size_t>(x))); break;
        case 24: dst[x] = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16); break;
        default: dst[x] = masks.Of(Read32(row, 4 * static_cast<size_t>(x))); break;
      }
    }
  }
  return out;
}
