#pragma once
// The byte layouts of a market's quote matrix and daily list as the quote
// service sends them (little-endian). A matrix reply is a 20-byte head
// (version, date, time, full flag, 3 reserved bytes, unzipped length) and a
// zlib stream of the payload: 48-byte rows for a full matrix, or a delta (a
// 16-byte head: length, rows, columns, reserved; then the cell stream, where
// a tag byte ((n - 1) << 6 | column) is followed by the n-byte difference of
// that 32-bit cell and a zero byte ends a row). A daily list reply is its
// unzipped length and a zlib stream of the list: total length, date, 4 unused
// bytes, the head length, 4-byte suffixes, then 10-byte entries (code
// number, pre-close, suffix index).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/QuoteEncoders.h"

namespace Qn::Services {

inline constexpr int kMatrixRowBytes = 48;
inline constexpr int kMatrixColumns = 12;

struct MatrixHead {
  int32_t version = 0, date = 0, time = 0;
  bool full = true;
};

struct DailyEntry {
  int32_t code = 0;
  float preClose = 0;
  int16_t suffix = 0;
};

// The matrix row of a quote: open, close, high, low, volume, amount, best bid and ask with their volumes.
std::string EncodeMatrixRow(const QuoteFields& quote);
// The delta payload that turns `from` into `to` (whole rows each; rows that
// `from` lacks count as zeros): the head, then each row's changed cells,
// rows ended by a zero byte up to the last changed one.
std::string EncodeDeltaPayload(const std::string& from, const std::string& to);
// One item of the cell stream: the tag of the column (1 to 63) and the
// difference in as few bytes as hold it.
std::string EncodeDeltaCell(int column, uint32_t difference);
// A delta head: length, rows, columns and 4 reserved bytes.
std::string EncodeDeltaHead(int32_t length, int32_t rows, int32_t columns);
// The head and the payload packed by zlib, the head's unzipped length the payload's.
std::string EncodeMatrixReply(const MatrixHead& head, const std::string& payload);
// The unpacked daily list with its total length and head length worked out.
std::string EncodeDailyList(int32_t date, const std::vector<std::string>& suffixes,
                            const std::vector<DailyEntry>& entries);
// The list's length, then the list packed by zlib.
std::string PackDailyList(const std::string& list);

}  // namespace Qn::Services
