#include "data/missions/SecurityDataSrvMulti.h"

#include "data/missions/MissionPacket.h"
#include "driver/io/CLog.h"

namespace Qn::Data {

namespace {

using Drive::IO::CLog;

}  // namespace

IMPLEMENT_DYNAMIC(SecurityDataSrvMulti, SecurityDataSrv)

SecurityDataSrvMulti::SecurityDataSrvMulti(const MissionThreadSettings& settings, MissionThreads* owner)
    : SecurityDataSrv(settings, owner) {}

SecurityDataSrvMulti::~SecurityDataSrvMulti() {
  CLog::Write(u"盘中实时任务线程退出[SecurityDataSrvMulti][%d]", m_settings.index);
}

MissionThreadPtr SecurityDataSrvMulti::Create(const MissionThreadSettings& settings, MissionThreads* owner) {
  return Started(new SecurityDataSrvMulti(settings, owner), u"创建盘中实时任务线程[SecurityDataSrvMulti][%d]",
                 u"创建盘中实时任务线程失败[SecurityDataSrvMulti][%d]");
}

MissionThreadPtr SecurityDataSrvMulti::Recreate(const MissionThreadSettings& settings) const {
  return Create(settings, m_owner);
}

bool SecurityDataSrvMulti::LoadMissionList(const CString& iniPath) {
  if (Stopping())
    return false;
  m_missions.clear();
  CString list = MissionIni(iniPath).Text(ThreadSection(m_settings.index + 1), u"mission_list");
  list.Remove(u' ');
  if (list.IsEmpty()) {
    CLog::Write(u"盘中实时任务列表为空[SecurityDataSrvMulti][%d][%s]", m_settings.index, iniPath);
    return false;
  }
  for (const int32_t mission : SplitMissionList(list)) {
    if (Stopping())
      return false;
    m_missions.push_back(mission);
  }
  return true;
}

bool SecurityDataSrvMulti::FetchAndParseList() {
  if (Stopping() || !LoadMissionList(m_settings.missionIni))
    return false;
  const MissionIni ini(m_settings.missionIni);
  bool fetchedAny = false;
  for (const int32_t mission : m_missions) {
    if (Stopping())
      return false;
    m_currentMission = mission;
    const std::optional<std::vector<uint8_t>> body = DownloadWithTries();
    if (!body)
      continue;
    fetchedAny = true;
    m_fetched = true;
    if (ParseData(*body) && m_settings.dataType == kMissionFeedIncremental) {
      ini.Write(MissionSection(mission), u"version", Feed().head.words[2]);
      ini.Write(MissionSection(mission), u"length", Feed().totalLength);
    }
  }
  // A run that fetched nothing is a failed step, so that failing downloads
  // reach the error limit and the thread is replaced.
  return fetchedAny;
}

CString SecurityDataSrvMulti::GetRequestUrl() {
  if (Stopping())
    return {};
  const MissionIni ini(m_settings.missionIni);
  const CString section = MissionSection(m_currentMission);
  const CString address = FeedAddress(ini.Text(section, u"data_key_name"));
  m_dataFid = ini.Text(section, u"data_fid");
  {
    const std::lock_guard hold(m_settingsLock);
    m_settings.dataType = ini.Number(section, u"data_type");
    m_settings.market = MissionMarket(ini, section);
  }
  switch (m_settings.dataType) {
    case kMissionFeedBonds:
      return BondFeedUrl(address);
    case kMissionFeedIncremental: {
      if (m_lastSuccessTick == 0) {
        ini.Write(section, u"version", 0);
        ini.Write(section, u"length", 0);
      }
      const int32_t version = ini.Number(section, u"version");
      const int32_t length = ini.Number(section, u"length");
      Feed().totalLength = length;
      if (address.IsEmpty())
        return {};
      return FormatString(u"%s?t=%d&fid=%s&v=%d&s=%d", address, kMissionFeedIncremental, m_dataFid, version, length);
    }
    case kMissionFeedNone1:
    case kMissionFeedNone3:
      return {};
    default:
      CLog::Write(u"盘中实时任务未知[SecurityDataSrvMulti][%d]", m_settings.index);
      return {};
  }
}

}  // namespace Qn::Data
