// The stand-in's calculation service through the server: requests in
// UTF-16LE whatever their declaration says, the reply's framing and its
// k + 1 children, demo indicators against the demo data, the fixed function
// of other ids, and every fault's bytes.
#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/CalcConfigFiles.h"
#include "services/DemoCalcSubject.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundRecords.h"
#include "services/PieceFiles.h"
#include "services/StandInServer.h"
#include "services/tests/Bytes.h"
#include "services/tests/CalcXml.h"

namespace {

using Qn::Services::CalcColumnRequest;
using Qn::Services::CalcFault;
using Qn::Services::kCalcServicePath;

// A request as the client sends it: UTF-16LE without a mark, the declaration as given.
std::string CalcSvcRequest(const std::vector<CalcColumnRequest>& columns,
                           const std::string& declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>") {
  std::string xml = declaration + "<data>";
  for (const CalcColumnRequest& column : columns) {
    xml += "<indicator value=\"" + std::to_string(column.indicator) + "\" return=\"" +
           std::to_string(column.returnType) + "\">";
    for (const std::string& value : column.parameters)
      xml += "<parameter type=\"1\" value=\"" + value + "\"/>";
    xml += "</indicator>";
  }
  return Qn::Services::Utf16LeBytes(xml + "</data>");
}

// A reply taken apart: the head, the unpacked bytes with the head as capacity
// (zlib's status), and the text up to its terminating zero in UTF-8.
struct CalcSvcDecoded {
  uint32_t head = 0;
  int status = Z_STREAM_ERROR;
  std::string unpacked;
  std::string text;
};

CalcSvcDecoded CalcSvcDecode(const std::string& body) {
  CalcSvcDecoded decoded;
  if (body.size() < 4)
    return decoded;
  decoded.head = At<uint32_t>(body, 0);
  // The big head is not allocated: a reply of the tests unpacks within 1 MiB.
  std::string unpacked(std::min<uint32_t>(decoded.head, 1u << 20), '\0');
  uLongf length = unpacked.size();
  decoded.status = uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &length,
                              reinterpret_cast<const Bytef*>(body.data() + 4), body.size() - 4);
  unpacked.resize(length);
  decoded.unpacked = unpacked;
  std::string units = unpacked;
  for (size_t i = 0; i + 1 < units.size(); i += 2)
    if (units[i] == 0 && units[i + 1] == 0) {
      units.resize(i);
      break;
    }
  decoded.text = Qn::Services::Utf8Of(units);
  return decoded;
}

// A fund's value in a column element: the `value` of its `fund` child.
std::string CalcSvcValueOf(xmlNodePtr column, int32_t fund) {
  const auto values = CalcXmlChildren(column);
  if (values.empty())
    return "<no values>";
  for (xmlNodePtr element : CalcXmlChildren(values[0]))
    if (CalcXmlAttribute(element, "id") == std::to_string(fund))
      return CalcXmlAttribute(element, "value");
  return "<no fund>";
}

class CalcServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    for (const auto& security : universe.securities)
      if (Qn::Services::IsFund(security))
        funds.push_back(security.id);
  }
  httplib::Result Ask(const std::string& body) {
    return client->Post(kCalcServicePath, body, "application/octet-stream");
  }

  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  std::vector<int32_t> funds;
  Qn::Services::StandInServer server;
  std::unique_ptr<httplib::Client> client;
};

// The unit NAV on a date and a year's return, from the series the terminal reads.
double CalcSvcNav(const Qn::Services::DemoUniverse& universe, int32_t fund, int32_t date) {
  const auto series = Qn::Services::DemoFundNavSeries(universe, fund);
  const auto at = std::find_if(series.begin(), series.end(), [date](const auto& nav) { return nav.date == date; });
  return at == series.end() ? -1 : at->nav;
}

TEST_F(CalcServiceTest, AnswersEveryFundOfEveryColumnAndAnEndMarker) {
  const std::vector<CalcColumnRequest> columns = {
      {1001, 2, {"20240628"}}, {1401, 5, {}}, {1402, 3, {}}, {1104, 2, {"0"}}, {999999, 2, {"7", "abc"}}};
  for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                  "<?xml version=\"1.0\" encoding=\"utf-16\"?>", ""}) {
    SCOPED_TRACE(declaration);
    const auto reply = Ask(CalcSvcRequest(columns, declaration));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    const CalcSvcDecoded decoded = CalcSvcDecode(reply->body);
    ASSERT_EQ(decoded.status, Z_OK);
    EXPECT_EQ(decoded.head, decoded.unpacked.size());
    EXPECT_EQ(decoded.unpacked.substr(decoded.unpacked.size() - 2), std::string(2, '\0'));
    const CalcXml xml(decoded.text);
    const auto children = CalcXmlChildren(xml.Root());
    ASSERT_EQ(children.size(), columns.size() + 1);
    for (size_t c = 0; c < columns.size(); ++c) {
      EXPECT_EQ(CalcXmlAttribute(children[c], "value"), std::to_string(columns[c].indicator));
      const auto values = CalcXmlChildren(children[c]);
      ASSERT_EQ(values.size(), 1u);
      EXPECT_EQ(CalcXmlAttribute(values[0], "type"), std::to_string(columns[c].returnType));
      EXPECT_EQ(CalcXmlChildren(values[0]).size(), funds.size());
    }
    // Independent of the service: the NAV series, the fund file and the categories.
    const int32_t fund = 2000002;  // an even id: no dividends, so the year's return is the NAVs' ratio
    EXPECT_EQ(CalcSvcValueOf(children[0], fund), Qn::Services::CalcRealText(CalcSvcNav(universe, fund, 20240628)));
    EXPECT_EQ(CalcSvcValueOf(children[1], fund), std::to_string(universe.tradeDates.front()));
    EXPECT_EQ(CalcSvcValueOf(children[2], 2000001), "股票型");
    EXPECT_EQ(CalcSvcValueOf(children[2], 2000004), "货币型");
    const double growth = CalcSvcNav(universe, fund, 20241231) / CalcSvcNav(universe, fund, 20231229) - 1;
    EXPECT_NEAR(std::stod(CalcSvcValueOf(children[3], fund)), growth * 100, 1e-6);
    EXPECT_EQ(CalcSvcValueOf(children[4], fund), Qn::Services::FixedCalcValue(columns[4], fund, universe));
  }
  EXPECT_EQ(server.Requests().size(), 3u);
}

// Dates given as 0, as a relative code or as the latest date itself read alike.
TEST_F(CalcServiceTest, CodesStandForTheLatestDates) {
  const std::string latest = std::to_string(universe.tradeDates.back());
  const auto reply = Ask(CalcSvcRequest({{1001, 2, {"0"}}, {1001, 2, {"-3"}}, {1001, 2, {"-1001"}}, {1001, 2, {latest}},
                                         {1703, 5, {"-201"}}, {1703, 5, {"202309"}}}));
  ASSERT_TRUE(reply);
  const CalcXml xml(CalcSvcDecode(reply->body).text);
  const auto children = CalcXmlChildren(xml.Root());
  ASSERT_EQ(children.size(), 7u);
  const std::string expected = CalcSvcValueOf(children[3], 2000003);
  EXPECT_EQ(expected, Qn::Services::CalcRealText(CalcSvcNav(universe, 2000003, universe.tradeDates.back())));
  for (size_t c = 0; c < 3; ++c)
    EXPECT_EQ(CalcSvcValueOf(children[c], 2000003), expected) << c;
  EXPECT_EQ(CalcSvcValueOf(children[4], 2000003), std::to_string(std::end(Qn::Services::kReportPeriods)[-1]));
  EXPECT_EQ(CalcSvcValueOf(children[5], 2000003), "20231231");
}

// The filter template's 夏普比率 and 是否可申购 had no value, or one no other
// table agreed with: its window's start is a preset code, and a code started
// the window on its own end, leaving it empty. A start code now stands for a
// year before the end, and every fund has a ratio; the flag is the purchase
// side of the sell status the terminal shows, closed-end funds none.
TEST_F(CalcServiceTest, TheTemplatesSharpeRatioAndPurchaseFlagHaveAValueForEveryFund) {
  const int32_t latest = universe.tradeDates.back();
  const std::string yearBefore = std::to_string(Qn::Services::DemoMonthsBefore(latest, 12));
  const auto reply = Ask(CalcSvcRequest({{1303, 2, {"0", "0", "1", "0", " "}},
                                         {1303, 2, {yearBefore, std::to_string(latest), "1", "0", " "}},
                                         {1407, 4, {"0"}}}));
  ASSERT_TRUE(reply);
  const CalcXml xml(CalcSvcDecode(reply->body).text);
  const auto children = CalcXmlChildren(xml.Root());
  ASSERT_EQ(children.size(), 4u);
  std::map<int32_t, std::string> purchase;
  for (const Qn::Services::SellStatus& status : Qn::Services::DemoSellStatuses(universe))
    purchase[status.securityId] = status.purchase;
  int open = 0, suspended = 0;
  for (const auto& fund : universe.securities) {
    if (!Qn::Services::IsFund(fund))
      continue;
    SCOPED_TRACE(fund.id);
    const std::string sharpe = CalcSvcValueOf(children[0], fund.id);
    // A money-market fund's NAV stands at 1: no spread, so no Sharpe ratio.
    EXPECT_EQ(sharpe.empty(), Qn::Services::IsMoneyMarketFund(fund));
    EXPECT_EQ(sharpe, CalcSvcValueOf(children[1], fund.id));
    const bool takesPurchases = Qn::Services::IsOpenEndFund(fund) && purchase[fund.id] != "暂停申购";
    EXPECT_EQ(CalcSvcValueOf(children[2], fund.id), takesPurchases ? "1" : "0");
    if (Qn::Services::IsOpenEndFund(fund))
      ++(takesPurchases ? open : suspended);
  }
  EXPECT_GT(suspended, 0);
  EXPECT_GT(open, suspended) << "most open-end funds take purchases";
}

// Other ids: a fixed value per indicator, parameters and fund, of the requested type.
TEST_F(CalcServiceTest, OtherIdsTakeTheFixedFunction) {
  struct Case {
    int32_t type;
    bool (*fits)(const std::string&, const Qn::Services::DemoUniverse&);
  };
  const Case cases[] = {
      {1, [](const std::string& v, const auto&) { return std::abs(std::stol(v)) <= 100000 && v.find('.') == v.npos; }},
      {2, [](const std::string& v, const auto&) {
         return std::abs(std::stod(v)) <= 100 && (v.find('.') == v.npos || v.size() - v.find('.') <= 9);
       }},
      {3, [](const std::string& v, const auto&) { return !v.empty(); }},
      {4, [](const std::string& v, const auto&) { return v == "0" || v == "1"; }},
      {5, [](const std::string& v, const auto& u) {
         return std::count(u.tradeDates.begin(), u.tradeDates.end(), std::stoi(v)) == 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<CalcColumnRequest> columns = {{888001, c.type, {"20240105", "3"}},
                                                    {888001, c.type, {"20240105", "4"}}};
    const auto first = Ask(CalcSvcRequest(columns));
    const auto again = Ask(CalcSvcRequest(columns));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->body, again->body);
    const CalcXml xml(CalcSvcDecode(first->body).text);
    const auto children = CalcXmlChildren(xml.Root());
    ASSERT_EQ(children.size(), 3u);
    bool parametersCount = false;
    for (const int32_t fund : funds) {
      const std::string value = CalcSvcValueOf(children[0], fund);
      EXPECT_TRUE(c.fits(value, universe)) << fund << " " << value;
      parametersCount = parametersCount || value != CalcSvcValueOf(children[1], fund);
    }
    EXPECT_TRUE(parametersCount);
  }
}

TEST_F(CalcServiceTest, RequestsThatDoNotReadAre400) {
  const std::string cases[] = {
      "",
      Qn::Services::Utf16LeBytes("not xml"),
      Qn::Services::Utf16LeBytes("<request><indicator value=\"1001\" return=\"2\"/></request>"),
      Qn::Services::Utf16LeBytes("<data><indicator value=\"x\" return=\"2\"/></data>"),
      "<data></data>",  // narrow text is no UTF-16LE
  };
  for (const std::string& body : cases) {
    const auto reply = Ask(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400) << body.size();
  }
  // A mark is allowed; no column is an answer of the end marker alone.
  const auto reply = Ask("\xFF\xFE" + Qn::Services::Utf16LeBytes("<data/>"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(CalcXmlChildren(CalcXml(CalcSvcDecode(reply->body).text).Root()).size(), 1u);
}

// Each fault by its control name, for one request; the next is whole again.
TEST_F(CalcServiceTest, FaultsSpoilTheReplyAsNamed) {
  const std::vector<CalcColumnRequest> columns = {{1001, 2, {"0"}}, {1401, 5, {}}};
  using Check = void (*)(const httplib::Result&, const CalcSvcDecoded&);
  const std::pair<const char*, Check> cases[] = {
      {"status", [](const httplib::Result& r, const CalcSvcDecoded&) { EXPECT_EQ(r->status, 500); }},
      {"empty", [](const httplib::Result& r, const CalcSvcDecoded&) {
         EXPECT_EQ(r->status, 200);
         EXPECT_EQ(r->body, "");
       }},
      {"short", [](const httplib::Result& r, const CalcSvcDecoded&) { EXPECT_EQ(r->body.size(), 3u); }},
      {"big_head", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_EQ(d.head, 0xFFFFFFF0u);
         EXPECT_EQ(d.status, Z_OK);  // the stream itself is whole
       }},
      {"small_head", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_GT(d.head, 0u);
         EXPECT_EQ(d.status, Z_BUF_ERROR);
       }},
      {"corrupt", [](const httplib::Result&, const CalcSvcDecoded& d) { EXPECT_EQ(d.status, Z_DATA_ERROR); }},
      {"odd", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_EQ(d.status, Z_OK);
         EXPECT_EQ(d.head, d.unpacked.size());
         EXPECT_EQ(d.unpacked.size() % 2, 1u);
         EXPECT_NE(d.unpacked.substr(d.unpacked.size() - 3, 2), std::string(2, '\0'));
         EXPECT_EQ(CalcXmlChildren(CalcXml(d.text).Root()).size(), 3u);  // whole but for the zero
       }},
      {"not_xml", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_EQ(d.status, Z_OK);
         EXPECT_FALSE(CalcXml(d.text).Root());
       }},
      {"no_root", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_EQ(d.text.rfind("<?xml", 0), 0u);
         EXPECT_FALSE(CalcXml(d.text).Root());
       }},
      {"k_children", [](const httplib::Result&, const CalcSvcDecoded& d) {
         EXPECT_EQ(CalcXmlChildren(CalcXml(d.text).Root()).size(), 2u);
       }},
      {"no_values", [](const httplib::Result&, const CalcSvcDecoded& d) {
         const CalcXml xml(d.text);
         const auto children = CalcXmlChildren(xml.Root());
         ASSERT_EQ(children.size(), 3u);
         EXPECT_TRUE(CalcXmlChildren(children[0]).empty());
         EXPECT_EQ(CalcXmlChildren(children[1]).size(), 1u);
       }},
      {"drop", [](const httplib::Result& r, const CalcSvcDecoded&) { EXPECT_FALSE(r); }},
  };
  for (const auto& [name, check] : cases) {
    SCOPED_TRACE(name);
    const auto control = client->Post(std::string("/_control/calc?fault=") + name + "&times=1", "", "text/plain");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 204);
    const auto reply = Ask(CalcSvcRequest(columns));
    check(reply, reply ? CalcSvcDecode(reply->body) : CalcSvcDecoded{});
    const auto again = Ask(CalcSvcRequest(columns));
    ASSERT_TRUE(again);
    const CalcSvcDecoded whole = CalcSvcDecode(again->body);
    EXPECT_EQ(whole.status, Z_OK);
    EXPECT_EQ(CalcXmlChildren(CalcXml(whole.text).Root()).size(), 3u);
  }
  const auto bad = client->Post("/_control/calc?fault=nonsense", "", "text/plain");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

// The slow body comes with its length, in pieces the client sees one by one.
TEST_F(CalcServiceTest, SlowFaultSendsPiecesWithALength) {
  server.Calc().SetFault(CalcFault::kSlow, 1);
  httplib::Request request;
  request.method = "POST";
  request.path = kCalcServicePath;
  request.body = CalcSvcRequest({{1001, 2, {"0"}}, {1002, 2, {"0"}}, {1401, 5, {}}, {1402, 3, {}}, {1403, 3, {}}});
  std::string body;
  int pieces = 0;
  request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    body.append(data, length);
    ++pieces;
    return true;
  };
  httplib::Response response;
  httplib::Error error = httplib::Error::Success;
  ASSERT_TRUE(client->send(request, response, error)) << static_cast<int>(error);
  EXPECT_EQ(response.get_header_value("Content-Length"), std::to_string(body.size()));
  EXPECT_GT(body.size(), 3 * Qn::Services::kCalcSlowPiece);
  EXPECT_GE(static_cast<size_t>(pieces), body.size() / Qn::Services::kCalcSlowPiece);
  EXPECT_EQ(CalcXmlChildren(CalcXml(CalcSvcDecode(body).text).Root()).size(), 6u);
}

// In-process faults count down and end with a reset of the server; scripted answers come first.
TEST_F(CalcServiceTest, SettersResetAndScriptedAnswers) {
  const std::string request = CalcSvcRequest({{1001, 2, {"0"}}});
  server.Calc().SetFault(CalcFault::kStatus);
  for (int i = 0; i < 2; ++i) {
    const auto reply = Ask(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 500);
  }
  server.Reset();
  auto reply = Ask(request);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);

  Qn::Services::ScriptedAnswer scripted;
  scripted.status = 503;
  scripted.times = 1;
  server.Answer(kCalcServicePath, scripted);
  reply = Ask(request);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 503);
  EXPECT_EQ(server.Requests().back().body, request);
}

}  // namespace
