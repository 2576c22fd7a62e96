/*
 * Takes one GET from opening to the body inside Guarded; each failed step returns 0, so Receive
 * runs only after status 200.
 */
#include "driver/http/CHttpGet.h"

#include "driver/io/CLog.h"

namespace Qn::Drive::Http {

using IO::CLog;

int CHttpGet::OnOpen(NetSession* session, const NetRequest& request, const NetProxy& proxy, CHttpRsp& response) {
  return Guarded([&] {
    if (!Open(session, request, proxy, response))
      return 0;
    if (!m_request->Send()) {
      CLog::Write(u"fail to send req.");
      return 0;
    }
    unsigned long status = m_request->StatusCode();
    if (!status) {
      CLog::Write(u"fail to get StatusCode.");
      return 0;
    }
    if (status == 401 || status == 407) {
      // The proxy account goes to the proxy alone, and only when it asks.
      CLog::Write(u"CHttpGet::OnOpen need proxy HttpStatus %d", static_cast<int32_t>(status));
      // An empty account sets nothing here, and the same request goes out again unchanged.
      m_request->SetProxyCredentials(proxy.account, proxy.password);
      m_request->Send();
      // Send drops the first answer, so the status is read anew; another 401 fails below.
      status = m_request->StatusCode();
    }
    if (status != 200) {
      response.StatusCode(status);
      return 0;
    }
    return Receive(response);
  });
}

}  // namespace Qn::Drive::Http
