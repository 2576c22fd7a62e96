// A server's answer as the HTTP driver reads it: status lines, headers,
// bodies of known length, chunked or to the end, redirects and proxy
// challenges, and then the header text as callers query it. A loopback
// server, which is also the proxy of every request so that no redirect
// leaves the machine, sends the fuzzed bytes as its answer to each request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "driver/http/CSyncDnload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using namespace Qn::Drive::Http;

constexpr unsigned kArena = 16 << 20;  // as the engine starts it
constexpr int kMissionTimeoutMs = 5000;

// Accepts one connection at a time, reads the request head and answers it
// with the current answer, then closes the connection.
class AnswerServer {
 public:
  AnswerServer() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    FUZZ_CHECK(bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(m_socket, 16) == 0 &&
                   getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0,
               "the loopback server cannot listen");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~AnswerServer() {
    m_stopping = true;
    shutdown(m_socket, SHUT_RDWR);  // wakes the accept
    m_thread.join();
    close(m_socket);
  }

  int Port() const { return m_port; }
  void SetAnswer(std::string answer) {
    const std::lock_guard guard(m_lock);
    m_answer = std::move(answer);
  }

 private:
  void Serve() {
    while (!m_stopping) {
      const int connection = accept(m_socket, nullptr, nullptr);
      if (connection < 0)
        continue;
      const timeval wait{1, 0};
      setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      std::string head;
      char piece[1024];
      for (ssize_t got; head.find("\r\n\r\n") == std::string::npos &&
                        (got = recv(connection, piece, sizeof piece, 0)) > 0;)
        head.append(piece, static_cast<size_t>(got));
      std::string answer;
      {
        const std::lock_guard guard(m_lock);
        answer = m_answer;
      }
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t put = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
          break;
        sent += static_cast<size_t>(put);
      }
      shutdown(connection, SHUT_WR);
      close(connection);
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
  std::mutex m_lock;
  std::string m_answer;
};

struct World {
  World() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      unsetenv(name);
    Qn::Drive::Mem::GLMem::Init(kArena);
    Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"http.log"));
    NetMissionManage& manager = NetMissionManage::GetInstance();
    const CString proxy = FromUtf8("127.0.0.1:" + std::to_string(server.Port()));
    manager.Sessions().SetProxy(proxy.GetString(), u"corp\\ann", u"s3cret");
    FUZZ_CHECK(manager.Init() == 1, "the mission manager does not start");
  }
  ~World() { NetMissionManage::GetInstance().UnInit(); }

  TempFolder temp;
  AnswerServer server;
};

bool HasNoCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// A header's value fits the buffer given, is trimmed and comes from the header text.
void CheckQueries(const CHttpRsp& response) {
  const std::u16string_view header(response.Header());
  for (const char16_t* name : {u"Content-Length", u"Content-Type", u"Location", u"Proxy-Authenticate", u"X"}) {
    for (unsigned capacity : {1u, 8u, 64u, 2048u}) {
      std::u16string value(capacity + 1, u'#');
      unsigned length = capacity;
      if (!response.QueryHeader(name, value.data(), length))
        continue;
      FUZZ_CHECK(length < capacity && value[length] == 0 && value[capacity] == u'#',
                 "a header value does not fit its buffer");
      const std::u16string_view found(value.data(), length);
      FUZZ_CHECK(found.empty() || (found.front() != u' ' && found.back() != u' '), "a header value is not trimmed");
      FUZZ_CHECK(header.find(found) != std::u16string_view::npos, "a header value is not in the header text");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string answer(reinterpret_cast<const char*>(data), size);
  world.server.SetAnswer(answer);

  CSyncDnload request;
  const CString url = FromUtf8("http://127.0.0.1:" + std::to_string(world.server.Port()) + "/answer");
  const bool ok = request.Open(url.GetString(), nullptr, kMissionTimeoutMs);
  const CHttpRsp& response = request.Rsp();
  if (ok) {
    FUZZ_CHECK(response.StatusCode() == 200, "a success without status 200");
    const std::string header = ToUtf8(response.Header());
    FUZZ_CHECK(HasNoCase(header.substr(0, 5), "HTTP/"), "a success without a status line");
    const auto& body = response.Body();
    const std::string bytes = body.IsEmpty() ? "" : std::string(reinterpret_cast<const char*>(body.DataPtr()), body.Size());
    if (!HasNoCase(answer, "chunked"))
      FUZZ_CHECK(answer.find(bytes) != std::string::npos, "a body that the answer does not hold");
  }
  CheckQueries(response);

  // The same queries over the raw bytes as header text.
  CHttpRsp raw;
  unsigned capacity = 0;
  WCHAR* header = raw.HeaderPtr(capacity);
  const size_t length = std::min<size_t>(size, capacity - 1);
  std::copy_n(data, length, header);
  header[length] = 0;
  CheckQueries(raw);
  return 0;
}
