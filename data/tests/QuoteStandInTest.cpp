// A security's quote, book, delegate ratios, day's deals and minute bars
// asked of the stand-in's quote service, and the replies that must be
// refused: figures are checked against the stand-in's own price path.
#include <climits>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "data/securities/QuoteRecord.h"
#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/SecurityQuotes.h"
#include "data/tests/QuoteWorld.h"
#include "driver/engine/EngineInit.h"
#include "driver/http/NetMissionManage.h"
#include "platform/base/TextConvert.h"
#include "services/PricePath.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;
using Services::QuoteFault;

constexpr int32_t kDate = 20261214;

std::string CodeOf(SecurityQuotation* security) { return ToUtf8(security->GetCode(true).GetString()); }

bool Idle() {
  return WaitUntil([] { return QuoteRequests::Instance().Count() == 0; });
}

// Empty replies that the stand-in holds until released, for that many requests.
ScriptedAnswer HeldReplies(int times) {
  ScriptedAnswer held = Reply(200, "");
  held.hold = true;
  held.times = times;
  return held;
}

class QuoteStandInTest : public QuoteWorldTest {};

TEST_F(QuoteStandInTest, AQuoteRequestAppliesTheQuoteBookAndASnapshot) {
  SecurityQuotation* security = Security(stock);
  At(kDate, 100000);
  ASSERT_TRUE(security->RequestCurSecurityTradeData());
  ASSERT_TRUE(events.WaitFor(DATA_TICK, static_cast<uint32_t>(stock)));
  const Services::QuoteFields expected = Services::QuoteAt(CodeOf(security), kDate, 100000);
  TradeData quote{};
  ASSERT_TRUE(security->GetQuote(quote));
  EXPECT_EQ(quote.close, expected.close);
  EXPECT_EQ(quote.preClose, expected.preClose);
  EXPECT_EQ(quote.volume, expected.volume);
  EXPECT_EQ(quote.dateTime.GetTime().GetInt(), 100000);
  TradeQuotationData level{};
  ASSERT_TRUE(security->GetBookLevel(5, false, level));
  EXPECT_EQ(level.price, expected.askPrices[4]);
  EXPECT_EQ(level.volume, expected.askVolumes[4]);
  EXPECT_EQ(security->GetTrdaeDetailDataCount(), 1);
  EXPECT_EQ(QuoteRequests()[0], "/hq/sh/hq.aspx?t=curReals&c=" + CodeOf(security));
}

TEST_F(QuoteStandInTest, ARequestInFlightIsNotMadeTwiceAndNoneCancelsAnother) {
  server.Answer("/hq/sh/hq.aspx", HeldReplies(2));
  SecurityQuotation* first = Security(stock);
  SecurityQuotation* second = Security(index);
  ASSERT_TRUE(first->RequestCurSecurityTradeData());
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  EXPECT_TRUE(first->RequestCurSecurityTradeData()) << "already being asked";
  ASSERT_TRUE(second->RequestCurSecurityTradeData());
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 2; })) << "the second security's request runs beside the first";
  server.Release(2);
  ASSERT_TRUE(events.WaitFor(DATA_TICK, static_cast<uint32_t>(stock)));
  ASSERT_TRUE(events.WaitFor(DATA_TICK, static_cast<uint32_t>(index)));
  EXPECT_EQ(QuoteRequests().size(), 2u);
}

// The engine's stop dropped a request without calling it back, so its key
// stayed in flight for good: after the restart that security's quote was
// never asked for again, and the request's record leaked. The stand-in holds
// the first request so that the stop finds it unanswered.
TEST_F(QuoteStandInTest, AQuoteTheEngineStopCutOffIsAskedAgainAfterTheRestart) {
  server.Answer("/hq/sh/hq.aspx", HeldReplies(1));
  SecurityQuotation* security = Security(stock);
  ASSERT_TRUE(security->RequestCurSecurityTradeData());
  ASSERT_TRUE(WaitUntil([&] { return server.Held() == 1; }));
  Qn::Drive::Engine::CEngineInit::UnInit_Net();
  EXPECT_EQ(QuoteRequests::Instance().Count(), 0) << "the stop ends the request";

  ASSERT_EQ(Qn::Drive::Http::NetMissionManage::GetInstance().Init(), 1);  // the network part of the engine's start
  ASSERT_TRUE(security->RequestCurSecurityTradeData());
  ASSERT_TRUE(events.WaitFor(DATA_TICK, static_cast<uint32_t>(stock)));
  EXPECT_EQ(QuoteRequests().size(), 2u);
}

TEST_F(QuoteStandInTest, QuoteRepliesOfWrongSizeOrAnotherDayApplyNothing) {
  const struct {
    const char* name;
    QuoteFault fault;
    int applied;
    const char16_t* logged;
  } rows[] = {
      {"two records of 264 bytes", QuoteFault::kNone, 2, nullptr},
      {"200 bytes", QuoteFault::kShortQuote, 0, u"[-2147483648]行情数据长度[200]和数据结构[132]不一致"},
      {"another day", QuoteFault::kOtherDay, 0, u"当日行情日期[20261214],当前记录日期[1213]，日期错误，不解析"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const int32_t id : {stock, index}) {
      Security(id)->ResetTrade();
      Security(id)->ResetTradeDetail(true);
    }
    server.QuoteReplies().SetFault(row.fault, 1);
    ASSERT_TRUE(RequestSecuritiesQuotes({stock, index}, 5));
    ASSERT_TRUE(Idle());
    int applied = 0;
    for (const int32_t id : {stock, index})
      applied += Security(id)->GetClosePrice(false) > 0;
    EXPECT_EQ(applied, row.applied);
    if (row.logged)
      EXPECT_GE(Logged(row.logged), 1);
  }
  EXPECT_FALSE(RequestSecuritiesQuotes({stock, index, 1, 2, 3}, 4)) << "more ids than the limit";
  EXPECT_FALSE(RequestSecuritiesQuotes({12345}, 4)) << "no security";
  // The request escapes the codes' separator "|".
  EXPECT_TRUE(QuoteRequests().back().find("t=customReals&c=" + CodeOf(Security(stock)) + "%7C" +
                                          CodeOf(Security(index))) != std::string::npos);
}

TEST_F(QuoteStandInTest, TheBook) {
  SecurityQuotation* security = Security(stock);
  ASSERT_EQ(security->GetTradeQuotationPointer()->GetTradeQuotationDataCount(), 0);
  server.QuoteReplies().SetFault(QuoteFault::kShortBook, 1);
  ASSERT_TRUE(security->RequestQuotation());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(security->GetTradeQuotationPointer()->GetTradeQuotationDataCount(), 0) << "79 bytes change nothing";
  EXPECT_EQ(Logged(u"买卖盘数据长度[79]和数据结构[80]不一致"), 1);
  ASSERT_TRUE(security->RequestQuotation());
  ASSERT_TRUE(events.WaitFor(DATA_ORDER_BOOK_DOWNLOADED, static_cast<uint32_t>(stock)));
  EXPECT_EQ(security->GetTradeQuotationPointer()->GetTradeQuotationDataCount(), 10) << "widened to five levels";
  const Services::QuoteFields expected = Services::QuoteAt(CodeOf(security), kDate, 93105);
  TradeQuotationData level{};
  ASSERT_TRUE(security->GetBookLevel(1, true, level));
  EXPECT_EQ(level.price, expected.bidPrices[0]);
  EXPECT_EQ(QuoteRequests().back(), "/hq/sh/hq.aspx?t=mmp&code=" + CodeOf(security));
}

TEST_F(QuoteStandInTest, DelegateRatiosOfTheWholeMarket) {
  SecurityQuotation* security = Security(stock);
  ASSERT_TRUE(security->RequestDelegateTradeRate());
  const Services::QuoteFields expected = Services::QuoteAt(CodeOf(security), kDate, 93105);
  double bids = 0, asks = 0;
  for (int level = 0; level < 5; ++level) {
    bids += expected.bidVolumes[level];
    asks += expected.askVolumes[level];
  }
  EXPECT_FLOAT_EQ(static_cast<float>(security->GetDelegateTradeRateNew()),
                  static_cast<float>((bids - asks) / (bids + asks) * 100))
      << "codes in blanks and lower case still find their security";
  EXPECT_NE(Security(index)->GetDelegateTradeRateNew(), Qn::Core::NOVALUE_DOUBLE) << "one call serves the market";
  server.QuoteReplies().SetFault(QuoteFault::kRatioRemainder, 1);
  EXPECT_FALSE(security->RequestDelegateTradeRate());
  EXPECT_EQ(Logged(u"委比数据长度[45]和数据结构[20]不一致,余5"), 1);
}

TEST_F(QuoteStandInTest, PackedRatiosThatWouldInflateBeyondReason) {
  const struct {
    const char* name;
    int32_t unpacked;
  } rows[] = {
      // Regression: the unpacked length was allocated as the reply said.
      {"64 MiB and more", 64 << 20 | 20},
      {"more than the stream can make", 1032 * 20 + 20},
      {"negative", -20},
      {"another length than the stream's", 40},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string body(reinterpret_cast<const char*>(&row.unpacked), 4);
    body += std::string("\x78\x9c\x63\x60\x18\x05\x00\x00\x00\x14\x00\x01", 12).substr(0, 12);
    body.resize(4 + 20, 'z');
    server.Answer("/hq/sh/hq.aspx", ReplyOnce(200, body));
    EXPECT_FALSE(Security(stock)->RequestDelegateTradeRate());
  }
  EXPECT_EQ(Logged(u"委比数据解压缩失败"), 4);
}

TEST_F(QuoteStandInTest, TheDaysDealsDownloadedOnce) {
  SecurityQuotation* security = Security(stock);
  market->status->SetStatus(true, tag_TradeStatus{4}, kBourseShangHai);
  At(kDate, 93200);  // the deals of 09:30, 09:31 and 09:32
  server.QuoteReplies().SetFault(QuoteFault::kDealsCountOver, 1);
  security->GetTradeDetail(0, false, false);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(security->GetTrdaeDetailDataCount(), 0) << "a count of 4 for 3 records";
  EXPECT_EQ(Logged(u"解析分时数据失败"), 0) << "refused without a log line";
  security->GetTradeDetail(0, false, false);
  ASSERT_TRUE(events.WaitFor(DATA_ASYNC_DOWNLOAD_PARSED, static_cast<uint32_t>(stock)));
  ASSERT_EQ(security->GetTrdaeDetailDataCount(), 3);
  EXPECT_TRUE(security->GetReload());
  const Services::PricePath path = Services::MakePricePath(CodeOf(security), kDate);
  EXPECT_EQ(security->GetTrdaeDetailData(2)->price, path.minutes[2].close);
  EXPECT_EQ(security->GetTrdaeDetailData(2)->volume, path.minutes[2].totalVolume);
  EXPECT_EQ(QuoteRequests().back(), "/hq/sh/hq.aspx?t=deals&c=" + CodeOf(security) + "&d=20261214&v=0");
  const auto requests = QuoteRequests().size();
  security->GetTradeDetail(0, false, false);
  EXPECT_EQ(QuoteRequests().size(), requests) << "a loaded day is not asked again";
  market->status->SetStatus(true, tag_TradeStatus{5}, kBourseShangHai);
  EXPECT_EQ(security->GetTradeDetail(20261211, false, false), nullptr) << "a past day is the history's";
  EXPECT_EQ(QuoteRequests().size(), requests);
}

TEST_F(QuoteStandInTest, MinuteRequestsAskForTheMissingSlotsOfTheDaySoFar) {
  const struct {
    int32_t time;
    int32_t state;
    bool result;
    const char* asked;  // null: nothing
    int filled;
  } rows[] = {
      {93500, kMorning, true, "start=0&end=4", 5},
      {130500, kAfternoon, true, "start=0&end=125", 126},
      {151000, kFinished, true, "start=0&end=240", 241},
      {92000, kBefore, false, nullptr, 0},
      {120000, kNoon, true, nullptr, 0},
  };
  SecurityQuotation* security = Security(stock);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    security->Clear241();
    server.Reset();
    At(kDate, row.time);
    market->Phase(row.state);
    EXPECT_EQ(security->Request241(true, 0, -1, 5000), row.result);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(security->Get241TradeDataCount(), row.filled);
    const auto asked = MinuteRequests();
    if (!row.asked) {
      EXPECT_TRUE(asked.empty());
      continue;
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "/HQ/hq.aspx?t=1MinKL&c=" + CodeOf(security) + "&" + row.asked);
  }
}

TEST_F(QuoteStandInTest, AFullDayOfMinuteBars) {
  SecurityQuotation* security = Security(stock);
  At(kDate, 151000);
  market->Phase(kFinished);
  EXPECT_FALSE(security->Export241()) << "no bars yet";
  ASSERT_TRUE(security->Request241(false, 0, -1, 5000));
  const Services::PricePath path = Services::MakePricePath(CodeOf(security), kDate);
  ASSERT_EQ(security->Get241TradeDataCount(), 241);
  EXPECT_EQ(security->Get241TradeData(125)->close, path.minutes[125].close);
  EXPECT_TRUE(security->Export241());
  security->ResetTradeDetail(true);
  EXPECT_EQ(security->Get241TradeDataCount(), 0) << "a new day's detail has no bars";
}

TEST_F(QuoteStandInTest, OnlyMissingSlotsAreAskedAndOnlyARangeInFlightIsRefused) {
  SecurityQuotation* security = Security(stock);
  At(kDate, 100000);
  ASSERT_TRUE(security->Request241(false, 0, 10, 5000));
  ASSERT_EQ(security->Get241TradeDataCount(), 11);
  server.Reset();
  At(kDate, 100000);
  ASSERT_TRUE(security->Request241(true, 0, 12, 5000));
  ASSERT_TRUE(Idle());
  ASSERT_EQ(MinuteRequests().size(), 1u);
  EXPECT_NE(MinuteRequests()[0].find("start=11&end=12"), std::string::npos);
  EXPECT_TRUE(security->Request241(true, 0, 10, 5000));
  EXPECT_EQ(MinuteRequests().size(), 1u) << "nothing missing";
  // Regression: a second request of the same security was refused even
  // after the first had completed, so later minutes were never fetched.
  ASSERT_TRUE(security->Request241(true, 0, 20, 5000));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(security->Get241TradeDataCount(), 21);
  EXPECT_FALSE(security->Request241(true, 3, 1, 5000));
  EXPECT_EQ(Logged(u"分钟KLine数据请求索引无效[iStart=3,iEnd=1]"), 1);
}

TEST_F(QuoteStandInTest, MinuteRepliesThatAreRefused) {
  const struct {
    const char* name;
    QuoteFault fault;
    const char16_t* logged;
  } rows[] = {
      {"a wrong echo", QuoteFault::kWrongEcho, u"分钟KLine数据索引无效[date:20261214,start:5[4],end:4[4]]"},
      {"20 + 47 bytes", QuoteFault::kShortBar, u"分钟KLine数据记录数校验失败"},
      {"closes of 0", QuoteFault::kNoClose, nullptr},
  };
  SecurityQuotation* security = Security(stock);
  At(kDate, 100000);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server.QuoteReplies().SetFault(row.fault, 1);
    ASSERT_TRUE(security->Request241(true, 4, 4, 5000));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(security->Get241TradeData(4), nullptr);
    if (row.logged)
      EXPECT_EQ(Logged(row.logged), 1);
  }
}

TEST_F(QuoteStandInTest, VolumesInLotsAndRecordsOfUnknownCodes) {
  SecurityQuotation* security = Security(stock);
  Services::QuoteFields quote = Services::QuoteAt(CodeOf(security), kDate, 100000);
  quote.volume = 12345;
  std::string reply = Services::EncodeQuoteRecord(quote);
  Services::QuoteFields unknown = quote;
  unknown.code = "999999.XX";
  reply += Services::EncodeQuoteRecord(unknown);
  ASSERT_TRUE(ApplyQuoteReply(reinterpret_cast<const unsigned char*>(reply.data()), static_cast<int>(reply.size()),
                              INT_MIN));
  EXPECT_DOUBLE_EQ(security->GetVolume(true), 123.45) << "a stock's lot is 100 shares";
  EXPECT_DOUBLE_EQ(security->GetVolume(false), 12345);
  EXPECT_EQ(Logged(u"异步下载行情数据：交易实体 ID[-1] 的指针无效"), 1) << "the unknown code is skipped";
  quote.volume = 0;
  quote.close = quote.preClose * 1.05f;
  const std::string halted = Services::EncodeQuoteRecord(quote);
  ASSERT_TRUE(ApplyQuoteReply(reinterpret_cast<const unsigned char*>(halted.data()), 132, INT_MIN));
  EXPECT_EQ(security->GetRaise(), 0) << "no trade today: no change";
}

}  // namespace
