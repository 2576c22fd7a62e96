#pragma once
// What both asynchronous request classes keep: the id of the latest mission
// queued through the object, 0 when none.
#include <cstdint>

#include "driver/http/NetMissionManage.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Http {

class CAsyncRequest {
 public:
  // Cancels the latest mission; its id stays. Once this returns no callback
  // of the mission runs, also one that had started on a network thread.
  void Cancel();
  // Forgets the latest mission without cancelling it.
  void Close() { m_id = 0; }

 protected:
  CAsyncRequest() = default;
  ~CAsyncRequest() = default;
  // Queues the mission for the callback and keeps its id; 0, with the
  // failure text logged when there is one, when it is refused.
  int Queue(NetMission& mission, ResultCallback callback, void* context, const WCHAR* failureText);

 private:
  int32_t m_id = 0;
};

}  // namespace Qn::Drive::Http
