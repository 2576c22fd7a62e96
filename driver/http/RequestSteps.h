#pragma once
// The steps every request class takes: the URL and headers into a mission,
// the body's pool copy, queuing, and a synchronous caller's wait.
#include <cstdint>

#include "driver/http/CHttpRsp.h"
#include "driver/http/NetMissionManage.h"

namespace Qn::Drive::Http {

enum class RequestKind { kDownload, kUpload };

// The URL, the extra headers, the time-out and where progress goes; false,
// logged, when the URL is none or a part or the headers do not fit.
bool FillRequest(NetMission& mission, RequestKind kind, const WCHAR* url, const WCHAR* headers, int32_t timeoutMs,
                 const NetProgress& progress);
// Makes the mission a POST with a pool copy of the body (an empty body is
// posted empty); false, logged, when the pool has no room.
bool SetUploadBody(NetMission& mission, const uint8_t* body, unsigned length);
// Queues the mission; false, with the failure text logged when there is one.
bool QueueMission(NetMission& mission, const WCHAR* failureText);
// Queues a synchronous mission and waits: true when its answer came with status 200.
int RunSyncMission(NetMission& mission, const WCHAR* failureText, CHttpRsp& response);

}  // namespace Qn::Drive::Http
