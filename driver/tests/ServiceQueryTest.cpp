/*
 * Checks how the update services' requests are made and sent. FormatQuery builds the address from
 * a base and the query's arguments, FormOf gives its time-out and whether an empty answer means
 * current, and SendQuery sends the finished address. An address that doesn't fit is left empty,
 * and SendQuery refuses an empty one, so a failed format makes no request.
 */
#include "driver/engine/ServiceQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Drive::Engine;
using Qn::Drive::Http::CSyncDnload;

// The query is a template argument and the types of the values are deduced, so each row of the
// table below passes its arguments exactly as a caller would.
template <ServiceQuery query, class... Args>
CString Query(const Args&... args) {
  CString url;
  EXPECT_TRUE(FormatQuery<query>(url, u"http://h/f", args...));
  return url;
}

// The values also test how numbers are printed: 4000000000 is above the largest int32 and must
// come out unsigned, while -1 must keep its sign. ConfigTime has no arguments and leaves the base
// as it is.
TEST(ServiceQueryTest, EveryQueryHasItsFormAndTimeOut) {
  struct Case {
    ServiceQuery query;
    CString url;
    const char16_t* expected;
    int32_t timeoutMs;
    bool emptyMeansCurrent;
  } cases[] = {
      {ServiceQuery::XmlIndex, Query<ServiceQuery::XmlIndex>(7), u"http://h/f?t=1&st=0&mf=7", 5000, true},
      {ServiceQuery::XmlMenuIndex, Query<ServiceQuery::XmlMenuIndex>(12, 0), u"http://h/f?t=1&st=1&mid=12&mf=0", 5000,
       false},
      {ServiceQuery::XmlFile, Query<ServiceQuery::XmlFile>(12, 345, -1),
       u"http://h/f?t=1&st=2&mid=12&code=345&mf=-1&zip=1", 6000, false},
      {ServiceQuery::ExIndex, Query<ServiceQuery::ExIndex>(0), u"http://h/f?t=5&st=0&mf=0", 6000, true},
      {ServiceQuery::ExKindIndex, Query<ServiceQuery::ExKindIndex>(30007), u"http://h/f?t=5&st=1&fnid=30007&zip=1",
       6000, false},
      {ServiceQuery::ExFile, Query<ServiceQuery::ExFile>(30007, 1000001, 2020),
       u"http://h/f?t=5&st=2&fnid=30007&fid=1000001&s=2020&zip=1", 10000, false},
      {ServiceQuery::KLineIndex, Query<ServiceQuery::KLineIndex>(3), u"http://h/f?t=8&st=0&mf=3", 8000, true},
      {ServiceQuery::KLineFile, Query<ServiceQuery::KLineFile>(2000005, 9, 4000000000u),
       u"http://h/f?t=8&st=1&code=2000005&v=9&s=4000000000", 10000, false},
      {ServiceQuery::IntradayIndex, Query<ServiceQuery::IntradayIndex>(2000005), u"http://h/f?t=4&st=0&code=2000005",
       6000, false},
      {ServiceQuery::IntradayDeal, Query<ServiceQuery::IntradayDeal>(2000005, 20120507),
       u"http://h/f?t=4&st=2&code=2000005&date=20120507", 8000, false},
      {ServiceQuery::IntradayHr5, Query<ServiceQuery::IntradayHr5>(2000005, 20120507),
       u"http://h/f?t=4&st=1&code=2000005&date=20120507", 8000, false},
      {ServiceQuery::IntradayMik, Query<ServiceQuery::IntradayMik>(2000005, 20120507),
       u"http://h/f?t=4&st=4&code=2000005&date=20120507", 8000, false},
      {ServiceQuery::PFIndex, Query<ServiceQuery::PFIndex>(0), u"http://h/f?t=0&st=0&mf=0&zip=1", 6000, true},
      {ServiceQuery::TabUpdateIndex, Query<ServiceQuery::TabUpdateIndex>(4), u"http://h/f?t=0&st=1&mf=4&zip=1", 6000,
       true},
      {ServiceQuery::TableIndex, Query<ServiceQuery::TableIndex>(8, 2), u"http://h/f?t=0&st=2&tid=8&mf=2&zip=1",
       10000, true},
      {ServiceQuery::PieceFile, Query<ServiceQuery::PieceFile>(8, 30001, 5, 24u),
       u"http://h/f?t=0&st=3&tid=8&fid=30001&v=5&s=24&zip=1", 10000, false},
      {ServiceQuery::ConfigTime, Query<ServiceQuery::ConfigTime>(), u"http://h/f", 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.expected));
    EXPECT_EQ(c.url, CString(c.expected));
    EXPECT_EQ(FormOf(c.query).timeoutMs, c.timeoutMs);
    EXPECT_EQ(FormOf(c.query).emptyMeansCurrent, c.emptyMeansCurrent);
  }
}

TEST(ServiceQueryTest, AQueryThatDoesNotFitItsBufferIsNotMade) {
  const std::u16string base = u"http://h/";
  // The base has 9 characters and this suffix 14, so 1,000 letters fill the address to exactly
  // 1023.
  const std::u16string suffix = u"?t=5&st=0&mf=0";
  // 1023 characters fit with the terminator; 1024 do not.
  const std::u16string fits = base + std::u16string(1023 - base.size() - suffix.size(), u'a');
  CString url;
  EXPECT_TRUE(FormatQuery<ServiceQuery::ExIndex>(url, fits.c_str(), 0));
  EXPECT_EQ(url.GetLength(), 1023);
  EXPECT_FALSE(FormatQuery<ServiceQuery::ExIndex>(url, (fits + u"a").c_str(), 0));
  // The variable still held the address that fitted. It must be emptied, or a caller that missed
  // the false result would send the earlier query.
  EXPECT_TRUE(url.IsEmpty());
}

class ServiceQuerySendTest : public HttpTest {};

TEST_F(ServiceQuerySendTest, AQueryIsSentAsAGetAndAnEmptyUrlIsNot) {
  server.Answer("/file", Reply(200, "ANSWER"));
  CString url;
  ASSERT_TRUE(FormatQuery<ServiceQuery::ExKindIndex>(url, Url("/file"), 30007));
  CSyncDnload download;
  ASSERT_TRUE(SendQuery(download, ServiceQuery::ExKindIndex, url));
  EXPECT_EQ(BodyOf(download.Rsp()), "ANSWER");
  ASSERT_EQ(RequestsFor("/file?t=5&st=1&fnid=30007&zip=1").size(), 1u);
  EXPECT_EQ(RequestsFor("/file?t=5&st=1&fnid=30007&zip=1")[0].method, "GET");

  // The download object has just succeeded, so the false result must come from the empty address
  // and not from an earlier failure.
  EXPECT_FALSE(SendQuery(download, ServiceQuery::ExKindIndex, CString()));
  server.Answer("/gone", Reply(404, ""));
  ASSERT_TRUE(FormatQuery<ServiceQuery::ExIndex>(url, Url("/gone"), 0));
  // This request does reach the server; the 404 alone makes it fail.
  EXPECT_FALSE(SendQuery(download, ServiceQuery::ExIndex, url));
  // One request for /file and one for /gone. The empty address added none.
  EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
