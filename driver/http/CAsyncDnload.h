#pragma once
// A GET answered through a callback on a network thread.
#include <cstdint>

#include "driver/http/CAsyncRequest.h"
#include "driver/http/CHttpRsp.h"
#include "driver/http/NetRequest.h"
#include "platform/base/Types.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

class CAsyncDnload : public CAsyncRequest {
 public:
  CAsyncDnload() = default;
  // Forgets the mission without cancelling it: the callback may still run
  // and must not refer to this object.
  ~CAsyncDnload() { Close(); }

  // Queues the GET and returns 1 at once (0, logged, when refused). The
  // callback gets the answer, also of a failed exchange (empty body, the
  // status as far as one came) or of a mission the manager's stop drops
  // (status 0), never that of a cancelled mission. A window gets the
  // message with the percent received while the body arrives.
  int Open(const WCHAR* url, ResultCallback callback, void* context, const WCHAR* headers = nullptr,
           int timeoutMs = -1, HWND window = nullptr, unsigned message = 0);
  // The same with the data callback instead of a window.
  int Open(const WCHAR* url, ResultCallback callback, void* context, DataCallback dataCallback, void* dataContext,
           const WCHAR* headers = nullptr, int timeoutMs = -1);
};

}  // namespace Qn::Drive::Http
