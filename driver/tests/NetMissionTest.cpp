// The mission manager: six network threads, queueing, cancellation, the
// callers' time-outs, the session monitor and the manager's life.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "driver/http/CAsyncDnload.h"
#include "driver/http/CAsyncUpload.h"
#include "driver/http/CSyncDnload.h"
#include "driver/http/CSyncUpload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/http/RequestSteps.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CAsyncDnload;
using Qn::Drive::Http::CAsyncUpload;
using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::CSyncUpload;
using Qn::Drive::Http::FillRequest;
using Qn::Drive::Http::NetMission;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::Http::RequestKind;

class NetMissionTest : public HttpTest {
 protected:
  // The id in the network thread's line "(No.id), text", 0 when there is none.
  int32_t MissionIdOf(const std::u16string& text) const {
    for (const std::u16string& message : LogMessages())
      if (message.starts_with(u"(No.") && message.find(text) != std::u16string::npos)
        return std::stoi(ToUtf8(message.substr(4)));
    return 0;
  }
};

ScriptedAnswer Held(std::string body) {
  ScriptedAnswer answer = Reply(200, std::move(body));
  answer.hold = true;
  return answer;
}

TEST(NetMissionIdTest, IdsRunThroughTheNegativeRangeAndNeverTake0) {
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 1}, {1, 2}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MIN + 1}, {-2, -1}, {-1, 1},
  };
  for (const auto& [last, next] : cases)
    EXPECT_EQ(NetMissionManage::NextMissionId(last), next) << last;
}

TEST_F(NetMissionTest, ASeventhMissionWaitsUntilOneOfSixSlowOnesEnds) {
  server.Answer("/slow", Held("slow"));
  server.Answer("/seventh", Reply(200, "seventh"));
  Answers answers;
  std::vector<CAsyncDnload> slow(NetMissionManage::kNetThreads);
  for (CAsyncDnload& request : slow)
    ASSERT_EQ(request.Open(Url("/slow"), Answers::Callback, &answers), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == NetMissionManage::kNetThreads; }));

  // Every thread is busy: a caller that waits no time finds its mission queued.
  CSyncDnload impatient;
  EXPECT_FALSE(impatient.Open(Url("/never-sent"), nullptr, 0));
  EXPECT_EQ(Logged(u") before handle."), 1);

  CAsyncDnload seventh;
  ASSERT_EQ(seventh.Open(Url("/seventh"), Answers::Callback, &answers), 1);
  server.Release(1);
  ASSERT_TRUE(WaitUntil([&] { return RequestsFor("/seventh").size() == 1; }));
  server.Release(NetMissionManage::kNetThreads - 1);
  ASSERT_TRUE(answers.WaitFor(7));
  for (const auto& answer : answers.All())
    EXPECT_TRUE(answer.IsSuccess());
  EXPECT_TRUE(RequestsFor("/never-sent").empty());
}

// Every mission used to open a session with a cache of its own, so no
// connection was ever used twice.
TEST_F(NetMissionTest, MissionsOneAfterAnotherReuseTheirThreadsConnections) {
  server.Answer("/kept", Reply(200, "kept"));
  for (int i = 0; i < 3 * NetMissionManage::kNetThreads; ++i) {
    CSyncDnload get;
    ASSERT_TRUE(get.Open(Url("/kept"))) << i;
    CSyncUpload post;
    ASSERT_TRUE(post.Post(Url("/kept"), reinterpret_cast<const uint8_t*>("q=1"), 3)) << i;
  }
  const auto requests = server.Requests();
  std::set<int> connections;
  for (const auto& request : requests)
    connections.insert(request.remotePort);
  // A thread's connection may have timed out at the server; most must have lived on.
  EXPECT_LE(connections.size(), requests.size() / 2);
}

TEST_F(NetMissionTest, CancelledMissionsNeverCallBack) {
  ScriptedAnswer longBody = Reply(200, std::string(65'536, 'l'));
  longBody.holdBodyAt = 16'384;
  server.Answer("/long", longBody);
  server.Answer("/slow", Held("slow"));
  Answers running;
  CAsyncDnload download;
  ASSERT_EQ(download.Open(Url("/long"), Answers::Callback, &running), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));  // a quarter of the body is there

  Answers busy;
  std::vector<CAsyncDnload> slow(NetMissionManage::kNetThreads - 1);
  for (CAsyncDnload& request : slow)
    ASSERT_EQ(request.Open(Url("/slow"), Answers::Callback, &busy), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == NetMissionManage::kNetThreads; }));
  Answers queued;
  CAsyncUpload upload;
  ASSERT_EQ(upload.Post(Url("/queued"), Answers::Callback, &queued, reinterpret_cast<const uint8_t*>("x"), 1), 1);

  upload.Cancel();
  download.Cancel();
  EXPECT_EQ(Logged(u"Cancel net-Mission:"), 1);  // only the running one is logged
  server.Release(NetMissionManage::kNetThreads);
  // The download stops at its next read, silently.
  ASSERT_TRUE(WaitUntil([&] { return Logged(u"fail to get: " + Url("/long").Str() + u".(200)") == 1; }));
  ASSERT_TRUE(busy.WaitFor(NetMissionManage::kNetThreads - 1));
  NetMissionManage::GetInstance().UnInit();  // every thread is through
  EXPECT_EQ(running.Count(), 0);
  EXPECT_EQ(queued.Count(), 0);
  EXPECT_TRUE(RequestsFor("/queued").empty());
  EXPECT_EQ(Logged(u"fail to read http-body."), 0);
}

// A callback that holds its thread until the test lets it go, and notes
// whether its mission's cancel had returned by then.
class HeldCallback {
 public:
  static void Answer(const Qn::Drive::Http::CHttpRsp&, void* held) { static_cast<HeldCallback*>(held)->Run(); }
  static int32_t Data(void* held, uint32_t, int32_t) {
    static_cast<HeldCallback*>(held)->Run();
    return 1;
  }

  void WaitEntered() {
    std::unique_lock hold(m_lock);
    m_changed.wait(hold, [&] { return m_entered; });
  }
  void Release() {
    const std::lock_guard hold(m_lock);
    m_release = true;
    m_changed.notify_all();
  }
  int RunsAfterCancel() const { return m_runsAfterCancel; }

  std::atomic<bool> cancelReturned{false};

 private:
  void Run() {
    std::unique_lock hold(m_lock);
    m_entered = true;
    m_changed.notify_all();
    m_changed.wait(hold, [&] { return m_release; });
    if (cancelReturned)
      ++m_runsAfterCancel;
  }

  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_entered = false;
  bool m_release = false;
  std::atomic<int> m_runsAfterCancel{0};
};

// The delivering thread took the mission out of the table before it called
// back, so a cancel meanwhile found nothing to stop, returned, and the
// callback went on with a context its owner then freed. Each callback here
// holds its network thread until the test sees the cancel either return or
// wait for it.
TEST_F(NetMissionTest, ACancelReturnsOnlyOnceACallbackUnderWayHasEnded) {
  server.Answer("/file", Reply(200, std::string(3000, 'f')));
  for (const bool data : {false, true}) {
    SCOPED_TRACE(data ? "data callback" : "answer");
    HeldCallback held;
    Answers answers;
    CAsyncDnload download;
    ASSERT_EQ(data ? download.Open(Url("/file"), Answers::Callback, &answers, HeldCallback::Data, &held)
                   : download.Open(Url("/file"), HeldCallback::Answer, &held),
              1);
    held.WaitEntered();
    const int waitsBefore = Logged(u"waits for its callback.");
    std::thread canceller([&] {
      download.Cancel();
      held.cancelReturned = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return held.cancelReturned || Logged(u"waits for its callback.") > waitsBefore; }));
    held.Release();
    canceller.join();
    NetMissionManage::GetInstance().UnInit();  // every thread is through
    EXPECT_EQ(held.RunsAfterCancel(), 0);
    EXPECT_EQ(answers.Count(), 0);
    ASSERT_EQ(NetMissionManage::GetInstance().Init(), 1);
  }
}

// A callback that cancels its own mission does not wait for itself, and a
// data callback's cancel stops the answer. The callbacks wait until Open has
// stored the mission's id in the request they cancel through.
TEST_F(NetMissionTest, ACallbackMayCancelItsOwnMission) {
  server.Answer("/file", Reply(200, std::string(3000, 'f')));
  class SelfCancel {
   public:
    static void Answer(const Qn::Drive::Http::CHttpRsp& response, void* self) {
      static_cast<SelfCancel*>(self)->Cancel();
      Answers::Callback(response, &static_cast<SelfCancel*>(self)->answers);
    }
    static int32_t Data(void* self, uint32_t, int32_t) {
      static_cast<SelfCancel*>(self)->Cancel();
      return 1;
    }
    int Open(const CString& url, bool data) {
      const std::lock_guard hold(m_lock);
      m_opened = data ? m_download.Open(url, Answers::Callback, &answers, Data, this) == 1
                      : m_download.Open(url, Answer, this) == 1;
      m_changed.notify_all();
      return m_opened;
    }
    int Cancels() const {
      const std::lock_guard hold(m_lock);
      return m_cancels;
    }

    Answers answers;

   private:
    void Cancel() {
      std::unique_lock hold(m_lock);
      m_changed.wait(hold, [&] { return m_opened; });
      ++m_cancels;
      m_download.Cancel();
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_opened = false;
    int m_cancels = 0;
    CAsyncDnload m_download;
  };
  SelfCancel answer;
  ASSERT_TRUE(answer.Open(Url("/file"), false));
  ASSERT_TRUE(answer.answers.WaitFor(1));
  SelfCancel data;
  ASSERT_TRUE(data.Open(Url("/file"), true));
  ASSERT_TRUE(WaitUntil([&] { return Logged(u"Cancel net-Mission:") == 1; }));
  NetMissionManage::GetInstance().UnInit();  // every thread is through
  EXPECT_EQ(data.Cancels(), 1);
  EXPECT_EQ(data.answers.Count(), 0);
}

// A manager of the test's own whose id counter the test moves.
class WrappingManager : public NetMissionManage {
 public:
  ~WrappingManager() { UnInit(); }
  void SetLastId(int32_t last) { m_lastId = last; }
};

// After the ids wrapped, a new mission took the id of one still in the table
// and replaced it, and could share the id of a mission whose callback still
// ran. The counter is moved to the wrap while the first ids are in use: two
// synchronous missions not yet collected and one whose callback is under way.
TEST_F(NetMissionTest, AfterTheWrapANewMissionSkipsTheIdsStillInUse) {
  HeldCallback held;  // outlives the manager's threads
  WrappingManager manager;
  ASSERT_EQ(manager.Init(), 1);
  for (const char* path : {"/one", "/two", "/three", "/four"})
    server.Answer(path, Reply(200, path + 1));
  const auto add = [&](const char* path, HeldCallback* callback) {
    NetMission mission;
    EXPECT_TRUE(FillRequest(mission, RequestKind::kDownload, Url(path), nullptr, -1, {}));
    if (callback) {
      mission.request.callback = HeldCallback::Answer;
      mission.request.context = callback;
    }
    EXPECT_EQ(manager.AddMission(mission), 1);
    return mission.id;
  };
  ASSERT_EQ(add("/one", nullptr), 1);
  ASSERT_EQ(add("/two", nullptr), 2);
  ASSERT_EQ(add("/three", &held), 3);
  held.WaitEntered();

  manager.SetLastId(-1);
  const int32_t next = add("/four", nullptr);
  EXPECT_EQ(next, 4);
  held.Release();
  Qn::Drive::Http::CHttpRsp answer;
  const std::pair<int32_t, std::string> answers[] = {{1, "one"}, {2, "two"}, {next, "four"}};
  for (const auto& [id, body] : answers) {
    EXPECT_TRUE(manager.WaitMission(id, answer)) << id;
    EXPECT_EQ(BodyOf(answer), body) << id;
  }
}

TEST_F(NetMissionTest, ACallerGivesUpAfterItsTimeOutWhileTheExchangeRuns) {
  server.Answer("/slow", Held("late"));
  CSyncDnload request;
  // 300 ms: the session has no time-out of its own (0 whole seconds).
  EXPECT_FALSE(request.Open(Url("/slow"), nullptr, 300));
  EXPECT_EQ(request.Rsp().StatusCode(), 0u);
  EXPECT_EQ(Logged(u".(timeout)."), 1);
  server.Release(1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 0; }));
  // The late answer is dropped, and the manager goes on.
  server.Answer("/next", Reply(200, "next"));
  EXPECT_TRUE(request.Open(Url("/next")));
}

TEST_F(NetMissionTest, TheMonitorClosesASessionOlderThanItsTimeOut) {
  SimulatedClock clock({2015, 3, 1, 2, 9, 5, 7, 0});
  server.Answer("/silent", Held("too late"));
  server.Answer("/nudge", Reply(200, "nudge"));
  Answers answers;
  CAsyncDnload silent;
  ASSERT_EQ(silent.Open(Url("/silent"), Answers::Callback, &answers, nullptr, 2000), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  clock.Advance(2000);  // not more than the time-out: a pass leaves it
  CSyncDnload nudge;    // every new session wakes the monitor
  ASSERT_TRUE(nudge.Open(Url("/nudge")));
  clock.Advance(1000);
  ASSERT_TRUE(nudge.Open(Url("/nudge")));
  ASSERT_TRUE(answers.WaitFor(1));
  EXPECT_EQ(answers.All()[0].StatusCode(), 0u);
  EXPECT_EQ(Logged(u"InetException: the session was closed(42)."), 1);
  EXPECT_EQ(Logged(u"fail to get: " + Url("/silent").Str() + u".(0)"), 1);
}

TEST_F(NetMissionTest, ARequestWithoutTimeOutStillEndsWhenTheServerStalls) {
  NetMissionManage::GetInstance().Sessions().SetLimits({1, 1});
  server.Answer("/stalled", Held("never"));
  CSyncDnload request;
  EXPECT_FALSE(request.Open(Url("/stalled")));
  EXPECT_EQ(request.Rsp().StatusCode(), 0u);
  EXPECT_EQ(Logged(u"InetException: Operation too slow"), 1);
}

TEST_F(NetMissionTest, RequestsFailAtOnceWhileTheManagerIsStoppedAndIssueNoId) {
  server.Answer("/gone", Reply(404, ""));
  CSyncDnload sync;
  EXPECT_FALSE(sync.Open(Url("/gone")));
  const int32_t id = MissionIdOf(u"fail to get: " + Url("/gone").Str() + u".(404)");

  NetMissionManage::GetInstance().UnInit();
  CSyncUpload syncUpload;
  CAsyncDnload async;
  CAsyncUpload asyncUpload;
  Answers answers;
  EXPECT_FALSE(sync.Open(Url("/gone")));
  EXPECT_EQ(sync.Rsp().StatusCode(), 404u);  // refused before queuing: the last answer stays
  EXPECT_FALSE(syncUpload.Post(Url("/gone"), reinterpret_cast<const uint8_t*>("x"), 1));
  EXPECT_EQ(async.Open(Url("/gone"), Answers::Callback, &answers), 0);
  EXPECT_EQ(asyncUpload.Post(Url("/gone"), Answers::Callback, &answers, nullptr, 0), 0);
  EXPECT_EQ(Logged(u"fail to add sync netmission."), 2);
  EXPECT_EQ(Logged(u"failt to add sync-upload mission."), 1);
  EXPECT_EQ(RequestsFor("/gone").size(), 1u);

  ASSERT_EQ(NetMissionManage::GetInstance().Init(), 1);
  server.Answer("/after", Reply(404, ""));
  EXPECT_FALSE(sync.Open(Url("/after")));
  EXPECT_EQ(MissionIdOf(u"fail to get: " + Url("/after").Str() + u".(404)"), id + 1);
}

TEST_F(NetMissionTest, StoppingTheManagerReleasesAWaitingCaller) {
  server.Answer("/slow", Held("slow"));
  bool answered = true;
  std::thread caller([&] {
    CSyncDnload request;
    answered = request.Open(Url("/slow"));  // no time-out
  });
  const bool held = WaitUntil([&] { return server.Held() == 1; });
  NetMissionManage::GetInstance().UnInit();
  caller.join();
  EXPECT_TRUE(held);
  EXPECT_FALSE(answered);
}

// A mission the stop dropped never called back, so what its callback was to
// free leaked and its client waited for it for good: the quote requests kept
// its key in flight and never asked for that quote again after the engine's
// restart. Every network thread holds a request at the stand-in, so two more
// missions are still queued at the stop; the one cancelled first stays silent.
// The stop closed the sessions before it marked the manager stopping, so a
// thread freed by the closing could take the queued mission in between and
// fail it as "fail to alloc session" instead of dropping it.
TEST_F(NetMissionTest, TheStopAnswersItsRunningAndQueuedMissionsAsFailed) {
  server.Answer("/slow", Held("slow"));
  Answers running;
  std::vector<CAsyncDnload> slow(NetMissionManage::kNetThreads);
  for (CAsyncDnload& request : slow)
    ASSERT_EQ(request.Open(Url("/slow"), Answers::Callback, &running), 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == NetMissionManage::kNetThreads; }));
  Answers queued, cancelled;
  CAsyncDnload waiting;
  CAsyncUpload withdrawn;
  ASSERT_EQ(waiting.Open(Url("/queued"), Answers::Callback, &queued), 1);
  ASSERT_EQ(withdrawn.Post(Url("/queued"), Answers::Callback, &cancelled, reinterpret_cast<const uint8_t*>("x"), 1),
            1);
  withdrawn.Cancel();

  NetMissionManage::GetInstance().UnInit();
  EXPECT_EQ(running.Count(), NetMissionManage::kNetThreads);
  for (const auto& answer : running.All()) {
    EXPECT_FALSE(answer.IsSuccess());
    EXPECT_EQ(BodyOf(answer), "");
  }
  ASSERT_EQ(queued.Count(), 1);
  EXPECT_EQ(queued.All()[0].StatusCode(), 0u);
  EXPECT_EQ(BodyOf(queued.All()[0]), "");
  EXPECT_EQ(cancelled.Count(), 0);
  EXPECT_TRUE(RequestsFor("/queued").empty());
  EXPECT_EQ(Logged(u"dropped: the manager stops."), 1);
  EXPECT_EQ(Logged(u"fail to alloc session."), 0);
}

TEST_F(NetMissionTest, ForgettingAnAsyncRequestDoesNotCancelIt) {
  server.Answer("/slow", Held("still comes"));
  Answers answers;
  {
    CAsyncDnload request;
    ASSERT_EQ(request.Open(Url("/slow"), Answers::Callback, &answers), 1);
    ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  }
  server.Release(1);
  ASSERT_TRUE(answers.WaitFor(1));
  EXPECT_EQ(BodyOf(answers.All()[0]), "still comes");
}

}  // namespace
