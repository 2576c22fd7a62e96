/*
 * Unpacks a calculation reply in steps: the head gives the size, the size is held against the
 * limit, the rest is unzipped into a buffer of that size, and the bytes written become UTF-8.
 */
#include "formula/calc/CalcReply.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "driver/io/CZipWrapper.h"
#include "formula/calc/Utf16LeText.h"
#include "platform/base/NumberParse.h"

namespace {

constexpr size_t kHeadSize = 4;

}  // namespace

uint32_t CalcReplyHead(const uint8_t* body, size_t size) {
  if (!body || size < kHeadSize) return 0;
  // Lowest byte first: the bytes 10 02 00 00 (hex) give 0x210, so 528.
  return uint32_t{body[0]} | uint32_t{body[1]} << 8 | uint32_t{body[2]} << 16 | uint32_t{body[3]} << 24;
}

CalcReplyFault UnpackCalcReply(const uint8_t* body, size_t size, uint32_t limit, std::string& utf8) {
  utf8.clear();
  if (!body || size == 0) return CalcReplyFault::kEmpty;
  const uint32_t length = CalcReplyHead(body, size);
  // Checked before the allocation, so a head cannot ask for more than the limit.
  if (length > limit) return CalcReplyFault::kAllocation;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[length == 0 ? 1 : length]);
  if (!buffer) return CalcReplyFault::kAllocation;
  // A body of 1 to 3 bytes gets this far with a length of 0 and ends here.
  if (size < kHeadSize || size - kHeadSize > std::numeric_limits<unsigned>::max()) return CalcReplyFault::kUnzip;
  unsigned unpacked = length;
  if (!Qn::Drive::IO::Zip::CZipWrapper::MemUnZip(buffer.get(), unpacked, body + kHeadSize,
                                                  static_cast<unsigned>(size - kHeadSize)))
    return CalcReplyFault::kUnzip;
  utf8 = Utf8FromUtf16LeBytes(buffer.get(), unpacked);
  return CalcReplyFault::kNone;
}

std::optional<double> CalcReplyReal(std::u16string_view text) {
  size_t consumed = 0;
  const double value = ParseDouble(text, &consumed);
  if (consumed == 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}
