#include "data/securities/MinuteService.h"

#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::Data {

CString MinuteServiceAddress() {
  WCHAR address[1024] = {};
  GetPrivateProfileString(kQuotesSection, kMinuteServiceKey, u"", address, 1024,
                          GetProgramFolder() + kProgramSettingsFile);
  CString text(address);
  text.Trim();
  return text;
}

}  // namespace Qn::Data
