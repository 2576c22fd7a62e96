#pragma once
// One HTTP request on a mission's session, on libcurl: it sends, waits for
// the headers of the final answer (libcurl follows redirects and answers a
// proxy's 407 with the proxy account), and then hands out the body piece by
// piece as a blocking read would, straight into the caller's buffer. A
// transport error and a closed session throw InetException.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/http/HttpUrl.h"
#include "driver/http/InetSession.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

typedef void CURL;  // as libcurl declares them
struct curl_slist;

namespace Qn::Drive::Http {

class InetRequest {
 public:
  // Null when libcurl cannot make the request.
  static std::unique_ptr<InetRequest> Open(InetSession& session, const HttpUrl& url, bool post);
  ~InetRequest();
  InetRequest(const InetRequest&) = delete;
  InetRequest& operator=(const InetRequest&) = delete;

  // Adds a "Name: value" line unless a header of that name is there already.
  void AddHeaderIfNew(const CString& line);
  // The account offered to the proxy when it asks for one (Basic or NTLM),
  // never to the server. Nothing for an empty account.
  void SetProxyCredentials(const CString& account, const CString& password);

  // Sends the request, a POST with the bytes (which must stay until the
  // answer is read), and waits for the final answer's headers. A second
  // Send sends the request again. False when the request cannot be started.
  bool Send(const uint8_t* body = nullptr, unsigned length = 0);
  // The status of the last answer, 0 before one.
  unsigned long StatusCode() const;
  // The status line and header lines of the final answer, each ended by CR LF.
  CString RawHeaders() const;
  // False when the answer has no content length.
  bool QueryContentLength(uint64_t& length) const;
  // Up to size bytes of the body, at least one; 0 when the body has ended.
  // The read that completes a body of known length also lets the transfer
  // end, so that its connection stays open for the session's next request.
  unsigned Read(uint8_t* buffer, unsigned size);
  // Whether the ended body came whole (not cut short by the server).
  bool BodyComplete() const;
  // The libcurl code of the transfer's end, 0 while it runs or when it went well.
  DWORD LastError() const { return static_cast<DWORD>(m_result); }

 private:
  InetRequest(InetSession& session, CURL* easy, bool post);
  static size_t OnHeader(char* data, size_t size, size_t count, void* request);
  static size_t OnBody(char* data, size_t size, size_t count, void* request);
  // Read without the end of the transfer.
  unsigned Take(uint8_t* buffer, unsigned size);
  void EndTransfer();
  bool HasHeader(const CString& name) const;
  // Runs the transfer until done() or its end.
  template <class Done>
  void Drive(Done done);
  void CollectEnd();
  [[noreturn]] void ThrowError(int code) const;

  InetSession& m_session;
  CURL* const m_easy;
  const bool m_post;
  curl_slist* m_headers = nullptr;
  std::vector<CString> m_headerNames;
  bool m_added = false;

  // The answer.
  std::string m_headerBytes;
  bool m_bodyStarted = false;
  bool m_paused = false;
  bool m_ended = false;
  int m_result = 0;
  char m_errorText[256] = {};  // CURL_ERROR_SIZE

  // The read in progress: its buffer, and what a delivery brought beyond it.
  uint8_t* m_target = nullptr;
  size_t m_targetSize = 0;
  size_t m_filled = 0;
  std::string m_staged;
  size_t m_stagedAt = 0;
  uint64_t m_read = 0;  // body bytes handed out
};

}  // namespace Qn::Drive::Http
