#include "driver/tests/HttpTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"

namespace {

using Qn::Drive::Http::CHttpRsp;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::IO::CLog;

// Writes the queued lines now, as a pass of the writer would.
class LogProbe : public CLog {
 public:
  using CLog::Dump;
};

constexpr size_t kStampLength = 20;  // "yyyy-mm-dd hh:mm:ss "

}  // namespace

std::string BodyOf(const CHttpRsp& response) {
  const auto& body = response.Body();
  return body.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(body.DataPtr()), body.Size());
}

bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

void Answers::Callback(const CHttpRsp& response, void* answers) {
  Answers& self = *static_cast<Answers*>(answers);
  const std::lock_guard lock(self.m_lock);
  self.m_answers.push_back(response);
}

int Answers::Count() const {
  const std::lock_guard lock(m_lock);
  return static_cast<int>(m_answers.size());
}

bool Answers::WaitFor(int count) const {
  return WaitUntil([&] { return Count() >= count; });
}

std::vector<CHttpRsp> Answers::All() const {
  const std::lock_guard lock(m_lock);
  return m_answers;
}

void HttpTest::SetUp() {
  // The requests go to the test's own servers, never through a proxy of the machine.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  ASSERT_TRUE(arena.Ready());
  CLog::Init(-1, temp.Windows(u"http.log"));
  ASSERT_NE(server.Start(), 0);
  ASSERT_EQ(NetMissionManage::GetInstance().Init(), 1);
}

void HttpTest::TearDown() {
  NetMissionManage& manager = NetMissionManage::GetInstance();
  manager.UnInit();
  manager.Sessions().SetProxy(u"", u"", u"");
  manager.Sessions().SetLimits({});
  server.Stop();
  LogProbe::Dump();
  CLog::Init(-1, u"");  // nothing more goes into the removed folder
}

CString HttpTest::Url(const std::string& path) const {
  return FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + path);
}

std::vector<std::u16string> HttpTest::LogMessages() const {
  LogProbe::Dump();
  const std::string bytes = temp.ReadFile("http.log");
  std::u16string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  // A message with a line break of its own goes on in a line without stamp.
  std::vector<std::u16string> messages;
  for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    const std::u16string line = text.substr(start, end - start);
    const bool stamped = line.size() >= kStampLength && line[4] == u'-' && line[kStampLength - 1] == u' ';
    if (stamped || messages.empty())
      messages.push_back(stamped ? line.substr(kStampLength) : line);
    else
      messages.back() += u"\r\n" + line;
  }
  return messages;
}

int HttpTest::Logged(const std::u16string& text) const {
  int count = 0;
  for (const std::u16string& message : LogMessages())
    count += message.find(text) != std::u16string::npos;
  return count;
}

std::vector<Qn::Services::RecordedRequest> HttpTest::RequestsFor(const std::string& target) const {
  std::vector<Qn::Services::RecordedRequest> found;
  for (const auto& request : server.Requests())
    if (request.target == target)
      found.push_back(request);
  return found;
}
