#pragma once
// A GET whose caller waits for the answer.
#include "driver/http/CHttpRsp.h"
#include "platform/base/Types.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

class CSyncDnload {
 public:
  CSyncDnload() = default;
  ~CSyncDnload() { Close(); }

  // True when the answer came with status 200 within the time-out (ms; a
  // negative one waits until the answer). Once the mission is queued, Rsp()
  // holds its answer, with the body only on success; a call refused before
  // (URL, headers, queuing; logged) leaves Rsp() as it was. A window gets
  // the message with the percent received while the body arrives.
  int Open(const WCHAR* url, const WCHAR* headers = nullptr, int timeoutMs = -1, HWND window = nullptr,
           unsigned message = 0);
  const CHttpRsp& Rsp() const { return m_rsp; }
  void Close() { m_rsp.Dispose(); }

 private:
  CHttpRsp m_rsp;
};

}  // namespace Qn::Drive::Http
