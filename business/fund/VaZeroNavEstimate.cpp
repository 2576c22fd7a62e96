// The open-end funds' intraday NAV estimates beside their last published NAVs.
#include <cmath>
#include <cstring>
#include <map>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/records/FundNav2DayRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/DebugOutput.h"

namespace Qn::Business {

namespace {

using Core::dtype_float;
using Core::dtype_val_string;
using Core::NOVALUE_FLOAT;

// One estimate of the feed: fund, time hhmmss, growth times the feed's scale.
struct Estimate {
  int32_t securityId;
  int32_t time;
  int32_t scaledGrowth;
};
static_assert(sizeof(Estimate) == 12);

// A NAV at or below this counts as none.
constexpr float kTinyNav = 0.000001f;

constexpr PageColumn kEstimateColumns[] = {
    {dtype_val_string, u"估值时间"},
    {dtype_float, u"估算值", 4},
    {dtype_float, u"估算增长率%", 4},
    {dtype_float, u"单位净值", 4},
    {dtype_float, u"日净值增长率%", 2},
    {dtype_float, u"估算值", 4},
    {dtype_float, u"估值偏差率%", 2},
};

// The feed copied; empty when it has no entries.
std::vector<Estimate> ReadFeed(Data::FunctionDataManager& manager, int& date, int& scale) {
  int count = 0;
  uint8_t* buffer = manager.GetFundInc(count, date, scale);
  std::vector<Estimate> estimates;
  if (buffer && count > 0) {
    estimates.resize(static_cast<size_t>(count));
    std::memcpy(estimates.data(), buffer, estimates.size() * sizeof(Estimate));
  }
  if (buffer)
    manager.ReleaseFundIncBuf(buffer);
  return estimates;
}

CString TimeText(int32_t time) {
  if (time < 1)
    return Core::EMPTY_TEXT;
  return FormatString(u"%.2d:%.2d:%.2d", time / 10000, time / 100 % 100, time % 100);
}

// The cells of one estimate: today's estimate from `base`, then the first
// day's NAV, its growth and the estimate that was made for it.
void WriteEstimate(Core::Table& table, uint32_t row, const Estimate& estimate, int scale, float base,
                   const Data::FundOpenNav2Day& record) {
  table.SetCell(3, row, TimeText(estimate.time));
  // A feed without a scale gives no growth.
  const bool scaled = scale > 0;
  const float g = scaled ? static_cast<float>(estimate.scaledGrowth) / static_cast<float>(scale) : 0;
  const float value = (1 + g) * base;
  table.SetCell(4, row, scaled && value > kTinyNav && value < 10000 ? value : NOVALUE_FLOAT);
  table.SetCell(5, row, scaled && std::fabs(g) < 100 ? g * 100 : NOVALUE_FLOAT);

  const float first = record.firstNav, second = record.secondNav, e = record.firstEstimatedGrowth;
  float nav = NOVALUE_FLOAT, growth = NOVALUE_FLOAT, estimated = NOVALUE_FLOAT, deviation = NOVALUE_FLOAT;
  if (first > kTinyNav) {
    nav = first;
    if (second > kTinyNav)
      growth = (first - second) / second * 100;
    if (std::fabs(e) < 10)
      estimated = (1 + e) * second;
    const float d = (1 + e) * second - first;
    if (std::fabs(d) < 100)
      deviation = d / first * 100;
  }
  table.SetCell(6, row, nav);
  table.SetCell(7, row, growth);
  table.SetCell(8, row, estimated);
  table.SetCell(9, row, deviation);
}

}  // namespace

bool VaZero::GetOpenFundInc(std::vector<int>& ids, Core::Table_Display& table, int& estimateDate, int& baseDate) {
  if (ids.empty()) {
    table.Clear();
    return false;
  }
  DefineColumnGroups(table, {kFundRowColumns, kEstimateColumns});
  int scale = 0;
  const std::vector<Estimate> feed = ReadFeed(*m_pFunctionDataManager, estimateDate, scale);
  if (feed.empty())
    return false;
  FundPageFile<Data::FundOpenNav2Day> file;
  if (!file.Load(ExFileIdOf(u"fund_open_nav_2days"), ExFileIdOf(u"fund_nav_2days")))
    return false;
  const Data::FundNav2DayDates dates = Data::DatesOf(*file.Last());
  baseDate = dates.secondDate;
  // When the first day is the day of the estimates, its NAV is already out and the estimates grow from the second's.
  const bool fromSecond = dates.firstDate == estimateDate;

  std::multimap<int32_t, size_t> feedOf;
  for (size_t i = 0; i < feed.size(); ++i)
    feedOf.emplace(feed[i].securityId, i);
  for (const int id : ids) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund || !fund->IsFund_Open())
      continue;
    const auto [begin, end] = feedOf.equal_range(id);
    for (auto entry = begin; entry != end; ++entry) {
      const Data::FundOpenNav2Day* record = file.Find(id);
      if (!record) {
        OutputDebugString(FormatString(u"\r\npOpenFundNav2DayDate == NULL-----%d,%s,%s\r\n", id, fund->GetName(),
                                       fund->GetCode(false))
                              .GetString());
        continue;
      }
      const uint32_t row = AppendFundRow(table, *fund);
      WriteEstimate(table, row, feed[entry->second], scale, fromSecond ? record->secondNav : record->firstNav,
                    *record);
      if (!fromSecond)
        baseDate = dates.firstDate;
    }
  }
  return true;
}

}  // namespace Qn::Business
