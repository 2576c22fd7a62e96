// The stand-in's fund calculation service through the server: the NAV growth
// reply's layout (U, then a zlib stream of little-endian floats), requests
// whose counts do not fit, other request types, the demo's figures and the
// control request of the faults.
#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "services/StandInServer.h"
#include "services/tests/Bytes.h"

namespace {

using Qn::Services::kFundCalcPath;

// Packs each number as four bytes, lowest first, whatever the host's byte order: 2 becomes 02 00
// 00 00. The cast to unsigned makes the shift well defined for negative counts, so -1 becomes FF
// FF FF FF.
std::string Words(std::initializer_list<int32_t> words) {
  std::string bytes;
  for (const int32_t word : words)
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((static_cast<uint32_t>(word) >> shift) & 0xFF);
  return bytes;
}

// The U word and the unpacked payload of a reply; an empty payload when it does not unpack.
std::pair<int32_t, std::string> Unpack(const std::string& reply) {
  // The reply must hold at least the 4 bytes of U: they are copied unchecked, and size() - 4 would
  // wrap on a shorter one. Tests that expect an empty body therefore compare the body itself.
  int32_t u = 0;
  std::memcpy(&u, reply.data(), 4);
  // U may be spoilt by a fault, so it only suggests the size. The 64 spare bytes let a stream that
  // is longer than U says still unpack, as with U = 0 before a payload of 4. The max keeps a
  // negative U from turning into a huge size.
  std::string payload(static_cast<size_t>(std::max(u, 0)) + 64, '\0');
  uLongf length = payload.size();
  if (uncompress(reinterpret_cast<Bytef*>(payload.data()), &length,
                 reinterpret_cast<const Bytef*>(reply.data() + 4), reply.size() - 4) != Z_OK)
    return {u, {}};
  // uncompress takes the buffer's capacity in length and leaves the number of bytes it wrote
  // there, so this drops the slack.
  payload.resize(length);
  return {u, payload};
}

// U counts the unpacked bytes, 3 floats * 4 = 12. 1.5f is 0x3FC00000 and so travels as 00 00 C0
// 3F; -FLT_MAX is 0xFF7FFFFF and -0.25f is 0xBE800000.
TEST(FundCalcReply, Layout) {
  const auto [u, payload] = Unpack(Qn::Services::EncodeNavGrowthReply({1.5f, -FLT_MAX, -0.25f}));
  EXPECT_EQ(u, 12);
  EXPECT_EQ(payload, Bytes({0x00, 0x00, 0xC0, 0x3F, 0xFF, 0xFF, 0x7F, 0xFF, 0x00, 0x00, 0x80, 0xBE}));
}

TEST(FundCalcRequest, CountsMustFitTheLength) {
  // The words are type 0, 2 funds (7 and 8), 1 start date and 1 end date. Starts and ends come as
  // two separately counted lists, which the reader joins into periods.
  const auto question = Qn::Services::ReadNavGrowthRequest(Words({0, 2, 7, 8, 1, 20240101, 1, 20240331}));
  ASSERT_TRUE(question);
  EXPECT_EQ(question->funds, (std::vector<int32_t>{7, 8}));
  ASSERT_EQ(question->periods.size(), 1u);
  EXPECT_EQ(question->periods[0], std::make_pair(20240101, 20240331));
  // In turn: a fund count of 3 that takes the start count as a fund and then reads a date as the
  // count; 1 start against 2 ends; a word left over; a negative count; another type; and 6 bytes,
  // which are not whole words.
  for (const std::string& bad : {Words({0, 3, 7, 8, 1, 20240101, 1, 20240331}), Words({0, 0, 1, 5, 2, 6, 7}),
                                 Words({0, 0, 0, 0, 9}), Words({0, -1, 0, 0}), Words({1, 0, 0, 0}), std::string(6, '\0')})
    EXPECT_FALSE(Qn::Services::ReadNavGrowthRequest(bad)) << bad.size();
}

// Gives each test a server of its own, so rates, faults and recorded requests do not carry over
// from one test to the next.
class FundCalcServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server starts first because the client needs its port.
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }
  // The result is empty when no answer arrives, so tests assert it before they use its status or
  // body.
  httplib::Result Ask(const std::string& body) { return client->Post(kFundCalcPath, body, "application/octet-stream"); }

  Qn::Services::StandInServer server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(FundCalcServiceTest, AnswersByType) {
  server.FundCalc().SetGrowth(2000001, 20240101, 20240331, 0.125f);
  // A set rate; a fund the demo does not have has none.
  auto reply = Ask(Words({0, 2, 2000001, 2999999, 1, 20240101, 1, 20240331}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  const auto [u, payload] = Unpack(reply->body);
  EXPECT_EQ(u, 8);
  // The rates follow the order of the funds in the request: 0.125f is 0x3E000000, then -FLT_MAX
  // stands for the unknown fund.
  EXPECT_EQ(payload, Bytes({0x00, 0x00, 0x00, 0x3E, 0xFF, 0xFF, 0x7F, 0xFF}));

  reply = Ask(Words({5, 0, 0, 0}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 404);
  // The count promises 4 funds but a single word follows. The type is one the path serves, so this
  // is a bad request (400) and not an unknown one (404).
  reply = Ask(Words({0, 4, 1}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  // Refused requests are recorded too: the 200, the 404 and the 400 make three.
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(FundCalcServiceTest, FaultsByControl) {
  // One fund over one period gives one float, so an unspoilt reply has U = 4.
  const std::string request = Words({0, 1, 2000001, 1, 20240101, 1, 20240331});
  auto control = client->Post("/_control/fundcalc?st=0&fault=short_u&times=1", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 204);
  auto reply = Ask(request);
  ASSERT_TRUE(reply);
  EXPECT_EQ(Unpack(reply->body).first, 0);  // 4 less than the payload
  reply = Ask(request);
  ASSERT_TRUE(reply);
  EXPECT_EQ(Unpack(reply->body).first, 4);  // the fault is spent

  control = client->Post("/_control/fundcalc?st=0&fault=corrupt", "", "text/plain");
  ASSERT_TRUE(control);
  reply = Ask(request);
  ASSERT_TRUE(reply);
  // Unpack gives an empty payload when zlib rejects the stream, which is how the damage shows.
  EXPECT_EQ(Unpack(reply->body).second, "");
  control = client->Post("/_control/fundcalc?st=0&fault=nonsense", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 400);
}

}  // namespace

namespace {

using Qn::Services::kMoneyFundPath;

TEST(MoneyFundRequest, LengthsAreExact) {
  // Type 3 ends with its dates: 2 funds (7 and 8), then 1 date.
  const auto income = Qn::Services::ReadMoneyFundRequest(Words({3, 2, 7, 8, 1, 20240102}));
  ASSERT_TRUE(income);
  EXPECT_EQ(income->type, 3);
  EXPECT_EQ(income->funds, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(income->dates, (std::vector<int32_t>{20240102}));
  // Type 4 has the same lists but must be followed by exactly three zero words.
  const auto yield = Qn::Services::ReadMoneyFundRequest(Words({4, 1, 7, 2, 20240102, 20240103, 0, 0, 0}));
  ASSERT_TRUE(yield);
  EXPECT_EQ(yield->dates.size(), 2u);
  // Refused in turn: a word after type 3's dates; type 4 without its three words, with one of them
  // not zero, and with a fourth; a fund count of 3 that swallows the date count; and type 0, which
  // this reader does not take.
  for (const std::string& bad :
       {Words({3, 2, 7, 8, 1, 20240102, 0}), Words({4, 1, 7, 1, 20240102}), Words({4, 1, 7, 1, 20240102, 0, 1, 0}),
        Words({4, 1, 7, 1, 20240102, 0, 0, 0, 0}), Words({3, 3, 7, 8, 1, 20240102}), Words({0, 0, 0, 0})})
    EXPECT_FALSE(Qn::Services::ReadMoneyFundRequest(bad)) << bad.size();
}

// Reuses the server and client of the base fixture and posts to the other path.
class MoneyFundServiceTest : public FundCalcServiceTest {
 protected:
  httplib::Result AskMoney(const std::string& body) {
    return client->Post(kMoneyFundPath, body, "application/octet-stream");
  }
};

// Set figures, -FLT_MAX where there is none, by type; type 0 is answered on this path too.
TEST_F(MoneyFundServiceTest, AnswersTypesThreeAndFour) {
  // Figures are kept per type: the same fund and date hold 0.5 for type 3 and 2.0 for type 4, so a
  // mix-up of the two would show in the payloads.
  server.FundCalc().SetMoneyFigure(3, 2000004, 20240102, 0.5f);
  server.FundCalc().SetMoneyFigure(4, 2000004, 20240102, 2.0f);
  auto reply = AskMoney(Words({3, 2, 2000004, 2999999, 1, 20240102}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  auto [u, payload] = Unpack(reply->body);
  EXPECT_EQ(u, 8);
  EXPECT_EQ(payload, Bytes({0x00, 0x00, 0x00, 0x3F, 0xFF, 0xFF, 0x7F, 0xFF}));
  reply = AskMoney(Words({4, 1, 2000004, 1, 20240102, 0, 0, 0}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(Unpack(reply->body).second, Bytes({0x00, 0x00, 0x00, 0x40}));
  // Without the three zero words that close a type 4 request the answer is 400.
  reply = AskMoney(Words({4, 1, 2000004, 1, 20240102}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400);
  reply = AskMoney(Words({0, 0, 0, 0}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
}

TEST_F(MoneyFundServiceTest, FaultsPerType) {
  auto control = client->Post("/_control/fundcalc?st=4&fault=empty&times=1", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 204);
  // The type 3 request goes first: had it used up the single fault set for type 4, the next
  // request would get a normal answer.
  auto reply = AskMoney(Words({3, 1, 2000004, 1, 20240102}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(Unpack(reply->body).first, 4);  // type 3 plays no fault
  reply = AskMoney(Words({4, 1, 2000004, 1, 20240102, 0, 0, 0}));
  ASSERT_TRUE(reply);
  // The body is compared directly because Unpack needs at least the 4 bytes of U.
  EXPECT_EQ(reply->body, "");
  // A fault can't be set for a type that the control request does not know.
  control = client->Post("/_control/fundcalc?st=5&fault=empty", "", "text/plain");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->status, 400);
}

}  // namespace
