/*
 * Runs HTTP requests through one libcurl handle and hands the reply body to a sink, either a
 * string or a file being decoded. RequestInto escapes the URL, then calls Navigate for each
 * attempt and decides from the sink's failure, the client's error and the status whether to stop
 * or try again. libcurl calls back into WriteReply, Trace and Progress during the transfer, which
 * feed the sink, count bytes and pass on a cancellation. GetFile commits its file only after the
 * request has succeeded.
 */
#include "app/common/FileDownloader.h"

#include <memory>
#include <optional>

#include "app/common/Base64Content.h"
#include "app/common/CurlOptions.h"
#include "app/common/ErrorText.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "app/common/PendingFile.h"
#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"

namespace Qn::App {

namespace {

constexpr int kAttempts = 3;
// Two time-outs in a row take the default 60000 to 90000 and then 120000.
constexpr int32_t kTimeoutGrowthMs = 30000;

// The escaped URL, or nothing when it cannot be parsed as one.
std::optional<std::string> EscapedUrl(const CString& url) {
  if (url.IsEmpty() || static_cast<size_t>(url.GetLength()) > CFileDownloader::kMaxUrl)
    return std::nullopt;
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, ToUtf8(url.View()).c_str(), CURLU_URLENCODE) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
    return std::nullopt;
  // The text belongs to libcurl, so it is copied before being freed.
  std::string escaped(text);
  curl_free(text);
  return escaped;
}

// The client's error as the failure Windows' HTTP client gives for it.
HRESULT ClientError(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return S_OK;
    case CURLE_OPERATION_TIMEDOUT:
      return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    case CURLE_COULDNT_CONNECT:
      return HRESULT_FROM_WIN32(WSAECONNREFUSED);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HRESULT_FROM_WIN32(WSAHOST_NOT_FOUND);
    case CURLE_ABORTED_BY_CALLBACK:
      return E_ABORT;
    case CURLE_WRITE_ERROR:  // a reply over the limit
      return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    default:
      return E_FAIL;
  }
}

// The socket error behind a result, 0 for others.
int SocketError(HRESULT result) {
  // Winsock numbers start at 10000: 0x8007274D holds 10061, a refused connection, while smaller
  // Win32 errors give 0.
  const uint32_t code = static_cast<uint32_t>(result) & 0xFFFFu;
  return (static_cast<uint32_t>(result) & 0xFFFF0000u) == 0x80070000u && code >= 10000 ? static_cast<int>(code) : 0;
}

// The client's own words where it failed, else the result's text.
CString ErrorText(CURLcode code, HRESULT result) {
  return code != CURLE_OK ? FromUtf8(curl_easy_strerror(code)) : GetErrorText(static_cast<uint32_t>(result));
}

}  // namespace

// Collects the body in a string it only refers to, so the text remains after the sink is gone.
class CFileDownloader::BodyReply : public ReplySink {
 public:
  explicit BodyReply(std::string& body) : m_body(body) {}
  void Restart() override { m_body.clear(); }
  bool Take(std::string_view bytes) override {
    // Refusing the bytes makes libcurl report a write error. Failure stays S_OK, so RequestInto
    // treats this as a failed attempt and may try again.
    if (m_body.size() + bytes.size() > kMaxReplyBytes)
      return false;
    m_body.append(bytes);
    return true;
  }

 private:
  std::string& m_body;
};

// The content is decoded as the reply comes and goes to the file in blocks;
// the bodies of other answers than 200 are not the file's.
class CFileDownloader::ContentReply : public ReplySink {
 public:
  ContentReply(CURL* curl, PendingFile& file) : m_curl(curl), m_file(file) {}
  // The count, decoder, buffer and file go back together; otherwise a new attempt would continue
  // from the middle of the old reply.
  void Restart() override {
    m_received = 0;
    m_reader = {};
    m_decoded.clear();
    m_file.Restart();
  }
  bool Take(std::string_view bytes) override {
    m_received += bytes.size();
    // The limit is on the raw reply, before decoding, and applies to any status.
    if (m_received > kMaxReplyBytes)
      return false;
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    // The body is swallowed but the transfer goes on, so that RequestInto gets to see the status.
    if (status != 200)
      return true;
    m_reader.Feed(bytes, m_decoded);
    // Decoded bytes are held only until they reach 64 KiB, then written out.
    return m_decoded.size() < kBlock || Flush();
  }
  HRESULT Failure() const override { return m_failure; }
  // After the whole reply: the content into the file, or nothing when the
  // reply had none.
  HRESULT Commit() {
    // Blocks may already have been written before the reply turns out to have no valid content,
    // hence the restart. Otherwise the last partial block is still waiting and has to be flushed
    // before the commit.
    if (!m_reader.Finish())
      m_file.Restart();
    else if (!Flush())
      return m_failure;
    return m_file.Commit();
  }

 private:
  static constexpr size_t kBlock = 64 * 1024;

  bool Flush() {
    // An empty buffer writes nothing and leaves the earlier outcome standing.
    if (!m_decoded.empty())
      m_failure = m_file.Write(m_decoded);
    m_decoded.clear();
    return SUCCEEDED(m_failure);
  }

  CURL* m_curl;
  PendingFile& m_file;
  size_t m_received = 0;
  Base64ContentReader m_reader;
  std::string m_decoded;
  HRESULT m_failure = S_OK;
};

// The handle may be null; RequestInto checks it before any attempt.
CFileDownloader::CFileDownloader() : m_curl(curl_easy_init()) {}

CFileDownloader::~CFileDownloader() {
  if (m_curl)
    curl_easy_cleanup(m_curl);
}

void CFileDownloader::SetConfiguration(NetworkSettings network, ProxySettings proxy) {
  m_network = std::move(network);
  m_proxy = std::move(proxy);
}

void CFileDownloader::SetConnectionHeaders(const char* method, NavigateData& data) const {
  data.method = method;
  data.extraHeaders = HasCustomProxy(m_network.proxySet, m_proxy) && m_proxy.port != 0
                          ? "Connection: Keep-Alive\r\nProxy-Connection: Keep-Alive\r\n"
                          : "Connection: Keep-Alive\r\n";
  // Block sizes and time-out come from the file now, while the proxy comes from the records given
  // to SetConfiguration.
  const NetworkSettings network = INI4AllUsers::GetInstance()->ReadNetwork();
  data.sendBlock = network.maxBytesPerSend;
  data.readBlock = network.maxBytesPerRead;
  data.timeoutMs = network.receiveTimeout.Milliseconds();
}

int CFileDownloader::Trace(CURL*, curl_infotype type, char*, size_t size, void* self) {
  auto* downloader = static_cast<CFileDownloader*>(self);
  // Headers and bodies are counted, but not libcurl's messages or TLS data. The send tick is
  // overwritten each time, so it ends as the moment of the last send.
  if (type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) {
    downloader->m_counters.bytesSent += static_cast<uint32_t>(size);
    downloader->m_lastSendTick = GetTickCount();
  } else if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN) {
    downloader->m_counters.bytesReceived += static_cast<uint32_t>(size);
  }
  return 0;
}

size_t CFileDownloader::WriteReply(char* data, size_t size, size_t count, void* sink) {
  // Any count other than the one offered makes libcurl end the transfer.
  return static_cast<ReplySink*>(sink)->Take({data, size * count}) ? size * count : 0;
}

int CFileDownloader::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result ends the transfer with CURLE_ABORTED_BY_CALLBACK, which ClientError turns
  // into E_ABORT.
  return static_cast<CFileDownloader*>(self)->IsCancelled() ? 1 : 0;
}

CURLcode CFileDownloader::Navigate(const std::string& url, const NavigateData& data, ReplySink& sink, long& status) {
  status = 0;
  sink.Restart();
  // The reset clears all options, so everything below, the proxy included, has to be set for each
  // attempt.
  curl_easy_reset(m_curl);  // the kept connections stay
  curl_slist* headers = nullptr;
  size_t from = 0;
  // Cuts the text into lines without their ends, as libcurl adds its own. Text after the last
  // "\r\n" is not sent.
  for (size_t end; (end = data.extraHeaders.find("\r\n", from)) != std::string::npos; from = end + 2)
    headers = curl_slist_append(headers, data.extraHeaders.substr(from, end - from).c_str());
  curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, data.method.c_str());
  // libcurl does not copy the list, so it is freed only after the transfer.
  curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, m_freshConnection ? 1L : 0L);
  curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, static_cast<long>(data.readBlock));
  curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, static_cast<long>(data.sendBlock));
  // The time-out bounds each wait for the network, not the whole transfer.
  curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(data.timeoutMs));
  curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Whole seconds, rounded up: 60500 gives 61. Rounding down could turn a short time-out into 0,
  // which switches the check off.
  curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((data.timeoutMs + 999) / 1000));
  curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, WriteReply);
  curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, static_cast<ReplySink*>(&sink));
  curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);  // the trace counts the bytes
  curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, Trace);
  curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
  ApplyProxy(m_curl, m_network.proxySet, m_proxy);
  const CURLcode code = curl_easy_perform(m_curl);
  curl_slist_free_all(headers);
  // A failed transfer may have delivered part of a body; the sink drops it and the status stays 0.
  if (code == CURLE_OK)
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
  else
    sink.Restart();
  return code;
}

HRESULT CFileDownloader::Request(const CString& url, NavigateData& data) {
  BodyReply body(m_body);
  return RequestInto(url, data, body);
}

HRESULT CFileDownloader::RequestInto(const CString& url, NavigateData& data, ReplySink& sink) {
  const std::optional<std::string> escaped = EscapedUrl(url);
  if (!escaped || !m_curl)
    return E_INVALIDARG;
  const CString method = FromUtf8(data.method);
  SetErrorText(u"");
  HRESULT result = E_FAIL;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (IsCancelled())
      return E_ABORT;
    m_startTick = GetTickCount();
    m_lastSendTick = 0;
    m_endTick = 0;
    long status = 0;
    const CURLcode code = Navigate(*escaped, data, sink, status);
    const HRESULT clientError = ClientError(code);
    m_endTick = GetTickCount();
    // Failed attempts count too. With start 1000, last send 1020 and end 1200 this adds 20 and
    // 180. When no time is measurable it adds 1 and 15, so neither figure stays at zero.
    m_counters.sendingMs += m_lastSendTick > m_startTick ? m_lastSendTick - m_startTick : 1;
    m_counters.receivingMs += m_endTick > m_lastSendTick && m_lastSendTick != 0 ? m_endTick - m_lastSendTick : 15;
    // Comes before the client's error, which would show a failed file write merely as a write
    // error and lead to another attempt.
    if (const HRESULT failure = sink.Failure(); FAILED(failure))
      return failure;
    if (clientError == S_OK && status == 200) {
      m_freshConnection = false;
      return S_OK;
    }
    if (clientError == S_OK && status == 404) {
      result = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
      SetErrorText(u"%s", ErrorText(CURLE_OK, result).GetString());
      Logger::GetInstance()->Error(u"%s %s，%s（0x%8.8x，HTTP-%d，SOCKET-%d）", method.GetString(), url.GetString(),
                                   GetErrorText().GetString(), static_cast<uint32_t>(result), 404, 0);
      return result;
    }
    // Trying again would meet the same demand, so the user is told once and the request ends.
    if (clientError == S_OK && status == 407) {
      SetErrorText(u"位于 %s 的代理服务器要求用户名和密码。\r\n请在“代理设置”选项卡中填写正确的用户名和密码。",
                   m_proxy.host.GetString());
      MessageBox(OwnerWindow(), GetErrorText(), u"青禾基金理财终端登录程序", MB_OK | MB_ICONERROR);
      return E_ACCESSDENIED;
    }
    // An answer with another status, such as 500 or an unfollowed redirection, is reported as a
    // time-out and so lengthens the next wait as well.
    result = clientError != S_OK ? clientError : HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    SetErrorText(u"%s", ErrorText(code, result).GetString());
    Logger::GetInstance()->Error(u"%s %s，%s（0x%8.8x，HTTP-%d，SOCKET-%d）", method.GetString(), url.GetString(),
                                 GetErrorText().GetString(), static_cast<uint32_t>(result),
                                 static_cast<int>(status), SocketError(result));
    // The next attempt must not reuse this connection. The flag stays set across requests until a
    // 200 arrives.
    m_freshConnection = true;
    // The caller's record is changed, so a later request with the same data keeps the longer
    // time-out.
    if (result == HRESULT_FROM_WIN32(ERROR_TIMEOUT))
      data.timeoutMs += kTimeoutGrowthMs;
  }
  Logger::GetInstance()->Error(u"%s:%s 失败.", method.GetString(), url.GetString());
  return result;
}

HRESULT CFileDownloader::GetFile(const CString& url, const CString& path, bool append, size_t* written) {
  if (written)
    *written = 0;
  // Swapping with an empty string also releases the memory, which clear() need not do.
  std::string().swap(m_body);  // the reply goes to the file
  NavigateData data;
  SetConnectionHeaders("GET", data);
  PendingFile file(path, append);
  ContentReply content(m_curl, file);
  // Leaving here destroys the pending file without a commit.
  if (const HRESULT result = RequestInto(url, data, content); FAILED(result))
    return result;
  const HRESULT result = content.Commit();
  if (written && SUCCEEDED(result))
    *written = file.Written();
  return result;
}

// 30000 bytes in 10 ms count as 15 ms and give 2000000 a second; the floor also prevents a
// division by zero.
uint32_t AverageSpeed(const TransferCounters& counters) {
  if (counters.bytesReceived == 0)
    return 0;
  const double ms = counters.receivingMs < 16 ? 15.0 : static_cast<double>(counters.receivingMs);
  return static_cast<uint32_t>(static_cast<double>(counters.bytesReceived) * 1000.0 / ms);
}

}  // namespace Qn::App
