// The demo's fund tables read across as the terminal sees them: the three
// tables of managers name the same people for the same funds, and every
// dividend of table 532 has its ex-dividend record, its hint, its bonus
// record and its adjustment ratio on the same date with the same cash, with
// the NAV falling by that cash on the date; a dividend's announcement falls
// on its record date.
//
// Before, each table had a generator of its own: table 537 gave funds ending
// in 1 or 2 "张伟" and "王芳" from 2020 to 2030, the tenure file 30236 "张三"
// and "李四四四四" at other funds and dates, and the tenure files 30363 a third
// list; table 532 paid on trade dates 200 and 400 while the NAV fell 0.249 (a
// fifth of it) on every 250th, which the ex-dividend records followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "services/DataFileRecords.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundInfoFiles.h"
#include "services/DemoFundListFiles.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/FundListEncoders.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// One tenure as a table gives it: the manager's name, start and end.
using Tenure = std::tuple<std::string, int32_t, int32_t>;

const DemoTable& TableOf(const std::vector<DemoTable>& tables, int32_t id) {
  const auto table = std::find_if(tables.begin(), tables.end(), [id](const DemoTable& t) { return t.tableId == id; });
  EXPECT_NE(table, tables.end()) << id;
  return *table;
}

// A text field of table 537: UTF-16 units up to the first 0, as UTF-8 through the CP936 round trip.
std::u16string Utf16Field(const std::string& field) {
  std::u16string text;
  for (size_t i = 0; i + 1 < field.size(); i += 2) {
    const auto unit = At<char16_t>(field, i);
    if (unit == 0)
      break;
    text += unit;
  }
  return text;
}

// A name as a CP936 field of `width` bytes holds it.
std::string Cp936Field(const std::string& utf8, size_t width) {
  std::string field = ToCp936(utf8).substr(0, width);
  field.resize(width, '\0');
  return field;
}

TEST(DemoFundTablesAgreeTest, TheThreeManagerTablesNameTheSameTenures) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<DemoTable> tables = DemoFundEventTables(universe);
  const DemoTable& managers = TableOf(tables, kFundManagerTable);
  const std::vector<ManagerTenure> tenureFile = DemoManagerTenures(universe);
  std::map<int32_t, std::u16string> nameOfNumber;
  std::map<int32_t, std::string> facts;
  for (const FundInfo& info : DemoFundInfos(universe))
    facts[info.securityId] = info.managers;
  size_t fundsWithManagers = 0;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsFund(fund))
      continue;
    SCOPED_TRACE(fund.id);
    // The fund's own tenure file (30363).
    std::vector<Tenure> chart;
    for (const FundManagerTenure& tenure : DemoFundManagerTenures(universe, fund.id))
      chart.push_back({tenure.name, tenure.start, tenure.end});
    // Table 537, keyed by (entity, start, manager number).
    std::vector<Tenure> table;
    std::vector<int32_t> tableNumbers;
    for (size_t row = 0; row < managers.keys.size(); ++row) {
      const std::string& key = managers.keys[row];
      if (At<int32_t>(key, 0) != fund.id)
        continue;
      const std::u16string name = Utf16Field(managers.values[0].fields[row]);
      const int32_t start = At<int32_t>(managers.values[1].fields[row], 0);
      EXPECT_EQ(At<int32_t>(key, 4), start) << row;
      const int32_t number = At<int32_t>(key, 8);
      tableNumbers.push_back(number);
      const auto known = nameOfNumber.emplace(number, name);
      EXPECT_EQ(known.first->second, name) << "manager " << number << " has one name";
      table.push_back({"", start, At<int32_t>(managers.values[2].fields[row], 0)});
      ASSERT_LT(table.size(), chart.size() + 1) << "537 has more tenures than the tenure file";
      EXPECT_EQ(name, Utf16(std::get<0>(chart[table.size() - 1]))) << row;
      std::get<0>(table.back()) = std::get<0>(chart[table.size() - 1]);
    }
    EXPECT_EQ(table, chart) << "table 537 and the tenure file 30363";
    // The managers' tenure file (30236) as its 10-byte name field holds the name.
    std::vector<Tenure> achievements;
    std::vector<int32_t> achievementNumbers;
    for (const ManagerTenure& record : tenureFile) {
      if (record.securityId != fund.id)
        continue;
      achievementNumbers.push_back(record.managerId);
      const size_t k = achievements.size();
      const std::string expected = k < chart.size() ? std::get<0>(chart[k]) : "";
      EXPECT_EQ(EncodeManagerTenure(record).substr(4, 10), Cp936Field(expected, 10)) << k;
      achievements.push_back({expected, record.startDate, record.endDate});
    }
    EXPECT_EQ(achievements, chart) << "the tenure file 30236 and the tenure file 30363";
    EXPECT_EQ(achievementNumbers, tableNumbers) << "the managers' numbers of 30236 and 537";
    // The fund facts name the managers in office at the calendar's end.
    std::string inOffice;
    for (const auto& [name, start, end] : chart)
      if (end < 0 || end == universe.tradeDates.back())
        inOffice += (inOffice.empty() ? "" : " ") + name;
    EXPECT_EQ(facts.at(fund.id), inOffice);
    fundsWithManagers += !chart.empty();
  }
  EXPECT_GE(fundsWithManagers, 8u) << "every open-end fund has managers";
  EXPECT_EQ(nameOfNumber.size(), 7u);
}

TEST(DemoFundTablesAgreeTest, EachDividendFallsOnItsExdividendRecordAndNavDrop) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<DemoTable> tables = DemoFundEventTables(universe);
  const DemoTable& dividends = TableOf(tables, kFundDividendEventTable);
  size_t paid = 0, announcements = 0;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsFund(fund))
      continue;
    SCOPED_TRACE(fund.id);
    // Table 532's rows of the fund: {ex-dividend date, cash per unit}.
    std::vector<std::pair<int32_t, double>> events;
    std::vector<int32_t> recordDates;
    for (size_t row = 0; row < dividends.keys.size(); ++row) {
      if (At<int32_t>(dividends.keys[row], 0) != fund.id)
        continue;
      const double cash = At<double>(dividends.values[2].fields[row], 0);
      const double base = At<double>(dividends.values[3].fields[row], 0);
      ASSERT_GT(base, 0) << row;
      events.push_back({At<int32_t>(dividends.keys[row], 4), cash / base});
      recordDates.push_back(At<int32_t>(dividends.values[0].fields[row], 0));
      EXPECT_LT(At<int32_t>(dividends.values[0].fields[row], 0), events.back().first) << "registered before";
      EXPECT_GT(At<int32_t>(dividends.values[1].fields[row], 0), events.back().first) << "paid after";
    }
    const std::vector<ExdividendEvent> records = DemoExdividendEvents(universe, fund.id);
    const std::vector<ExdividendHint> hints = DemoExdividendHints(universe, fund.id);
    const std::vector<FundBonus> bonuses = DemoFundBonuses(universe, fund.id);
    std::vector<DemoFundDividend> ratios = DemoFundDividends(universe, fund.id);
    std::erase_if(ratios, [](const DemoFundDividend& ratio) { return ratio.denominator == 0; });  // ratio 1
    ASSERT_EQ(records.size(), events.size());
    ASSERT_EQ(hints.size(), events.size());
    ASSERT_EQ(bonuses.size(), events.size());
    ASSERT_EQ(ratios.size(), events.size());

    const std::vector<NavRecord> navs = DemoNavRecords(universe, fund.id);
    size_t drops = 0;
    for (size_t i = 1; i < navs.size(); ++i) {
      // The accumulated NAV climbs evenly; the unit NAV lags it by the cash paid so far.
      EXPECT_NEAR(navs[i].second - navs[i - 1].second, navs[1].second - navs[0].second, 1e-9) << navs[i].date;
      const double fall = (navs[i].second - navs[i].nav) - (navs[i - 1].second - navs[i - 1].nav);
      if (fall < 1e-9) {
        EXPECT_NEAR(fall, 0, 1e-9) << navs[i].date;
        continue;
      }
      SCOPED_TRACE(navs[i].date);
      ASSERT_LT(drops, events.size()) << "a NAV drop without a dividend";
      const auto& [date, cash] = events[drops];
      EXPECT_EQ(navs[i].date, date);
      EXPECT_NEAR(fall, cash, 1e-9);
      EXPECT_LE(cash / navs[i - 1].nav, 0.05) << "a few percent of the NAV";
      EXPECT_EQ(records[drops].date, date);
      EXPECT_EQ(records[drops].priceBefore, navs[i - 1].nav);
      // The demo keeps one record without its second value, which the chart must bear.
      if (!(fund.id == kDemoZeroReferenceFund && drops == 0))
        EXPECT_NEAR(records[drops].priceBefore - records[drops].referencePrice, cash, 1e-9);
      char plan[64];
      std::snprintf(plan, sizeof plan, "每10份派%.2f元", cash * 10);
      EXPECT_EQ(hints[drops].date, date);
      EXPECT_EQ(hints[drops].description, plan);
      EXPECT_EQ(bonuses[drops].exDividendDate, date);
      EXPECT_NEAR(bonuses[drops].cash / bonuses[drops].units, cash, 1e-12);
      EXPECT_EQ(ratios[drops].date, date);
      EXPECT_NEAR(ratios[drops].numerator - ratios[drops].denominator, cash, 1e-9);
      EXPECT_EQ(ratios[drops].denominator, navs[i].nav);
      ++drops;
    }
    EXPECT_EQ(drops, events.size()) << "a dividend without its NAV drop";
    paid += !events.empty();
    // A dividend's announcement among the fund's posts falls on its record date.
    for (const InfoPost& post : DemoInfoPosts(universe, fund.id)) {
      if (post.title.rfind("基金分红公告", 0) != 0)
        continue;
      EXPECT_NE(std::find(recordDates.begin(), recordDates.end(), post.date), recordDates.end()) << post.postId;
      ++announcements;
    }
  }
  EXPECT_GE(paid, 3u);
  EXPECT_GE(announcements, 1u);
}

}  // namespace
