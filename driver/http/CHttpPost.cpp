/*
 * Posts the body once and lets Receive read the answer only on status 200; another status is
 * stored in the response and fails the call.
 */
#include "driver/http/CHttpPost.h"

#include "driver/io/CLog.h"

namespace Qn::Drive::Http {

using IO::CLog;

int CHttpPost::OnOpen(NetSession* session, const NetRequest& request, const NetProxy& proxy, CHttpRsp& response,
                      const uint8_t* body, unsigned length) {
  return Guarded([&] {
    if (!Open(session, request, proxy, response))
      return 0;
    bool sent = false;
    try {
      sent = m_request->Send(body, length);
    } catch (const InetException& error) {
      CLog::Write(u"CHttpPost::OnOpen Exception HttpStatus %d", static_cast<int32_t>(error.m_dwError));
      // Rethrown so the error still reaches Guarded; this catch only adds the libcurl code to the
      // log.
      throw;
    }
    if (!sent)
      return 0;
    const unsigned long status = m_request->StatusCode();
    if (status != 200) {
      response.StatusCode(status);
      return 0;
    }
    return Receive(response);
  });
}

}  // namespace Qn::Drive::Http
