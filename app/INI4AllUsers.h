#pragma once
// The program-wide settings file "AllUsers.INI" in the program folder (UTF-16
// with a byte-order mark), shared with the updater. GetInstance creates it
// with the defaults when it is missing. Each read goes to the file afresh.
//
// [Authentication] SignKey is the secret that signs the authentication
// requests; its default is empty, and without it no logon is tried. The
// deployment writes it (scripts/run.sh writes a fresh one for the demo).
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::App {

class INI4AllUsers {
 public:
  // Creates the file first when it is missing. The first call must come
  // before a second thread uses the object.
  static INI4AllUsers* GetInstance();
  virtual ~INI4AllUsers() = default;

  // Writes the header, then the defaults section by section with the
  // comment blocks between them.
  virtual void CreateDefaultFile();

  const CString& GetProgramFolder() const { return m_programFolder; }
  const CString& GetIniPath() const { return m_iniPath; }

  // [Network] ServerConfigSrouce: the server list's file name in the program
  // folder ("ServerList0.ini"); a missing or empty key is written back.
  CString ReadServerListName() const;
  // [Network] ReceiveTimeout ("hh:mm:ss", one minute by default) as
  // milliseconds of its minutes and seconds; the hours are not used.
  int32_t ReadReceiveTimeoutMs() const;
  // [Authentication] SignKey; empty when not set.
  CString ReadSignKey() const;

 protected:
  INI4AllUsers();

 private:
  CString m_programFolder;
  CString m_iniPath;
};

}  // namespace Qn::App
