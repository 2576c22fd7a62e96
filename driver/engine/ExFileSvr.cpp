#include "driver/engine/ExFileSvr.h"

#include "driver/engine/CheckStatus.h"
#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/DataTree.h"
#include "driver/engine/FileHeads.h"
#include "driver/engine/IndexUpdate.h"
#include "driver/engine/LocalFile.h"
#include "driver/engine/PacketUnpack.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/UpdatePacket.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

constexpr int32_t kCurrent = 0;
// Paths are built as in buffers of 260 characters.
constexpr int kMaxPath = 260;

// A local file against its index entry, by its head and length alone: a
// file shorter than a head, unreadable, of another structure or too long to
// name its length in a query is not extendable and is fetched whole.
struct LocalExFile {
  blk_QnExFile_FileHead head{};
  uint64_t length = 0;
  bool extendable = false;
  bool current = false;
};

LocalExFile ReadLocal(const CString& path, const KindIndexEntry& entry) {
  LocalExFile local;
  local.extendable = ReadLocalHead(path.GetString(), &local.head, sizeof local.head, local.length) &&
                     local.head.structId == entry.structId && local.length <= uint64_t{INT32_MAX};
  local.current = local.extendable && local.head.version == entry.version && local.head.revision == entry.revision;
  return local;
}

}  // namespace

ExFileSvr& ExFileSvr::GetInstance() {
  // Never destroyed: the timer mission keeps a pointer to it until the process ends.
  static ExFileSvr* const service = new ExFileSvr;
  return *service;
}

bool ExFileSvr::Start() {
  CString root = SysConfig::GetInstance()->GetAt(SysConfig::ExFileRoot);
  IO::Directory::FormatPath(root);
  if (!IO::Directory::Create(root.GetString())) {
    CLog::Write(u"fail to check dir of ExFile: %s", root.GetString());
    return false;
  }
  {
    const std::lock_guard lock(m_lock);
    m_root = root;
    m_address = SysConfig::GetInstance()->GetAt(SysConfig::ExFileUrl);
    CQnClientDataEngineInit::GetInstance()->RegisterOnce(OnTimer, this, kMissionPeriod, 0);
  }
  m_stopped = false;
  for (int i = 0; i < kStartTries; ++i)
    if (RefreshIndex(IndexSource::kDisk))
      return true;
  CLog::Write(u"fail to check ex-index on start.");
  return false;
}

void ExFileSvr::Stop() {
  m_stopped = true;
  const std::lock_guard lock(m_lock);
  m_exIndex.Clear();
  m_kindIndex.Clear();
  m_loadedKind.reset();
}

void ExFileSvr::OnTimer(void* service) {
  ExFileSvr& self = *static_cast<ExFileSvr*>(service);
  for (int i = 0; i < kTimerTries; ++i) {
    if (self.m_stopped || self.RefreshIndex(IndexSource::kMemory))
      return;
  }
  CLog::Write(u"fail to check ex-index(on timer).");
}

bool ExFileSvr::RefreshIndex(IndexSource source) {
  CString indexPath, address;
  int32_t held;
  {
    const std::lock_guard lock(m_lock);
    indexPath = ExIndexPath(m_root);
    address = m_address;
    if (source == IndexSource::kDisk)
      LoadIndexFile(indexPath, m_exIndex);
    held = m_exIndex.Version();
  }
  CString url;
  FormatQuery<ServiceQuery::ExIndex>(url, address.GetString(), held);
  Mem::MemSlice packet;
  switch (FetchPacket(ServiceQuery::ExIndex, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(u"fail to dnload ex-index.");
      return false;
    case PacketFetch::kCurrent:
      CLog::Write(u"ex-index is up-to-date.");
      return true;
    case PacketFetch::kBadPacket:
      CLog::Write(u"fail to parse ex-index packet.");
      return false;
    case PacketFetch::kPacket:
      break;
  }
  UpdateIndex<ExIndexEntry> fresh;
  switch (UnpackIndex(packet, indexPath, ZipPathOf(indexPath), fresh)) {
    case IndexUnpack::kUnpackFailed:
      CLog::Write(u"fail to unpacket ex-index.");
      return false;
    case IndexUnpack::kInvalid:
      CLog::Write(u"fail to open ex-index.");
      return false;
    case IndexUnpack::kTaken:
      break;
  }
  const std::lock_guard lock(m_lock);
  // The kinds' versions may have moved: the loaded per-kind index is checked again.
  m_kindIndex.Clear();
  m_loadedKind.reset();
  m_exIndex = std::move(fresh);
  return true;
}

void ExFileSvr::CheckFile(int32_t kind, int32_t id, CString& path, int32_t* status) {
  std::optional<KindIndexEntry> listed;
  {
    const std::lock_guard lock(m_lock);
    path = ExFilePath(m_root, kind, id);
    if (m_loadedKind == kind && path.GetLength() < kMaxPath)
      if (const KindIndexEntry* entry = m_kindIndex.Find(id))
        listed = *entry;
  }
  // A current file of the loaded kind is found without the lock, so that
  // callers on several threads check at once; a file replaced meanwhile is
  // renamed over whole, and a stale one is checked again under the lock.
  if (listed && ReadLocal(path, *listed).current) {
    m_lastStatus = kCurrent;
    if (status)
      *status = kCurrent;
    return;
  }
  const std::lock_guard lock(m_lock);
  path = ExFilePath(m_root, kind, id);
  int32_t outcome = kRetry;
  if (path.GetLength() >= kMaxPath) {
    path.Empty();
  } else {
    outcome = CheckKindIndex(kind);
    if (outcome != kCurrent)
      CLog::Write(u"fail to check fn-index %ld(exFile).", kind);
    else if ((outcome = CheckData(kind, id, path)) != kCurrent)
      CLog::Write(u"fail to check data.(exFile: %ld, %ld).", kind, id);
    // An older copy is still the caller's to read.
    if (outcome != kCurrent && !IO::File::Exists(path.GetString()))
      path.Empty();
  }
  m_lastStatus = outcome;
  if (status)
    *status = outcome;
}

int32_t ExFileSvr::CheckKindIndex(int32_t kind) {
  if (m_loadedKind == kind)
    return kCurrent;
  const ExIndexEntry* listed = m_exIndex.Find(kind);
  if (!listed) {
    CLog::Write(u"fail to find fn-index %ld(exfile).", kind);
    return kNotObtainable;
  }
  // The kind counts as loaded only once its index is current, so a failed
  // download leaves it to be checked again by the next request.
  m_loadedKind.reset();
  const CString indexPath = KindIndexPath(m_root, kind);
  if (LoadIndexFile(indexPath, m_kindIndex) && m_kindIndex.Version() == listed->version) {
    m_loadedKind = kind;
    return kCurrent;
  }
  CString url;
  FormatQuery<ServiceQuery::ExKindIndex>(url, m_address.GetString(), kind);
  Mem::MemSlice packet;
  switch (FetchPacket(ServiceQuery::ExKindIndex, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(u"fail to dnload fn-index %ld.(exfile)", kind);
      return kRetry;
    case PacketFetch::kCurrent:
    case PacketFetch::kBadPacket:
      CLog::Write(u"fail to parse fn-index packet(exfile, %ld), dnSize is %u bytes.", kind, packet.Size());
      return kRetry;
    case PacketFetch::kPacket:
      break;
  }
  if (!IO::Directory::CheckPath(indexPath.GetString())) {
    CLog::Write(u"fail to check path: %s.", indexPath.GetString());
    return kRetry;
  }
  // An index that does not parse leaves the copy read from disk in memory and on disk.
  switch (UnpackIndex(packet, indexPath, ZipPathOf(indexPath), m_kindIndex)) {
    case IndexUnpack::kUnpackFailed:
      CLog::Write(u"fail to unpacket fn-index to %s.", indexPath.GetString());
      return kRetry;
    case IndexUnpack::kInvalid:
      CLog::Write(u"fail to open fn-index %s.", indexPath.GetString());
      return kRetry;
    case IndexUnpack::kTaken:
      break;
  }
  m_loadedKind = kind;
  return kCurrent;
}

int32_t ExFileSvr::CheckData(int32_t kind, int32_t id, const CString& path) {
  const KindIndexEntry* entry = m_kindIndex.Find(id);
  if (!entry) {
    CLog::Write(u"fail to find %ld in fn-index %ld. (exFile, count = %u)", id, kind,
                static_cast<unsigned>(m_kindIndex.Count()));
    return kNotObtainable;
  }
  LocalExFile local = ReadLocal(path, *entry);
  if (local.current)
    return kCurrent;
  const int32_t from = local.extendable ? static_cast<int32_t>(local.length) : 0;

  CString url;
  FormatQuery<ServiceQuery::ExFile>(url, m_address.GetString(), kind, id, from);
  Mem::MemSlice packet;
  switch (FetchPacket(ServiceQuery::ExFile, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(u"fail to dnload %s.", url.GetString());
      return kRetry;
    case PacketFetch::kCurrent:
    case PacketFetch::kBadPacket:
      CLog::Write(u"fail to parse packet(exFile: %ld, %ld), dnSize is %u bytes.", kind, id, packet.Size());
      return kRetry;
    case PacketFetch::kPacket:
      break;
  }
  if (!IO::Directory::CheckPath(path.GetString())) {
    CLog::Write(u"fail to check path: %s", path.GetString());
    return kRetry;
  }
  if (IsAppendPacket(packet.DataPtr())) {
    // A tail continues the bytes the query offered; without them there is nothing to continue.
    if (from == 0) {
      CLog::Write(u"fail to seq-trans data, local file should not be empty.(exFile: %ld, %ld)", kind, id);
      return kNotObtainable;
    }
    local.head.version = entry->version;
    local.head.revision = entry->revision;
    const Mem::MemSlice tail = PacketPayload(packet);
    if (!AppendTail(path.GetString(), &local.head, sizeof local.head, local.length, tail.DataPtr(), tail.Size())) {
      CLog::Write(u"fail to save data to disk(exfile, seqTrans): %s.", path.GetString());
      return kRetry;
    }
    return kCurrent;
  }
  if (!UnpackUpdatePacket(packet, path.GetString(), ZipPathOf(path).GetString(), nullptr)) {
    CLog::Write(u"fail to unpacket to %s.", path.GetString());
    return kRetry;
  }
  return kCurrent;
}

}  // namespace Qn::Drive::Engine::FileSvr
