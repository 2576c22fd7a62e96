#pragma once
// SecurityDataSrvMulti: a mission thread that runs the missions of its list
// ([thread%d] mission_list of "data_mission.ini") in turn at every step,
// each addressed by its own [mission%d] section, and writes an incremental
// feed's version and length back there after a good parse.
#include <cstdint>
#include <vector>

#include "data/missions/SecurityDataSrv.h"

namespace Qn::Data {

class SecurityDataSrvMulti : public SecurityDataSrv {
  DECLARE_DYNAMIC(SecurityDataSrvMulti)

 public:
  static MissionThreadPtr Create(const MissionThreadSettings& settings, MissionThreads* owner);
  ~SecurityDataSrvMulti() override;

  bool FetchAndParse() override { return FetchAndParseList(); }
  CString GetRequestUrl() override;
  MissionThreadPtr Recreate(const MissionThreadSettings& settings) const override;
  // Reads the thread's mission list; false when it is empty or a stop came.
  virtual bool LoadMissionList(const CString& iniPath);

  // Every mission of the list in turn; false when no mission gave a body
  // (the list could not be read, a stop came, or every download failed).
  bool FetchAndParseList();
  std::vector<int32_t> MissionList() const { return m_missions; }

 protected:
  SecurityDataSrvMulti(const MissionThreadSettings& settings, MissionThreads* owner);
  int32_t CurrentMission() const override { return m_currentMission; }

 private:
  std::vector<int32_t> m_missions;
  int32_t m_currentMission = 0;
};

}  // namespace Qn::Data
