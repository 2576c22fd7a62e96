#pragma once
// The encoder of table piece files, as the table-update service serves them:
// a 24-byte head (version stamp at 0, head length at 4, record length at 6,
// record count at 8, column count at 12, file kind at 14, two more stamps at
// 16 and 20), one 4-byte column definition per column (type code, size, two
// zero bytes), then fixed records whose fields lie in column order without
// gaps. All numbers are little-endian; texts are UTF-16LE, padded with zeros.
// It writes well-formed files only; a test that needs a malformed one spoils
// it afterwards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

inline constexpr size_t kPieceHeadSize = 24;
inline constexpr size_t kPieceColumnSize = 4;
inline constexpr size_t kPieceColumnCountOffset = 12;
inline constexpr size_t kPieceKindOffset = 14;

// The file kinds (head byte 14).
inline constexpr uint8_t kKeyIndexPiece = 1;
inline constexpr uint8_t kValuePiece = 2;

// A column: type code ('C' or 'S' text, 'D' float64, 'F' float32, 'I' signed,
// 'U' unsigned) and field size in bytes.
struct PieceColumn {
  char type = 'I';
  uint8_t size = 4;
};

// The head's stamps and kind; lengths and counts follow from the columns and
// records.
struct PieceHead {
  int32_t version = 0;  // offset 0
  uint8_t kind = kValuePiece;
  int32_t stamp16 = 0;  // offset 16
  int32_t stamp20 = 0;  // offset 20
};

// A whole piece file. `records` holds whole records of the columns' total
// size; anything else is our own mistake and stops the program.
std::string EncodePieceFile(const PieceHead& head, const std::vector<PieceColumn>& columns,
                            std::string_view records);

// Fields: an integer of 1, 2, 4 or 8 bytes (two's complement), floating point
// of 8 or 4 bytes, a text cut or padded with zero code units to `size` bytes.
std::string PieceInteger(int64_t value, uint8_t size);
std::string PieceDouble(double value);
std::string PieceFloat(float value);
std::string PieceText(std::u16string_view text, uint8_t size);
// UTF-8 text (well formed: the demo's own) in UTF-16.
std::u16string Utf16(std::string_view utf8);
// The same as UTF-16LE bytes, without a mark or a terminating zero.
std::string Utf16LeBytes(std::string_view utf8);
// UTF-16LE code units (an odd last byte left out) in UTF-8; a lone
// surrogate becomes U+FFFD.
std::string Utf8Of(std::string_view utf16le);

}  // namespace Qn::Services
