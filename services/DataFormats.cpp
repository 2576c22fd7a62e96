/*
 * Writes the layouts field by field into strings through a few append helpers, so the order of the
 * values is the order in the file. Fixed-size records with a reserved tail are filled up with
 * zeros by a resize, and length fields are computed from the content and include their own head.
 * PutInt32 and GetInt32 work on finished bytes at a given offset.
 */
#include "services/DataFormats.h"

#include <zlib.h>

#include <bit>
#include <cassert>
#include <cstdlib>

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

void AppendInt32(std::string& bytes, int32_t value) { AppendLittleEndian(bytes, value); }

void AppendInt32s(std::string& bytes, std::initializer_list<int32_t> values) {
  for (const int32_t value : values)
    AppendInt32(bytes, value);
}

void AppendFloats(std::string& bytes, std::initializer_list<float> values) {
  for (const float value : values)
    AppendLittleEndian(bytes, std::bit_cast<uint32_t>(value));
}

void AppendDoubles(std::string& bytes, std::initializer_list<double> values) {
  for (const double value : values)
    AppendLittleEndian(bytes, std::bit_cast<uint64_t>(value));
}

// Sizes are size_t but the length fields are int32, so larger sizes are caught here before the
// cast.
int32_t FieldLength(size_t size) {
  assert(size <= INT32_MAX && "no stand-in file comes near 2 GB");
  return static_cast<int32_t>(size);
}

}  // namespace

void PutInt32(std::string& bytes, size_t offset, int32_t value) {
  assert(offset + 4 <= bytes.size() && "PutInt32 past the end");
  std::string little;
  AppendLittleEndian(little, value);
  // Replaces four bytes by four, so the length and all other offsets stay as they were.
  bytes.replace(offset, 4, little);
}

int32_t GetInt32(std::string_view bytes, size_t offset) {
  assert(offset + 4 <= bytes.size() && "GetInt32 past the end");
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(bits);
}

std::string EncodeExFileHead(const ExFileHead& head) {
  std::string bytes;
  AppendInt32s(bytes, {head.version, head.revision, head.structId, 0, 0});
  return bytes;
}

std::string EncodeKLineHead(const KLineHead& head) {
  std::string bytes;
  // Eight int32 make the 32 bytes; the version, as the eighth, lands at offset 28.
  AppendInt32s(bytes, {static_cast<int32_t>(kKLineHeadSize), 0, 0, head.recordSize, head.recordCount, 0, 0,
                       head.version});
  return bytes;
}

std::string EncodeKLineBar(const KLineBar& bar) {
  std::string bytes;
  AppendInt32(bytes, bar.date);
  AppendFloats(bytes, {bar.previousClose, bar.open, bar.high, bar.low, bar.close});
  AppendDoubles(bytes, {bar.volume, bar.amount});
  // The fields take 4 + 20 + 16 = 40 bytes; the resize adds the last 8 as zeros.
  bytes.resize(kKLineBarSize);
  return bytes;
}

std::string EncodeDeal(const Deal& deal) {
  std::string bytes;
  AppendInt32(bytes, deal.time);
  AppendFloats(bytes, {deal.price});
  AppendDoubles(bytes, {deal.volume, deal.amount});
  return bytes;
}

std::string EncodeDaySnapshot(const DaySnapshot& snapshot) {
  std::string bytes;
  AppendInt32s(bytes, {snapshot.securityId, snapshot.date});
  AppendFloats(bytes, {snapshot.previousClose});
  // Only 12 bytes are set; the other 288 become zeros.
  bytes.resize(kDaySnapshotSize);
  return bytes;
}

std::string EncodeMinuteBar(const MinuteBar& minute) {
  std::string bytes;
  AppendInt32(bytes, minute.time);
  AppendFloats(bytes, {minute.open, minute.high, minute.low, minute.close});
  AppendDoubles(bytes, {minute.volume, minute.amount});
  return bytes;
}

std::string EncodeIndex(int32_t version, const std::vector<IndexEntry>& entries) {
  // The first entry sets the field count for all; an empty index counts 0, as front() needs an
  // element.
  const size_t fields = entries.empty() ? 0 : entries.front().size();
  std::string bytes;
  // Three entries of four fields give a total length of 12 + 3 * 4 * 4 = 60.
  AppendInt32s(bytes,
               {FieldLength(kIndexHeadSize + entries.size() * fields * 4), FieldLength(entries.size()), version});
  for (const IndexEntry& entry : entries) {
    assert(entry.size() == fields && "an index has one entry size");
    for (const int32_t field : entry)
      AppendInt32(bytes, field);
  }
  return bytes;
}

std::string EncodeDateList(const std::vector<int32_t>& dates) {
  std::string bytes;
  for (const int32_t date : dates)
    AppendInt32(bytes, date);
  return bytes;
}

std::string EncodePacket(uint8_t flags, std::string_view payload) {
  std::string bytes;
  AppendInt32s(bytes, {FieldLength(kPacketHeadSize + payload.size()), 0, 0});
  // The third int32 above was written as 0 and covers bytes 8 to 11; the flags replace its first
  // byte and leave the three zero bytes.
  bytes[8] = static_cast<char>(flags);
  bytes.append(payload);
  return bytes;
}

std::string ZlibStream(std::string_view data, int level) {
  // The worst-case size for this input. compress2 needs that room and then sets packedLength to
  // the bytes it really wrote, hence the resize at the end.
  uLongf packedLength = compressBound(data.size());
  std::string packed(packedLength, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(data.data()),
                data.size(), level) != Z_OK)
    std::abort();  // only memory can fail here
  packed.resize(packedLength);
  return packed;
}

std::string EncodeKLinePacket(KLineMode mode, bool compressed, std::string_view data) {
  std::string body;
  if (compressed) {
    // The unpacked length stands outside the zlib stream, so a reader can size its buffer before
    // unpacking.
    AppendInt32(body, FieldLength(data.size()));
    body += ZlibStream(data);
  } else {
    body.assign(data);
  }
  std::string bytes;
  // Counts the head too: 100 bytes sent plain give 108. When compressed, the four bytes of the
  // unpacked length are part of the body and count as well.
  AppendInt32(bytes, FieldLength(kKLinePacketHeadSize + body.size()));
  bytes += '\0';
  bytes += static_cast<char>(compressed ? 2 : 0);
  bytes += static_cast<char>(mode);
  bytes += '\0';
  return bytes + body;
}

}  // namespace Qn::Services
