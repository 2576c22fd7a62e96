#include "services/DemoUniverse.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoMarket.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/StandInServer.h"
#include "services/XmlDocuments.h"
#include "services/tests/KLineUnpack.h"

namespace {

using namespace Qn::Services;

// Takes bits 4 to 7 of the type id, so 0x25 gives 2 and 0xF0 gives 15.
int Class(int32_t typeId) { return (typeId >> 4) & 0xF; }

TEST(DemoUniverseTest, SecuritiesAreConsistentWithTheirIdRangesAndTypes) {
  const DemoUniverse universe = MakeDemoUniverse();
  std::set<int32_t> ids;
  std::set<std::string> codes;
  std::set<int32_t> stockBourses, fundCategories, fundForms;
  for (const DemoSecurity& security : universe.securities) {
    SCOPED_TRACE(security.id);
    EXPECT_TRUE(ids.insert(security.id).second);
    // Only the part before the dot has to be unique, so two securities may not share it even when
    // their suffixes differ.
    EXPECT_TRUE(codes.insert(security.code.substr(0, security.code.find('.'))).second);
    // Six characters stand alone, or are followed by a dot and a two-character suffix, which makes
    // nine.
    EXPECT_EQ(security.code.find('.') == std::string::npos ? 6u : 9u, security.code.size());
    const int32_t id = security.id, type = security.securityTypeId;
    // The id alone decides which class is expected: stocks below 2000001, funds up to 3000000,
    // bonds up to 4000000 and indices above. A security placed in the wrong range fails on its
    // class bits.
    if (id < 2000001) {
      EXPECT_EQ(Class(type), 0);
      stockBourses.insert(security.bourseId);
    } else if (id <= 3000000) {
      EXPECT_EQ(Class(type), 1);
      // The category sits in bits 17 to 20, just above the bits the form mask below keeps, so the
      // two sets are independent of each other.
      fundCategories.insert((type >> 17) & 0xF);
      fundForms.insert(type & 0x1FF00);  // sub-class, third level, exchange flag
    } else if (id <= 4000000) {
      EXPECT_EQ(Class(type), 2);
    } else {
      EXPECT_LE(id, 4998599);  // below the custom indices
      EXPECT_EQ(Class(type), 15);
    }
  }
  EXPECT_EQ(stockBourses, (std::set<int32_t>{kShanghaiBourse, kShenzhenBourse}));
  EXPECT_EQ(fundCategories, (std::set<int32_t>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(fundForms.size(), 4u);  // open-end, LOF, ETF, closed-end
  EXPECT_TRUE(ids.count(kCompositeIndexId) && ids.count(kReferenceIndexId));
  // The two searches end at different places only if at least one id lies from 3000001 to 4000000.
  EXPECT_TRUE(ids.lower_bound(3000001) != ids.lower_bound(4000001));  // bonds

  // Generating must be repeatable: a second call gives the same codes in the same order. The sizes
  // are asserted first because the loop indexes both vectors.
  const DemoUniverse again = MakeDemoUniverse();
  ASSERT_EQ(again.securities.size(), universe.securities.size());
  for (size_t i = 0; i < again.securities.size(); ++i)
    EXPECT_EQ(again.securities[i].code, universe.securities[i].code);
}

TEST(DemoUniverseTest, TheBenchmarkSizeAddsListedStocksAndExchangeFunds) {
  const DemoUniverse demo = MakeDemoUniverse();
  const DemoUniverse market = MakeDemoUniverse(kBenchmarkUniverse);
  EXPECT_EQ(std::count_if(market.securities.begin(), market.securities.end(), IsStock), 5000);
  EXPECT_EQ(std::count_if(market.securities.begin(), market.securities.end(), IsFund), 10000);
  EXPECT_TRUE(std::is_sorted(market.securities.begin(), market.securities.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; }));
  std::set<std::string> codes;
  for (const DemoSecurity& security : market.securities)
    EXPECT_TRUE(codes.insert(security.code.substr(0, security.code.find('.'))).second) << security.code;
  // The pointers refer to elements of market.securities, which must not change while the map is in
  // use.
  std::map<int32_t, const DemoSecurity*> byId;
  for (const DemoSecurity& security : market.securities)
    byId[security.id] = &security;
  for (const DemoSecurity& security : demo.securities) {
    SCOPED_TRACE(security.id);
    ASSERT_TRUE(byId.count(security.id));
    EXPECT_EQ(byId[security.id]->code, security.code) << "the demo's own keep their codes";
    // Taking out the demo's own securities leaves only those the benchmark size adds, which the
    // next loop examines.
    byId.erase(security.id);
  }
  std::set<int32_t> bourses;
  for (const auto& [id, security] : byId) {
    SCOPED_TRACE(id);
    bourses.insert(security->bourseId);
    // Bit 16 is the exchange flag, the top bit of the 0x1FF00 form mask; an added fund without it
    // would be an open-end one.
    if (IsFund(*security))
      EXPECT_NE(security->securityTypeId & (1 << 16), 0) << "on an exchange";
    else
      EXPECT_TRUE(IsStock(*security));
  }
  EXPECT_EQ(bourses, (std::set<int32_t>{kShanghaiBourse, kShenzhenBourse}));
  EXPECT_EQ(market.tradeDates, demo.tradeDates);
}

TEST(DemoUniverseTest, TheCalendarHoldsWeekdaysWithoutHolidaysInOrder) {
  using namespace std::chrono;
  const std::vector<int32_t> dates = MakeDemoUniverse().tradeDates;
  ASSERT_GT(dates.size(), 1000u);
  EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
  // Sorted order still allows equal neighbours; finding none makes the dates strictly increasing.
  EXPECT_EQ(std::adjacent_find(dates.begin(), dates.end()), dates.end());
  for (const int32_t date : dates) {
    // The date is a decimal number: 20240104 / 10000 is 2024, 20240104 / 100 % 100 is 1 and
    // 20240104 % 100 is 4.
    const year_month_day day{year(date / 10000), month(date / 100 % 100), std::chrono::day(date % 100)};
    // Has to come before the conversion to sys_days, which would quietly carry a date such as
    // 20230230 over into March and give it a weekday.
    ASSERT_TRUE(day.ok()) << date;
    const weekday weekday{sys_days(day)};
    EXPECT_TRUE(weekday != Saturday && weekday != Sunday) << date;
    // The last four digits are month and day, so 101 is 1 January and 1001 to 1007 the first week
    // of October, in whichever year.
    EXPECT_FALSE(date % 10000 == 101 || (date % 10000 >= 1001 && date % 10000 <= 1007)) << date;
  }
  EXPECT_TRUE(std::binary_search(dates.begin(), dates.end(), 20240104));
  // 12 February 2024 was a Monday, so the weekend rule does not explain its absence; it takes a
  // holiday that moves from year to year.
  EXPECT_FALSE(std::binary_search(dates.begin(), dates.end(), 20240212));  // spring festival
}

// The demo universe written into a data folder, and the stand-in serving it.
class DemoFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The files are written before the server starts, and an ASSERT here stops the test before it
    // runs against a half-filled folder.
    ASSERT_TRUE(WriteDemoUniverse(universe, temp.Linux("data"), error)) << error;
    ASSERT_NE(server.Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
  }

  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder temp;
  // Has to be declared after temp, whose path it takes in its initializer. Destruction runs the
  // other way, so the client and the server are gone before the folder object.
  StandInServer server{ServerConfig{temp.Linux("data"), false, {}}};
  std::unique_ptr<httplib::Client> client;
};

TEST_F(DemoFolderTest, TheStandInServesTheCalendarOfBothReferenceIndices) {
  for (const int32_t index : {kCompositeIndexId, kReferenceIndexId}) {
    SCOPED_TRACE(index);
    const auto result =
        client->Get("/PIEFile?t=5&st=2&fnid=30281&fid=" + std::to_string(index) + "&s=0");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    // Strictly greater, so an answer of two heads without a single date fails here.
    ASSERT_GT(result->body.size(), kPacketHeadSize + kExFileHeadSize);
    EXPECT_EQ(GetInt32(result->body, kPacketHeadSize + 8), kTradeDateFileKind);  // structId
    EXPECT_EQ(result->body.substr(kPacketHeadSize + kExFileHeadSize), EncodeDateList(universe.tradeDates));
  }
}

TEST_F(DemoFolderTest, ExchangeSecuritiesHaveDailyBarsAlongAPathOverTheCalendar) {
  std::set<int32_t> withBars;
  for (const KLineEntry& entry : ListKLineFiles(temp.Linux("data")))
    withBars.insert(entry.securityId);
  std::set<int32_t> fundForms;
  for (const DemoSecurity& security : universe.securities) {
    SCOPED_TRACE(security.id);
    // Holds in both directions: a security with daily bars has a file, and one without them must
    // have none.
    EXPECT_EQ(withBars.count(security.id) == 1, HasDailyBars(security));
    if (HasDailyBars(security) && security.id >= 2000001 && security.id <= 3000000)
      fundForms.insert(security.securityTypeId & 0x1FF00);
  }
  // One form fewer than in the universe as a whole, because open-end funds have no daily bars.
  EXPECT_EQ(fundForms.size(), 3u);  // LOF, ETF, closed-end
  for (const int32_t id : {1000001, 3000001, kCompositeIndexId, kReferenceIndexId})
    EXPECT_TRUE(withBars.count(id)) << id;

  // Read back from the bytes: one bar per trading day, each opening from the last close.
  const std::string file = *ReadKLineFile(temp.Linux("data"), kReferenceIndexId);
  // The exact size proves one bar for each trade date with nothing after them, and keeps the
  // slices below inside the file.
  ASSERT_EQ(file.size(), kKLineHeadSize + universe.tradeDates.size() * kKLineBarSize);
  float previousClose = 0;
  for (size_t i = 0; i < universe.tradeDates.size(); ++i) {
    const std::string bar = file.substr(kKLineHeadSize + i * kKLineBarSize, kKLineBarSize);
    // Five floats follow the four-byte date. The checks below use [3] as the low and [2] as the
    // high around [1] and [4], while [0] repeats the [4] of the bar before.
    float prices[5];
    std::memcpy(prices, bar.data() + 4, sizeof prices);
    ASSERT_EQ(GetInt32(bar, 0), universe.tradeDates[i]);
    ASSERT_GT(prices[3], 0.0f);
    ASSERT_LE(prices[3], std::min(prices[1], prices[4]));
    ASSERT_GE(prices[2], std::max(prices[1], prices[4]));
    // The first bar has no predecessor to compare with. From then on the floats must be equal to
    // the bit pattern's value, with no tolerance, as one is carried over from the other.
    if (i > 0) {
      ASSERT_EQ(prices[0], previousClose);
    }
    previousClose = prices[4];
  }
  EXPECT_NE(file, *ReadKLineFile(temp.Linux("data"), kCompositeIndexId));
}

TEST_F(DemoFolderTest, TheStandInServesTheDemoBarsIntradayFilesAndDocuments) {

  // The id is spelled out in the query and must stay the number of kReferenceIndexId, whose file
  // the answer is compared with.
  const auto bars = client->Get("/?t=8&st=1&code=4000208&v=0&s=0");
  ASSERT_TRUE(bars);
  EXPECT_EQ(UnpackKLine(bars->body).data, *ReadKLineFile(temp.Linux("data"), kReferenceIndexId));

  // Intraday data covers only the last kIntradayDays trade dates, so the calendar must hold at
  // least that many.
  const std::vector<int32_t> lastDays(universe.tradeDates.end() - kIntradayDays, universe.tradeDates.end());
  for (const int32_t id : kIntradaySecurities) {
    SCOPED_TRACE(id);
    const auto index = client->Get("/?t=4&st=0&code=" + std::to_string(id));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->body, EncodePacket(kPacketWhole, EncodeDateList(lastDays)));
    const std::string day = "&code=" + std::to_string(id) + "&date=" + std::to_string(lastDays.back());
    // The three kinds of day file are told apart by st, and each has a fixed size that follows
    // from its record count and record size.
    const std::pair<const char*, size_t> files[] = {
        {"st=2", kDealsPerDay * kDealSize}, {"st=1", kDaySnapshotSize}, {"st=4", kMinutesPerDay * kMinuteBarSize}};
    for (const auto& [st, size] : files) {
      const auto result = client->Get("/?t=4&" + std::string(st) + day);
      ASSERT_TRUE(result);
      EXPECT_EQ(result->body.size(), kPacketHeadSize + size) << st;
    }
  }

  const auto documents = ReadXmlTree(temp.Linux("data"));
  ASSERT_EQ(documents.size(), 4u);  // the two version menus and the two menu pages
  const XmlMenu& menu = documents.at(kXmlMenu);
  EXPECT_EQ(XmlDocumentVersion(menu.at(1)), 3);
  EXPECT_EQ(XmlDocumentVersion(menu.at(kXmlWithoutComment)), std::nullopt);
  EXPECT_EQ(XmlDocumentVersion(menu.at(kXmlUnclosedComment)), std::nullopt);
  // The document does hold a complete comment further on, so the missing version above shows that
  // the reader does not skip ahead to it.
  EXPECT_NE(menu.at(kXmlUnclosedComment).find("<!-- 8 -->"), std::string::npos);  // a later comment is closed
  const auto xml = client->Get("/?t=1&st=0&mf=0");
  ASSERT_TRUE(xml);
  EXPECT_EQ(GetInt32(xml->body, kPacketHeadSize + 4), 4);  // four menus
}

}  // namespace
