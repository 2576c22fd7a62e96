// The stand-in's service-list endpoint through the server: the answer's
// elements and values, values set by control, the faults and scripted
// answers.
#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/CalcConfigFiles.h"
#include "services/PieceFiles.h"
#include "services/StandInServer.h"
#include "services/tests/CalcXml.h"
#include "services/tests/Reply.h"

namespace {

using Qn::Services::kServiceListPath;

class ServiceListServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }
  httplib::Result Ask() { return client->Post(kServiceListPath, request, "application/octet-stream"); }
  // The elements' names and values in order; empty when the body is no UTF-16LE XML ending in a zero.
  static std::vector<std::pair<std::string, std::string>> ElementsOf(const std::string& body) {
    // The closing zero is one UTF-16 unit, so two bytes; it is cut off before the conversion so
    // that the parser gets only the document. A body shorter than two bytes is turned away first,
    // as size() - 2 would wrap around.
    if (body.size() < 2 || body.substr(body.size() - 2) != std::string(2, '\0'))
      return {};
    const CalcXml xml(Qn::Services::Utf8Of(body.substr(0, body.size() - 2)));
    // Pairs in a vector and not a map, because the tests check the elements' order and index into
    // it.
    std::vector<std::pair<std::string, std::string>> elements;
    for (xmlNodePtr child : CalcXmlChildren(xml.Root()))
      elements.emplace_back(CalcXmlName(child), CalcXmlAttribute(child, "val"));
    return elements;
  }

  const std::string request = Qn::Services::Utf16LeBytes("<?xml version=\"1.0\" encoding=\"utf-8\"?><data><user id=\"u1\"/></data>");
  Qn::Services::StandInServer server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ServiceListServiceTest, AnswersItsOwnAddressAndTheDemoDates) {
  const auto reply = Ask();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  // The address carries the port the server took at its start, so it is put together here and not
  // written out in the table.
  const std::string ip = "http://127.0.0.1:" + std::to_string(server.Port()) + Qn::Services::kCalcServicePath;
  // The calendar ends 2024-12-31 (a Tuesday); the funds' reports end with the half year.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ip", ip},           {"fiscal", "20240630"},  {"fiscal1", "20231231"}, {"fiscal2", "20241231"},
      {"fiscal3", "20240930"}, {"fiscal4", "20240630"}, {"latest", "20241231"}};
  EXPECT_EQ(ElementsOf(reply->body), expected);
  // The recorded body must equal the request byte for byte; UTF-16 text is full of zero bytes,
  // which would end a C string early.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].body, request);
}

TEST_F(ServiceListServiceTest, ControlSetsValuesUntilCleared) {
  auto control = client->Post("/_control/servicelist?latest=20250103&ip=", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 204);
  auto elements = ElementsOf(Ask()->body);
  ASSERT_EQ(elements.size(), 7u);
  // Setting ip to nothing is a value of its own: the element stays in its place, empty, so there
  // are still seven.
  EXPECT_EQ(elements[0], std::make_pair(std::string("ip"), std::string()));
  EXPECT_EQ(elements[6].second, "20250103");
  control = client->Post("/_control/servicelist?server=x", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 400);
  control = client->Post("/_control/servicelist?clear=1", "", "text/plain");
  ASSERT_TRUE(control);
  elements = ElementsOf(Ask()->body);
  ASSERT_EQ(elements.size(), 7u);
  EXPECT_EQ(elements[6].second, "20241231");
  // One clear takes back both values: latest is the calendar's end again and ip is filled in
  // again.
  EXPECT_FALSE(elements[0].second.empty());
}

TEST_F(ServiceListServiceTest, FaultsForOneRequest) {
  using Check = void (*)(const httplib::Result&);
  // Lambdas without captures convert to the plain function pointer Check, so the faults fit in one
  // table.
  const std::pair<const char*, Check> cases[] = {
      {"status", [](const httplib::Result& r) { EXPECT_EQ(r->status, 500); }},
      {"empty", [](const httplib::Result& r) {
         EXPECT_EQ(r->status, 200);
         EXPECT_EQ(r->body, "");
       }},
      {"not_xml", [](const httplib::Result& r) {
         EXPECT_EQ(r->status, 200);
         EXPECT_FALSE(r->body.empty());
         EXPECT_TRUE(ElementsOf(r->body).empty());
       }},
      {"drop", [](const httplib::Result& r) { EXPECT_FALSE(r); }},
  };
  for (const auto& [name, check] : cases) {
    SCOPED_TRACE(name);
    const auto control = client->Post(std::string("/_control/servicelist?fault=") + name + "&times=1", "", "text/plain");
    ASSERT_TRUE(control);
    EXPECT_EQ(control->status, 204);
    // The first request meets the fault and the second must be whole again, which shows that
    // times=1 was used up, even after a dropped connection.
    check(Ask());
    EXPECT_EQ(ElementsOf(Ask()->body).size(), 7u);
  }
}

TEST_F(ServiceListServiceTest, ScriptedAnswersComeFirstAndResetClears) {
  server.Answer(kServiceListPath, Reply(200, "scripted"));
  EXPECT_EQ(Ask()->body, "scripted");
  // The fault and the value are set behind a scripted answer without a limit of times, which would
  // go on answering; Reset has to clear all three. Status 200 alone would not show that, as the
  // scripted answer gives it too; the date in element 3, fiscal2, does.
  server.ServiceList().SetFault(Qn::Services::ServiceListFault::kStatus);
  server.ServiceList().SetValue("fiscal2", "");
  server.Reset();
  const auto reply = Ask();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(ElementsOf(reply->body)[3].second, "20241231");
}

}  // namespace
