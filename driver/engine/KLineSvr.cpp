#include "driver/engine/KLineSvr.h"

#include <cstring>

#include "core/events/EventDispatcher.h"
#include "driver/engine/DataTree.h"
#include "driver/engine/KLineMerge.h"
#include "driver/engine/KLinePacket.h"
#include "driver/engine/ServiceQuery.h"
#include "driver/engine/SysConfig.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/FileContent.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

constexpr int kStartTries = 3;
constexpr int kTimerTries = 5;
// The download thread also looks at its stop flag this often.
constexpr int32_t kDownloadWaitMs = 1000;

// The whole file in a pool buffer; empty when it cannot be read.
Mem::MemSlice ReadWhole(const WCHAR* path) {
  Mem::MemSlice content;
  unsigned size = 0;
  if (uint8_t* bytes = IO::File::ReadAllBytes(path, size))
    content.Takeover(bytes, size);
  return content;
}

blk_KLine_File_Header HeadOf(const Mem::MemSlice& data) {
  blk_KLine_File_Header head{};
  if (!data.IsEmpty())
    std::memcpy(&head, data.DataPtr(), sizeof head);
  return head;
}

// The file query for the local bytes: their version and length, 0 and 0 when there are none.
CString FileQuery(const CString& address, int32_t securityId, const Mem::MemSlice& local) {
  CString url;
  FormatQuery<ServiceQuery::KLineFile>(url, address, securityId, HeadOf(local).version, local.Size());
  return url;
}

void Announce(int32_t securityId, int32_t value) {
  Core::EventDispatcher::GetInstance()->Stimulate(EVT_KLINE_DOWNLOADED, static_cast<uint32_t>(securityId),
                                                  static_cast<uint64_t>(int64_t{value}), 0);
}

}  // namespace

KLineSvr& KLineSvr::GetInstance() {
  static KLineSvr* const service = new KLineSvr;  // outlives the timer mission that points to it
  return *service;
}

bool KLineSvr::Start(const WCHAR* root, const WCHAR* address, TimerMissions& missions) {
  if (!m_thread.Start(DownloadLoop, this, TRUE, FALSE)) {
    CLog::Write(u"fail to start kline-async thread on init.");
    return false;
  }
  CString folder = root ? root : u"";
  folder.Replace(u'/', u'\\');
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'\\')
    folder += u'\\';
  {
    const std::lock_guard lock(m_lock);
    m_root = folder;
    m_address = address ? address : u"";
    ++m_indexTurn;  // an answer asked of the old address is not taken
  }
  missions.RegisterOnce(RunMission, this, kMissionPeriod, 0);
  bool refreshed = false;
  for (int i = 0; i < kStartTries && !refreshed; ++i)
    refreshed = RefreshIndex(IndexSource::Disk);
  m_stopped = false;
  if (!refreshed)
    CLog::Write(u"fail to update kline-index on init.");
  return refreshed;
}

bool KLineSvr::Start(TimerMissions& missions) {
  const SysConfig& config = *SysConfig::GetInstance();
  return Start(config.GetAt(SysConfig::HisHqPath), config.GetAt(SysConfig::KLineUrl), missions);
}

void KLineSvr::Stop() {
  m_stopped = true;
  {
    const std::lock_guard lock(m_lock);
    m_cache.clear();
    m_queue.Clear();
    m_index.Clear();
    ++m_indexTurn;
  }
  m_thread.Stop();
}

void KLineSvr::RunMission(void* service) { static_cast<KLineSvr*>(service)->RefreshOnTimer(); }

void KLineSvr::RefreshOnTimer() {
  for (int i = 0; i < kTimerTries; ++i) {
    if (m_stopped)
      return;
    if (RefreshIndex(IndexSource::Memory))
      return;
  }
  CLog::Write(u"fail to update kline-index.(on timer)");
}

bool KLineSvr::RefreshIndex(IndexSource source) {
  CString url;
  uint64_t asked;
  {
    const std::lock_guard lock(m_lock);
    if (source == IndexSource::Disk) {
      m_index.Clear();
      const Mem::MemSlice saved = ReadWhole(KLineIndexPath(m_root));
      UpdateIndex<KLineIndexEntry>::Parse(saved.DataPtr(), saved.Size(), m_index);
      ++m_indexTurn;
    }
    FormatQuery<ServiceQuery::KLineIndex>(url, m_address, m_index.Version());
    asked = m_indexTurn;
  }
  Http::CSyncDnload download;
  if (!SendQuery(download, ServiceQuery::KLineIndex, url))
    return false;
  const Mem::MemSlice& body = download.Rsp().Body();
  if (body.Size() == 0) {
    CLog::Write(u"kline-index is up-to-date.");
    return true;
  }
  if (!CheckKLinePacket(body.DataPtr(), body.Size())) {
    CLog::Write(u"fail to open kline-index packet.");
    return false;
  }
  Mem::MemSlice data;
  if (!UnpackKLinePacket(body, data)) {
    CLog::Write(u"fail to unpacket kline-index.");
    return false;
  }
  // An invalid index neither replaces the one held nor its file.
  UpdateIndex<KLineIndexEntry> fresh;
  if (!UpdateIndex<KLineIndexEntry>::Parse(data.DataPtr(), data.Size(), fresh)) {
    CLog::Write(u"fail to parse kline-index.");
    return false;
  }
  const std::lock_guard lock(m_lock);
  // A start, a stop or another refresh replaced the index asked for: this
  // answer, about an older index or another folder, would undo theirs.
  if (asked != m_indexTurn)
    return false;
  const CString path = KLineIndexPath(m_root);
  if (!IO::Directory::CheckPath(path))
    CLog::Write(u"fail to check path: %s", path);
  else if (!ReplaceFileContent(path, data.DataPtr(), data.Size()))
    CLog::Write(u"fail to save kline-index to : %s", path);
  m_index = std::move(fresh);
  ++m_indexTurn;
  return true;
}

Mem::MemSlice KLineSvr::ReadLocal(int32_t securityId) const {
  Mem::MemSlice data = ReadWhole(KLineFilePath(m_root, securityId));
  if (!IsDayFile(data.DataPtr(), data.Size()))
    data.Dispose();
  return data;
}

int KLineSvr::GetBuf(int32_t securityId, Mem::MemSlice& data, int* status) {
  const std::lock_guard lock(m_lock);
  data.Dispose();
  if (m_stopped)
    return 0;
  const bool synchronous = !status || *status == -3;
  if (status)
    *status = 0;
  if (!synchronous) {
    const auto cached = m_cache.find(securityId);
    if (cached != m_cache.end()) {
      data = cached->second.data;
      if (cached->second.state == KLINE_READY)
        m_cache.erase(cached);
      return 1;
    }
  }
  const KLineIndexEntry* entry = m_index.Find(securityId);
  if (!entry) {
    CLog::Write(u"fail to find %ld in kline-index(count = %ld).", securityId, static_cast<int32_t>(m_index.Count()));
    if (status)
      *status = -1;
    return 0;
  }
  Mem::MemSlice local = ReadLocal(securityId);
  if (HeadOf(local).version == entry->version && int64_t{local.Size()} == int64_t{entry->size}) {
    data = local;
    return 1;
  }
  if (synchronous) {
    Http::CSyncDnload download;
    Mem::MemSlice merged;
    if (SendQuery(download, ServiceQuery::KLineFile, FileQuery(m_address, securityId, local)) &&
        Merge(securityId, local, download.Rsp().Body(), merged) != MergeResult::Failed) {
      data = merged;
      return 1;
    }
    if (status)
      *status = -2;
    data = local;
    return 1;
  }
  m_currentSecurity = securityId;
  std::erase_if(m_cache, [&](const auto& cached) {
    return cached.first != m_currentSecurity && cached.second.state != KLINE_DOWNLOADING;
  });
  m_cache.insert_or_assign(securityId, KLineCacheEntry{securityId, local, KLINE_QUEUED});
  m_queue.Clear();
  m_queue.Enqueue(securityId);
  m_thread.Set();
  data = local;
  return 1;
}

DWORD KLineSvr::DownloadLoop(void* service) {
  KLineSvr& self = *static_cast<KLineSvr*>(service);
  while (!self.m_thread.ExitSigal()) {
    if (self.m_thread.WaitHandle().Wait(kDownloadWaitMs) && !self.m_thread.ExitSigal())
      self.DownloadNext();
  }
  return 0;
}

void KLineSvr::DownloadNext() {
  int32_t securityId = 0;
  CString url;
  {
    const std::lock_guard lock(m_lock);
    if (!m_queue.Dequeue(securityId)) {
      m_thread.Reset();  // under the lock, so a request queued meanwhile sets it again after
      return;
    }
    const auto cached = m_cache.find(securityId);
    if (cached == m_cache.end())
      return;
    cached->second.state = KLINE_DOWNLOADING;
    url = FileQuery(m_address, securityId, cached->second.data);
  }
  Http::CSyncDnload download;
  const bool fetched = SendQuery(download, ServiceQuery::KLineFile, url);
  int32_t value = -2;
  {
    const std::lock_guard lock(m_lock);
    const auto cached = m_cache.find(securityId);
    if (!fetched) {
      if (cached != m_cache.end())
        m_cache.erase(cached);
    } else {
      if (cached == m_cache.end())
        return;
      Mem::MemSlice merged;
      const MergeResult result = Merge(securityId, cached->second.data, download.Rsp().Body(), merged);
      m_cache.erase(cached);
      if (result == MergeResult::Failed) {
        CLog::Write(u"fail to deal with kline-data(%ld) at the end of Async-dn.", securityId);
        value = -1;
      } else {
        // Bytes that could not be saved still reach the caller once; the event says they were not saved.
        if (securityId == m_currentSecurity)
          m_cache.insert_or_assign(securityId, KLineCacheEntry{securityId, merged, KLINE_READY});
        value = result == MergeResult::Saved ? 0 : -1;
      }
    }
  }
  // Followers may ask again from this thread, so the lock is released first.
  Announce(securityId, value);
}

KLineSvr::MergeResult KLineSvr::Merge(int32_t securityId, const Mem::MemSlice& local, const Mem::MemSlice& body,
                                      Mem::MemSlice& merged) {
  switch (MergeKLineAnswer(securityId, local, body, m_index.Find(securityId), merged)) {
    case KLineMerge::WholeFile:
      return Save(securityId, merged, u"fail to check kline path: %s");
    case KLineMerge::Appended:
      return Save(securityId, merged, u"fail to save kline-data after seq-trans:%s");
    case KLineMerge::Failed:
      break;
  }
  return MergeResult::Failed;
}

KLineSvr::MergeResult KLineSvr::Save(int32_t securityId, const Mem::MemSlice& data, const WCHAR* failure) const {
  const CString path = KLineFilePath(m_root, securityId);
  if (IO::Directory::CheckPath(path) && ReplaceFileContent(path, data.DataPtr(), data.Size()))
    return MergeResult::Saved;
  CLog::Write(failure, path);
  return MergeResult::NotSaved;
}

}  // namespace Qn::Drive::Engine::FileSvr
