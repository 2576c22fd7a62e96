#pragma once
// The server list of the user's network: "ServerList%d.ini" in the program
// folder, read as 27 fixed settings, six of them kept as members.
#include <cstdint>

#include "profile/UserConf.h"

namespace Qn::Core {

class SystemInfo : public UserConf {
 public:
  SystemInfo() = default;

  // Chooses the file; must come before the first Load.
  void SetNetId(int32_t netId) { m_nNetId = netId; }

  // Today's date as yyyymmdd, from the first load on.
  int32_t GetCurDate() const { return m_nCurDate; }
  int32_t GetCurHqDate() const { return m_nCurHqDate; }
  void SetCurHqDate(int32_t date) { m_nCurHqDate = date; }

  CString GetKLineUrl() const { return m_strKLineUrl; }
  CString GetPIEFileUrl() const { return m_strPIEFileUrl; }
  CString GetHishqUrl() const { return m_strHishqUrl; }
  CString GetUpdateUrl() const { return m_strUpdateUrl; }
  CString GetWebUrl() const { return m_strWebUrl; }
  CString GetQNSearchUrl() const { return m_strQNSearchUrl; }

  // The value of the section and key, names matched ignoring case: one of
  // the fixed settings as loaded, else read from the file. Empty before the
  // first load and when the file has no such key.
  CString GetServerAddr(CString section, CString key) const;
  // The value of the fixed setting in that row (0 to 26); empty for another row.
  CString GetServerAddr(int row) const;

  bool _Init() override;
  CString _GetPath() override;
  bool MemberToTable() override;
  bool TableToMember() override;
  bool LoadDefault() override;

 private:
  int32_t m_nCurDate = 0;
  int32_t m_nCurHqDate = 0;
  CString m_strKLineUrl;
  CString m_strPIEFileUrl;
  CString m_strHishqUrl;
  CString m_strUpdateUrl;
  CString m_strWebUrl;
  CString m_strQNSearchUrl;
  int32_t m_nNetId = 0;
};

}  // namespace Qn::Core
