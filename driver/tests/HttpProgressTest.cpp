// Progress while a body arrives: the data callback and the progress window
// hear of every read and of the end, and an answer of 0 stops the transfer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "driver/http/CAsyncDnload.h"
#include "driver/http/CAsyncUpload.h"
#include "driver/http/CSyncDnload.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Messages.h"
#include "platform/gui/WindowStyles.h"

namespace {

using Qn::Drive::Http::CAsyncDnload;
using Qn::Drive::Http::CAsyncUpload;
using Qn::Drive::Http::CSyncDnload;

using HttpProgressTest = HttpTest;

// What a data callback heard; it answers `answer` every time.
struct Progress {
  static int32_t Callback(void* progress, uint32_t received, int32_t length) {
    Progress& self = *static_cast<Progress*>(progress);
    self.calls.emplace_back(received, length);
    return self.answer;
  }

  int32_t answer = 1;
  std::vector<std::pair<uint32_t, int32_t>> calls;
};

// Every report counts up from 0 to the length in steps of at most 1024 bytes.
void ExpectCountsUp(const std::vector<std::pair<uint32_t, int32_t>>& calls, int32_t length) {
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front().first, 0u);
  EXPECT_EQ(calls.back().first, static_cast<uint32_t>(length));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].second, length);
    if (i > 0) {
      EXPECT_GT(calls[i].first, calls[i - 1].first);
      EXPECT_LE(calls[i].first - calls[i - 1].first, 1024u);
    }
  }
}

TEST_F(HttpProgressTest, TheDataCallbackHearsOfEveryReadAndOfTheEnd) {
  ScriptedAnswer chunked = Reply(200, std::string(3000, 'c'));
  chunked.chunkSize = 1000;
  struct Case {
    const char* path;
    ScriptedAnswer answer;
    bool reported;  // only bodies of known length are reported
  };
  const Case cases[] = {
      {"/file", Reply(200, std::string(3000, 'f')), true},
      {"/large", Reply(200, std::string(70'000, 'l')), true},
      {"/empty", Reply(200, ""), false},
      {"/chunked", chunked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Answer(c.path, c.answer);
    Progress progress;
    Answers answers;
    CAsyncDnload request;
    ASSERT_EQ(request.Open(Url(c.path), Answers::Callback, &answers, Progress::Callback, &progress), 1);
    ASSERT_TRUE(answers.WaitFor(1));
    EXPECT_EQ(BodyOf(answers.All()[0]), c.answer.body);
    if (c.reported)
      ExpectCountsUp(progress.calls, static_cast<int32_t>(c.answer.body.size()));
    else
      EXPECT_TRUE(progress.calls.empty());
  }
}

TEST_F(HttpProgressTest, AnAnswerOf0StopsTheTransferAndTheMissionFails) {
  server.Answer("/file", Reply(200, std::string(3000, 'f')));
  Progress progress;
  progress.answer = 0;
  Answers answers;
  CAsyncDnload download;
  ASSERT_EQ(download.Open(Url("/file"), Answers::Callback, &answers, Progress::Callback, &progress), 1);
  ASSERT_TRUE(answers.WaitFor(1));
  EXPECT_EQ(progress.calls.size(), 1u);
  EXPECT_FALSE(answers.All()[0].IsSuccess());
  EXPECT_EQ(BodyOf(answers.All()[0]), "");
  EXPECT_EQ(Logged(u"fail to read http-body."), 1);

  CAsyncUpload upload;
  ASSERT_EQ(upload.Post(Url("/file"), Answers::Callback, &answers, Progress::Callback, &progress,
                        reinterpret_cast<const uint8_t*>("a"), 1),
            1);
  ASSERT_TRUE(answers.WaitFor(2));
  EXPECT_FALSE(answers.All()[1].IsSuccess());
  EXPECT_EQ(Logged(u"err flag of nodify: 0"), 1);
}

// A window on a thread of its own that answers progress messages.
class ProgressWindow {
 public:
  static constexpr UINT kMessage = WM_USER + 12;

  explicit ProgressWindow(LRESULT answer) : m_answer(answer) {
    m_thread = std::thread([this] {
      WNDCLASSEX wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = u"QnProgressProbe";
      RegisterClassEx(&wc);
      m_window = CreateWindowEx(0, u"QnProgressProbe", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
      SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
      m_threadId = GetCurrentThreadId();
      m_ready = true;
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0)
        DispatchMessage(&msg);
      DestroyWindow(m_window);
    });
    WaitUntil([this] { return m_ready.load(); });
  }
  ~ProgressWindow() {
    PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
  }

  HWND Handle() const { return m_window; }
  // The percents reported; read once the request is answered.
  const std::vector<WPARAM>& Percents() const { return m_percents; }

 private:
  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kMessage)
      return DefWindowProc(window, message, wParam, lParam);
    auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    self->m_percents.push_back(wParam);
    return self->m_answer;
  }

  const LRESULT m_answer;
  std::thread m_thread;
  std::atomic<bool> m_ready{false};
  HWND m_window = nullptr;
  DWORD m_threadId = 0;
  std::vector<WPARAM> m_percents;
};

TEST_F(HttpProgressTest, AProgressWindowGetsThePercentReceived) {
  server.Answer("/file", Reply(200, std::string(5000, 'f')));
  {
    ProgressWindow window(1);
    CSyncDnload request;
    EXPECT_TRUE(request.Open(Url("/file"), nullptr, 10'000, window.Handle(), ProgressWindow::kMessage));
    EXPECT_EQ(request.Rsp().Body().Size(), 5000u);
    const auto& percents = window.Percents();
    ASSERT_GE(percents.size(), 6u);  // five reads of at most 1024 bytes and the end
    EXPECT_EQ(percents.front(), 0u);
    EXPECT_EQ(percents.back(), 100u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  }
  ProgressWindow refusing(0);
  CSyncDnload request;
  EXPECT_FALSE(request.Open(Url("/file"), nullptr, 10'000, refusing.Handle(), ProgressWindow::kMessage));
  EXPECT_EQ(refusing.Percents().size(), 1u);
  EXPECT_EQ(request.Rsp().StatusCode(), 0u);
}

}  // namespace
