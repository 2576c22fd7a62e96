#include "services/StandInServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/KeptClock.h"
#include "services/tests/Reply.h"

namespace {

using Qn::Services::ScriptedAnswer;
using Qn::Services::ServerConfig;
using Qn::Services::StandInServer;

class StandInServerTest : public testing::Test {
 protected:
  void SetUp() override {
    temp.WriteFile("data/a.dat", "alpha");
    temp.WriteFile("data/sub/b.dat", "beta");
    temp.WriteFile("secret.dat", "outside");
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  TempFolder temp;
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(StandInServerTest, ServesOnlyFilesInsideTheDataFolder) {
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  // secret.dat does exist, one level above the data folder, so its 404s come from a refusal and
  // not from a missing file. /sub/../a.dat would end up inside the folder and is refused all the
  // same; %2e and %2f are the dot and the slash encoded. /sub is a folder and has no body to give.
  const Case cases[] = {
      {"/a.dat", 200, "alpha"},        {"/sub/b.dat", 200, "beta"},       {"/missing.dat", 404, ""},
      {"/../secret.dat", 404, ""},     {"/sub/../a.dat", 404, ""},        {"/%2e%2e/secret.dat", 404, ""},
      {"/sub%2f..%2f..%2fsecret.dat", 404, ""}, {"/sub", 404, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto result = client->Get(c.path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(result->body, c.body);
    }
  }
}

TEST_F(StandInServerTest, WithoutControlAControlRequestIsAnOrdinaryOne) {
  StandInServer closed{ServerConfig{temp.Linux("data"), false, {}, false}};
  ASSERT_NE(closed.Start(), 0);
  httplib::Client own("127.0.0.1", closed.Port());
  const auto scripted = own.Post("/_control/answer?path=/a.dat&status=500", "", "text/plain");
  ASSERT_TRUE(scripted);
  EXPECT_EQ(scripted->status, 404);
  // The control request is recorded like other requests, and counted here before the next Get adds
  // its own. Had the script been taken, /a.dat would answer 500 below.
  EXPECT_EQ(closed.Requests().size(), 1u);
  const auto file = own.Get("/a.dat");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, "alpha");
}

// A control request read only its address's query: "curl -d tamper=101" was
// answered 204 and ignored, so a tampered-update test installed the genuine
// update. Each kind of control request here takes a field it knows from the
// body as from the query, and refuses one it does not know in either place.
TEST_F(StandInServerTest, ControlRequestsReadTheirBodyAndRefuseUnknownFields) {
  struct Case {
    const char* service;
    const char* known;  // a field the request takes
  };
  const Case cases[] = {
      {"exfile", "clear=1"},      {"kline", "clear=1"},    {"xml", "clear=1"},       {"intraday", "clear=1"},
      {"table", "clear=1"},       {"quotes", "clear=1"},   {"configtime", "clear=1"}, {"secdata", "clear=1"},
      {"mission", "clear=1"},     {"auth", "clear=1"},     {"fundcalc", "clear=1"},  {"globaldata", "clear=1"},
      {"calc", "clear=1"},        {"servicelist", "clear=1"}, {"update", "tamper=101"}, {"release", "count=0"},
      {"reset", ""},
  };
  const auto post = [this](const std::string& service, const std::string& query, const std::string& body) {
    const auto result = client->Post("/_control/" + service + (query.empty() ? "" : "?" + query), body,
                                     "application/x-www-form-urlencoded");
    return result ? result->status : -1;
  };
  // A known field in the query must not carry an unknown one in the body through, hence the fifth
  // combination. For reset, whose known field is empty, the first two are plain requests with
  // nothing in them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    EXPECT_EQ(post(c.service, c.known, ""), 204);
    EXPECT_EQ(post(c.service, "", c.known), 204);
    EXPECT_EQ(post(c.service, "unknown=1", ""), 400);
    EXPECT_EQ(post(c.service, "", "unknown=1"), 400);
    EXPECT_EQ(post(c.service, c.known, "unknown=1"), 400);
  }
  // A body's field takes effect; one unknown field beside it changes nothing.
  server.Reset();
  EXPECT_EQ(post("update", "", "tamper=201&unknown=1"), 400);
  // The refusal covers the whole request: tamper=201 came first in the body and still must not
  // have been applied.
  EXPECT_TRUE(server.Update().Faults().tamperedArchives.empty());
  EXPECT_EQ(post("update", "", "tamper=201"), 204);
  EXPECT_EQ(server.Update().Faults().tamperedArchives, std::set<int32_t>{201});
}

TEST_F(StandInServerTest, ScriptedAnswersOfAPathTakeTurns) {
  ScriptedAnswer busy = Reply(503, "busy");
  // With times 1 the busy answer is used up by the first request; the other has no limit and keeps
  // answering, so the third request gets it as well. Both take the place of the file a.dat.
  busy.times = 1;
  ScriptedAnswer made = Reply(201, "made");
  made.headers = {{"X-Turn", "second"}};
  server.Answer("/a.dat", busy);
  server.Answer("/a.dat", made);
  const auto first = client->Get("/a.dat");
  const auto second = client->Get("/a.dat?x=1");
  const auto third = client->Get("/a.dat");
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->status, 503);
  EXPECT_EQ(second->status, 201);
  EXPECT_EQ(second->get_header_value("X-Turn"), "second");
  EXPECT_EQ(third->body, "made");
  ASSERT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[1].target, "/a.dat?x=1");
}

TEST_F(StandInServerTest, BodiesGoWrongAsScripted) {
  ScriptedAnswer cut = Reply(200, std::string(1000, 'c'));
  // Only 400 of the 1000 bytes are sent, so the client reports a failed request and not a short
  // body.
  cut.truncateAt = 400;
  ScriptedAnswer chunks = Reply(200, std::string(3000, 'k'));
  // 3000 bytes in pieces of at most 1024 need three, such as 1024, 1024 and 952; httplib joins
  // them again.
  chunks.chunkSize = 1024;
  server.Answer("/cut", cut);
  server.Answer("/chunks", chunks);
  EXPECT_FALSE(client->Get("/cut"));
  const auto chunked = client->Get("/chunks");
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->get_header_value("Transfer-Encoding"), "chunked");
  EXPECT_EQ(chunked->body, std::string(3000, 'k'));
}

// The program, started as a process: it prints its address, answers what
// its control endpoint was told, and ends on SIGTERM.
class ServicesProgram {
 public:
  explicit ServicesProgram(std::vector<std::string> arguments) {
    int out[2];
    if (pipe(out) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The program's name goes in before the pointers are taken: the insertion moves the strings,
    // and pointers taken earlier would dangle. The null added below ends the list for posix_spawn.
    arguments.insert(arguments.begin(), QN_SERVICES_PROGRAM);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, QN_SERVICES_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
      m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to let go of its write end, or read would not report the end of the output
    // once the program is gone.
    close(out[1]);
    m_out = out[0];
  }
  ~ServicesProgram() {
    // Exit sets m_pid to -1 once the program is reaped, so one that has ended is not signalled
    // again; kill with -1 would go to every process it may reach. One that outlasts SIGTERM is
    // killed and then waited for, so that no zombie stays.
    if (m_pid > 0 && Stop() < 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
      close(m_out);
  }

  // The first line it prints, read within a minute: writing the demo
  // universe first takes seconds, more on a loaded machine.
  std::string FirstLine() {
    std::string line;
    pollfd ready{m_out, POLLIN, 0};
    char c = 0;
    // Takes one byte at a time so that nothing after the line is consumed. It ends at the newline,
    // which is dropped, at 200 characters, at the end of the output, or when poll sees nothing for
    // a minute.
    while (line.size() < 200 && poll(&ready, 1, 60'000) == 1 && read(m_out, &c, 1) == 1 && c != '\n')
      line += c;
    return line;
  }
  // Its exit status after SIGTERM, -1 when it did not end within ten seconds.
  int Stop() {
    kill(m_pid, SIGTERM);
    return Exit();
  }
  // Its exit status once it ends (128 for a signal), -1 when not within ten seconds.
  int Exit() {
    // 1000 tries 10 ms apart make the ten seconds; with WNOHANG waitpid returns 0 at once while
    // the program still runs.
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
};

TEST_F(StandInServerTest, TheProgramPrintsItsAddressAndTakesScriptsOverItsControlEndpoint) {
  ServicesProgram program({"--port", "0", "--data", temp.Linux("data"), "--update-key", temp.Linux("key.pem")});
  const std::string address = program.FirstLine();
  ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  // The update service's public key is written before the address is printed.
  EXPECT_EQ(temp.ReadFile("key.pem").rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  // The client takes scheme, host and port without a path, so the last character of the printed
  // address is cut off.
  httplib::Client own(address.substr(0, address.size() - 1));
  const auto file = own.Get("/sub/b.dat");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->body, "beta");

  const auto scripted = own.Post("/_control/answer?path=/made&status=201&header=X-Kind:%20test", "made", "text/plain");
  ASSERT_TRUE(scripted);
  EXPECT_EQ(scripted->status, 204);
  // Refused for its status, this one must not replace the script before it: /made still answers
  // 201 below.
  const auto bad = own.Post("/_control/answer?path=/made&status=abc", "", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  const auto made = own.Get("/made");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->status, 201);
  EXPECT_EQ(made->get_header_value("X-Kind"), "test");
  EXPECT_EQ(made->body, "made");
  EXPECT_EQ(program.Stop(), 0);
}

// --help used to be refused as an option without its value (exit 2).
TEST(ServicesProgramTest, HelpPrintsTheUsageAndEndsWithZero) {
  ServicesProgram program({"--help"});
  EXPECT_EQ(program.FirstLine().rfind("usage: qn_services", 0), 0u);
  EXPECT_EQ(program.Exit(), 0);
}

TEST_F(StandInServerTest, CalcConfigWritesTheProgramFolderAndEnds) {
  ServicesProgram written({"--calc-config", temp.Linux("data"), "--address", "http://127.0.0.1:9/"});
  // No Stop is needed: with --calc-config the program ends by itself, with 0 for an existing
  // folder and 1 for a missing one.
  EXPECT_EQ(written.Exit(), 0);
  EXPECT_NE(temp.ReadFile("data/Config/Report/Common/struct.xml").find("<param_struct"), std::string::npos);
  ServicesProgram refused({"--calc-config", temp.Linux("missing"), "--address", "http://127.0.0.1:9/"});
  EXPECT_EQ(refused.Exit(), 1);
}

TEST_F(StandInServerTest, TheProgramWritesAndServesTheDemoUniverse) {
  ServicesProgram program({"--port", "0", "--data", temp.Linux("demo"), "--demo"});
  const std::string address = program.FirstLine();
  ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
  httplib::Client own(address.substr(0, address.size() - 1));
  const auto calendar = own.Get("/PIEFile?t=5&st=2&fnid=30281&fid=4000208&s=0");
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->status, 200);
  EXPECT_GT(calendar->body.size(), 32u + 4 * 1000);
  EXPECT_EQ(program.Stop(), 0);
}

// The clock the program's quote servers serve now; none without an answer.
std::optional<Qn::Services::MarketClock> ServedClock(const std::string& address) {
  httplib::Client own(address.substr(0, address.size() - 1));
  const auto answer = own.Get("/hq/sh/hq.aspx?t=tradetime");
  const std::string key = "<server date=\"";
  const size_t at = answer ? answer->body.find(key) : std::string::npos;
  if (at == std::string::npos)
    return std::nullopt;
  std::string digits;
  // The example's 26 characters hold 14 digits, 20250106093000; dropping the rest leaves date and
  // time run together for ParseClockText.
  for (const char c : answer->body.substr(at + key.size(), 28))  // 2025-01-06" time="09:30:00
    if (c >= '0' && c <= '9')
      digits += c;
  return Qn::Services::ParseClockText(digits);
}

// Puts date and time into one number for ordering: 20250103 and 145930 give 20250103145930, too
// large for 32 bits, hence LL. Differences are not seconds: from 14:59:59 to 15:00:00 it grows by
// 4041.
int64_t Moment(const Qn::Services::MarketClock& clock) { return clock.date * 1000000LL + clock.time; }

// Each run of the program used to start where its --start put it; the run
// script's fixed start put the next run before what the last one served.
// The first run here starts just before a Friday's close.
TEST(ServicesProgramTest, RunsInARowKeepTheClockMovingForward) {
  using namespace Qn::Services;
  TempFolder temp;
  const std::string data = temp.Linux("data");
  std::optional<MarketClock> served[3];
  std::optional<MarketClock> kept[3];
  for (int run = 0; run < 3; ++run) {
    std::vector<std::string> arguments = {"--port", "0", "--data", data};
    // Only the first run is told where to start; the later ones go on from the clock kept in the
    // data folder they share.
    if (run == 0)
      arguments.insert(arguments.end(), {"--start", "20250103145930"});
    ServicesProgram program(arguments);
    const std::string address = program.FirstLine();
    ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
    served[run] = ServedClock(address);
    ASSERT_TRUE(served[run]);
    // The served clock has to be asked before this and the kept one read after it: once the
    // program has ended, the file can no longer change under the comparison.
    ASSERT_EQ(program.Stop(), 0);
    kept[run] = ReadKeptClock(data);
    ASSERT_TRUE(kept[run]);
    EXPECT_GE(Moment(*kept[run]), Moment(*served[run])) << "the kept clock is at least the last served";
  }
  EXPECT_EQ(served[0]->date, 20250103);
  // The first run starts at 14:59:30; a minute on is 15:00:30, past the close, so the second run
  // begins on Monday the 6th, at 9:30 or later.
  EXPECT_EQ(served[1]->date, 20250106) << "the Friday closed within the margin: Monday";
  EXPECT_GE(served[1]->time, 93000);
  EXPECT_GE(Moment(*served[2]), Moment(ResumedClock(kept[1]))) << "a minute after the second run's end";
  EXPECT_EQ(served[2]->date, 20250106);
}

}  // namespace
