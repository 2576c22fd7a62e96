// Money flow of a period, information item pages and halts on a date.
#include <optional>
#include <string>

#include "data/datafile/DataFileVarString.h"
#include "data/records/MarketRules.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using Qn::Data::AmountFlowForDate;
using Qn::Data::HaltData;
using Qn::Data::MoneyFlow;
using Qn::Data::SecurityCookies;

AmountFlowForDate Flow(double buying, double selling, double cumulativeBuying, double cumulativeSelling) {
  return {20240102, buying, selling, cumulativeBuying, cumulativeSelling};
}

TEST(MoneyFlowTest, APeriodsFiguresFromItsFirstAndLastDay) {
  const AmountFlowForDate monday = Flow(10, 4, 100, 40);
  const AmountFlowForDate friday = Flow(7, 9, 150, 70);
  const AmountFlowForDate negative = Flow(-1, 4, 100, 40);
  const AmountFlowForDate noSelling = Flow(5, 0, 100, 40);
  const AmountFlowForDate today = Flow(2, 3, 0, 0);
  const struct {
    const char* name;
    const AmountFlowForDate* first;
    const AmountFlowForDate* last;
    const AmountFlowForDate* today;
    std::optional<double> buying, selling, net, ratio;
  } rows[] = {
      {"one day: the day's own figures", &monday, &monday, nullptr, 10, 4, 6, 2.5},
      {"a week", &monday, &friday, nullptr, 60, 34, 26, 60.0 / 34},
      {"a negative figure is missing", &negative, &friday, nullptr, std::nullopt, 34, std::nullopt, std::nullopt},
      {"today's intraday flow added", &monday, &friday, &today, 62, 37, 25, 62.0 / 37},
      {"a day without a record", nullptr, &friday, nullptr, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"no ratio without selling", &noSelling, &noSelling, nullptr, 5, 0, 5, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const MoneyFlow flow = Qn::Data::MoneyFlowOfPeriod(row.first, row.last, row.today);
    EXPECT_EQ(flow.buying, row.buying);
    EXPECT_EQ(flow.selling, row.selling);
    EXPECT_EQ(flow.NetInflow(), row.net);
    EXPECT_EQ(flow.Ratio(), row.ratio);
  }
}

TEST_F(DataFileTest, ADatesMoneyFlowFileIsKeyedBySecurity) {
  RecordBytes day;
  for (const int32_t securityId : {1000001, 1000003, 1000007})
    day.I32(securityId).F64(securityId % 10).F64(1).F64(2).F64(3);
  DataFileNormal<blk_QnExFile_FileHead, AmountFlowForDate> file;
  ASSERT_TRUE(file.Load(Write("flow.dat", WithHead(day.bytes)), true));
  for (const int32_t securityId : {1000001, 1000003, 1000007}) {
    SCOPED_TRACE(securityId);
    const AmountFlowForDate* flow = Qn::Data::MoneyFlowOfSecurity(file, securityId);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(double{flow->buying}, securityId % 10);
  }
  for (const int32_t absent : {0, 1000002, 1000008, -1})
    EXPECT_EQ(Qn::Data::MoneyFlowOfSecurity(file, absent), nullptr) << absent;
  DataFileNormal<blk_QnExFile_FileHead, AmountFlowForDate> empty;
  EXPECT_EQ(Qn::Data::MoneyFlowOfSecurity(empty, 1000001), nullptr);
}

TEST(SecurityCookiePageTest, TheAddressByTheItemsDate) {
  const struct {
    const char* name;
    const char16_t* server;
    int32_t date;
    int32_t itemId;
    const char16_t* page;
  } rows[] = {
      {"dated", u"http://info/", 20141027, 77, u"http://info/2014/10/2014102777.htm"},
      {"a one-digit month keeps its zero", u"http://info/", 20140305, 9, u"http://info/2014/03/201403059.htm"},
      {"dated -1: no year and month", u"http://info/", -1, 77, u"http://info/77.htm"},
      {"no server", u"", 20141027, 77, u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SecurityCookies item{};
    item.date = row.date;
    item.itemId = row.itemId;
    EXPECT_EQ(Qn::Data::SecurityCookiePage(row.server, item), CString(row.page));
  }
}

TEST_F(DataFileTest, AHaltCoversItsFirstAndLastDay) {
  // 20 days from 2 to 21 January; both texts empty.
  const std::string halt = RecordBytes().I32(5).I32(20240102).I32(20240121).I32(6).I32(0).I32(0).bytes;
  DataFileVarString<blk_QnExFile_FileHead, HaltData> file;
  ASSERT_TRUE(file.Load(Write("halt.dat", WithHead(halt)), true));
  ASSERT_GE(file.count, 1);
  EXPECT_EQ(file.records[0].firstText, nullptr);
  EXPECT_EQ(file.records[0].secondText, nullptr);
  const struct {
    int32_t date;
    bool halted;
  } rows[] = {{20240101, false}, {20240102, true}, {20240110, true}, {20240121, true}, {20240122, false}};
  for (const auto& row : rows) EXPECT_EQ(Qn::Data::IsHaltOn(file, row.date), row.halted) << row.date;
  DataFileVarString<blk_QnExFile_FileHead, HaltData> none;
  EXPECT_FALSE(Qn::Data::IsHaltOn(none, 20240110));
}

}  // namespace
