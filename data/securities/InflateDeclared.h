#pragma once
// Inflates a zlib stream whose sender says how many bytes it makes. The
// declared length is checked before anything is allocated for it: a negative
// one, one beyond 64 MiB or beyond what zlib can make of the stream (at most
// about 1,032 bytes of each stream byte) is refused; so is a damaged stream
// and one that makes another length than declared.
#include <cstdint>
#include <vector>

namespace Qn::Data {

enum class Inflated {
  kDone,
  kRefusedLength,  // the declared length, before any allocation
  kDamaged,        // the stream, or the length it made
};

inline constexpr int64_t kMostInflatedBytes = int64_t{64} << 20;

Inflated InflateDeclared(const uint8_t* stream, int64_t size, int64_t declared, std::vector<uint8_t>& out);

}  // namespace Qn::Data
