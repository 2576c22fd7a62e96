#include "driver/engine/HisRealSvr.h"

#include <algorithm>

#include "driver/engine/CheckStatus.h"
#include "driver/engine/DataTree.h"
#include "driver/engine/PacketUnpack.h"
#include "driver/engine/ServiceQuery.h"
#include "driver/engine/UpdateIndex.h"
#include "driver/engine/UpdatePacket.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/FileContent.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"

namespace Qn::Drive::Engine::FileSvr {

namespace {

using IO::CLog;

constexpr int kFailedDownload = -2;

// The query of a kind; empty (never sent) for a kind that has none.
CString QueryOf(const CString& address, int32_t kind, int32_t securityId, int32_t date) {
  CString url;
  switch (kind) {
    case IntradayIndex: FormatQuery<ServiceQuery::IntradayIndex>(url, address, securityId); break;
    case IntradayDeal: FormatQuery<ServiceQuery::IntradayDeal>(url, address, securityId, date); break;
    case IntradayHr5: FormatQuery<ServiceQuery::IntradayHr5>(url, address, securityId, date); break;
    case IntradayMik: FormatQuery<ServiceQuery::IntradayMik>(url, address, securityId, date); break;
    default: break;
  }
  return url;
}

// The query whose time-out a kind's request takes; a kind without query sends nothing.
ServiceQuery QueryKind(int32_t kind) {
  static constexpr ServiceQuery kQueries[] = {ServiceQuery::IntradayIndex, ServiceQuery::IntradayDeal,
                                              ServiceQuery::IntradayHr5, ServiceQuery::IntradayMik};
  return kQueries[std::clamp(kind, 0, 3)];
}

bool ReadIndex(const CString& path, std::vector<int32_t>& dates) {
  std::vector<BYTE> bytes;
  return ReadFileContent(path, bytes) && ParseIntradayIndex(bytes.data(), bytes.size(), dates);
}

void SetStatus(int* status, int value) {
  if (status)
    *status = value;
}

}  // namespace

HisRealSvr* HisRealSvr::GetInstance() {
  static HisRealSvr instance;
  return &instance;
}

bool HisRealSvr::Start() {
  return Start(Core::SystemPath::GetInstance()->GetHisRealPath(), Core::UserInfo::SysInfo()->GetHishqUrl());
}

bool HisRealSvr::Start(const CString& root, const CString& address) {
  {
    const std::scoped_lock lock(m_lock, m_queueLock);
    m_root = root;
    IO::Directory::FormatPath(m_root);
    m_address = address;
  }
  return m_worker.Start(WorkerLoop, this, FALSE, FALSE) == 1 || !m_worker.ExitSigal();
}

void HisRealSvr::Stop() { m_worker.Stop(); }

DWORD HisRealSvr::WorkerLoop(void* service) {
  HisRealSvr& self = *static_cast<HisRealSvr*>(service);
  while (!self.m_worker.ExitSigal()) {
    self.m_worker.WaitHandle().Wait();
    for (HisRealReq request; !self.m_worker.ExitSigal();) {
      {
        const std::lock_guard lock(self.m_queueLock);
        if (!self.m_queue.Dequeue(request))
          break;
      }
      self.Serve(request);
    }
  }
  return 0;
}

void HisRealSvr::Serve(const HisRealReq& request) {
  int status = kSynchronous;
  if (request.type == HisRealReq::kWholeDay) {
    CStringArray paths;
    DayPaths(request.securityId, request.date, paths, &status);
  } else {
    CString path;
    FilePath(request.kind, request.securityId, request.date, path, &status);
  }
}

void HisRealSvr::Enqueue(const HisRealReq& request) {
  m_queue.Enqueue(request);
  m_worker.Set();
}

bool HisRealSvr::Answers(int* status) const {
  if (Configured())
    return true;
  SetStatus(status, kFailedDownload);
  return false;
}

bool HisRealSvr::IndexReady(int32_t securityId, int* status) {
  if (!Answers(status))
    return false;
  if (CheckIndex(securityId))
    return true;
  CLog::Write(u"fail to check index(hisReal: %ld).", securityId);
  SetStatus(status, m_lastStatus);
  return false;
}

int HisRealSvr::IndexPath(int32_t securityId, CString& path) {
  const std::lock_guard lock(m_lock);
  path.Empty();
  if (!IndexReady(securityId, nullptr))
    return 0;
  path = IntradayIndexPath(m_root, securityId);
  return 1;
}

int HisRealSvr::FilePath(int32_t kind, int32_t securityId, int32_t date, CString& path, int* status) {
  if (status && *status != kSynchronous) {
    const std::lock_guard lock(m_queueLock);
    path.Empty();
    if (!Answers(status))
      return 0;
    *status = 0;
    const CString local = IntradayFilePath(m_root, kind, securityId, date);
    if (!local.IsEmpty() && IO::File::Exists(local)) {
      path = local;
      return 1;
    }
    Enqueue({securityId, kind, date, HisRealReq::kOneFile});
    return 1;
  }
  const std::lock_guard lock(m_lock);
  path.Empty();
  if (!IndexReady(securityId, status))
    return 0;
  // The newest indexed day not after the date, zeros skipped; it only has
  // to exist, the file asked for is still the date's own.
  const auto covering = std::find_if(m_dates.rbegin(), m_dates.rend(),
                                     [date](int32_t indexed) { return indexed != 0 && indexed <= date; });
  if (covering == m_dates.rend() || *covering < 0) {
    CLog::Write(u"fail to find %ld in index(hisReal: %ld).", date, securityId);
    SetStatus(status, kNotObtainable);
    return 0;
  }
  if (!CheckFile(kind, securityId, date)) {
    CLog::Write(u"fail to check hisReal data.(%ld, %ld).", securityId, date);
    SetStatus(status, m_lastStatus);
    return 0;
  }
  SetStatus(status, 0);
  path = IntradayFilePath(m_root, kind, securityId, date);
  return 1;
}

int HisRealSvr::DayPaths(int32_t securityId, int32_t date, CStringArray& paths, int* status) {
  if (status && *status != kSynchronous) {
    const std::lock_guard lock(m_queueLock);
    paths.RemoveAll();
    if (!Answers(status))
      return 0;
    *status = 0;
    Enqueue({securityId, -1, date, HisRealReq::kWholeDay});
    return 1;
  }
  const std::lock_guard lock(m_lock);
  paths.RemoveAll();
  if (!IndexReady(securityId, status))
    return 0;
  paths.SetSize(IntradayMik + 1);
  for (int32_t kind = IntradayDeal; kind <= IntradayMik; ++kind) {
    if (!CheckFile(kind, securityId, date)) {
      paths.RemoveAll();
      SetStatus(status, m_lastStatus);
      return 0;
    }
    paths.SetAt(kind, IntradayFilePath(m_root, kind, securityId, date));
  }
  SetStatus(status, 0);
  return 1;
}

bool HisRealSvr::CheckIndex(int32_t securityId) {
  if (!m_dates.empty() && m_indexOf == securityId)
    return true;
  const CString path = IntradayIndexPath(m_root, securityId);
  std::vector<int32_t> dates;
  if (!ReadIndex(path, dates)) {
    if (!Fetch(IntradayIndex, securityId, QueryOf(m_address, IntradayIndex, securityId, 0), path))
      return false;
    if (!ReadIndex(path, dates)) {
      CLog::Write(u"fail to open index(hisReal, %ld): %s.", securityId, path);
      return false;
    }
  }
  m_dates = std::move(dates);
  m_indexOf = securityId;
  m_lastStatus = 0;
  return true;
}

bool HisRealSvr::CheckFile(int32_t kind, int32_t securityId, int32_t date) {
  const CString path = IntradayFilePath(m_root, kind, securityId, date);
  if (!path.IsEmpty() && IO::File::Exists(path))
    return true;
  if (!Fetch(kind, securityId, QueryOf(m_address, kind, securityId, date), path))
    return false;
  m_lastStatus = 0;
  return true;
}

bool HisRealSvr::Fetch(int32_t kind, int32_t securityId, const CString& url, const CString& path) {
  const bool index = kind == IntradayIndex;
  Http::CSyncDnload download;
  if (!SendQuery(download, QueryKind(kind), url)) {
    if (index)
      CLog::Write(u"fail to dnload index(hisReal, %ld).", securityId);
    else
      CLog::Write(u"fail to dnload :%s", url);
    m_lastStatus = kFailedDownload;
    return false;
  }
  m_lastStatus = kNotObtainable;
  const Mem::MemSlice& body = download.Rsp().Body();
  if (!CheckUpdatePacket(body.DataPtr(), body.Size())) {
    if (index)
      CLog::Write(u"fail to parse index-packet(hisReal, %ld).", securityId);
    else
      CLog::Write(u"fail to parse packet(hisReal, %s).", path);
    return false;
  }
  if (!IO::Directory::CheckPath(path)) {
    CLog::Write(u"fail to create path: (%s).", path);
    return false;
  }
  // No temporary path: a zipped answer fails here.
  if (!UnpackUpdatePacket(body, path, nullptr, nullptr)) {
    if (index)
      CLog::Write(u"fail to unpack index(hisReal, %ld).", securityId);
    else
      CLog::Write(u"fail to unpacket(%s).", path);
    return false;
  }
  return true;
}

}  // namespace Qn::Drive::Engine::FileSvr
