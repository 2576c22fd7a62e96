#pragma once
// "data_mission.ini": how the intraday missions run. Mode 0 ([thread_mode]
// mode) runs one thread per [mission%d] section; mode 1 one thread per
// [thread%d] section, which runs the missions of its mission_list in turn.
// Every value is read as text of at most 200 characters, trimmed, and taken
// as a number by its leading digits.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

inline constexpr const char16_t* kMissionIniFile = u"data_mission.ini";
inline constexpr int32_t kShanghaiMarket = 40030116;

class MissionIni {
 public:
  explicit MissionIni(CString path) : m_path(std::move(path)) {}

  CString Text(const CString& section, const char16_t* key, const char16_t* byDefault = u"") const;
  int32_t Number(const CString& section, const char16_t* key, const char16_t* byDefault = u"0") const;
  void Write(const CString& section, const char16_t* key, int32_t value) const;
  const CString& Path() const { return m_path; }

 private:
  CString m_path;
};

// What a mission thread is created with.
struct MissionThreadSettings {
  int32_t type = 0;       // the holder's map slot, 0 to 255
  int32_t dataType = 0;   // 80000001 to 80000004
  CString feedAddress;    // mode 0: the feed's address
  int32_t market = 0;     // the market whose session gates the downloads
  int32_t timeout = 10;   // download time-out, seconds
  int32_t maxErrors = 10;
  bool stopRequested = false;
  int32_t interval = 10;  // seconds between steps; below 1 counts as 1
  int32_t index = 0;      // the key in the holder's map and the number in log lines
  CString missionIni;     // list threads read their missions there
  // Steps in a row whose downloads failed: a replacement of the thread goes on backing off.
  int32_t failedSteps = 0;
};

// A [mission%d] section of mode 0 as a thread's settings; none when the
// index is negative or the type outside 0 to 255.
bool ReadSingleMission(const MissionIni& ini, int32_t n, MissionThreadSettings& settings);
// A [thread%d] section of mode 1 as a list thread's settings (index n - 1);
// none when the type is outside 0 to 255.
bool ReadListThread(const MissionIni& ini, int32_t n, MissionThreadSettings& settings);

// The market whose session gates a mission's downloads (belong_market of
// its section). The missions follow the Shanghai session, so a mission
// without the key, in either mode, is gated by Shanghai's.
int32_t MissionMarket(const MissionIni& ini, const CString& section);

// The section of mission n ("mission%d") and of list thread n ("thread%d").
CString MissionSection(int32_t n);
CString ThreadSection(int32_t n);
// The address of a feed: the key of section "File" of the server list, trimmed.
CString FeedAddress(const CString& keyName);

}  // namespace Qn::Data
