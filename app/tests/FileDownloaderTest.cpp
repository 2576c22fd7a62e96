// The shared downloader against the stand-in: files as Base64 in XML written
// whole or appended, replies in pieces, failed attempts that leave the file
// alone, the attempts and results of each kind of failure, the proxy with its
// account, and the counters behind the average speed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <thread>

#include "app/common/Base64.h"
#include "app/common/ErrorText.h"
#include "app/common/FileDownloader.h"
#include "app/common/INI4AllUsers.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"

namespace {

using namespace Qn::App;
using Qn::Services::ScriptedAnswer;

std::string Xml(const std::string& bytes) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><base64Binary>" + EncodeBase64(bytes) + "</base64Binary>";
}

ScriptedAnswer Reply(int status, std::string body = "", int times = 0) {
  ScriptedAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  answer.times = times;
  return answer;
}

std::string Slurp(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class FileDownloaderTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    downloader.SetConfiguration(INI4AllUsers::GetInstance()->ReadNetwork(), {});
    downloader.Attach(&watcher);
  }
  CString At(const std::string& path) const { return FromUtf8(Url(path)); }
  size_t RequestsOf(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : server->Requests())
      count += request.target.rfind("/" + path, 0) == 0;
    return count;
  }

  IObserver watcher;
  CFileDownloader downloader;
};

TEST_F(FileDownloaderTest, AFileIsWrittenWholeOrAppendedAndAReplyWithoutContentEmptiesIt) {
  server->Answer("/f", Reply(200, Xml("first"), 1));
  server->Answer("/f", Reply(200, Xml("+second"), 1));
  server->Answer("/f", Reply(200, "<?xml version=\"1.0\"?><empty/>", 1));
  const CString target = FromUtf8(Home("Update/Cache/a.bin"));  // the folders do not exist yet
  size_t written = 0;
  ASSERT_EQ(downloader.GetFile(At("f"), target, false, &written), S_OK);
  EXPECT_EQ(written, 5u);
  ASSERT_EQ(downloader.GetFile(At("f"), target, true, &written), S_OK);
  EXPECT_EQ(Slurp(Home("Update/Cache/a.bin")), "first+second");
  ASSERT_EQ(downloader.GetFile(At("f"), target, false, &written), S_OK) << "no Base64 content is no failure";
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(Slurp(Home("Update/Cache/a.bin")), "");
  EXPECT_GT(downloader.GetAverageSpeed(), 0u);

  // The data-file service of the stand-in answers the same way.
  ASSERT_EQ(downloader.GetFile(At("Service.asmx/GetFile?iSeq=20023"), FromUtf8(Home("list.dat"))), S_OK);
  EXPECT_EQ(Slurp(Home("list.dat")).size() % 268, 9u) << "a head of 9 bytes and 268-byte entries";
}

// The content is decoded as the reply comes, so a reply that arrives in
// pieces of 3 bytes (cut inside tags and groups of four) or in one stream of
// several blocks gives the same file as one read would.
TEST_F(FileDownloaderTest, AReplyInAnyPiecesGivesTheWholeFile) {
  std::string bytes(300 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7 % 251);
  ScriptedAnswer pieces = Reply(200, Xml(bytes.substr(0, 200)));
  pieces.pieceSize = 3;
  pieces.pieceDelayMs = 1;
  const std::pair<ScriptedAnswer, std::string> rows[] = {{pieces, bytes.substr(0, 200)},
                                                         {Reply(200, Xml(bytes)), bytes}};
  for (const auto& [answer, content] : rows) {
    SCOPED_TRACE(content.size());
    server->Answer("/pieces", answer);
    size_t written = 0;
    ASSERT_EQ(downloader.GetFile(At("pieces"), FromUtf8(Home("pieces.bin")), false, &written), S_OK);
    EXPECT_EQ(written, content.size());
    EXPECT_TRUE(Slurp(Home("pieces.bin")) == content);
    server->Reset();
  }
}

// A reply cut short after part of its content came leaves the file as it
// was, written anew or appended to, and nothing beside it; the body of a
// failed answer is not the file's.
TEST_F(FileDownloaderTest, AFailedAttemptLeavesTheFileAsItWas) {
  ScriptedAnswer cut = Reply(200, Xml(std::string(4000, 'c')));
  cut.truncateAt = 3000;
  std::filesystem::create_directories(Home("kept"));
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append);
    server->Reset();
    server->Answer("/cut", cut);
    std::ofstream(Home("kept/a.bin"), std::ios::binary) << "old";
    EXPECT_EQ(downloader.GetFile(At("cut"), FromUtf8(Home("kept/a.bin")), append), E_FAIL);
    EXPECT_EQ(Slurp(Home("kept/a.bin")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home("kept")), {}), 1);

    server->Answer("/second", Reply(500, Xml("wrong"), 1));
    server->Answer("/second", Reply(200, Xml("right")));
    EXPECT_EQ(downloader.GetFile(At("second"), FromUtf8(Home("kept/a.bin")), append), S_OK);
    EXPECT_EQ(Slurp(Home("kept/a.bin")), append ? "oldright" : "right");
  }

  // A file that cannot be written ends the request at once.
  server->Answer("/f", Reply(200, Xml("x")));
  EXPECT_TRUE(FAILED(downloader.GetFile(At("f"), FromUtf8(Home("kept/a.bin/inner.bin")))));
  EXPECT_EQ(RequestsOf("f"), 1u);
}

TEST_F(FileDownloaderTest, EachFailureEndsWithItsResultAfterItsAttempts) {
  struct Row {
    const char* name;
    std::vector<ScriptedAnswer> answers;
    HRESULT result;
    size_t requests;
  };
  ScriptedAnswer redirect = Reply(302);
  redirect.headers = {{"Location", "/elsewhere"}};
  ScriptedAnswer cut = Reply(200, Xml("a longer body"));
  cut.truncateAt = 10;
  const Row rows[] = {
      {"404 ends at once", {Reply(404)}, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), 1},
      {"a server error is tried three times", {Reply(500)}, HRESULT_FROM_WIN32(ERROR_TIMEOUT), 3},
      {"a redirection is not followed", {redirect}, HRESULT_FROM_WIN32(ERROR_TIMEOUT), 3},
      {"a second attempt may succeed", {Reply(500, "", 1), Reply(200, Xml("x"))}, S_OK, 2},
      {"a reply cut short", {cut}, E_FAIL, 3},
  };
  int row = 0;
  for (const auto& c : rows) {
    SCOPED_TRACE(c.name);
    server->Reset();
    const std::string path = "r" + std::to_string(++row);
    for (const ScriptedAnswer& answer : c.answers)
      server->Answer("/" + path, answer);
    std::filesystem::remove(Home("r.bin"));
    EXPECT_EQ(downloader.GetFile(At(path), FromUtf8(Home("r.bin"))), c.result);
    EXPECT_EQ(RequestsOf(path), c.requests);
    EXPECT_EQ(std::filesystem::exists(Home("r.bin")), c.result == S_OK) << "a failure leaves the file alone";
  }
}

TEST_F(FileDownloaderTest, ATimeOutLengthensTheNextAttemptAndACancelEndsTheRequest) {
  // One second of silence times out; the next attempt waits 31 seconds.
  WritePrivateProfileString(u"Network", u"ReceiveTimeout", u"00:00:01", INI4AllUsers::GetInstance()->GetIniPath());
  ScriptedAnswer slow = Reply(200, Xml("late"));
  slow.delayMs = 2500;
  server->Answer("/slow", slow);
  EXPECT_EQ(downloader.GetFile(At("slow"), FromUtf8(Home("slow.bin"))), S_OK);
  EXPECT_EQ(RequestsOf("slow"), 2u);
  EXPECT_EQ(Slurp(Home("slow.bin")), "late");
  WritePrivateProfileString(u"Network", u"ReceiveTimeout", u"00:00:05", INI4AllUsers::GetInstance()->GetIniPath());

  // The user cancels while an attempt waits for its answer: that attempt
  // ends, and no further one is made.
  for (const int failuresBefore : {0, 2}) {
    SCOPED_TRACE(failuresBefore);
    server->Reset();
    watcher.SetCancelled(false);
    if (failuresBefore > 0)
      server->Answer("/held", Reply(500, "", failuresBefore));
    ScriptedAnswer held = Reply(200, Xml("never"));
    held.hold = true;
    server->Answer("/held", held);
    std::thread user([&] {
      while (server->Held() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      watcher.SetCancelled(true);
    });
    EXPECT_EQ(downloader.GetFile(At("held"), FromUtf8(Home("held.bin"))), E_ABORT);
    user.join();
    EXPECT_EQ(RequestsOf("held"), static_cast<size_t>(failuresBefore + 1));
    server->Release(1);
    while (server->Held() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(std::filesystem::exists(Home("held.bin")));
  }
}

TEST(FileDownloaderCountersTest, TheAverageSpeedCountsAShortReceivingTimeAsFifteenMilliseconds) {
  EXPECT_EQ(AverageSpeed({}), 0u);
  EXPECT_EQ(AverageSpeed({0, 0, 1000, 10}), 66666u);
  EXPECT_EQ(AverageSpeed({0, 0, 3000, 1500}), 2000u);
}

TEST(ObservableTest, OnlyTheAttachedObserverIsDetachedAndTheErrorTextIsFormatted) {
  IObserver attached, other;
  IObservable<unsigned long> work;
  work.Attach(&attached);
  EXPECT_EQ(work.Detach(&other), &other);
  EXPECT_EQ(work.GetObserver(), &attached);
  EXPECT_EQ(work.Detach(&attached), &attached);
  EXPECT_EQ(work.GetObserver(), nullptr);
  work.SetErrorText(u"文件（%d）的大小已更改。", 7);
  EXPECT_EQ(work.GetErrorText(), u"文件（7）的大小已更改。");
  work.SetErrorText(u"");
  EXPECT_TRUE(work.GetErrorText().IsEmpty());
}

TEST_F(FileDownloaderTest, UnusableUrlsAndACancelledWatcherSendNothing) {
  NavigateData data;
  downloader.SetConnectionHeaders("GET", data);
  EXPECT_EQ(downloader.Request(u"", data), E_INVALIDARG);
  EXPECT_EQ(downloader.Request(At("x?" + std::string(CFileDownloader::kMaxUrl, 'a')), data), E_INVALIDARG);
  EXPECT_EQ(downloader.Request(u"http://[::1", data), E_INVALIDARG);
  watcher.SetCancelled(true);
  EXPECT_EQ(downloader.Request(At("x"), data), E_ABORT);
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(downloader.GetAverageSpeed(), 0u) << "no byte came";
}

TEST_F(FileDownloaderTest, TheProxyOfTheSettingsIsUsedWithItsAccountAndARefusalIsShown) {
  Qn::Services::ServerConfig config;
  config.proxy = true;
  config.proxyAccount = {Qn::Services::ProxyAuth::kBasic, "pu", "pp"};
  Qn::Services::StandInServer proxy(config);
  ASSERT_NE(proxy.Start(), 0);
  NetworkSettings network = INI4AllUsers::GetInstance()->ReadNetwork();
  network.proxySet = kCustomProxy;
  server->Answer("/p", Reply(200, Xml("via proxy")));

  downloader.SetConfiguration(network, {u"127.0.0.1", proxy.Port(), 1, u"pu", u"pp", u""});
  ASSERT_EQ(downloader.GetFile(At("p"), FromUtf8(Home("p.bin"))), S_OK);
  EXPECT_EQ(Slurp(Home("p.bin")), "via proxy");
  ASSERT_FALSE(proxy.Requests().empty());
  EXPECT_EQ(proxy.Requests().back().Header("Proxy-Connection"), "Keep-Alive");

  std::vector<CString> shown;
  const MessageBoxHook previous = SetMessageBoxHook([&](HWND, const CString& text, const CString& caption, UINT) {
    shown.push_back(caption + u"|" + text);
    return IDOK;
  });
  downloader.SetConfiguration(network, {u"127.0.0.1", proxy.Port(), 1, u"pu", u"wrong", u""});
  EXPECT_EQ(downloader.GetFile(At("p"), FromUtf8(Home("p.bin"))), E_ACCESSDENIED);
  SetMessageBoxHook(previous);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Find(u"青禾基金理财终端登录程序|位于 127.0.0.1 的代理服务器要求用户名和密码。"), 0);
  proxy.Stop();
}

TEST(ErrorTextTest, ResultsAndErrorNumbersHaveTheirTextsAndOthersTheirCode) {
  EXPECT_EQ(GetErrorText(HRESULT_FROM_WIN32(ERROR_TIMEOUT)), u"由于超时时间已过，该操作返回。");
  EXPECT_EQ(GetErrorText(ERROR_PATH_NOT_FOUND), u"系统找不到指定的路径。");
  EXPECT_EQ(GetErrorText(static_cast<uint32_t>(E_INVALIDARG)), u"参数错误。");
  EXPECT_EQ(GetErrorText(0x8007FFFFu), u"HRESULT 0x8007ffff");
}

}  // namespace
