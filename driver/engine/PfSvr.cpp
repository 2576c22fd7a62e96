#include "driver/engine/PfSvr.h"

#include "driver/engine/ClientDataEngineInit.h"
#include "driver/engine/DataTree.h"
#include "driver/engine/IndexUpdate.h"
#include "driver/engine/LocalFile.h"
#include "driver/engine/PacketUnpack.h"
#include "driver/engine/PieceTail.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/UpdatePacket.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "driver/tables/PieceFile.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

// The two indexes of the service are asked for alike; only the texts differ.
struct IndexTexts {
  ServiceQuery query;
  const WCHAR* fileName;
  const WCHAR* zipName;
  const WCHAR* failedDownload;
  const WCHAR* upToDate;
  const WCHAR* badPacket;
  const WCHAR* append;
  const WCHAR* unpackFailed;
};

constexpr IndexTexts kPfTexts = {
    .query = ServiceQuery::PFIndex,
    .fileName = u"PFIndex.dat",
    .zipName = u"PFIndex.zip",
    .failedDownload = u"fail to dnload pf-index.",
    .upToDate = u"pf-index is up-to-date.",
    .badPacket = u"fail to open pf-index packet.",
    .append = u"pf-index packet should be re-trans.",
    .unpackFailed = u"fail to unpacket pf-index.",
};
constexpr IndexTexts kTabUpdateTexts = {
    .query = ServiceQuery::TabUpdateIndex,
    .fileName = u"TabUpdateIndex.dat",
    .zipName = u"TabUpdateIndex.zip",
    .failedDownload = u"fail to dnLoad pf-uIndex.",
    .upToDate = u"pf-uIndex is up-to-date.",
    .badPacket = u"fail to open pf-uindex packet.",
    .append = u"pf-uindex packet should be re-trans.",
    .unpackFailed = u"fail to unpacket pf-uindex.",
};

template <class Map>
int32_t Lookup(const Map& map, int32_t key) {
  const auto found = map.find(key);
  return found == map.end() ? -1 : found->second;
}

}  // namespace

PfSvr& PfSvr::GetInstance() {
  // Never destroyed: the timer mission keeps a pointer to it until the process ends.
  static PfSvr* const service = new PfSvr;
  return *service;
}

bool PfSvr::Start() {
  CString root = SysConfig::GetInstance()->GetAt(SysConfig::StockRoot);
  IO::Directory::FormatPath(root);
  {
    const std::lock_guard lock(m_lock);
    m_root = root;
    m_address = SysConfig::GetInstance()->GetAt(SysConfig::PfUrl);
    CQnClientDataEngineInit::GetInstance()->RegisterOnce(OnTimer, this, kMissionPeriod, 0);
  }
  m_stopped = false;
  for (int i = 0; i < kStartTries; ++i)
    if (RefreshIndex())
      return true;
  CLog::Write(u"fail to update pf-index on init.");
  return false;
}

void PfSvr::Stop() {
  m_stopped = true;
  const std::lock_guard lock(m_lock);
  m_pf = PfIndex();
  m_tabUpdate.Clear();
  m_tableIndex.Clear();
  m_tableId = 0;
}

void PfSvr::OnTimer(void* service) {
  PfSvr& self = *static_cast<PfSvr*>(service);
  for (int i = 0; i < kTimerTries; ++i)
    if (self.m_stopped || self.RefreshIndex())
      return;
  CLog::Write(u"fail to update pf-index.(on timer).");
}

bool PfSvr::RequestIndex(IndexKind kind, int32_t held, Mem::MemSlice& content) {
  const IndexTexts& texts = kind == IndexKind::kPf ? kPfTexts : kTabUpdateTexts;
  CString root, url;
  {
    const std::lock_guard lock(m_lock);
    root = m_root;
    if (kind == IndexKind::kPf)
      FormatQuery<ServiceQuery::PFIndex>(url, m_address.GetString(), held);
    else
      FormatQuery<ServiceQuery::TabUpdateIndex>(url, m_address.GetString(), held);
  }
  Mem::MemSlice packet;
  switch (FetchPacket(texts.query, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(texts.failedDownload);
      return false;
    case PacketFetch::kCurrent:
      CLog::Write(texts.upToDate);
      content.Dispose();
      return true;
    case PacketFetch::kBadPacket:
      CLog::Write(texts.badPacket);
      return false;
    case PacketFetch::kPacket:
      break;
  }
  if (IsAppendPacket(packet.DataPtr())) {
    CLog::Write(texts.append);
    return false;
  }
  if (!UnpackTableUpdatePacket(packet, (root + texts.fileName).GetString(), (root + texts.zipName).GetString(),
                               &content)) {
    CLog::Write(texts.unpackFailed);
    return false;
  }
  return true;
}

bool PfSvr::RefreshIndex() {
  int32_t pfHeld, tabHeld;
  {
    const std::lock_guard lock(m_lock);
    pfHeld = m_pf.version;
    tabHeld = m_tabUpdate.Version();
  }
  Mem::MemSlice pfContent, tabContent;
  if (!RequestIndex(IndexKind::kPf, pfHeld, pfContent)) {
    CLog::Write(u"fail to update pf-index.");
    return false;
  }
  if (!RequestIndex(IndexKind::kTabUpdate, tabHeld, tabContent)) {
    CLog::Write(u"fail to update pf-uIndex.");
    return false;
  }
  // Each index is parsed into new maps and taken only when it parses, so a
  // spoilt answer leaves the tables found as before.
  std::optional<PfIndex> pf;
  if (!pfContent.IsEmpty()) {
    PfIndex parsed;
    if (ForEachIndexEntry<PFIndexEntry>(pfContent.DataPtr(), pfContent.Size(), parsed.version,
                                        [&](const PFIndexEntry& entry) {
                                          parsed.iidToFile.try_emplace(entry.indicatorId, entry.fileId);
                                          parsed.fileToTable.try_emplace(entry.fileId, entry.tableId);
                                        }))
      pf = std::move(parsed);
    else
      CLog::Write(u"fail to parse pf-index after dnload.");
  }
  std::optional<UpdateIndex<TabUpdateIndexEntry>> tabUpdate;
  if (!tabContent.IsEmpty()) {
    UpdateIndex<TabUpdateIndexEntry> parsed;
    if (UpdateIndex<TabUpdateIndexEntry>::Parse(tabContent.DataPtr(), tabContent.Size(), parsed))
      tabUpdate = std::move(parsed);
    else
      CLog::Write(u"fail to parse pf-uindex after dnload.");
  }
  const std::lock_guard lock(m_lock);
  if (pf)
    m_pf = std::move(*pf);
  if (tabUpdate) {
    m_tableIndex.Clear();
    m_tableId = 0;
    m_tabUpdate = std::move(*tabUpdate);
  }
  if (pf || tabUpdate)
    MapIndexFiles();
  return (pfContent.IsEmpty() || pf) && (tabContent.IsEmpty() || tabUpdate);
}

void PfSvr::MapIndexFiles() {
  for (const TabUpdateIndexEntry& entry : m_tabUpdate.Entries())
    m_pf.fileToTable.try_emplace(entry.indexFileId, entry.tableId);
}

int32_t PfSvr::FileIdOf(int32_t indicatorId) const {
  const std::lock_guard lock(m_lock);
  return Lookup(m_pf.iidToFile, indicatorId);
}

int32_t PfSvr::TableIdOf(int32_t fileId) const {
  const std::lock_guard lock(m_lock);
  return Lookup(m_pf.fileToTable, fileId);
}

CString PfSvr::IndexFilePath(int32_t tableId) {
  int32_t fileId;
  {
    const std::lock_guard lock(m_lock);
    const TabUpdateIndexEntry* listed = m_tabUpdate.Find(tableId);
    fileId = listed ? listed->indexFileId : -1;
  }
  return DataFilePath(fileId);
}

CString PfSvr::DataFilePath(int32_t fileId) {
  int32_t tableId;
  CString path;
  {
    const std::lock_guard lock(m_lock);
    tableId = Lookup(m_pf.fileToTable, fileId);
    if (tableId < 1)
      return CString();
    path = PieceFilePath(m_root, tableId, fileId);
  }
  const std::lock_guard update(m_update);
  std::optional<TableIndexEntry> entry;
  if (!CheckTableIndex(tableId, fileId, entry)) {
    CLog::Write(u"fail to update pf-tabIndex");
    CLog::Write(u"fail to check pf-tabIndex(%ld).", tableId);
    return CString();
  }
  if (!entry) {
    CLog::Write(u"fail to find (%ld) in pf-tabIndex(%ld).", fileId, tableId);
    return CString();
  }
  // Only the head is read: stamps that match on a file whose length keeps
  // its head's rule make it current.
  PFDHead head{};
  uint64_t length = 0;
  if (!ReadLocalHead(path.GetString(), &head, sizeof head, length))
    head = PFDHead{};
  if (head.version == entry->e4 && head.stamp1 == entry->e0 && head.stamp2 == entry->e1 &&
      PieceHeadFits(head, length))
    return path;
  const uint32_t offered = length > UINT32_MAX ? 0 : static_cast<uint32_t>(length);
  if (!RequestData(tableId, fileId, path, *entry, head.version, offered)) {
    CLog::Write(u"fail to update pf-data.");
    return CString();
  }
  return path;
}

std::optional<TableIndexEntry> PfSvr::FindEntry(int32_t tableId, int32_t fileId) const {
  const TableIndexEntry* found = m_tableId == tableId ? m_tableIndex.Find(fileId) : nullptr;
  return found ? std::optional(*found) : std::nullopt;
}

bool PfSvr::CheckTableIndex(int32_t tableId, int32_t fileId, std::optional<TableIndexEntry>& entry) {
  int32_t held;
  {
    const std::lock_guard lock(m_lock);
    if (m_tableId != tableId)
      m_tableId = LoadIndexFile(TableIndexPath(m_root, tableId), m_tableIndex) ? tableId : 0;
    held = m_tableIndex.Version();
    const TabUpdateIndexEntry* listed = m_tabUpdate.Find(tableId);
    if (held == (listed ? listed->version : -1)) {
      entry = FindEntry(tableId, fileId);
      return true;
    }
  }
  return RequestTableIndex(tableId, held, fileId, entry);
}

bool PfSvr::RequestTableIndex(int32_t tableId, int32_t held, int32_t fileId, std::optional<TableIndexEntry>& entry) {
  CString url, target;
  {
    const std::lock_guard lock(m_lock);
    FormatQuery<ServiceQuery::TableIndex>(url, m_address.GetString(), tableId, held);
    target = TableIndexPath(m_root, tableId);
  }
  Mem::MemSlice packet;
  switch (FetchPacket(ServiceQuery::TableIndex, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(u"fail to update pf-tabIndex(%ld).", tableId);
      return false;
    case PacketFetch::kCurrent: {
      CLog::Write(u"pf-tabIndex(%ld) is up-to-date.", tableId);
      const std::lock_guard lock(m_lock);
      entry = FindEntry(tableId, fileId);
      return true;
    }
    case PacketFetch::kBadPacket:
      CLog::Write(u"fail to open pf-tabindex(%ld).", tableId);
      return false;
    case PacketFetch::kPacket:
      break;
  }
  Mem::MemSlice content;
  if (!UnpackTableUpdatePacket(packet, target.GetString(), ZipPathOf(target).GetString(), &content)) {
    CLog::Write(u"fail to unpacket pf-tabIndex(%ld).", tableId);
    return false;
  }
  // The lookup uses the index just taken, under the same hold of the lock.
  const std::lock_guard lock(m_lock);
  m_tableIndex.Clear();
  m_tableId = 0;
  if (!UpdateIndex<TableIndexEntry>::Parse(content.DataPtr(), content.Size(), m_tableIndex)) {
    CLog::Write(u"fail to open pf-tabindex(%ld) after dnload.", tableId);
    return false;
  }
  m_tableId = tableId;
  entry = FindEntry(tableId, fileId);
  return true;
}

bool PfSvr::RequestData(int32_t tableId, int32_t fileId, const CString& path, const TableIndexEntry& entry,
                        int32_t localVersion, uint32_t localLength) {
  CString url;
  {
    const std::lock_guard lock(m_lock);
    FormatQuery<ServiceQuery::PieceFile>(url, m_address.GetString(), tableId, fileId, localVersion, localLength);
  }
  Mem::MemSlice packet;
  switch (FetchPacket(ServiceQuery::PieceFile, url, packet)) {
    case PacketFetch::kFailed:
      CLog::Write(u"fail to dnLoad pf-data.(%ld, %ld)", tableId, fileId);
      return false;
    case PacketFetch::kCurrent:
    case PacketFetch::kBadPacket:
      CLog::Write(u"fail to open pf-data packet.(%ld, %ld)", tableId, fileId);
      return false;
    case PacketFetch::kPacket:
      break;
  }
  if (IsAppendPacket(packet.DataPtr())) {
    const Mem::MemSlice tail = PacketPayload(packet);
    if (tail.Size() == 0) {
      CLog::Write(u"fail to unpacket pf-data, seq-size = 0.(%ld, %ld)", tableId, fileId);
      return false;
    }
    if (!AppendPieceTail(path, tail.DataPtr(), tail.Size(), entry)) {
      CLog::Write(u"fail to append pf-data(seqTrans).(%ld, %ld)", tableId, fileId);
      return false;
    }
    return true;
  }
  if (!UnpackTableUpdatePacket(packet, path.GetString(), ZipPathOf(path).GetString(), nullptr)) {
    CLog::Write(u"fail to unpacket pf-data packet.(%ld, %ld)", tableId, fileId);
    return false;
  }
  return true;
}

}  // namespace Qn::Drive::Engine::FileSvr
