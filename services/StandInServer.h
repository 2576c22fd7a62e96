#pragma once
// The loopback stand-in for the outside HTTP services. It listens on
// 127.0.0.1 only, answers the paths a test scripted (ScriptedAnswer), serves
// the files of its data folder, and records every request. As a proxy it
// takes requests in absolute form, asks for its account, and forwards them
// to servers on 127.0.0.1 only.
//
// A GET whose query names a service type (t, in any case) goes to that data
// service, whatever the path: t=0 table updates (TableService), t=1 XML
// (XmlService), t=4 intraday history (IntradayService), t=5 ex-files
// (ExFileService), t=8 K-lines (KLineService); other types are answered
// 404. Scripted answers of the path come first. Three services have paths
// of their own, taken before the query's t: the quote stream
// (kQuoteStreamPath), the configuration time (kConfigTimePath) and the
// per-security record blocks (kSecurityBlockPath); a market's quote path
// (QuotePath, any case) answers "t=tradetime" with the market clock and the
// quote requests (QuoteService), kMinutePath the minute bars, and
// kMissionFeedPath the intraday mission feeds (MissionFeedService). The paths
// under kUpdateProviderPath are the update service's (UpdateService); any
// other path ending in "/GetFile" is the data-file service
// (DataFileListService); the web pages of WebPages.h, BrowserPages.h,
// FundWebPages.h, SecurityPages.h (of the universe's securities) and
// MenuWebPages.h answer their paths; a POST under kAuthPath goes to the authentication
// service (AuthService), one on kFundCalcPath or kMoneyFundPath to the fund
// calculation service (FundCalcService),
// one on kCalcServicePath to the indicator calculation service (CalcService)
// and one on kServiceListPath to the service list (ServiceListService).
//
// Control requests (not recorded): POST /_control/answer (see ParseAnswer),
// POST /_control/exfile (see ControlExFiles), /_control/kline (ControlKLines),
// /_control/xml (ControlXml), /_control/intraday (ControlIntraday),
// /_control/table (ControlTables), /_control/quotes (ControlQuoteStream),
// /_control/configtime (ControlConfigTime), /_control/secdata (ControlSecurityBlocks),
// /_control/mission (ControlMissionFeeds),
// /_control/auth (ControlAuth), /_control/fundcalc (ControlFundCalc), /_control/globaldata (ControlRecordBlocks),
// /_control/calc (ControlCalc), /_control/servicelist (ControlServiceList), /_control/update (ControlUpdate),
// POST /_control/release?count=N, POST /_control/reset (also clears the data
// services' faults and settings). Except for /_control/answer, whose body is
// the answer's, the fields of a request's body (as a form sends them) count
// as its query's do; a field a request does not know, or a bad value, is
// answered 400 and changes nothing. With control off they are ordinary
// requests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/AuthService.h"
#include "services/CalcService.h"
#include "services/ConfigTimeService.h"
#include "services/DataFileList.h"
#include "services/ExFileService.h"
#include "services/FundCalcService.h"
#include "services/IntradayService.h"
#include "services/KLineService.h"
#include "services/MarketClockService.h"
#include "services/MissionFeedService.h"
#include "services/ProxyAuth.h"
#include "services/QuoteService.h"
#include "services/QuoteStreamService.h"
#include "services/RecordBlockFaults.h"
#include "services/ScriptedAnswer.h"
#include "services/SecurityBlockService.h"
#include "services/ServiceListService.h"
#include "services/TableService.h"
#include "services/UpdateService.h"
#include "services/XmlService.h"

namespace Qn::Services {

struct ServerConfig {
  std::string dataFolder;  // empty: no files are served
  bool proxy = false;
  ProxyAccount proxyAccount;
  // The control requests; off where untrusted requests reach the server,
  // which could otherwise hold its threads with scripted delays.
  bool control = true;
  // The universe whose funds the calculation service answers for, and
  // whose securities the security page shows.
  DemoUniverseSize universe{};

  // Serves the files of the data folder, with everything else as by default.
  static ServerConfig Serving(std::string dataFolder);
};

struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: a path, or an absolute URL to a proxy
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int remotePort = 0;  // the client's end of the connection

  bool HasHeader(const std::string& name) const;
  // The value of the first header of that name (any case), empty when none.
  std::string Header(const std::string& name) const;
};

class StandInServer {
 public:
  explicit StandInServer(ServerConfig config = {});
  ~StandInServer();
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // Listens on 127.0.0.1:port, a free port for 0. The port, 0 on failure.
  int Start(int port = 0);
  // Ends held and delayed answers and waits for the server's threads.
  void Stop();
  int Port() const;

  // The next requests of the path (without query) get the answer; answers
  // of one path take turns in the order given, each for its `times`.
  void Answer(const std::string& path, ScriptedAnswer answer);
  // Lets that many held answers go on (now or when they come).
  void Release(int count);
  // Answers waiting for a release right now.
  int Held() const;
  // Forgets the scripted answers, the releases and the recorded requests.
  void Reset();
  std::vector<RecordedRequest> Requests() const;
  // The data services, to set their faults.
  ExFileService& ExFiles();
  KLineService& KLines();
  XmlService& Xml();
  IntradayService& Intraday();
  TableService& Tables();
  QuoteStreamService& Quotes();
  ConfigTimeService& ConfigTime();
  MarketClockService& QuoteClock();
  QuoteService& QuoteReplies();
  SecurityBlockService& SecurityBlocks();
  MissionFeedService& MissionFeeds();
  RecordBlockFaults& RecordBlocks();
  AuthService& Auth();
  FundCalcService& FundCalc();
  CalcService& Calc();
  ServiceListService& ServiceList();
  UpdateService& Update();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Qn::Services
