/*
 * Fills a download mission and runs it; a request that cannot be filled stops there, so m_rsp is
 * not touched.
 */
#include "driver/http/CSyncDnload.h"

#include "driver/http/RequestSteps.h"

namespace Qn::Drive::Http {

int CSyncDnload::Open(const WCHAR* url, const WCHAR* headers, int timeoutMs, HWND window, unsigned message) {
  NetMission mission;
  return FillRequest(mission, RequestKind::kDownload, url, headers, timeoutMs, {window, message}) &&
         RunSyncMission(mission, u"fail to add sync netmission.", m_rsp);
}

}  // namespace Qn::Drive::Http
