#include "services/ZipArchive.h"

#include <zlib.h>

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint16_t kVersion = 20;   // 2.0: deflate
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kDosDate = 0x21;  // 1980-01-01, so that equal content gives equal archives

void Put16(std::string& bytes, uint16_t value) { AppendLittleEndian(bytes, value); }
void Put32(std::string& bytes, uint32_t value) { AppendLittleEndian(bytes, value); }

// Raw deflate (no zlib wrapper), as zip entries hold it.
std::string RawDeflate(std::string_view content) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    std::abort();  // only memory can fail here
  std::string packed(deflateBound(&stream, content.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  assert(result == Z_STREAM_END && "deflateBound leaves room for the whole stream");
  (void)result;
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// The fields that the local and the central header share, from "version
// needed" to the name length.
void PutEntryFields(std::string& bytes, uint32_t crc, size_t packedSize, size_t size, size_t nameSize) {
  Put16(bytes, kVersion);
  Put16(bytes, 0);  // flags
  Put16(bytes, kDeflated);
  Put16(bytes, 0);  // time
  Put16(bytes, kDosDate);
  Put32(bytes, crc);
  Put32(bytes, static_cast<uint32_t>(packedSize));
  Put32(bytes, static_cast<uint32_t>(size));
  Put16(bytes, static_cast<uint16_t>(nameSize));
}

}  // namespace

std::string ZipFiles(const std::vector<ZipEntry>& entries) {
  assert(entries.size() < UINT16_MAX && "no zip64 in the stand-in");
  struct Written {
    uint32_t crc;
    size_t packedSize;
    size_t offset;
  };
  std::vector<Written> written;
  std::string zip;
  for (const ZipEntry& entry : entries) {
    assert(entry.content.size() < UINT32_MAX && entry.name.size() < UINT16_MAX && "no zip64 in the stand-in");
    const std::string packed = RawDeflate(entry.content);
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));
    written.push_back({crc, packed.size(), zip.size()});
    Put32(zip, kLocalSignature);
    PutEntryFields(zip, crc, packed.size(), entry.content.size(), entry.name.size());
    Put16(zip, 0);  // extra field length
    zip += entry.name;
    zip += packed;
  }

  const size_t central = zip.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    Put32(zip, kCentralSignature);
    Put16(zip, kVersion);  // made by
    PutEntryFields(zip, written[i].crc, written[i].packedSize, entries[i].content.size(), entries[i].name.size());
    Put16(zip, 0);  // extra field length
    Put16(zip, 0);  // comment length
    Put16(zip, 0);  // disk
    Put16(zip, 0);  // internal attributes
    Put32(zip, 0);  // external attributes
    Put32(zip, static_cast<uint32_t>(written[i].offset));
    zip += entries[i].name;
  }
  const size_t centralSize = zip.size() - central;

  Put32(zip, kEndSignature);
  Put16(zip, 0);  // this disk
  Put16(zip, 0);  // disk of the central directory
  Put16(zip, static_cast<uint16_t>(entries.size()));  // entries on this disk
  Put16(zip, static_cast<uint16_t>(entries.size()));
  Put32(zip, static_cast<uint32_t>(centralSize));
  Put32(zip, static_cast<uint32_t>(central));
  Put16(zip, 0);  // comment length
  return zip;
}

std::string ZipOneFile(std::string_view name, std::string_view content) { return ZipFiles({{name, content}}); }

}  // namespace Qn::Services
