#include "driver/http/InetSession.h"

#include <curl/curl.h>

#include "driver/http/InetException.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::Http {

namespace {

// libcurl's global state, made once before the first session.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

CURLM* NewMulti() {
  CURLM* multi = CurlReady() ? curl_multi_init() : nullptr;
  if (!multi)
    throw InetException(CURLE_FAILED_INIT, u"cannot make an internet session");
  return multi;
}

}  // namespace

InetSession::InetSession(const WCHAR* agent, const CString& proxy, const InetLimits& limits)
    : m_multi(NewMulti()), m_agent(ToAnsi(agent)), m_proxy(ToAnsi(proxy.View())), m_limits(limits) {}

InetSession::~InetSession() { curl_multi_cleanup(m_multi); }

void InetSession::Close() {
  m_closed = true;
  const CURLMcode code = curl_multi_wakeup(m_multi);
  if (code != CURLM_OK)
    throw InetException(code, FromAnsi(curl_multi_strerror(code)));
}

}  // namespace Qn::Drive::Http
