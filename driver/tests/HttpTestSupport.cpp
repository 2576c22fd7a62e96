#include "driver/tests/HttpTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/tests/LogMessages.h"

namespace {

using Qn::Drive::Http::CHttpRsp;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::IO::CLog;

}  // namespace

std::string BodyOf(const CHttpRsp& response) {
  const auto& body = response.Body();
  return body.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(body.DataPtr()), body.Size());
}

ScriptedAnswer ReplyOnce(int status, std::string body) {
  ScriptedAnswer answer = Reply(status, std::move(body));
  answer.times = 1;
  return answer;
}

std::vector<std::string> RequestTargets(const Qn::Services::StandInServer& server, const std::string& path) {
  std::vector<std::string> targets;
  for (const auto& request : server.Requests())
    if (path.empty() || request.target.substr(0, request.target.find('?')) == path)
      targets.push_back(request.target);
  return targets;
}

bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

bool WhileAnswerHeld(Qn::Services::StandInServer& server, const std::function<void()>& call,
                     const std::function<bool()>& meanwhile) {
  std::thread caller(call);
  const bool held = WaitUntil([&] { return server.Held() == 1; });
  const bool done = held && meanwhile();
  server.Release(1);
  caller.join();
  return done;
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
  FlushLog();
  CLog::Init(-1, u"");  // nothing more goes into the removed folder
}

CString HttpTest::Url(const std::string& path) const {
  return FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + path);
}

std::vector<std::u16string> HttpTest::LogMessages() const {
  FlushLog();
  return LogMessagesOf(temp.ReadFile("http.log"));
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
