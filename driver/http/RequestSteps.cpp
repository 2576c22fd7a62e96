#include "driver/http/RequestSteps.h"

#include "driver/io/CLog.h"
#include "driver/io/LogRedact.h"

namespace Qn::Drive::Http {

using IO::CLog;

bool FillRequest(NetMission& mission, RequestKind kind, const WCHAR* url, const WCHAR* headers, int32_t timeoutMs,
                 const NetProgress& progress) {
  const bool download = kind == RequestKind::kDownload;
  NetRequest& request = mission.request;
  if (!url || !ParseHttpUrl(url, request.parts)) {
    CLog::Write(download ? u"fail to format url before Dnload: %s." : u"fail to format url before upload: %s.",
                Log::RedactUrl(url));
    return false;
  }
  const CString extra(headers);
  if (extra.GetLength() >= NetRequest::kHeaderLimit) {
    CLog::Write(download ? u"fail to cpy header before Dnload: %s." : u"fail to cpy header before upload: %s.",
                Log::RedactHeaders(extra));
    return false;
  }
  request.url = url;
  request.headers = extra;
  request.timeout = timeoutMs;
  request.progress = progress;
  return true;
}

bool SetUploadBody(NetMission& mission, const uint8_t* body, unsigned length) {
  NetRequest& request = mission.request;
  request.post = true;
  if (length == 0)
    return true;
  if (body)
    request.body.CpyFrom(body, length);
  if (request.body.IsEmpty()) {
    // Sent without it, the post would go out as something else.
    CLog::Write(u"fail to cpy body before upload: %u.", length);
    return false;
  }
  return true;
}

bool QueueMission(NetMission& mission, const WCHAR* failureText) {
  if (NetMissionManage::GetInstance().AddMission(mission))
    return true;
  if (failureText)
    CLog::Write(u"%s", failureText);
  return false;
}

int RunSyncMission(NetMission& mission, const WCHAR* failureText, CHttpRsp& response) {
  return QueueMission(mission, failureText) && NetMissionManage::GetInstance().WaitMission(mission.id, response) &&
         response.StatusCode() == 200;
}

}  // namespace Qn::Drive::Http
