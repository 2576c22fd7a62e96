// The simple downloader: its buffer and error text, and the worker behind
// the C interface (task limit, newest first, cancelling, the result record
// sent to the task's window) against the stand-in.
#include "driver/realtime/HttpDownloader.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/realtime/HttpDownloaderApi.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/ResultWindow.h"
#include "driver/threading/DetachedWorker.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Threading::WaitForThreadEnd;
using Qn::Services::SecurityBlockFault;

// The same text stands for an unscripted path, a time-out and a URL that is too long, so it does
// not tell the causes apart.
const std::u16string kFailed = u"下载失败.";

// Takes the length from the downloader, not from a terminator. Before the first successful
// download that length is the size of the initial buffer, not of a body.
std::string DownloadedBytes(const CHttpDownloader& downloader) {
  return std::string(reinterpret_cast<const char*>(downloader.Data()), static_cast<size_t>(downloader.Length()));
}

class HttpDownloaderTest : public HttpTest {
 protected:
  void TearDown() override {
    EndWorkers();
    HttpTest::TearDown();
  }

  // Deletes the handles and waits for their threads, which end before any
  // window they may still be sending to.
  void EndWorkers() {
    for (void* handle : handles) {
      const HANDLE thread = HttpDownloader_GetThreadHandle(handle);
      HttpDownloader_Delete(handle);
      server.Release(100);
      EXPECT_TRUE(WaitForThreadEnd(thread, 10'000));
    }
    // Lets a test end its workers early: the second call from TearDown then finds nothing to
    // delete.
    handles.clear();
  }

  void* Create(int maxTasks) {
    void* handle = HttpDownloader_Create(maxTasks);
    EXPECT_NE(handle, nullptr);
    handles.push_back(handle);
    return handle;
  }
  // Returns the task's number, counted from 1 for each handle, or 0 when the task is refused.
  int Queue(void* handle, const std::string& path, int timeoutSeconds = 10) {
    return HttpDownloader_AsyncDownload(handle, ToUtf8(Url(path).GetString()).c_str(), window.Handle(),
                                        ResultWindow::kMessage, timeoutSeconds);
  }
  // The stand-in holds every request of the path until released.
  void Hold(const std::string& path) {
    ScriptedAnswer held = Reply(200, "late");
    held.hold = true;
    server.Answer(path, held);
  }

  ResultWindow window;
  std::vector<void*> handles;
};

TEST_F(HttpDownloaderTest, AFailedDownloadKeepsTheLastBodyAndSaysSo) {
  CHttpDownloader downloader;
  // Length reports the initial buffer before anything was downloaded, and a failed first download
  // leaves it so. A caller has to go by the return value or the error text, not by the length.
  EXPECT_EQ(downloader.Length(), 512'000);
  EXPECT_EQ(downloader.Download(Url("/missing"), 10), 0);
  EXPECT_EQ(downloader.Length(), 512'000) << "a failed first download";
  EXPECT_NE(downloader.Data(), nullptr);
  EXPECT_EQ(downloader.Error().GetString(), kFailed);

  // Larger than the initial 512'000 bytes, so the buffer has to grow.
  const std::string large(600'000, 'x');
  server.Answer("/large", Reply(200, large));
  ASSERT_EQ(downloader.Download(Url("/large"), 10), 1);
  EXPECT_TRUE(downloader.Error().IsEmpty());
  EXPECT_EQ(DownloadedBytes(downloader), large) << "the buffer grows to the body";

  EXPECT_EQ(downloader.Download(Url("/missing"), 10), 0);
  EXPECT_EQ(DownloadedBytes(downloader), large);

  downloader.Close();
  EXPECT_EQ(downloader.Data(), nullptr);
  EXPECT_EQ(downloader.Length(), 0);
  server.Answer("/small", Reply(200, "abc"));
  ASSERT_EQ(downloader.Download(Url("/small"), 10), 1);
  EXPECT_EQ(DownloadedBytes(downloader), "abc") << "a new buffer after Close";
}

// The per-security blocks arrive as sent, spoilt or not: judging them is the caller's.
TEST_F(HttpDownloaderTest, PerSecurityBlocksArriveAsSent) {
  // Two records in 72 bytes, with 20 bytes in front of them, make the 92 of the sound row. The row
  // with the count too high keeps that length and changes the count in the first byte; the row cut
  // short lacks one byte.
  server.SecurityBlocks().SetBlock(1000001, 2, std::string(72, 'r'));
  const std::string path = std::string(Qn::Services::kSecurityBlockPath) + "?key=k&fid=1000001.dat";
  const struct {
    const char* name;
    SecurityBlockFault fault;
    size_t length;
    int count;
  } rows[] = {
      {"sound", SecurityBlockFault::kNone, 92, 2},
      {"count above the records", SecurityBlockFault::kCountAbove, 92, 3},
      {"cut short", SecurityBlockFault::kCutShort, 91, 2},
      {"empty", SecurityBlockFault::kEmpty, 0, 0},
  };
  CHttpDownloader downloader;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server.SecurityBlocks().SetFault(row.fault, 1);
    ASSERT_EQ(downloader.Download(Url(path), 30), 1);
    EXPECT_TRUE(downloader.Error().IsEmpty());
    ASSERT_EQ(downloader.Length(), static_cast<int32_t>(row.length));
    // An empty body is a successful download too, but it has no first byte to read.
    if (row.length > 0) {
      EXPECT_EQ(downloader.Data()[0], row.count);
    }
  }
  EXPECT_EQ(downloader.Download(Url(std::string(Qn::Services::kSecurityBlockPath) + "?fid=4.dat"), 30), 0)
      << "no block for the security";
}

TEST_F(HttpDownloaderTest, TasksBeyondTheLimitAreRefusedAndTheNewestIsServedFirst) {
  Hold("/first");
  server.Answer("/second", Reply(200, "2"));
  server.Answer("/third", Reply(200, "3"));
  server.Answer("/fourth", Reply(200, "4"));
  void* handle = Create(2);
  ASSERT_EQ(Queue(handle, "/first"), 1);
  // Needed before the next tasks are queued: until the thread has taken the first task, it would
  // count as pending and the third would be refused.
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; })) << "the thread downloads the first task";
  EXPECT_EQ(Queue(handle, "/second"), 2);
  EXPECT_EQ(Queue(handle, "/third"), 3);
  EXPECT_EQ(Queue(handle, "/fourth"), 0) << "two tasks pending already";
  EXPECT_EQ(HttpDownloader_GetUndoTaskCount(handle), 2);

  EXPECT_EQ(HttpDownloader_CancelTask(handle, 1), 1) << "the task being downloaded goes on";
  // Task 2 was still pending, so it is dropped and never reaches the window. That frees a place
  // for /fourth, which becomes task 4: the refused attempt used up no number.
  EXPECT_EQ(HttpDownloader_CancelTask(handle, 2), 1);
  EXPECT_EQ(HttpDownloader_GetUndoTaskCount(handle), 1);
  EXPECT_EQ(Queue(handle, "/fourth"), 4);
  server.Release(1);

  ASSERT_TRUE(window.WaitFor(3));
  const auto results = window.Results();
  ASSERT_EQ(results.size(), 3u);
  // Task 1 was already under way. Then the newest pending task comes before the older one, so 4 is
  // served before 3.
  const std::pair<int32_t, std::string> expected[] = {{1, "late"}, {4, "4"}, {3, "3"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].taskId, expected[i].first);
    EXPECT_EQ(results[i].bytes, expected[i].second);
    EXPECT_TRUE(results[i].error.empty());
  }
  EXPECT_EQ(results[1].url, Url("/fourth").GetString());
}

TEST_F(HttpDownloaderTest, AFailedFirstTaskReportsTheInitialBuffer) {
  void* handle = Create(5);
  ASSERT_EQ(Queue(handle, "/missing"), 1);
  ASSERT_TRUE(window.WaitFor(1));
  // A task without a window is downloaded and answered to nobody.
  ASSERT_EQ(HttpDownloader_AsyncDownload(handle, ToUtf8(Url("/nobody").GetString()).c_str(), nullptr, 0, 5), 2);
  ASSERT_TRUE(WaitUntil([&] { return RequestTargets(server, "/nobody").size() == 1; }));
  ASSERT_EQ(window.Results().size(), 1u);
  const ResultCopy result = window.Results()[0];
  EXPECT_EQ(result.error, kFailed);
  // The record of a failed task still carries a buffer and a length, so the receiver must look at
  // the error text before it uses the bytes.
  EXPECT_EQ(result.length, 512'000);
  EXPECT_TRUE(result.hasBuffer);
}

// The HTTP layer takes URLs shorter than 1024 characters, so the longer one
// also fails; its record still names the task.
TEST_F(HttpDownloaderTest, AUrlOf1024CharactersArrivesAsDots) {
  server.Answer("/long", Reply(200, "ok"));
  // Host and port count towards the limit, so the filler is computed from the whole URL, giving
  // totals of exactly 1023 and 1024 characters.
  const size_t prefix = Url("/long?").GetLength();
  void* handle = Create(5);
  ASSERT_EQ(Queue(handle, "/long?" + std::string(1023 - prefix, 'a')), 1);
  ASSERT_EQ(Queue(handle, "/long?" + std::string(1024 - prefix, 'a')), 2);
  ASSERT_TRUE(window.WaitFor(2));
  // Told apart by number, not by position: if the second task is queued before the thread takes
  // the first, the newer one is served first.
  for (const ResultCopy& result : window.Results()) {
    SCOPED_TRACE(result.taskId);
    if (result.taskId == 1) {
      EXPECT_EQ(result.url, Url("/long?" + std::string(1023 - prefix, 'a')).GetString());
      EXPECT_TRUE(result.error.empty());
    } else {
      EXPECT_EQ(result.url, u"...");
      EXPECT_EQ(result.error, kFailed);
    }
  }
}

// A time-out of 0 must not be taken as none or as 0 seconds: the task
// waits beyond the 1-second task's time-out and gets its answer.
TEST_F(HttpDownloaderTest, ATimeOutOf0Waits30Seconds) {
  Hold("/slow");
  // Two windows keep the results apart, and two handles keep the tasks apart: with one handle the
  // quick task would have to wait for the slow one.
  ResultWindow patient;
  void* quick = Create(5);
  void* slow = Create(5);
  ASSERT_EQ(HttpDownloader_AsyncDownload(slow, ToUtf8(Url("/slow").GetString()).c_str(), patient.Handle(),
                                         ResultWindow::kMessage, 0),
            1);
  ASSERT_EQ(Queue(quick, "/slow", 1), 1);
  ASSERT_TRUE(window.WaitFor(1));
  EXPECT_EQ(window.Results()[0].error, kFailed) << "the 1-second task timed out";
  EXPECT_TRUE(patient.Results().empty());
  server.Release(2);
  ASSERT_TRUE(patient.WaitFor(1));
  EXPECT_EQ(patient.Results()[0].bytes, "late");
  EndWorkers();  // while the patient window exists
}

TEST_F(HttpDownloaderTest, ANullHandleDoesNothing) {
  // A task number starts at 1, so 0 can stand for failure here as it does for a refused task.
  EXPECT_EQ(HttpDownloader_AsyncDownload(nullptr, "http://127.0.0.1/", nullptr, 0, 1), 0);
  EXPECT_EQ(HttpDownloader_CancelTask(nullptr, 1), 0);
  EXPECT_EQ(HttpDownloader_GetUndoTaskCount(nullptr), 0);
  EXPECT_EQ(HttpDownloader_GetThreadHandle(nullptr), nullptr);
  HttpDownloader_Delete(nullptr);
}

}  // namespace
