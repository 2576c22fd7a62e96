#pragma once
// A POST whose caller waits for the answer.
#include <cstdint>

#include "driver/http/CHttpRsp.h"
#include "platform/base/Types.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

class CSyncUpload {
 public:
  CSyncUpload() = default;
  ~CSyncUpload() { Close(); }

  // As CSyncDnload::Open, posting the body: its bytes are copied before the
  // mission is queued, and a body that cannot be copied fails the call
  // (logged). An empty body is posted empty.
  int Post(const WCHAR* url, const uint8_t* body, unsigned length, const WCHAR* headers = nullptr,
           int timeoutMs = -1, HWND window = nullptr, unsigned message = 0);
  const CHttpRsp& Rsp() const { return m_rsp; }
  void Close() { m_rsp.Dispose(); }

 private:
  CHttpRsp m_rsp;
};

}  // namespace Qn::Drive::Http
