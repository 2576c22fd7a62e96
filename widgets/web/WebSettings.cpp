/*
 * Builds the web views' pseudo-host pair and default page address from config.ini values, all
 * fetched and trimmed by one helper.
 */
#include "widgets/web/WebSettings.h"

#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace {

CString Setting(const char16_t* section, const char16_t* key, const char16_t* fallback) {
  char16_t value[512] = {};
  const CString file = GetProgramFolder() + u"config.ini";
  // The buffer holds 511 characters plus the terminator, so a longer value is cut.
  GetPrivateProfileString(section, key, fallback, value, 512, file);
  return CString(value).Trim();
}

}  // namespace

PageHosts ConfiguredPageHosts() {
  return {Setting(u"Web", u"CommandHost", kDefaultCommandHost), Setting(u"Web", u"PopupHost", kDefaultPopupHost)};
}

CString DiagnosisUrl() {
  CString server = Setting(u"Web", u"DiagnosisServer", u"");
  if (server.IsEmpty()) server = Setting(u"Server", u"Address", u"http://127.0.0.1/");
  // kDiagnosisPath starts with a slash, so "host/" must become "host" to avoid a double one.
  server.TrimRight(u'/');
  return server + kDiagnosisPath;
}
