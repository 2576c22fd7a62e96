#pragma once
// The world of the HTTP tests: a stand-in server on 127.0.0.1, the engine's
// arena, the mission manager running, and the system log in a temporary
// folder. Waits are bounded: a condition that never comes fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "driver/http/CHttpRsp.h"
#include "driver/tests/ArenaScope.h"
#include "platform/base/CString.h"
#include "platform/base/tests/TempFolder.h"
#include "services/StandInServer.h"
#include "services/tests/Reply.h"

using Qn::Services::ScriptedAnswer;

// The bytes of a body.
std::string BodyOf(const Qn::Drive::Http::CHttpRsp& response);
// A scripted answer for one request, so that answers given in turn for a
// path serve one request each.
ScriptedAnswer ReplyOnce(int status, std::string body);
// The targets (path and query) of the server's requests in order; with a
// path, only the requests of that path.
std::vector<std::string> RequestTargets(const Qn::Services::StandInServer& server, const std::string& path = "");
// Polls the condition for up to ten seconds.
bool WaitUntil(const std::function<bool()>& condition);
// Runs `call` on a thread of its own and, once the server holds an answer
// (one scripted with hold), `meanwhile` on this thread; then lets the answer
// go and waits for the call. False when no answer came to be held
// (`meanwhile` does not run then) or `meanwhile` returned false.
bool WhileAnswerHeld(Qn::Services::StandInServer& server, const std::function<void()>& call,
                     const std::function<bool()>& meanwhile);

// The answers of asynchronous missions, as their callbacks deliver them.
class Answers {
 public:
  static void Callback(const Qn::Drive::Http::CHttpRsp& response, void* answers);
  int Count() const;
  // Waits until that many answers came.
  bool WaitFor(int count) const;
  std::vector<Qn::Drive::Http::CHttpRsp> All() const;

 private:
  mutable std::mutex m_lock;
  std::vector<Qn::Drive::Http::CHttpRsp> m_answers;
};

class HttpTest : public testing::Test {
 protected:
  HttpTest() = default;
  // The server also serves the files of that folder of temp.
  explicit HttpTest(const std::string& dataFolder) : server(Qn::Services::ServerConfig::Serving(temp.Linux(dataFolder))) {}

  void SetUp() override;
  void TearDown() override;

  // The URL of a path on the server.
  CString Url(const std::string& path) const;
  // The log's messages so far, without their time stamps.
  std::vector<std::u16string> LogMessages() const;
  // How many messages hold the text.
  int Logged(const std::u16string& text) const;
  // The requests the server got for a path (with query).
  std::vector<Qn::Services::RecordedRequest> RequestsFor(const std::string& target) const;

  TempFolder temp;
  ArenaScope arena;
  Qn::Services::StandInServer server;
};
