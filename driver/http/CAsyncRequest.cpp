#include "driver/http/CAsyncRequest.h"

#include "driver/http/RequestSteps.h"

namespace Qn::Drive::Http {

void CAsyncRequest::Cancel() { NetMissionManage::GetInstance().CancelMission(m_id); }

int CAsyncRequest::Queue(NetMission& mission, ResultCallback callback, void* context, const WCHAR* failureText) {
  mission.request.callback = callback;
  mission.request.context = context;
  if (!QueueMission(mission, failureText))
    return 0;
  m_id = mission.id;
  return 1;
}

}  // namespace Qn::Drive::Http
