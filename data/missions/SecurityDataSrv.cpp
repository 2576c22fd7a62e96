#include "data/missions/SecurityDataSrv.h"

#include <climits>
#include <cstring>

#include "core/events/EventDispatcher.h"
#include "data/datafile/DataFileKinds.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/missions/MissionPacket.h"
#include "data/missions/MissionThreads.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/status/DataStatus.h"
#include "data/status/SystemDataFolder.h"
#include "driver/io/CLog.h"
#include "platform/base/PrivateProfile.h"

namespace Qn::Data {

namespace {

using Drive::IO::CLog;

constexpr uint32_t kTasksStartEvent = 43;
constexpr uint32_t kTasksStopEvent = 44;
constexpr const char16_t* kMineSection = u"mine";

// The number of a data fid text: lower case, without a trailing ".dat".
int32_t FidNumber(CString fid) {
  fid.MakeLower();
  if (fid.GetLength() >= 4 && fid.Right(4) == u".dat")
    fid = fid.Left(fid.GetLength() - 4);
  return DataStatus::IniNumber(fid);
}

}  // namespace

IMPLEMENT_DYNAMIC(SecurityDataSrv, SecurityDataThread)

SecurityDataSrv::SecurityDataSrv(const MissionThreadSettings& settings, MissionThreads* owner)
    : SecurityDataThread(settings, owner) {
  Follow(true);
}

SecurityDataSrv::~SecurityDataSrv() {
  Follow(false);
  CLog::Write(u"盘中实时任务线程退出[SecurityDataSrv][%d]", m_settings.index);
}

MissionThreadPtr SecurityDataSrv::Create(const MissionThreadSettings& settings, MissionThreads* owner) {
  return Started(new SecurityDataSrv(settings, owner), u"创建盘中实时任务[SecurityDataSrv][%d]",
                 u"创建盘中实时任务失败[SecurityDataSrv][%d]");
}

MissionThreadPtr SecurityDataSrv::Recreate(const MissionThreadSettings& settings) const {
  return Create(settings, m_owner);
}

void SecurityDataSrv::Follow(bool on) {
  Core::EventDispatcher* bus = Core::EventDispatcher::GetInstance();
  const Core::EventDispatcher::Follower start(this, &SecurityDataSrv::OnTasksStart);
  const Core::EventDispatcher::Follower stop(this, &SecurityDataSrv::OnTasksStop);
  if (on) {
    bus->Follow(kTasksStartEvent, start);
    bus->Follow(kTasksStopEvent, stop);
  } else {
    bus->OmitFunction(kTasksStartEvent, start);
    bus->OmitFunction(kTasksStopEvent, stop);
  }
}

bool SecurityDataSrv::FollowsTheEvent(int64_t market) {
  return !Stopping() && gpSecurityDataMem && market == kShanghaiMarket;
}

void SecurityDataSrv::OnTasksStart(uint32_t, uint32_t, uint64_t, int64_t market) {
  if (FollowsTheEvent(market))
    StartMissions();
}

void SecurityDataSrv::OnTasksStop(uint32_t, uint32_t, uint64_t, int64_t market) {
  if (FollowsTheEvent(market) && m_fetched)
    m_stopTasks = true;
}

bool SecurityDataSrv::ParseData(std::span<const uint8_t> body) {
  if (Stopping())
    return false;
  switch (m_settings.dataType) {
    case kMissionFeedBonds:
      return ParseBonds(body);
    case kMissionFeedIncremental:
      return ParseIncremental(body);
    case kMissionFeedNone1:
    case kMissionFeedNone3:
      return true;
    default:
      CLog::Write(u"盘中实时任务未知[SecurityDataSrv][%d]", m_settings.index);
      return true;
  }
}

bool SecurityDataSrv::ParseBonds(std::span<const uint8_t> body) {
  if (!m_owner) {
    CLog::Write(u"盘中实时任务线程=可转债的底价数据、平价数据尚未建立缓存[SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  if (IsWholeRecords(static_cast<int64_t>(body.size()), sizeof(BondValuation)))
    m_owner->BondValuations().Load(body);
  return true;
}

bool SecurityDataSrv::ParseIncremental(std::span<const uint8_t> body) {
  const std::optional<MissionPacketHead> head = ReadMissionPacketHead(body);
  if (!head) {
    CLog::Write(u"盘中实时任务线程=信息雷或者行情咨询数据错误[长度校验][SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  const std::span<const uint8_t> payload = body.subspan(sizeof(MissionPacketHead));
  const int32_t fid = FidNumber(m_dataFid);
  // A key missing from "data_exfile.ini" reads 0, which names no feed.
  if (fid == 0)
    return true;
  if (fid == DataStatus::GetExFileIdFromIni(SystemFolder(), u"security_cookies_fid"))
    return ParseInfoMines(*head, payload);
  if (fid == DataStatus::GetExFileIdFromIni(SystemFolder(), u"info_data_fid"))
    return ParseInfoItems(*head, payload);
  return true;
}

SecurityDataSrv::HeadTaken SecurityDataSrv::TakeHead(const MissionPacketHead& head) {
  FeedState& feed = Feed();
  const bool fresh = head.words[0] != feed.head.words[0] || head.words[2] != feed.head.words[2];
  // A new data set comes whole, so its length starts the count afresh. The
  // total is written back and sent as a 32-bit number.
  const int64_t total = (fresh ? 0 : int64_t{feed.totalLength}) + head.payloadLength;
  if (total > INT32_MAX) {
    CLog::Write(u"盘中实时任务累计长度越界[SecurityDataSrv][%d]", m_settings.index);
    return HeadTaken::kRefused;
  }
  feed.head = head;
  feed.totalLength = static_cast<int32_t>(total);
  return fresh ? HeadTaken::kNewSet : HeadTaken::kSameSet;
}

bool SecurityDataSrv::ParseInfoMines(const MissionPacketHead& head, std::span<const uint8_t> payload) {
  if (!IsWholeRecords(head.payloadLength, sizeof(InfoMineRecord))) {
    CLog::Write(u"盘中实时任务线程=信息雷检查数据记录的完整性失败[SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  SecurityDataMem* holder = gpSecurityDataMem;
  const HeadTaken taken = TakeHead(head);
  if (taken == HeadTaken::kRefused)
    return true;
  if (taken == HeadTaken::kNewSet && holder)
    holder->ForEachSecurity([](SecurityQuotation* security) {
      security->Reset(kAddedItems);
      return false;
    });
  if (!holder) {
    CLog::Write(u"盘中实时任务线程=信息雷gpSecurityDataMem=NULL[SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  const CString mines = SystemFolder() + u"\\data_mines.ini";
  const size_t count = payload.size() / sizeof(InfoMineRecord);
  for (size_t n = 1; n <= count; ++n) {
    if (Stopping())
      return false;
    InfoMineRecord record{};
    std::memcpy(&record, payload.data() + (n - 1) * sizeof record, sizeof record);
    SecurityQuotation* security = holder->FindSecurity(record.securityId);
    if (!security)
      continue;
    security->AddSecurityCookies(&record.item, 1);
    WritePrivateProfileString(kMineSection, FormatString(u"mt%d", static_cast<int32_t>(n)),
                              InfoMineTitle(record.item), mines);
    WritePrivateProfileString(kMineSection, FormatString(u"mu%d", static_cast<int32_t>(n)),
                              security->GetSecurityInfoById(record.item.itemId, record.item.date), mines);
  }
  if (count > 0) {
    WritePrivateProfileString(kMineSection, u"count", FormatString(u"%d", static_cast<int32_t>(count)), mines);
    WritePrivateProfileString(kMineSection, u"datetime", SecurityDataMem::LocalDateTime().Format(u"%Y%m%d-%H%M%S"),
                              mines);
  }
  return true;
}

bool SecurityDataSrv::ParseInfoItems(const MissionPacketHead& head, std::span<const uint8_t> payload) {
  if (!IsWholeRecords(head.payloadLength, sizeof(InfoData))) {
    CLog::Write(u"盘中实时任务行情资讯数据记录不完整[SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  auto* items = GetGlobalDataFile<15>();
  if (!items)
    return true;
  const HeadTaken taken = TakeHead(head);
  if (taken == HeadTaken::kRefused)
    return true;
  if (taken == HeadTaken::kNewSet)
    items->Clear();
  if (!gpSecurityDataMem) {
    CLog::Write(u"盘中实时任务行情资讯gpSecurityDataMem==NULL[SecurityDataSrv][%d]", m_settings.index);
    return true;
  }
  for (size_t offset = 0; offset < payload.size(); offset += sizeof(InfoData)) {
    if (Stopping())
      return false;
    InfoData item{};
    std::memcpy(&item, payload.data() + offset, sizeof item);
    items->Add(item);
  }
  return true;
}

}  // namespace Qn::Data
