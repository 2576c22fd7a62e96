/*
 * Packs dictionary values into fixed-size little-endian records, which can be joined end to end to
 * form a file.
 */
#include "services/DictionaryRecords.h"

#include <bit>

#include "services/DataFileRecords.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

std::string EncodeCodeName(int32_t id, std::string_view name) {
  std::string bytes;
  AppendLittleEndian(bytes, id);
  std::string ansi = ToCp936(name);
  // Counted in CP936 bytes, not characters: a 6-byte name gets 194 zero bytes, which keeps the
  // record at 204.
  ansi.resize(kCodeNameSize, '\0');
  return bytes + ansi;
}

std::string EncodeIdValue(int32_t id, int32_t value) {
  std::string bytes;
  AppendLittleEndian(bytes, id);
  AppendLittleEndian(bytes, value);
  return bytes;
}

std::string EncodeId(int32_t id) {
  std::string bytes;
  AppendLittleEndian(bytes, id);
  return bytes;
}

std::string EncodeInterestRecord(const InterestRecord& record) {
  // 34 zeros, 12 bytes of integers, 8 zeros and 16 bytes of rates make the 70.
  std::string bytes(34, '\0');
  for (const int32_t value : {record.type, record.code, record.startDate})
    AppendLittleEndian(bytes, value);
  bytes.append(8, '\0');
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(record.rate));
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(record.secondRate));
  return bytes;
}

}  // namespace Qn::Services
