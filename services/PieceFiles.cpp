/*
 * Writes table piece files and the field values that go into them, and converts text between UTF-8
 * and UTF-16. A caller joins the results of PieceInteger, PieceDouble, PieceFloat and PieceText
 * into records in column order and hands them to EncodePieceFile, which derives the lengths and
 * counts from the columns and puts head, definitions and records together.
 */
#include "services/PieceFiles.h"

#include <bit>
#include <cassert>

#include "services/LittleEndian.h"

namespace Qn::Services {

std::string EncodePieceFile(const PieceHead& head, const std::vector<PieceColumn>& columns,
                            std::string_view records) {
  // The column count has a single byte in the head.
  assert(columns.size() <= 255 && "a piece file holds at most 255 columns");
  size_t recordLength = 0;
  for (const PieceColumn& column : columns)
    recordLength += column.size;
  // The record length is stored as a signed 16-bit number, and it must not be 0 because the record
  // count is found by dividing by it.
  assert(recordLength > 0 && recordLength <= INT16_MAX && records.size() % recordLength == 0 &&
         "piece records are whole records of the columns");
  // Also the offset of the first record: three columns give 24 + 3 * 4 = 36. Even 255 columns give
  // 1044, well within 16 bits.
  const size_t headLength = kPieceHeadSize + kPieceColumnSize * columns.size();
  std::string bytes;
  AppendLittleEndian(bytes, head.version);
  AppendLittleEndian(bytes, static_cast<int16_t>(headLength));
  AppendLittleEndian(bytes, static_cast<int16_t>(recordLength));
  AppendLittleEndian(bytes, static_cast<int32_t>(records.size() / recordLength));
  AppendLittleEndian(bytes, static_cast<uint8_t>(columns.size()));
  // This zero byte and the one after the kind keep the kind at offset 14 and the stamps at 16 and
  // 20.
  AppendLittleEndian(bytes, uint8_t{0});
  AppendLittleEndian(bytes, head.kind);
  AppendLittleEndian(bytes, uint8_t{0});
  AppendLittleEndian(bytes, head.stamp16);
  AppendLittleEndian(bytes, head.stamp20);
  for (const PieceColumn& column : columns) {
    bytes += column.type;
    AppendLittleEndian(bytes, column.size);
    AppendLittleEndian(bytes, uint16_t{0});
  }
  bytes += records;
  return bytes;
}

std::string PieceInteger(int64_t value, uint8_t size) {
  assert((size == 1 || size == 2 || size == 4 || size == 8) && "integer fields are 1, 2, 4 or 8 bytes");
  std::string bytes;
  // All 8 bytes are written low byte first, so the resize keeps the low ones: -2 in 2 bytes is FE
  // FF. A value too large for the field loses its high bytes, 300 in 1 byte becoming 44.
  AppendLittleEndian(bytes, value);
  bytes.resize(size);
  return bytes;
}

std::string PieceDouble(double value) {
  std::string bytes;
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(value));
  return bytes;
}

std::string PieceFloat(float value) {
  std::string bytes;
  AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value));
  return bytes;
}

std::string PieceText(std::u16string_view text, uint8_t size) {
  std::string bytes;
  for (const char16_t unit : text)
    AppendLittleEndian(bytes, static_cast<uint16_t>(unit));
  // "AB" in 6 bytes is 41 00 42 00 00 00. A text that fills the field has no terminating zero.
  bytes.resize(size, '\0');
  return bytes;
}

std::u16string Utf16(std::string_view utf8) {
  std::u16string text;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte, leaving 5, 4 or 3 bits for lengths 2, 3 and
    // 4. E5 9F BA starts with 5 and becomes U+57FA.
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
      point = point << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (point < 0x10000) {
      text += static_cast<char16_t>(point);
    } else {
      // U+1F600 leaves F600, whose upper part 3D and lower ten bits 200 give the pair D83D DE00.
      point -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (point >> 10));
      text += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
  return text;
}

std::string Utf16LeBytes(std::string_view utf8) {
  std::string bytes;
  for (const char16_t unit : Utf16(utf8))
    AppendLittleEndian(bytes, static_cast<uint16_t>(unit));
  return bytes;
}

std::string Utf8Of(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t unit = static_cast<uint8_t>(bytes[i]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    // A high surrogate is joined only if a whole unit follows and is a low one; the extra step of
    // i then skips that second unit.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const uint32_t low =
          static_cast<uint8_t>(bytes[i + 2]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 3])) << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A joined pair is at least 0x10000 by now, so whatever is still in this range stood alone.
    if (unit >= 0xD800 && unit < 0xE000)
      unit = 0xFFFD;
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | unit >> 6);
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
      out += static_cast<char>(0xE0 | unit >> 12);
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | unit >> 18);
      out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

}  // namespace Qn::Services
