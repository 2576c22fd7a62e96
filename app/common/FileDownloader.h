#pragma once
// The downloader that the updater shares with the main program: GET requests
// over one kept connection (reused only for the same host and port), up to
// three attempts, the proxy of "AllUsers.INI" with its account, and the
// timing of the exchanges. A file comes from the file service as Base64 in
// XML. Requests, callbacks and counters run on one worker thread.
#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/Observer.h"
#include "app/common/SettingsRecords.h"
#include "platform/base/CString.h"
#include "platform/base/HResult.h"

namespace Qn::App {

// The figures of the exchanges since the counters were last set to zero.
struct TransferCounters {
  uint32_t bytesSent = 0;
  uint32_t sendingMs = 0;
  uint32_t bytesReceived = 0;
  uint32_t receivingMs = 0;
};
// Bytes received a second over the receiving time (below 16 milliseconds
// counting as 15); 0 before any byte.
uint32_t AverageSpeed(const TransferCounters& counters);

// One request as SetConnectionHeaders prepares it.
struct NavigateData {
  std::string method;
  std::string extraHeaders;  // "Name: value\r\n" lines
  int32_t sendBlock = 512;   // [Network] MaxBytesPerSend
  int32_t readBlock = 4096;  // [Network] MaxBytesPerRead
  int32_t timeoutMs = 60000;
};

class CFileDownloader : public IObservable<unsigned long> {
 public:
  // The longest URL taken, as the system's own HTTP client allows.
  static constexpr size_t kMaxUrl = 2083;
  // A longer reply body fails the attempt.
  static constexpr size_t kMaxReplyBytes = size_t{256} << 20;

  CFileDownloader();
  ~CFileDownloader();
  CFileDownloader(const CFileDownloader&) = delete;
  CFileDownloader& operator=(const CFileDownloader&) = delete;

  // Keeps copies of the records for the requests that follow.
  void SetConfiguration(NetworkSettings network, ProxySettings proxy);
  // The method, the keep-alive headers, and the block sizes and time-out of
  // [Network] read afresh; redirections are not followed.
  void SetConnectionHeaders(const char* method, NavigateData& data) const;
  // S_OK for status 200. E_INVALIDARG for an empty or unusable URL, E_ABORT
  // when cancelled before an attempt, E_ACCESSDENIED after telling the user
  // that the proxy wants an account; a 404 ends at once; other failures are
  // tried again, each time-out lengthening the next by 30 seconds, and the
  // third one's result is returned. A failure's text is the error text.
  HRESULT Request(const CString& url, NavigateData& data);
  // Fetches the URL and writes the Base64 content of the reply into the file
  // (created, truncated, or extended with `append`), decoding it as it comes
  // without holding the reply. A reply without such content writes nothing
  // and succeeds. The request's failure leaves the file alone; a failure to
  // write the file ends the request with that failure.
  HRESULT GetFile(const CString& url, const CString& path, bool append = false, size_t* written = nullptr);
  uint32_t GetAverageSpeed() const { return AverageSpeed(m_counters); }
  // A job's figures grow over all its requests until it sets them to zero.
  const TransferCounters& GetCounters() const { return m_counters; }
  void ResetCounters() { m_counters = {}; }
  // The body of the last reply to Request (GetFile keeps none).
  const std::string& GetReplyBody() const { return m_body; }

 private:
  // Where the body of a reply goes: emptied before each attempt and after
  // the client's failure. Take ends the transfer by returning false; the
  // sink's own failure (not the network's) then ends the attempts with it.
  class ReplySink {
   public:
    virtual ~ReplySink() = default;
    virtual void Restart() = 0;
    virtual bool Take(std::string_view bytes) = 0;
    virtual HRESULT Failure() const { return S_OK; }
  };
  class BodyReply;     // into m_body
  class ContentReply;  // the Base64 content into a file

  // Request's attempts with the body going to the sink.
  HRESULT RequestInto(const CString& url, NavigateData& data, ReplySink& sink);
  static size_t WriteReply(char* data, size_t size, size_t count, void* sink);
  static int Trace(CURL* curl, curl_infotype type, char* data, size_t size, void* self);
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  // One navigation: the client's outcome, and the status when it answered.
  CURLcode Navigate(const std::string& url, const NavigateData& data, ReplySink& sink, long& status);

  CURL* m_curl;
  NetworkSettings m_network;
  ProxySettings m_proxy;
  std::string m_body;
  bool m_freshConnection = false;
  // Timing of the exchanges, in GetTickCount milliseconds.
  uint32_t m_startTick = 0;
  uint32_t m_lastSendTick = 0;
  uint32_t m_endTick = 0;
  TransferCounters m_counters;
};

}  // namespace Qn::App
