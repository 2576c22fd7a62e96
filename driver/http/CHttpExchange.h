#pragma once
// What the GET and POST exchanges of a mission share: opening the request
// on the mission's session with the proxy account and the extra headers,
// the error handlers, the header text and the three ways a body is read
// (known length, plainly or with progress reports; no length, to its end).
#include <memory>

#include "driver/http/CHttpRsp.h"
#include "driver/http/InetException.h"
#include "driver/http/InetRequest.h"
#include "driver/http/NetRequest.h"
#include "driver/http/NetSessionManage.h"
#include "platform/gui/WinDef.h"

namespace Qn::Drive::Http {

class CHttpExchange {
 public:
  CHttpExchange(const CHttpExchange&) = delete;
  CHttpExchange& operator=(const CHttpExchange&) = delete;

  // Closes and destroys the request.
  void Close() { m_request.reset(); }

 protected:
  enum class Verb { kGet, kPost };

  explicit CHttpExchange(Verb verb) : m_verb(verb) {}
  ~CHttpExchange() { Close(); }

  // Empties the response and opens the request; false when it cannot.
  bool Open(NetSession* session, const NetRequest& request, const NetProxy& proxy, CHttpRsp& response);
  // After a 200 status: the header text and the body. 1 when the whole body came.
  int Receive(CHttpRsp& response);
  // Runs the steps under the error handlers: an internet error is logged,
  // any other error swallowed; then the result is 0 and the request closed.
  template <class Steps>
  int Guarded(Steps steps);

  std::unique_ptr<InetRequest> m_request;

 private:
  bool Cancelled() const { return m_session->cancel != 0; }
  bool ReadBody(CHttpRsp& response);
  bool ReadPlain(Mem::MemSlice& buffer);
  bool ReadReporting(Mem::MemSlice& buffer);
  bool ReadToEnd(CHttpRsp& response);
  // Reports progress to the window or the data callback; false when it answers 0.
  bool Report(unsigned received, unsigned length);

  const Verb m_verb;
  NetSession* m_session = nullptr;
  NetProgress m_progress;
  int32_t m_lastAnswer = 0;
};

template <class Steps>
int CHttpExchange::Guarded(Steps steps) {
  try {
    return steps();
  } catch (const InetException& error) {
    LogInetException(error);
  } catch (const std::exception&) {
  }
  Close();
  return 0;
}

}  // namespace Qn::Drive::Http
