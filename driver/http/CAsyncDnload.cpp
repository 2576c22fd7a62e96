#include "driver/http/CAsyncDnload.h"

#include "driver/http/RequestSteps.h"

namespace Qn::Drive::Http {

namespace {

constexpr const WCHAR* kAddFailure = u"fail to add sync netmission.";

}  // namespace

int CAsyncDnload::Open(const WCHAR* url, ResultCallback callback, void* context, const WCHAR* headers,
                       int timeoutMs, HWND window, unsigned message) {
  NetMission mission;
  return FillRequest(mission, RequestKind::kDownload, url, headers, timeoutMs, {window, message}) &&
         Queue(mission, callback, context, kAddFailure);
}

int CAsyncDnload::Open(const WCHAR* url, ResultCallback callback, void* context, DataCallback dataCallback,
                       void* dataContext, const WCHAR* headers, int timeoutMs) {
  NetMission mission;
  return FillRequest(mission, RequestKind::kDownload, url, headers, timeoutMs,
                     {nullptr, 0, dataCallback, dataContext}) &&
         Queue(mission, callback, context, kAddFailure);
}

}  // namespace Qn::Drive::Http
