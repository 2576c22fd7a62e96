/*
 * Fills an upload mission, gives it the body and runs it.
 */
#include "driver/http/CSyncUpload.h"

#include "driver/http/RequestSteps.h"

namespace Qn::Drive::Http {

int CSyncUpload::Post(const WCHAR* url, const uint8_t* body, unsigned length, const WCHAR* headers, int timeoutMs,
                      HWND window, unsigned message) {
  NetMission mission;
  // The order matters: the body must be in the mission before it runs.
  return FillRequest(mission, RequestKind::kUpload, url, headers, timeoutMs, {window, message}) &&
         SetUploadBody(mission, body, length) && RunSyncMission(mission, u"failt to add sync-upload mission.", m_rsp);
}

}  // namespace Qn::Drive::Http
