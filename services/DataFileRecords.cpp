/*
 * Builds each record by appending its fields in file order to a string, so the order of the
 * statements is the layout. Floating-point values are turned into integers of the same width to
 * share the little-endian appender. Texts pass through ToCp936 before they are measured or padded.
 */
#include "services/DataFileRecords.h"

#include <iconv.h>

#include <bit>
#include <cassert>
#include <cerrno>

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

int32_t RecordLength(size_t size) {
  assert(size <= INT32_MAX && "no stand-in record comes near 2 GB");
  return static_cast<int32_t>(size);
}

}  // namespace

std::string EncodeNavRecord(const NavRecord& record) {
  std::string bytes;
  AppendLittleEndian(bytes, record.date);
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(record.nav));
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(record.second));
  // Brings the 4 + 8 + 8 bytes so far up to the 24 of a record.
  AppendLittleEndian(bytes, int32_t{0});
  return bytes;
}

std::string EncodeShareRatioRecord(const ShareRatioRecord& record) {
  std::string bytes;
  AppendLittleEndian(bytes, record.date);
  AppendLittleEndian(bytes, std::bit_cast<uint32_t>(record.ratio));
  return bytes;
}

std::string EncodeHaltRecord(const HaltRecord& record) {
  std::string bytes;
  for (const int32_t value : {record.reserved1, record.firstDay, record.lastDay, record.reserved2})
    AppendLittleEndian(bytes, value);
  for (const std::string& text : {record.firstText, record.secondText}) {
    // Converted first because the length counts CP936 bytes: two Chinese characters, six bytes in
    // UTF-8, get the length 4.
    const std::string ansi = ToCp936(text);
    AppendLittleEndian(bytes, RecordLength(ansi.size()));
    bytes += ansi;
  }
  return bytes;
}

std::string EncodeSharedBlock(int32_t securityId, int32_t count, std::string_view records) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  AppendLittleEndian(bytes, count);
  bytes += records;
  return bytes;
}

std::string EncodeObjectKind(const ObjectKind& kind) {
  std::string bytes;
  AppendLittleEndian(bytes, kind.kind);
  std::string name = ToCp936(kind.name);
  // Pads or cuts, so the record has 4 + 300 + 12 = 316 bytes whatever the name's length.
  name.resize(kObjectKindNameSize, '\0');
  bytes += name;
  for (const int32_t value : {kind.lowest, kind.highest, kind.value})
    AppendLittleEndian(bytes, value);
  return bytes;
}

std::string ToCp936(std::string_view utf8) {
  const iconv_t cd = iconv_open("CP936", "UTF-8");
  assert(cd != reinterpret_cast<iconv_t>(-1) && "iconv knows CP936");
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char buffer[256];
    char* at = buffer;
    size_t outLeft = sizeof buffer;
    const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
    // Kept before the error test, since iconv may have converted part of the input before it
    // stopped.
    out.append(buffer, static_cast<size_t>(at - buffer));
    // E2BIG only says that the 256-byte buffer is full; iconv has moved the input pointer on, so
    // the next round continues there with an empty buffer.
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      // A character CP936 lacks (or a broken sequence): one '?' for its first byte.
      out += '?';
      ++in;
      --inLeft;
      // Skips the continuation bytes (10xxxxxx), so a three-byte character gives one '?' and not
      // three.
      while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
        ++in;
        --inLeft;
      }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace Qn::Services
