#include "data/securities/InflateDeclared.h"

#include <cstddef>

#include "driver/io/CZipWrapper.h"

namespace Qn::Data {

namespace {

// zlib never makes more than about 1,032 bytes of one byte of stream.
constexpr int64_t kMostInflation = 1032;

}  // namespace

Inflated InflateDeclared(const uint8_t* stream, int64_t size, int64_t declared, std::vector<uint8_t>& out) {
  out.clear();
  if (declared < 0 || declared > kMostInflatedBytes || size <= 0 || declared > size * kMostInflation)
    return Inflated::kRefusedLength;
  out.resize(static_cast<size_t>(declared));
  auto made = static_cast<unsigned>(declared);
  if (!Drive::IO::Zip::CZipWrapper::MemUnZip(out.data(), made, stream, static_cast<unsigned>(size)) ||
      made != static_cast<unsigned>(declared)) {
    out.clear();
    return Inflated::kDamaged;
  }
  return Inflated::kDone;
}

}  // namespace Qn::Data
