#pragma once
// A POST answered through a callback on a network thread.
#include <cstdint>

#include "driver/http/CAsyncRequest.h"
#include "driver/http/CHttpRsp.h"
#include "driver/http/NetRequest.h"
#include "platform/base/Types.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

class CAsyncUpload : public CAsyncRequest {
 public:
  CAsyncUpload() = default;

  // As CAsyncDnload::Open, posting the body: its bytes are copied before
  // the mission is queued, and a body that cannot be copied fails the call
  // (logged). An empty body is posted empty.
  int Post(const WCHAR* url, ResultCallback callback, void* context, const uint8_t* body, unsigned length,
           const WCHAR* headers = nullptr, int timeoutMs = -1, HWND window = nullptr, unsigned message = 0);
  int Post(const WCHAR* url, ResultCallback callback, void* context, DataCallback dataCallback, void* dataContext,
           const uint8_t* body, unsigned length, const WCHAR* headers = nullptr, int timeoutMs = -1);
};

}  // namespace Qn::Drive::Http
