#include "services/StandInServer.h"
#include "services/BrowserPages.h"
#include "services/FundWebPages.h"
#include "services/MenuWebPages.h"
#include "services/SecurityPages.h"
#include "services/WebPages.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "services/FileStore.h"
#include "services/Text.h"

namespace Qn::Services {

ServerConfig ServerConfig::Serving(std::string dataFolder) {
  ServerConfig config;
  config.dataFolder = std::move(dataFolder);
  return config;
}

namespace {

constexpr auto kHoldCeiling = std::chrono::seconds(30);  // a forgotten hold still ends
// The size of one write in Play when the answer sets neither a chunk size nor a piece size.
constexpr size_t kPieceSize = 16384;
constexpr const char* kControlPrefix = "/_control/";

// Headers that belong to one connection, or that httplib adds for itself.
bool IsHopByHop(std::string_view name) {
  // Forward filters both directions with this list. It reads each body whole and sends it anew, so
  // a copied length or transfer coding would clash with the one httplib writes.
  for (const char* hop : {"Connection", "Keep-Alive", "Proxy-Authorization", "Proxy-Connection", "Host",
                          "Content-Length", "Transfer-Encoding", "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR",
                          "LOCAL_PORT"})
    if (SameNoCase(name, hop))
      return true;
  return false;
}

struct AbsoluteUrl {
  std::string host;
  // Stands when the URL names no port.
  int port = 80;
  std::string path;  // with the query
};

// "http://host[:port]/path?query" as a proxy receives it.
std::optional<AbsoluteUrl> SplitAbsolute(const std::string& target) {
  constexpr std::string_view kScheme = "http://";
  if (target.rfind(kScheme, 0) != 0)
    return std::nullopt;
  const size_t slash = target.find('/', kScheme.size());
  const std::string authority = target.substr(kScheme.size(), slash - kScheme.size());
  AbsoluteUrl url;
  url.path = slash == std::string::npos ? "/" : target.substr(slash);
  const size_t colon = authority.rfind(':');
  url.host = authority.substr(0, colon);
  if (colon != std::string::npos) {
    try {
      // stoi throws when no digits follow the colon or the number does not fit an int; both make
      // the URL unreadable, which Proxy answers with 400.
      url.port = std::stoi(authority.substr(colon + 1));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return url;
}

// Scripted answers are filed by path alone, so Proxy cuts the query off before it looks one up.
// Without a "?" find gives npos and the whole path stays.
std::string WithoutQuery(const std::string& path) { return path.substr(0, path.find('?')); }

// The query as it came, without the "?"; empty without one.
std::string RawQueryOf(const httplib::Request& request) {
  // The target is read because httplib's path no longer has the query.
  const size_t mark = request.target.find('?');
  return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

// The parameters of the query alone: httplib would add the fields of a form body too.
httplib::Params QueryOf(const httplib::Request& request) {
  httplib::Params query;
  const size_t mark = request.target.find('?');
  if (mark != std::string::npos)
    httplib::detail::parse_query_text(request.target.substr(mark + 1), query);
  return query;
}

// The service type a query names (t, in any case); none when it names none.
std::optional<int> ServiceType(const httplib::Params& query) {
  // A loop and not find, since the name counts in any case. Params is sorted by name and "T" sorts
  // before "t", so for "t=1&T=8" the type is 8.
  for (const auto& [name, value] : query) {
    int type = 0;
    // A t that is no number still names a type: -1, which no data service has, so the request ends
    // in DataService's 404 and is not tried as a file.
    if (SameNoCase(name, "t"))
      return ReadNumber(value, type) ? type : -1;
  }
  return std::nullopt;
}

// Shuts the accepted socket of a request. httplib hands handlers no socket,
// so it is found by its two ports among the process's descriptors.
void CloseConnection(const httplib::Request& request) {
  std::error_code error;
  // With the error code passed, a folder that cannot be opened gives an empty loop; the connection
  // then stays open.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t length = sizeof local;
    // Fails for descriptors that are no sockets, such as open files, and so skips them.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET)
      continue;
    // The call before wrote its own result into length, so it is set again.
    length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
      continue;
    // The ports of the socket are in network order, those of the request in host order. A client
    // inside the same process has the two ports the other way round, so its own end does not
    // match.
    if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port) {
      // The socket is shut but not closed: httplib still owns the descriptor and closes it later.
      // A close here would free the number for another connection, which httplib would then close
      // by mistake.
      shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

}  // namespace

// Tells a missing header from an empty one; Header returns an empty string for both.
bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& header : headers)
    if (SameNoCase(header.first, name))
      return true;
  return false;
}

std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& header : headers)
    if (SameNoCase(header.first, name))
      return header.second;
  return {};
}

// The state behind StandInServer. The route handlers and the listener thread keep its address, so
// it must stay in one place until the listener has been joined.
struct StandInServer::Impl {
  explicit Impl(ServerConfig c)
      : config(std::move(c)),
        exFiles(config.dataFolder),
        kLines(config.dataFolder),
        xml(config.dataFolder),
        intraday(config.dataFolder),
        tables(config.dataFolder),
        dataFiles(config.dataFolder),
        recordBlocks(config.dataFolder) {
    // A held or delayed answer keeps its worker busy for the whole wait. The pool must be larger
    // than the number of answers a test holds at once, or the control request that releases them
    // would itself wait for a worker.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_keep_alive_max_count(100);
    server.set_keep_alive_timeout(1);  // bounds the wait of Stop for idle connections
    // An answer goes out in several writes; without this the next request
    // on a kept connection waits for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      Handle(request, response);
    };
    // The pattern takes each path, and Handle does the choosing. HEAD requests come through this
    // route too but keep their method name, so the GET checks in Handle do not count them as GET.
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Delete(".*", handle);
    server.Patch(".*", handle);
    server.Options(".*", handle);
  }

  void Handle(const httplib::Request& request, httplib::Response& response);
  bool Control(const httplib::Request& request, httplib::Response& response);
  void Proxy(const httplib::Request& request, httplib::Response& response);
  void Forward(const AbsoluteUrl& url, const httplib::Request& request, httplib::Response& response);
  bool ServeFile(const std::string& path, httplib::Response& response);
  ScriptedAnswer DataService(const httplib::Params& query, int type);
  std::optional<ScriptedAnswer> PathService(const std::string& path, const httplib::Params& query,
                                           const std::string& rawQuery);
  std::function<bool(const Query&, std::string&)> ServiceControl(const std::string& path);
  void Play(const ScriptedAnswer& answer, const httplib::Request& request, httplib::Response& response);
  void AddAnswer(const std::string& path, ScriptedAnswer answer);
  std::optional<ScriptedAnswer> TakeAnswer(const std::string& path);
  void AddReleases(int count);
  void Clear();
  void Record(const httplib::Request& request);
  void Hold();
  void Delay(int milliseconds);

  // Must stay the first member: members are built in this order, and many of the services below
  // take the data folder or the universe from it.
  const ServerConfig config;
  ExFileService exFiles;
  KLineService kLines;
  XmlService xml;
  IntradayService intraday;
  TableService tables;
  QuoteStreamService quotes;
  ConfigTimeService configTime;
  MarketClockService marketClock;
  // Declared after marketClock, so the clock it is given has been built by then.
  QuoteService quoteReplies{marketClock};
  SecurityBlockService securityBlocks;
  MissionFeedService missionFeeds{config.dataFolder};
  AuthService auth{std::string(), config.dataFolder};
  FundCalcService fundCalc;
  CalcService calc{config.universe};
  SecurityPageService securityPages{config.universe};
  ServiceListService serviceList;
  UpdateService update;
  DataFileListService dataFiles;
  RecordBlockFaults recordBlocks;
  httplib::Server server;
  std::thread listener;
  // Set when listening has ended, so that Start does not wait its full time for a server that
  // failed at once.
  std::atomic<bool> listenerDone{false};
  int port = 0;

  mutable std::mutex lock;  // answers and requests
  std::map<std::string, std::deque<ScriptedAnswer>> answers;
  std::vector<RecordedRequest> requests;

  mutable std::mutex gateLock;  // holds, releases and delays
  // Hold and Delay both sleep on this one condition, each with its own test, so a wake-up must
  // reach all of them.
  std::condition_variable gate;
  // Releases not yet used up. A release given before its hold comes is kept here and lets that
  // hold pass at once.
  int releases = 0;
  int held = 0;
  bool stopping = false;
};

// The order of the branches decides who answers: a scripted answer goes before the services, a
// service path before the query's type, and files come last. A control path that Control turns
// down, by its method or its name, goes on as an ordinary request and is recorded.
void StandInServer::Impl::Handle(const httplib::Request& request, httplib::Response& response) {
  if (config.control && request.path.rfind(kControlPrefix, 0) == 0 && Control(request, response))
    return;
  // Comes before the answer, so a request can already be seen in Requests while its answer is
  // still held.
  Record(request);
  if (config.proxy) {
    Proxy(request, response);
  } else if (const auto answer = TakeAnswer(request.path)) {
    Play(*answer, request, response);
  } else if (const auto answer = request.method == "POST" ? auth.Answer(request.path, request.body) : std::nullopt) {
    Play(*answer, request, response);
  } else if (const auto answer = request.method == "POST" ? fundCalc.Answer(request.path, request.body)
                                                          : std::nullopt) {
    Play(*answer, request, response);
  } else if (const auto answer = request.method == "POST" ? calc.Answer(request.path, request.body) : std::nullopt) {
    Play(*answer, request, response);
  } else if (const auto answer = request.method == "POST"
                                     ? serviceList.Answer(request.path, request.get_header_value("Host"))
                                     : std::nullopt) {
    Play(*answer, request, response);
  } else if (const auto answer = request.method == "GET"
                                     ? PathService(request.path, QueryOf(request), RawQueryOf(request))
                                     : std::nullopt) {
    Play(*answer, request, response);
  } else if (const auto query = QueryOf(request); request.method == "GET" && ServiceType(query)) {
    // The condition has shown that the type is there, so the optional can be read.
    Play(DataService(query, *ServiceType(query)), request, response);
  } else if (request.method != "GET" || !ServeFile(request.path, response)) {
    // Also reached by a POST that no service took and by other methods without a scripted answer.
    response.status = 404;
  }
}

bool StandInServer::Impl::Control(const httplib::Request& request, httplib::Response& response) {
  if (request.method != "POST")
    return false;
  // Handled before the body is read as fields, because here the body is the content of the answer
  // to be given later.
  if (request.path == "/_control/answer") {
    std::string path;
    ScriptedAnswer answer;
    std::string error;
    if (!ParseAnswer(QueryOf(request), request.body, path, answer, error)) {
      response.status = 400;
      response.set_content(error, "text/plain");
      return true;
    }
    AddAnswer(path, std::move(answer));
    response.status = 204;
    return true;
  }
  // Apart from a scripted answer's, a body holds fields as the query does
  // (curl -d), so that none is ignored; anything else in it is a field no
  // request knows.
  httplib::Params query = QueryOf(request);
  // Adds to the fields of the query and replaces none. A count given in both places makes two
  // entries, so the size test below refuses it.
  httplib::detail::parse_query_text(request.body, query);
  if (request.path == "/_control/release") {
    int count = 0;
    const auto found = query.find("count");
    if (query.size() != 1 || found == query.end() || !ReadNumber(found->second, count)) {
      response.status = 400;
      response.set_content("the request takes count=N alone", "text/plain");
      return true;
    }
    AddReleases(count);
  } else if (const auto control = ServiceControl(request.path)) {
    std::string error;
    // The service's own function checks the fields and fills in error, which goes back as the text
    // of the 400.
    if (!control(query, error)) {
      response.status = 400;
      response.set_content(error, "text/plain");
      return true;
    }
  } else if (request.path == "/_control/reset") {
    if (!query.empty()) {
      response.status = 400;
      response.set_content("the request takes no field", "text/plain");
      return true;
    }
    Clear();
  } else {
    return false;
  }
  // Shared by the releases, the services' control requests and the reset; refusals have returned
  // before this.
  response.status = 204;
  return true;
}

// The control request of a data service by its path; none for another path.
std::function<bool(const Query&, std::string&)> StandInServer::Impl::ServiceControl(const std::string& path) {
  // The functions below only capture this and are called at once by Control, within the same
  // request. A new service needs a line here and, for a reset to reach it, one in Clear.
  if (path == "/_control/exfile")
    return [this](const Query& query, std::string& error) { return ControlExFiles(query, exFiles, error); };
  if (path == "/_control/kline")
    return [this](const Query& query, std::string& error) { return ControlKLines(query, kLines, error); };
  if (path == "/_control/xml")
    return [this](const Query& query, std::string& error) { return ControlXml(query, xml, error); };
  if (path == "/_control/intraday")
    return [this](const Query& query, std::string& error) { return ControlIntraday(query, intraday, error); };
  if (path == "/_control/table")
    return [this](const Query& query, std::string& error) { return ControlTables(query, tables, error); };
  if (path == "/_control/quotes")
    return [this](const Query& query, std::string& error) { return ControlQuoteStream(query, quotes, error); };
  if (path == "/_control/configtime")
    return [this](const Query& query, std::string& error) { return ControlConfigTime(query, configTime, error); };
  if (path == "/_control/auth")
    return [this](const Query& query, std::string& error) { return ControlAuth(query, auth, error); };
  if (path == "/_control/globaldata")
    return [this](const Query& query, std::string& error) { return ControlRecordBlocks(query, recordBlocks, error); };
  if (path == "/_control/secdata")
    return [this](const Query& query, std::string& error) {
      return ControlSecurityBlocks(query, securityBlocks, error);
    };
  if (path == "/_control/mission")
    return [this](const Query& query, std::string& error) { return ControlMissionFeeds(query, missionFeeds, error); };
  if (path == "/_control/fundcalc")
    return [this](const Query& query, std::string& error) { return ControlFundCalc(query, fundCalc, error); };
  if (path == "/_control/calc")
    return [this](const Query& query, std::string& error) { return ControlCalc(query, calc, error); };
  if (path == "/_control/servicelist")
    return [this](const Query& query, std::string& error) { return ControlServiceList(query, serviceList, error); };
  if (path == "/_control/update")
    return [this](const Query& query, std::string& error) { return ControlUpdate(query, update, error); };
  // Makes an empty function, which tests false in Control, so that the reset path is tried next.
  return nullptr;
}

// The answer of a service with a path of its own; none for another path.
std::optional<ScriptedAnswer> StandInServer::Impl::PathService(const std::string& path, const httplib::Params& query,
                                                               const std::string& rawQuery) {
  // Before the data-file service, which takes any path ending in "/GetFile".
  if (auto answer = update.Answer(path, query))
    return answer;
  if (path == kQuoteStreamPath)
    return quotes.Answer(query);
  if (path == kConfigTimePath)
    return configTime.Answer();
  // The path is lowered first, so a market's quote path matches in any case, while the fixed paths
  // around it must match exactly.
  if (const auto market = QuoteMarketOf(Lower(path))) {
    if (Param(query, "t") && SameNoCase(*Param(query, "t"), "tradetime"))
      return marketClock.Answer(*market);
    // A query that the quote service does not answer falls through to the services below.
    if (auto answer = quoteReplies.Answer(*market, query))
      return answer;
  }
  if (IsMinutePath(path))
    return quoteReplies.MinuteAnswer(query);
  if (path == kSecurityBlockPath)
    return securityBlocks.Answer(query);
  if (path == kMissionFeedPath)
    return missionFeeds.Answer(query);
  if (auto answer = recordBlocks.Answer(path))
    return answer;
  if (auto page = WebPageAnswer(path))
    return page;
  if (auto page = BrowserPageAnswer(path))
    return page;
  if (auto page = FundWebPageAnswer(path, rawQuery))
    return page;
  if (auto page = securityPages.Answer(path, query))
    return page;
  if (auto page = MenuWebPageAnswer(path))
    return page;
  // Comes last since it takes a path by its ending; what it does not answer goes back to Handle,
  // which tries the query's type and then the files.
  return dataFiles.Answer(path, query);
}

void StandInServer::Impl::Proxy(const httplib::Request& request, httplib::Response& response) {
  // The absolute URL stands in the target as the client sent it. A request without one is refused
  // before the account is asked for.
  const auto url = SplitAbsolute(request.target);
  if (!url) {
    response.status = 400;
    return;
  }
  // A challenge means that the account was not accepted. The test comes before TakeAnswer, so a
  // refused request does not use up a scripted answer.
  if (const auto challenge = ProxyChallenge(config.proxyAccount, request.get_header_value("Proxy-Authorization"))) {
    response.status = 407;
    response.set_header("Proxy-Authenticate", *challenge);
    response.set_content("", "text/plain");
    return;
  }
  // The lookup ignores the host, so a scripted path is answered here even when its URL names a
  // server outside this machine.
  if (const auto answer = TakeAnswer(WithoutQuery(url->path)))
    Play(*answer, request, response);
  else
    Forward(*url, request, response);
}

void StandInServer::Impl::Forward(const AbsoluteUrl& url, const httplib::Request& request,
                                  httplib::Response& response) {
  if (url.host != "127.0.0.1" && url.host != "localhost") {
    response.status = 502;  // the stand-in never leaves the machine
    return;
  }
  // A new client for each request, so nothing is shared between worker threads.
  httplib::Client origin(url.host, url.port);
  origin.set_connection_timeout(5);
  origin.set_read_timeout(30);
  origin.set_write_timeout(30);
  httplib::Request forward;
  forward.method = request.method;
  forward.path = url.path;
  forward.body = request.body;
  for (const auto& [name, value] : request.headers)
    if (!IsHopByHop(name))
      forward.headers.emplace(name, value);
  httplib::Response answer;
  httplib::Error error = httplib::Error::Success;
  // No connection, a timeout or a broken answer all end in the same 502 as a host that is not
  // allowed.
  if (!origin.send(forward, answer, error)) {
    response.status = 502;
    return;
  }
  response.status = answer.status;
  // Kept apart from the other headers because set_content writes it; copying it as well would send
  // it twice.
  std::string type = answer.get_header_value("Content-Type");
  for (const auto& [name, value] : answer.headers)
    if (!IsHopByHop(name) && !SameNoCase(name, "Content-Type"))
      response.set_header(name, value);
  // The origin's body has been read whole by now, so its chunks and pauses do not reach the
  // client.
  response.set_content(answer.body, type);
}

ScriptedAnswer StandInServer::Impl::DataService(const httplib::Params& query, int type) {
  if (type == kExFileServiceType)
    return exFiles.Answer(query);
  if (type == kKLineServiceType)
    return kLines.Answer(query);
  if (type == kXmlServiceType)
    return xml.Answer(query);
  if (type == kIntradayServiceType)
    return intraday.Answer(query);
  if (type == kTableServiceType)
    return tables.Answer(query);
  // Answers a type that no service has, -1 for an unreadable one included.
  ScriptedAnswer unknown;
  unknown.status = 404;
  return unknown;
}

// False means that there is nothing to serve, and Handle makes that a 404; the response is
// untouched then.
bool StandInServer::Impl::ServeFile(const std::string& path, httplib::Response& response) {
  if (config.dataFolder.empty())
    return false;
  std::filesystem::path file = config.dataFolder;
  // Drops the leading slash. The path must not be empty, or substr would throw.
  std::istringstream segments(path.substr(1));
  for (std::string segment; std::getline(segments, segment, '/');) {
    // httplib has already decoded percent escapes, so an escaped ".." shows up here as plain dots.
    // "/a/b" becomes folder/a/b, while "/a//b" has an empty segment and is refused. The length 2
    // is needed because the second character of the set is a NUL, which would end a plain literal.
    if (segment.empty() || segment == "." || segment == ".." || segment.find_first_of(std::string("\\\0", 2)) !=
                                                                      std::string::npos)
      return false;
    file /= segment;
  }
  // Asked once the path is complete and before the file is opened, as the loop has judged only the
  // text of the segments.
  if (!IsFileInside(config.dataFolder, file))
    return false;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  response.set_content(bytes.str(), "application/octet-stream");
  return true;
}

// Runs on the request's worker thread and waits there. The delay comes first, then the hold, then
// the drop, so a dropped connection can be timed or released like an answer.
void StandInServer::Impl::Play(const ScriptedAnswer& answer, const httplib::Request& request,
                               httplib::Response& response) {
  if (answer.delayMs > 0)
    Delay(answer.delayMs);
  if (answer.hold)
    Hold();
  if (answer.drop) {
    // What httplib still writes for this request goes to a shut socket; Start has SIGPIPE ignored
    // for such cases.
    CloseConnection(request);
    return;
  }
  response.status = answer.status;
  std::string type = "application/octet-stream";
  for (const auto& [name, value] : answer.headers) {
    // The type is handed to httplib along with the body, so it must not be set as a header too.
    if (SameNoCase(name, "Content-Type"))
      type = value;
    else
      response.set_header(name, value);
  }
  // The plain case sends the body in one go. truncateAt and holdBodyAt count as set even at 0,
  // which cuts or holds before the first byte.
  if (!answer.chunkSize && !answer.pieceSize && !answer.truncateAt && !answer.holdBodyAt) {
    response.set_content(answer.body, type);
    return;
  }
  // Sends the body piece by piece, holding, pausing and stopping where scripted.
  const size_t limit = std::min(answer.body.size(), answer.truncateAt.value_or(answer.body.size()));
  // A chunk size wins over a piece size; without either the body goes out in pieces of kPieceSize.
  const size_t piece = answer.chunkSize ? answer.chunkSize : answer.pieceSize ? answer.pieceSize : kPieceSize;
  // The answer is captured by value because httplib calls this after Play has returned, once for
  // each piece, with the offset of the bytes already sent.
  const auto send = [this, answer, limit, piece](size_t offset, httplib::DataSink& sink) {
    if (answer.holdBodyAt && offset == *answer.holdBodyAt)
      Hold();
    if (offset >= limit) {
      // The client can tell the cut: it was told the full length, or it never gets the closing
      // chunk.
      if (limit < answer.body.size())
        return false;  // cut short: the connection closes
      sink.done();
      return true;
    }
    // The pause lies between pieces, so the first one goes out without it.
    if (answer.pieceDelayMs > 0 && offset > 0)
      Delay(answer.pieceDelayMs);
    // Cuts the piece at the hold point, since the test for the hold needs an offset exactly there.
    // With a body of 100, pieces of 40, a hold at 50 and a cut at 90 it sends 0 to 40 and 40 to
    // 50, holds, sends 50 to 90 and then ends the connection.
    size_t end = std::min(limit, offset + piece);
    if (answer.holdBodyAt && offset < *answer.holdBodyAt)
      end = std::min(end, *answer.holdBodyAt);
    return sink.write(answer.body.data() + offset, end - offset);
  };
  if (answer.chunkSize) {
    // Each write of send becomes one chunk, so a hold point or the end of the body can make a
    // chunk shorter than chunkSize.
    response.set_chunked_content_provider(type, [send](size_t offset, httplib::DataSink& sink) {
      return send(offset, sink);
    });
  } else {
    // Announces the whole body even when it will be cut, so that the client misses the rest.
    response.set_content_provider(answer.body.size(), type,
                                  [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
  }
}

void StandInServer::Impl::AddAnswer(const std::string& path, ScriptedAnswer answer) {
  const std::lock_guard guard(lock);
  // Joins the end of the path's queue, which is made here for a new path.
  answers[path].push_back(std::move(answer));
}

std::optional<ScriptedAnswer> StandInServer::Impl::TakeAnswer(const std::string& path) {
  const std::lock_guard guard(lock);
  const auto found = answers.find(path);
  // A queue whose answers are used up stays in the map, so an empty one counts as no answer.
  if (found == answers.end() || found->second.empty())
    return std::nullopt;
  ScriptedAnswer answer = found->second.front();
  // Counts down in the queue, not in the copy. With times 2 the first call leaves 1 and the second
  // removes the answer. At 0 or less it is not counted and stays in front until Clear, so answers
  // behind it do not get their turn.
  if (answer.times > 0 && --found->second.front().times == 0)
    found->second.pop_front();
  return answer;
}

void StandInServer::Impl::AddReleases(int count) {
  {
    const std::lock_guard guard(gateLock);
    releases += count;
  }
  // Wakes all waiters: a single wake-up could go to a Delay, which ignores releases, and be lost.
  // Of five held answers with two releases, two go on and three sleep again.
  gate.notify_all();
}

// Takes the two locks one after the other and never together, so no lock order has to be kept with
// other methods.
void StandInServer::Impl::Clear() {
  exFiles.Clear();
  kLines.Clear();
  xml.Clear();
  intraday.Clear();
  tables.Clear();
  quotes.Clear();
  configTime.Clear();
  marketClock.Clear();
  quoteReplies.Clear();
  securityBlocks.Clear();
  missionFeeds.Clear();
  recordBlocks.Clear();
  auth.Clear();
  fundCalc.Clear();
  calc.Clear();
  serviceList.Clear();
  update.Clear();
  {
    const std::lock_guard guard(lock);
    answers.clear();
    requests.clear();
  }
  const std::lock_guard guard(gateLock);
  // Drops releases not yet used. Answers held at this moment are not woken; they need a new
  // release, Stop or the ceiling.
  releases = 0;
}

void StandInServer::Impl::Record(const httplib::Request& request) {
  // Keeps the target and not the path, so the query and a proxy's absolute URL can be seen. The
  // copy is made before the lock is taken, to hold it only briefly.
  RecordedRequest record{request.method, request.target, {}, request.body, request.remote_port};
  for (const auto& [name, value] : request.headers)
    record.headers.emplace_back(name, value);
  const std::lock_guard guard(lock);
  requests.push_back(std::move(record));
}

// Waits for a release, for Stop or for the ceiling, whichever comes first, and gives no sign of
// which it was. The wait frees gateLock, so others can hold, release and count meanwhile.
void StandInServer::Impl::Hold() {
  std::unique_lock guard(gateLock);
  ++held;
  gate.wait_for(guard, kHoldCeiling, [this] { return stopping || releases > 0; });
  // After the ceiling or a Stop there may be no release to take, and the count must not fall below
  // zero.
  if (releases > 0)
    --releases;
  --held;
}

void StandInServer::Impl::Delay(int milliseconds) {
  std::unique_lock guard(gateLock);
  // Only Stop ends it early; a release wakes it too, but the test fails and it sleeps on for the
  // rest of its time.
  gate.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
}

StandInServer::StandInServer(ServerConfig config) : m_impl(std::make_unique<Impl>(std::move(config))) {}

// The listener must be joined before Impl goes, since destroying a running std::thread ends the
// process.
StandInServer::~StandInServer() { Stop(); }

int StandInServer::Start(int port) {
  // A client that goes away while its answer is written must not end the
  // process: httplib writes without MSG_NOSIGNAL.
  std::signal(SIGPIPE, SIG_IGN);
  Impl& s = *m_impl;
  // A server already started is left as it is, and 0 tells the caller that this call bound
  // nothing.
  if (s.listener.joinable())
    return 0;
  {
    const std::lock_guard guard(s.gateLock);
    // Undoes an earlier Stop; otherwise each hold and delay would end at once.
    s.stopping = false;
  }
  // Binding happens on the caller's thread, so a port in use is reported right away and clients
  // can be given the port before the listener runs.
  const int bound = port == 0 ? s.server.bind_to_any_port("127.0.0.1")
                              : (s.server.bind_to_port("127.0.0.1", port) ? port : 0);
  if (bound <= 0)
    return 0;
  s.port = bound;
  // Must come before the thread starts, or it could wipe out the mark of a listener that ended at
  // once.
  s.listenerDone = false;
  s.listener = std::thread([&s] {
    s.server.listen_after_bind();
    s.listenerDone = true;
  });
  // Stop can only end a server that runs; the wait is short and bounded.
  for (int i = 0; i < 5000 && !s.server.is_running() && !s.listenerDone; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void StandInServer::Stop() {
  Impl& s = *m_impl;
  {
    const std::lock_guard guard(s.gateLock);
    // Set before the server is stopped: the listener ends only after its workers, and a held one
    // would keep the join waiting for up to kHoldCeiling.
    s.stopping = true;
  }
  s.gate.notify_all();
  // Makes a second Stop, or one without a Start, do nothing more.
  if (!s.listener.joinable())
    return;
  s.server.stop();
  s.listener.join();
}

// The port of the last successful Start, 0 before one; Stop does not reset it.
int StandInServer::Port() const { return m_impl->port; }

// This and the accessors below hand out references into Impl, valid for as long as the server
// object lives; Stop and Reset keep them.
ExFileService& StandInServer::ExFiles() { return m_impl->exFiles; }

KLineService& StandInServer::KLines() { return m_impl->kLines; }

XmlService& StandInServer::Xml() { return m_impl->xml; }

IntradayService& StandInServer::Intraday() { return m_impl->intraday; }

TableService& StandInServer::Tables() { return m_impl->tables; }

QuoteStreamService& StandInServer::Quotes() { return m_impl->quotes; }

ConfigTimeService& StandInServer::ConfigTime() { return m_impl->configTime; }

MarketClockService& StandInServer::QuoteClock() { return m_impl->marketClock; }

QuoteService& StandInServer::QuoteReplies() { return m_impl->quoteReplies; }

SecurityBlockService& StandInServer::SecurityBlocks() { return m_impl->securityBlocks; }
MissionFeedService& StandInServer::MissionFeeds() { return m_impl->missionFeeds; }
RecordBlockFaults& StandInServer::RecordBlocks() { return m_impl->recordBlocks; }
AuthService& StandInServer::Auth() { return m_impl->auth; }
FundCalcService& StandInServer::FundCalc() { return m_impl->fundCalc; }
CalcService& StandInServer::Calc() { return m_impl->calc; }
ServiceListService& StandInServer::ServiceList() { return m_impl->serviceList; }
UpdateService& StandInServer::Update() { return m_impl->update; }

void StandInServer::Answer(const std::string& path, ScriptedAnswer answer) {
  m_impl->AddAnswer(path, std::move(answer));
}

void StandInServer::Release(int count) { m_impl->AddReleases(count); }

int StandInServer::Held() const {
  // Workers change the count while they enter and leave a hold, so it is read under their lock.
  const std::lock_guard guard(m_impl->gateLock);
  return m_impl->held;
}

void StandInServer::Reset() { m_impl->Clear(); }

std::vector<RecordedRequest> StandInServer::Requests() const {
  const std::lock_guard guard(m_impl->lock);
  // The copy is made under the lock, so the caller can go through it while new requests are
  // recorded.
  return m_impl->requests;
}

}  // namespace Qn::Services
