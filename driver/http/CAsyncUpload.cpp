#include "driver/http/CAsyncUpload.h"

#include "driver/http/RequestSteps.h"

namespace Qn::Drive::Http {

// A refused upload mission writes no log line.
int CAsyncUpload::Post(const WCHAR* url, ResultCallback callback, void* context, const uint8_t* body,
                       unsigned length, const WCHAR* headers, int timeoutMs, HWND window, unsigned message) {
  NetMission mission;
  return FillRequest(mission, RequestKind::kUpload, url, headers, timeoutMs, {window, message}) &&
         SetUploadBody(mission, body, length) && Queue(mission, callback, context, nullptr);
}

int CAsyncUpload::Post(const WCHAR* url, ResultCallback callback, void* context, DataCallback dataCallback,
                       void* dataContext, const uint8_t* body, unsigned length, const WCHAR* headers,
                       int timeoutMs) {
  NetMission mission;
  return FillRequest(mission, RequestKind::kUpload, url, headers, timeoutMs,
                     {nullptr, 0, dataCallback, dataContext}) &&
         SetUploadBody(mission, body, length) && Queue(mission, callback, context, nullptr);
}

}  // namespace Qn::Drive::Http
