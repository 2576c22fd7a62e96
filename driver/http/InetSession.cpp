#include "driver/http/InetSession.h"

#include <curl/curl.h>

#include <vector>

#include "driver/http/InetException.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::Http {

namespace {

// libcurl's global state, made once before the first session.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// The multi handles of one thread that no session uses now. Each keeps the
// connections it made, so the thread's next session reuses them (keep-alive
// across missions) without sharing a connection cache between threads,
// which libcurl does not support. Freed, connections and all, when the
// thread ends.
class IdleMultis {
 public:
  IdleMultis() = default;
  ~IdleMultis() {
    for (CURLM* multi : m_multis)
      curl_multi_cleanup(multi);
  }
  IdleMultis(const IdleMultis&) = delete;
  IdleMultis& operator=(const IdleMultis&) = delete;

  CURLM* Take() {
    if (m_multis.empty())
      return CurlReady() ? curl_multi_init() : nullptr;
    CURLM* const multi = m_multis.back();
    m_multis.pop_back();
    return multi;
  }
  void Give(CURLM* multi) { m_multis.push_back(multi); }

 private:
  std::vector<CURLM*> m_multis;
};

thread_local IdleMultis t_idleMultis;

CURLM* TakeMulti() {
  CURLM* multi = t_idleMultis.Take();
  if (!multi)
    throw InetException(CURLE_FAILED_INIT, u"cannot make an internet session");
  return multi;
}

}  // namespace

InetSession::InetSession(const WCHAR* agent, const CString& proxy, const InetLimits& limits)
    : m_multi(TakeMulti()), m_agent(ToAnsi(agent)), m_proxy(ToAnsi(proxy.View())), m_limits(limits) {}

InetSession::~InetSession() { t_idleMultis.Give(m_multi); }

void InetSession::Close() {
  m_closed = true;
  const CURLMcode code = curl_multi_wakeup(m_multi);
  if (code != CURLM_OK)
    throw InetException(code, FromAnsi(curl_multi_strerror(code)));
}

}  // namespace Qn::Drive::Http
