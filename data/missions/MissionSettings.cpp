#include "data/missions/MissionSettings.h"

#include "data/status/DataStatus.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

constexpr int kSettingValueUnits = 200;

bool ValidSlot(int32_t type) { return type >= 0 && type <= 255; }

}  // namespace

CString MissionIni::Text(const CString& section, const char16_t* key, const char16_t* byDefault) const {
  CString value;
  GetPrivateProfileString(section, key, byDefault, value.GetBuffer(kSettingValueUnits), kSettingValueUnits, m_path);
  value.ReleaseBuffer();
  value.Trim();
  return value;
}

int32_t MissionIni::Number(const CString& section, const char16_t* key, const char16_t* byDefault) const {
  return DataStatus::IniNumber(Text(section, key, byDefault));
}

void MissionIni::Write(const CString& section, const char16_t* key, int32_t value) const {
  WritePrivateProfileString(section, key, FormatString(u"%d", value), m_path);
}

CString MissionSection(int32_t n) { return FormatString(u"mission%d", n); }

CString ThreadSection(int32_t n) { return FormatString(u"thread%d", n); }

CString FeedAddress(const CString& keyName) {
  CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"File", keyName);
  address.Trim();
  return address;
}

int32_t MissionMarket(const MissionIni& ini, const CString& section) {
  return ini.Number(section, u"belong_market", FormatString(u"%d", kShanghaiMarket).GetString());
}

bool ReadSingleMission(const MissionIni& ini, int32_t n, MissionThreadSettings& settings) {
  const CString section = MissionSection(n);
  settings = {};
  settings.index = ini.Number(section, u"index");
  settings.type = ini.Number(section, u"type");
  if (settings.index < 0 || !ValidSlot(settings.type))
    return false;
  settings.dataType = ini.Number(section, u"data_type");
  settings.feedAddress = FeedAddress(ini.Text(section, u"data_key_name", u"0"));
  settings.market = MissionMarket(ini, section);
  settings.maxErrors = ini.Number(section, u"max_timeout_count", u"10");
  settings.timeout = ini.Number(section, u"delay", u"10");
  settings.interval = ini.Number(section, u"internal", u"10");
  settings.missionIni = ini.Path();
  return true;
}

bool ReadListThread(const MissionIni& ini, int32_t n, MissionThreadSettings& settings) {
  const CString section = ThreadSection(n);
  settings = {};
  settings.type = ini.Number(section, u"type");
  if (!ValidSlot(settings.type))
    return false;
  settings.index = n - 1;
  settings.maxErrors = ini.Number(section, u"max_timeout_count", u"10");
  settings.timeout = ini.Number(section, u"delay", u"10");
  settings.interval = ini.Number(section, u"internal", u"10");
  settings.missionIni = ini.Path();
  return true;
}

}  // namespace Qn::Data
