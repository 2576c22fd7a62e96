// The check of the fund-portfolio alerts.
#include <algorithm>
#include <vector>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "business/fund/FundDeriveData.h"
#include "core/table/NoValue.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "driver/io/CLog.h"
#include "platform/base/NumberParse.h"
#include "widgets/panes/DecimalText.h"

namespace Qn::Business {

using Data::CXmlNodeWrapper;
using Data::IXMLDOMNodePtr;
using FundWarnXml::Elements;

namespace {

constexpr int kDisclosureStartTable = 74;

double Number(const CString& text) { return ParseDouble(text.GetString()); }

// Why a portfolio cannot be valued; the check goes on with the next one.
template <class... Args>
bool Skip(const char16_t* format, const Args&... args) {
  // The constant false lets CheckPortfolio log the reason and give up in one return statement.
  Drive::IO::CLog::Write(format, args...);
  return false;
}

}  // namespace

bool CFundWarn_Cfg::Alert() {
  // A call arriving while a check is still running returns at once, so it cannot change the tables
  // and keys that check is using.
  if (m_bBusy)
    return false;
  m_bBusy = true;
  int newHits = 0;
  try {
    if (m_bChanged)
      LoadExt();
    // Taken after the reread, which fills both nodes anew.
    const std::vector<IXMLDOMNodePtr> portfolios = Elements(m_warnNode);
    const std::vector<IXMLDOMNodePtr> holdings = Elements(m_subNode);
    if (m_nPause == 0 && !portfolios.empty() && !holdings.empty()) {
      const int today = FundWarnXml::Today();
      if (today != m_nDay) {
        // The old day's hits must be saved while m_nDay still names their file: with 20240105 they
        // go to "\20240105.xml". Only then do the day and the keys start over. While the checks
        // are paused this change of day waits.
        SaveResult(m_dayHits, 0, FormatString(u"\\%d.xml", m_nDay));
        m_nDay = today;
        m_keys.clear();
      }
      // Only newly recorded hits enter this table, so a bound that stays broken with an unchanged
      // message leaves it empty.
      m_curHits.DeleteRow(0, m_curHits.GetRowCount());
      FundDeriveData growth;
      for (size_t n = 0; n < portfolios.size() && n < holdings.size(); ++n) {
        CXmlNodeWrapper portfolio(portfolios[n]);
        CXmlNodeWrapper funds(holdings[n]);
        // The result is ignored so that a portfolio without data does not stop the ones after it.
        CheckPortfolio(growth, portfolio, funds, today, newHits);
      }
    }
  } catch (const _com_error& error) {
    FundWarnXml::ShowXmlError(error);
  }
  m_bBusy = false;
  return newHits > 0;
}

// Weights each holding's growth up to yesterday by its cost at the start date and compares the sum
// with the bounds. One holding without data gives up the whole portfolio, since the weights need
// every cost. A stopped portfolio, or one without bounds or holdings, counts as done.
bool CFundWarn_Cfg::CheckPortfolio(FundDeriveData& growth, CXmlNodeWrapper& portfolio, CXmlNodeWrapper& holdings,
                                   int today, int& newHits) {
  const std::vector<IXMLDOMNodePtr> bounds = Elements(portfolio);
  const std::vector<IXMLDOMNodePtr> items = Elements(holdings);
  if (bounds.empty() || items.empty() || UI::DecimalInt(portfolio.GetValue(u"stop")) == 1)
    return true;
  const int yesterday = FundWarnXml::DayBefore(today);
  std::vector<int> funds;
  std::vector<int> starts;
  std::vector<double> costs;
  double total = 0;
  CString fundNames;
  for (size_t k = 0; k < items.size(); ++k) {
    CXmlNodeWrapper item(items[k]);
    const int id = UI::DecimalInt(item.GetValue(u"id"));
    int start = UI::DecimalInt(item.GetValue(u"date"));
    const double units = Number(item.GetValue(u"value"));
    Data::Security* fund = GetSecurity(id);
    if (!fund)
      return Skip(u"基金[%d]不存在,请重新设置组合", id);
    const CString name = fund->GetName();
    const int lastDate = fund->GetStopedLastDate();
    // Growth is taken up to yesterday, so a fund whose last date is yesterday still passes: on
    // 20240105 a last date of 20240104 is accepted and 20240103 is not.
    if (lastDate > 0 && lastDate < yesterday)
      return Skip(u"基金[%s]已摘牌,请重新设置组合", name.GetString());
    // Loaded on first use and then kept for later checks; an empty answer is asked for again at
    // the next holding.
    if (m_disclosureStarts.empty())
      Data::TypeMapManage::GetInstance()->GetTypeMapITI(kDisclosureStartTable, m_disclosureStarts);
    if (auto disclosed = m_disclosureStarts.find(id); disclosed != m_disclosureStarts.end()) {
      // A start before the first disclosure moves up to it, 20230601 to 20230615 for example, and
      // both the NAV lookup and the growth period use the moved date.
      start = std::max(start, disclosed->second);
      if (disclosed->second > yesterday)
        return Skip(u"基金[%s]截止日期小于净值披露日,请重新设置组合", name.GetString());
    }
    fundNames += name;
    if (k + 1 < items.size())
      fundNames += u"、";
    // A money-market fund's unit is worth 1; every other fund is valued at
    // its unit NAV of the start date.
    double unitValue = 1;
    if (!fund->IsFund_Currency()) {
      const Data::FundNetValueData* nav = fund->GetFundNetValueDataByDate(start);
      if (!nav || Core::IsNoValue(nav->unitNav))
        return Skip(u"基金[%s]在日期[%d]没有单位净值，无法进行组合收益计算", name.GetString(), start);
      unitValue = nav->unitNav;
    }
    // The three lists stay parallel: index k is the same holding in each, and also its row in the
    // rates table.
    funds.push_back(id);
    starts.push_back(start);
    costs.push_back(units * unitValue);
    total += costs.back();
  }
  // Keeps the division by total below from meeting zero; this case is not logged.
  if (total < 1e-12)
    return false;

  // One question to the service for the whole portfolio: every fund over
  // every start (to yesterday); each holding takes its own start's column.
  NavGrowthPeriods periods;
  // Holdings with the same start share one period, so columns are found by the period's position,
  // not by k. The first period is read from column 1.
  for (const int start : starts)
    periods.insert({start, yesterday});
  Core::Table rates;
  growth.CalcFundNvr(rates, funds, periods);
  // Costs of 6000 and 4000 with rates of 0.05 and -0.02 give 0.6 * 5 + 0.4 * -2 = 2.2 percent. A
  // missing rate adds 0 but its cost keeps its weight.
  double portfolioReturn = 0;
  for (size_t k = 0; k < funds.size(); ++k) {
    const auto column = static_cast<uint32_t>(std::distance(periods.begin(), periods.find({starts[k], yesterday})));
    double rate = Core::NOVALUE_DOUBLE;
    rates.GetCell(column + 1, static_cast<uint32_t>(k), rate);
    // The service answers fractions; the bounds are in percent.
    portfolioReturn += costs[k] / total * (Core::IsNoValue(rate) ? 0 : rate * 100);
  }

  const CString portfolioName = portfolio.GetValue(u"name");
  for (const IXMLDOMNodePtr& boundNode : bounds) {
    CXmlNodeWrapper bound(boundNode);
    const int kind = UI::DecimalInt(bound.GetValue(u"id"));
    const CString limitText = bound.GetValue(u"limit");
    const double limit = Number(limitText);
    // A limit of 0 means no bound, so a bound at exactly 0 percent cannot be set.
    if (limit == 0)
      continue;
    CString message;
    if (kind == 1 && portfolioReturn < limit)
      message = FormatString(u"最新组合收益率:%.2f%%,收益率低于:%.2f%%", portfolioReturn, limit);
    else if (kind == 2 && portfolioReturn > limit)
      message = FormatString(u"最新组合收益率:%.2f%%,收益率高于:%.2f%%", portfolioReturn, limit);
    if (!message.IsEmpty() && RecordHit(portfolioName, message, limitText, fundNames, today))
      ++newHits;
  }
  return true;
}

bool CFundWarn_Cfg::RecordHit(const CString& name, const CString& message, const CString& limit,
                              const CString& funds, int today) {
  // The message holds the return rounded to two decimals, so 2.196 and 2.204 both read 2.20 and
  // are recorded once, while a move to 2.21 makes a new hit on the same day.
  const CString key = FormatString(u"%s|%d|%s", name.GetString(), today, message.GetString());
  if (!m_keys.insert(key).second)
    return false;
  // The order must follow HitColumn, as the index is the column number.
  const CString cells[kHitColumns] = {name, message, limit, funds, FundWarnXml::TodayText(), key};
  for (Core::Table* table : {&m_curHits, &m_dayHits}) {
    const uint32_t row = table->GetRowCount();
    table->AddRow(1);
    for (uint32_t col = 0; col < kHitColumns; ++col)
      table->SetCell(col, row, cells[col]);
  }
  return true;
}

}  // namespace Qn::Business
