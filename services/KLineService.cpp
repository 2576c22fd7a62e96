/*
 * Answers a query in three steps: it checks the type and takes that type's fault, builds the sound
 * index or file packet, then spoils the finished packet if the fault asks for it. Building
 * therefore knows nothing of faults, except that some force compression. Files are read afresh for
 * each query, and only the encoded packets of day files are kept, under a lock that is not held
 * while encoding.
 */
#include "services/KLineService.h"

#include <vector>

#include "services/DataFormats.h"
#include "services/ExFileTree.h"
#include "services/KLineFiles.h"

namespace Qn::Services {

namespace {

constexpr size_t kUnpackedLengthOffset = 8;
constexpr size_t kStreamOffset = 12;
constexpr size_t kMostBuilt = 64;

ScriptedAnswer KLinePacket(KLineMode mode, bool compress, std::string_view data) {
  ScriptedAnswer answer;
  answer.body = EncodeKLinePacket(mode, compress, data);
  return answer;
}

// Spoils a sound, non-empty packet as the fault asks.
void SpoilKLinePacket(KLineFault fault, std::string& packet) {
  // An empty body, as for an index the client already holds, has no head to spoil and stays as it
  // is.
  if (packet.size() < kKLinePacketHeadSize)
    return;
  // The mode is read before the packet is replaced, so the bare head keeps the mode of the answer
  // it stands for.
  const auto mode = static_cast<KLineMode>(packet[6]);
  switch (fault) {
    case KLineFault::kHeadOnly:
      packet = EncodeKLinePacket(mode, false, "");
      break;
    case KLineFault::kSevenBytes:
      packet.resize(kKLinePacketHeadSize - 1);
      // The length field is set to 7 as well, so the packet agrees with itself and only its
      // missing head byte is wrong.
      PutInt32(packet, 0, static_cast<int32_t>(packet.size()));
      break;
    case KLineFault::kLengthOneOff:
      PutInt32(packet, 0, static_cast<int32_t>(packet.size() + 1));
      break;
    case KLineFault::kCorruptStream:
      // A zlib head's first byte names the method; 0x87 names none.
      packet[kStreamOffset] = static_cast<char>(0x87);
      break;
    case KLineFault::kUnpackedTooLong:
      PutInt32(packet, kUnpackedLengthOffset,
               GetInt32(packet, kUnpackedLengthOffset) + static_cast<int32_t>(kKLineBarSize));
      break;
    default:
      break;
  }
}

// These two faults change bytes from offset 8 on that have their meaning only in a compressed
// packet.
bool NeedsStream(KLineFault fault) {
  return fault == KLineFault::kCorruptStream || fault == KLineFault::kUnpackedTooLong;
}

}  // namespace

KLineService::KLineService(const std::string& dataFolder) : m_folder(dataFolder) {}

ScriptedAnswer KLineService::Answer(const Query& query) {
  int st = 0;
  if (!ReadParam<int>(query, "st", st, std::nullopt))
    return StatusOnly(400);
  if (st < 0 || st > static_cast<int>(KLineQuery::kFile))
    return StatusOnly(404);
  // Taken before the other parameters are read, so a query later refused with 400 has still taken
  // its turn of the fault.
  const KLineFault fault = m_faults.Take(st);
  if (fault == KLineFault::kNotFound)
    return StatusOnly(404);
  if (fault == KLineFault::kNoAnswer)
    return NoAnswer();

  // A stream fault overrides switched-off compression for this one answer; the setting itself
  // stays.
  const bool compress = m_compress || NeedsStream(fault);
  ScriptedAnswer answer;
  if (static_cast<KLineQuery>(st) == KLineQuery::kIndex) {
    int32_t mf = 0;
    if (!ReadParam<int32_t>(query, "mf", mf, 0))
      return StatusOnly(400);
    answer = IndexAnswer(mf, compress);
  } else {
    int32_t code = 0, version = 0;
    int64_t size = 0;
    if (!ReadParam<int32_t>(query, "code", code, std::nullopt) || !ReadParam<int32_t>(query, "v", version, 0) ||
        !ReadParam<int64_t>(query, "s", size, 0))
      return StatusOnly(400);
    answer = FileAnswer(code, version, size, compress);
  }
  // A 404 from the file branch passes through unspoiled.
  if (answer.status == 200)
    SpoilKLinePacket(fault, answer.body);
  return answer;
}

ScriptedAnswer KLineService::IndexAnswer(int32_t heldVersion, bool compress) {
  std::vector<IndexEntry> entries;
  for (const KLineEntry& file : ListKLineFiles(m_folder))
    entries.push_back({file.securityId, file.version, file.size});
  // The stamp is taken over the index encoded with version 0, so it depends on the entries alone.
  // The index is then encoded again with the stamp in place; stamping that form would make the
  // version depend on itself.
  const int32_t version = Stamp(EncodeIndex(0, entries));
  if (version == heldVersion)
    return StatusOnly(200);
  return KLinePacket(KLineMode::kWhole, compress, EncodeIndex(version, entries));
}

ScriptedAnswer KLineService::FileAnswer(int32_t securityId, int32_t version, int64_t size, bool compress) {
  const auto file = ReadKLineFile(m_folder, securityId);
  if (!file)
    return StatusOnly(404);
  const auto bars = static_cast<int64_t>(kKLineBarSize), head = static_cast<int64_t>(kKLineHeadSize);
  // For a file of three bars (176 bytes), a held size of 80 passes, as (80 - 32) % 48 is 0, and
  // the last 96 bytes are sent. A size of 100 splits a bar and gets the whole file. A size of 176
  // passes too and gives an append packet without data.
  const bool prefix = version == KLineFileVersion(*file) && size >= head &&
                      size <= static_cast<int64_t>(file->size()) && (size - head) % bars == 0;
  ScriptedAnswer answer;
  answer.body = FilePacket(securityId, *file, prefix ? static_cast<size_t>(size) : 0, compress);
  return answer;
}

std::string KLineService::FilePacket(int32_t securityId, const std::string& file, size_t from, bool compress) {
  // The start is part of the key because clients holding different lengths of one file need
  // different packets.
  const auto key = std::make_tuple(securityId, from, compress);
  {
    const std::lock_guard guard(m_lock);
    const auto found = m_built.find(key);
    // The content is compared, not the version, since appending bars keeps the version.
    if (found != m_built.end() && found->second.file == file)
      return found->second.packet;
  }
  // Bars follow a head, so only the whole file starts at 0.
  const KLineMode mode = from == 0 ? KLineMode::kWhole : KLineMode::kAppend;
  // Encoded without the lock, so a long file does not hold up other queries. Two threads may build
  // the same packet; the later one replaces an equal entry or one for older content.
  std::string packet = EncodeKLinePacket(mode, compress, std::string_view(file).substr(from));
  const std::lock_guard guard(m_lock);
  // Each entry holds a full copy of its file, so the map is bounded: at 64 entries it is emptied
  // and fills again on demand.
  if (m_built.size() >= kMostBuilt)
    m_built.clear();
  m_built[key] = {file, packet};
  return packet;
}

void KLineService::SetFault(KLineQuery query, KLineFault fault, int times) {
  m_faults.Set(static_cast<int>(query), fault, times);
}

void KLineService::SetCompression(bool compress) { m_compress = compress; }

// Kept packets need no clearing, as they are checked against the file at each use.
void KLineService::Clear() {
  m_faults.Clear();
  m_compress = true;
}

bool ControlKLines(const Query& query, KLineService& service, std::string& error) {
  static const std::pair<const char*, KLineFault> kNames[] = {
      {"none", KLineFault::kNone},           {"head", KLineFault::kHeadOnly},
      {"seven", KLineFault::kSevenBytes},    {"length", KLineFault::kLengthOneOff},
      {"zlib", KLineFault::kCorruptStream},  {"unpacked", KLineFault::kUnpackedTooLong},
      {"404", KLineFault::kNotFound},        {"drop", KLineFault::kNoAnswer},
  };
  const auto other = [&service](const std::string& name, const std::string& value,
                                Changes& changes) {
    return name == "compress" &&
           QueueSwitch(value, changes, [&service](bool compress) { service.SetCompression(compress); });
  };
  return ControlFaults<KLineFault>(query, kNames, static_cast<int>(KLineQuery::kFile), service.m_faults,
                                   [&service] { service.Clear(); }, other, error);
}

}  // namespace Qn::Services
