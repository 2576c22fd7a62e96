/*
 * Encodes the quote matrix, whole or as the changes between two versions, and the daily list. Rows
 * are compared as 32-bit words, whatever field a word belongs to, so a double changes as two
 * separate columns. Replies carry the unpacked length in front of the deflated bytes.
 */
#include "services/QuoteMatrixEncoders.h"

#include <cstring>

#include "services/LittleEndian.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

// Words past the end read as 0, so a row that the older matrix lacks is sent as its difference
// from zeros.
uint32_t Word(const std::string& rows, size_t index) {
  if ((index + 1) * 4 > rows.size())
    return 0;
  uint32_t word;
  std::memcpy(&word, rows.data() + index * 4, 4);
  return word;
}

}  // namespace

std::string EncodeMatrixRow(const QuoteFields& quote) {
  std::string row;
  for (const float price : {quote.open, quote.close, quote.high, quote.low})
    AppendFloat(row, price);
  AppendDouble(row, quote.volume);
  AppendDouble(row, quote.amount);
  AppendFloat(row, quote.bidPrices[0]);
  AppendFloat(row, quote.askPrices[0]);
  AppendLittleEndian(row, quote.bidVolumes[0]);
  AppendLittleEndian(row, quote.askVolumes[0]);
  return row;
}

// The first byte holds the byte count less one in its top two bits and the column below them.
// Column 3 with difference 0x1234 gives 43 34 12 in hex. Columns start at 1, so this byte is never
// the 0 that ends a row.
std::string EncodeDeltaCell(int column, uint32_t difference) {
  int bytes = 1;
  while (bytes < 4 && (difference >> (8 * bytes)) != 0)
    ++bytes;
  std::string item(1, static_cast<char>(((bytes - 1) << 6) | column));
  for (int i = 0; i < bytes; ++i)
    item += static_cast<char>((difference >> (8 * i)) & 0xFF);
  return item;
}

std::string EncodeDeltaHead(int32_t length, int32_t rows, int32_t columns) {
  std::string head;
  AppendLittleEndian(head, length);
  AppendLittleEndian(head, rows);
  AppendLittleEndian(head, columns);
  AppendLittleEndian(head, int32_t{0});
  return head;
}

std::string EncodeDeltaPayload(const std::string& from, const std::string& to) {
  const auto rows = static_cast<int32_t>(to.size() / kMatrixRowBytes);
  std::string stream, pending;  // pending: row ends not yet followed by a change
  for (int32_t row = 0; row < rows; ++row) {
    // Row ends wait until a later change needs them, so unchanged rows at the end cost nothing:
    // with a change only in row 1 of 4, one zero precedes the cell and none follows.
    if (row > 0)
      pending += '\0';
    for (int column = 1; column <= kMatrixColumns; ++column) {
      const size_t word = static_cast<size_t>(row) * kMatrixColumns + column - 1;
      // Unsigned subtraction wraps, and so must the reader's addition: 5 to 3 gives 0xFFFFFFFE,
      // sent in four bytes.
      const uint32_t difference = Word(to, word) - Word(from, word);
      if (difference == 0)
        continue;
      stream += pending + EncodeDeltaCell(column, difference);
      pending.clear();
    }
  }
  // The length includes the 16 bytes of the head itself.
  return EncodeDeltaHead(static_cast<int32_t>(16 + stream.size()), rows, kMatrixColumns) + stream;
}

std::string EncodeMatrixReply(const MatrixHead& head, const std::string& payload) {
  std::string bytes;
  AppendLittleEndian(bytes, head.version);
  AppendLittleEndian(bytes, head.date);
  AppendLittleEndian(bytes, head.time);
  bytes += static_cast<char>(head.full ? 1 : 0);
  AppendZeros(bytes, 3);
  AppendLittleEndian(bytes, static_cast<uint32_t>(payload.size()));
  return bytes + Deflate(payload);
}

std::string EncodeDailyList(int32_t date, const std::vector<std::string>& suffixes,
                            const std::vector<DailyEntry>& entries) {
  // This is also the offset of the first entry: two suffixes give 24, and three entries of 10
  // bytes then bring the total to 54.
  const auto head = static_cast<int32_t>(16 + 4 * suffixes.size());
  std::string list;
  AppendLittleEndian(list, static_cast<int32_t>(head + 10 * entries.size()));
  AppendLittleEndian(list, date);
  AppendZeros(list, 4);
  AppendLittleEndian(list, head);
  for (const std::string& suffix : suffixes) {
    list += suffix.substr(0, 4);
    // The minimum keeps the padding from wrapping when a suffix is longer than 4 bytes.
    AppendZeros(list, 4 - std::min<size_t>(suffix.size(), 4));
  }
  for (const DailyEntry& entry : entries) {
    AppendLittleEndian(list, entry.code);
    AppendFloat(list, entry.preClose);
    AppendLittleEndian(list, entry.suffix);
  }
  return list;
}

std::string PackDailyList(const std::string& list) {
  std::string bytes;
  AppendLittleEndian(bytes, static_cast<int32_t>(list.size()));
  return bytes + Deflate(list);
}

}  // namespace Qn::Services
