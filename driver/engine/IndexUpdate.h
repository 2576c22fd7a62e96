#pragma once
// The steps an update service takes with its indexes: ask its data service
// for a packet, read an index file from disk, and take a new index only when
// it parsed. A new index file is written beside the old one and takes its
// place only then, so an answer that does not parse leaves the index held,
// its version and its file as they were. The services log their own texts.
#include "driver/engine/ServiceQuery.h"
#include "driver/engine/UpdateIndex.h"
#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"
#include "platform/base/FileContent.h"

namespace Qn::Drive::Engine {

enum class PacketFetch {
  kFailed,     // no answer with status 200 in time, or no query to send
  kCurrent,    // an empty answer where the query takes it as "the copy held is current"
  kBadPacket,  // the answer failed the common packet check
  kPacket,     // a checked packet
};

// Sends a URL made by FormatQuery; the answer passes the check of the
// query's service. The answer's body is in `body` whenever
// one came (kCurrent, kBadPacket, kPacket).
PacketFetch FetchPacket(ServiceQuery query, const CString& url, Mem::MemSlice& body);

// Empties the index, then reads the index file into it; false, the index
// left empty, when the file is missing, unreadable or invalid.
template <class Entry>
bool LoadIndexFile(const CString& path, UpdateIndex<Entry>& index) {
  index.Clear();
  std::vector<BYTE> content;
  return ReadFileContent(path.GetString(), content) && UpdateIndex<Entry>::Parse(content.data(), content.size(), index);
}

// The content of an index packet, unpacked without touching its target: a
// plain payload as it is, a zipped one extracted (through zipPath) to a file
// beside the target, which Keep renames over it and which goes otherwise.
class IndexPacketContent {
 public:
  explicit IndexPacketContent(const CString& target) : m_target(target) {}
  ~IndexPacketContent();
  IndexPacketContent(const IndexPacketContent&) = delete;
  IndexPacketContent& operator=(const IndexPacketContent&) = delete;

  // For a packet that passed the common check; false (logged by the unpack step) when it cannot be unpacked.
  bool Unpack(const Mem::MemSlice& packet, const CString& zipPath);
  const Mem::MemSlice& Content() const { return m_content; }
  // Puts the content in the target's place; logs "fail to save file.(%s)" when it cannot.
  void Keep();

 private:
  CString m_target;
  CString m_extracted;  // Linux path of the extraction beside the target; empty for a plain payload
  Mem::MemSlice m_content;
};

enum class IndexUnpack { kUnpackFailed, kInvalid, kTaken };

// Unpacks a checked index packet into `index` when it parses, and only then
// replaces the index file `target`; otherwise index and file stay. A plain
// index that parsed is taken even when its file cannot be written.
template <class Entry>
IndexUnpack UnpackIndex(const Mem::MemSlice& packet, const CString& target, const CString& zipPath,
                        UpdateIndex<Entry>& index) {
  IndexPacketContent unpacked(target);
  if (!unpacked.Unpack(packet, zipPath))
    return IndexUnpack::kUnpackFailed;
  const Mem::MemSlice& content = unpacked.Content();
  if (!UpdateIndex<Entry>::Parse(content.DataPtr(), content.Size(), index))
    return IndexUnpack::kInvalid;
  unpacked.Keep();
  return IndexUnpack::kTaken;
}

}  // namespace Qn::Drive::Engine
