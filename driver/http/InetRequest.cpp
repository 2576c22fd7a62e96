#include "driver/http/InetRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "driver/http/InetException.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::Http {

namespace {

static_assert(CURL_ERROR_SIZE == 256);
constexpr int kWaitMilliseconds = 1000;  // the longest wait between two looks at the session
constexpr long kRedirectLimit = 10;
// libcurl's default of 16 KiB hands a download over in many small pieces,
// each a pass through the transfer loop; a GET takes up to this much at once.
constexpr long kDownloadBuffer = 512 * 1024;

}  // namespace

InetRequest::InetRequest(InetSession& session, CURL* easy, bool post)
    : m_session(session), m_easy(easy), m_post(post) {}

InetRequest::~InetRequest() {
  if (m_added)
    curl_multi_remove_handle(m_session.m_multi, m_easy);
  curl_easy_cleanup(m_easy);
  curl_slist_free_all(m_headers);
}

std::unique_ptr<InetRequest> InetRequest::Open(InetSession& session, const HttpUrl& url, bool post) {
  CURL* easy = curl_easy_init();
  if (!easy)
    return nullptr;
  std::unique_ptr<InetRequest> request(new InetRequest(session, easy, post));
  const std::string wire = WireUrl(url);
  bool set = true;
  const auto option = [&](CURLoption name, auto value) { set = set && curl_easy_setopt(easy, name, value) == CURLE_OK; };
  option(CURLOPT_URL, wire.c_str());
  option(CURLOPT_PATH_AS_IS, 1L);  // the object as the caller wrote it, dot segments and all
  option(CURLOPT_PROTOCOLS_STR, "http,https");
  option(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  option(CURLOPT_FOLLOWLOCATION, 1L);
  option(CURLOPT_MAXREDIRS, kRedirectLimit);
  option(CURLOPT_USERAGENT, session.m_agent.c_str());
  option(CURLOPT_NOSIGNAL, 1L);
  option(CURLOPT_CONNECTTIMEOUT, static_cast<long>(session.m_limits.connectSeconds));
  option(CURLOPT_LOW_SPEED_LIMIT, 1L);
  option(CURLOPT_LOW_SPEED_TIME, static_cast<long>(session.m_limits.stallSeconds));
  option(CURLOPT_HEADERFUNCTION, &InetRequest::OnHeader);
  option(CURLOPT_HEADERDATA, request.get());
  option(CURLOPT_WRITEFUNCTION, &InetRequest::OnBody);
  option(CURLOPT_WRITEDATA, request.get());
  option(CURLOPT_ERRORBUFFER, request->m_errorText);
  if (!session.m_proxy.empty()) {
    option(CURLOPT_PROXY, session.m_proxy.c_str());
    option(CURLOPT_NOPROXY, "");
  }
  if (post)
    option(CURLOPT_POST, 1L);
  else
    option(CURLOPT_BUFFERSIZE, kDownloadBuffer);
  return set ? std::move(request) : nullptr;
}

bool InetRequest::HasHeader(const CString& name) const {
  return std::any_of(m_headerNames.begin(), m_headerNames.end(),
                     [&](const CString& known) { return known.CompareNoCase(name) == 0; });
}

void InetRequest::AddHeaderIfNew(const CString& line) {
  const int colon = line.Find(u':');
  if (colon <= 0)
    return;
  CString name = line.Left(colon);
  name.Trim();
  if (name.IsEmpty() || HasHeader(name))
    return;
  if (curl_slist* headers = curl_slist_append(m_headers, ToAnsi(line.View()).c_str())) {
    m_headers = headers;
    m_headerNames.push_back(name);
  }
}

void InetRequest::SetProxyCredentials(const CString& account, const CString& password) {
  if (account.IsEmpty())
    return;
  curl_easy_setopt(m_easy, CURLOPT_PROXYUSERNAME, ToAnsi(account.View()).c_str());
  curl_easy_setopt(m_easy, CURLOPT_PROXYPASSWORD, ToAnsi(password.View()).c_str());
  curl_easy_setopt(m_easy, CURLOPT_PROXYAUTH, CURLAUTH_BASIC | CURLAUTH_NTLM);
}

bool InetRequest::Send(const uint8_t* body, unsigned length) {
  if (m_added) {
    curl_multi_remove_handle(m_session.m_multi, m_easy);
    m_added = false;
  }
  m_headerBytes.clear();
  m_bodyStarted = m_paused = m_ended = false;
  m_result = CURLE_OK;
  m_errorText[0] = 0;
  m_staged.clear();
  m_stagedAt = 0;
  m_read = 0;
  // libcurl's own additions that the server is not to see: a wait for
  // "100 Continue", and a form content type on every POST.
  AddHeaderIfNew(u"Expect:");
  if (m_post) {
    AddHeaderIfNew(u"Content-Type:");
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, length ? reinterpret_cast<const char*>(body) : "");
  }
  curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
  if (curl_multi_add_handle(m_session.m_multi, m_easy) != CURLM_OK)
    return false;
  m_added = true;
  Drive([this] { return m_bodyStarted; });
  if (m_ended && m_result != CURLE_OK && m_result != CURLE_PARTIAL_FILE)
    ThrowError(m_result);
  return true;
}

unsigned long InetRequest::StatusCode() const {
  long status = 0;
  curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<unsigned long>(status);
}

CString InetRequest::RawHeaders() const { return FromAnsi(m_headerBytes); }

bool InetRequest::QueryContentLength(uint64_t& length) const {
  curl_off_t value = -1;
  if (curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) != CURLE_OK || value < 0)
    return false;
  length = static_cast<uint64_t>(value);
  return true;
}

unsigned InetRequest::Read(uint8_t* buffer, unsigned size) {
  const unsigned got = Take(buffer, size);
  m_read += got;
  uint64_t length = 0;
  if (got && !m_ended && QueryContentLength(length) && m_read == length)
    EndTransfer();
  return got;
}

void InetRequest::EndTransfer() {
  // libcurl marks a transfer done only on a pass after its last byte; one
  // removed before that is cut short and its connection closed. A transfer
  // that cannot end (its session closed meanwhile) keeps the body it gave.
  try {
    Drive([] { return false; });
  } catch (const InetException&) {
  }
}

unsigned InetRequest::Take(uint8_t* buffer, unsigned size) {
  if (size == 0)
    return 0;
  if (m_stagedAt < m_staged.size()) {
    const size_t taken = std::min<size_t>(size, m_staged.size() - m_stagedAt);
    std::memcpy(buffer, m_staged.data() + m_stagedAt, taken);
    m_stagedAt += taken;
    return static_cast<unsigned>(taken);
  }
  if (!m_ended) {
    // The delivery writes into the caller's buffer; it is forgotten on every way out.
    struct Target {
      InetRequest& request;
      ~Target() { request.m_target = nullptr; }
    } target{*this};
    m_target = buffer;
    m_targetSize = size;
    m_filled = 0;
    if (m_paused) {
      m_paused = false;
      const CURLcode code = curl_easy_pause(m_easy, CURLPAUSE_CONT);
      if (code != CURLE_OK)
        ThrowError(code);
    }
    Drive([this] { return m_filled > 0; });
    if (m_filled)
      return static_cast<unsigned>(m_filled);
  }
  if (m_result != CURLE_OK && m_result != CURLE_PARTIAL_FILE)
    ThrowError(m_result);
  return 0;
}

bool InetRequest::BodyComplete() const { return m_ended && m_result == CURLE_OK; }

template <class Done>
void InetRequest::Drive(Done done) {
  // Each pass waits at most kWaitMilliseconds; the connect and stall
  // ceilings of the session end every transfer, so the passes are bounded.
  while (!done() && !m_ended) {
    if (m_session.IsClosed())
      throw InetException(CURLE_ABORTED_BY_CALLBACK, u"the session was closed");
    int running = 0;
    CURLMcode code = curl_multi_perform(m_session.m_multi, &running);
    if (code == CURLM_OK) {
      CollectEnd();
      if (done() || m_ended)
        return;
      code = curl_multi_poll(m_session.m_multi, nullptr, 0, kWaitMilliseconds, nullptr);
    }
    if (code != CURLM_OK)
      throw InetException(code, FromAnsi(curl_multi_strerror(code)));
  }
}

void InetRequest::CollectEnd() {
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(m_session.m_multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy) {
      m_ended = true;
      m_result = message->data.result;
    }
  }
}

void InetRequest::ThrowError(int code) const {
  const char* text = m_errorText[0] ? m_errorText : curl_easy_strerror(static_cast<CURLcode>(code));
  throw InetException(static_cast<DWORD>(code), FromAnsi(text));
}

size_t InetRequest::OnHeader(char* data, size_t size, size_t count, void* request) {
  InetRequest& self = *static_cast<InetRequest*>(request);
  const std::string_view line(data, size * count);
  // Each answer (a redirect, a proxy's 407, the final one) starts anew.
  if (line.starts_with("HTTP/"))
    self.m_headerBytes.clear();
  if (line != "\r\n" && line != "\n")
    self.m_headerBytes.append(line);
  return line.size();
}

size_t InetRequest::OnBody(char* data, size_t size, size_t count, void* request) {
  InetRequest& self = *static_cast<InetRequest*>(request);
  const size_t total = size * count;
  self.m_bodyStarted = true;
  // Nobody reads yet: libcurl keeps the piece until Read.
  if (!self.m_target) {
    self.m_paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // What the read has no room for is staged rather than paused: libcurl
  // keeps a paused remainder by copying it again at each pause, which
  // grows with its receive buffer. A read starts with the staging empty,
  // so the staged bytes follow the read's own.
  const size_t taken = std::min(total, self.m_targetSize - self.m_filled);
  std::memcpy(self.m_target + self.m_filled, data, taken);
  self.m_filled += taken;
  if (self.m_stagedAt == self.m_staged.size()) {
    self.m_staged.clear();
    self.m_stagedAt = 0;
  }
  self.m_staged.append(data + taken, total - taken);
  return total;
}

}  // namespace Qn::Drive::Http
