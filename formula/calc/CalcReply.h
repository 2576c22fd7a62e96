#pragma once
// The calculation service's reply body: a 4-byte little-endian count of the
// unpacked bytes, then a zlib stream of UTF-16LE XML text, read up to its
// first zero character; and the reading of a real value of that text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CalcReplyFault {
  kNone,
  kEmpty,       // no body
  kAllocation,  // the head states more than the limit, or the memory is not there
  kUnzip,       // a body shorter than its head, or a stream zlib refuses
};

// Unpacks the body into `utf8`, the reply text as UTF-8. Only the bytes
// zlib wrote are read: an odd last byte is dropped, and a text without a
// zero ends with the data.
CalcReplyFault UnpackCalcReply(const uint8_t* body, size_t size, uint32_t limit, std::string& utf8);
// The unpacked size the body's head states; 0 for a body shorter than the head.
uint32_t CalcReplyHead(const uint8_t* body, size_t size);
// A real of a reply's value text, read as wcstod reads it. A text without a
// number, and NaN or an infinity ("nan", "inf", "1e999"), have no figure:
// the cell stays without a value, as an empty text leaves it.
std::optional<double> CalcReplyReal(std::u16string_view text);
