// The figures and the chart series a TradeDetail derives from its records,
// and its text dumps.
#include <algorithm>

#include "core/table/NoValue.h"
#include "data/securities/DumpFileName.h"
#include "data/securities/SecurityData.h"
#include "data/status/DataStatus.h"
#include "data/securities/TradeDetail.h"
#include "driver/io/File.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;

namespace {

constexpr int kAfternoonClose = 150000;

}  // namespace

double TradeDetail::GetVolumeRate() {
  if (!Ready() || !(m_dPre5DaysVolume > 0) || m_nCount == 0)
    return NOVALUE_DOUBLE;
  const TradeDetailData& latest = Record(m_nCount - 1);
  int sinceOpen = 0, sessionMinutes = 0, breakMinutes = 0;
  if (!(latest.volume > 0) || !CaclMarketDateTime(latest.time.GetTotalSec(), sinceOpen, sessionMinutes, breakMinutes))
    return NOVALUE_DOUBLE;
  int minutes = sinceOpen / 60;
  if (m_nPhase != 0)
    minutes -= breakMinutes;
  minutes = std::max(minutes, 1);
  return latest.volume / (minutes * m_dPre5DaysVolume / sessionMinutes / 5);
}

double TradeDetail::GetPreTradeRaise(int minutes) {
  minutes = std::max(minutes, 1);
  if (!Ready() || m_minuteIndex.empty())
    return 0;
  const int slots = GetMinuteCount();
  const int slot = minutes < slots ? slots - minutes - 1 : 0;
  const float base = Record(std::max(m_minuteIndex[slot] - 1, 0)).price;
  const float last = Record(m_minuteIndex[slots - 1]).price;
  if (!(base > 0) || !(last > 0))
    return 0;
  return (static_cast<double>(last) - base) / base * 100;
}

double TradeDetail::GetRepurchaseAvgPrice() {
  if (!Ready() || m_nCount == 0)
    return NOVALUE_DOUBLE;
  const TradeDetailData& latest = Record(m_nCount - 1);
  if (latest.volume < 1)
    return latest.price;
  double sum = 0, previous = 0;
  for (int i = 0; i < m_nCount; ++i) {
    const TradeDetailData& r = Record(i);
    sum += (r.volume - previous) * r.price;
    previous = r.volume;
  }
  return sum / latest.volume;
}

bool TradeDetail::GetTradePrice(float preClose, std::vector<double>& out, int step, int kind) {
  out.clear();
  int sinceOpen = 0, sessionMinutes = 0, breakMinutes = 0;
  if (!Ready() || m_nCount == 0 || m_minuteIndex.empty() ||
      !CaclMarketDateTime(Record(m_minuteIndex[0]).time.GetTotalSec(), sinceOpen, sessionMinutes, breakMinutes))
    return false;
  step = std::max(step, 1);
  const int slots = GetMinuteCount();
  const auto slotRecord = [this](int slot) -> const TradeDetailData& { return Record(m_minuteIndex[slot]); };
  const auto padTo = [&out](int points, double price) {
    if (static_cast<int>(out.size()) < points)
      out.resize(static_cast<size_t>(points), price);
  };

  // The pre-close stands for the minutes between the open and the first record.
  const int leading = std::max(sinceOpen, 0) / (60 * step);
  out.insert(out.end(), static_cast<size_t>(leading), preClose);
  int slot = leading > 0 ? step : 0;
  int last = -1;
  for (; slot < slots && slotRecord(slot).time.GetInt() <= kMorningClose; slot += step) {
    out.push_back(GetPrice(&slotRecord(slot), kind));
    last = slot;
  }
  const TradeDetailData& latest = Record(m_nCount - 1);
  const int phase = m_pTradeThread->GetPhase();
  const bool today = m_pTradeThread->IsTodayTrade();
  // Once the morning is over its points reach 11:30.
  const MarketSettings& s = m_pTradeThread->Settings();
  const int morningMinutes = (MorLib::Time(s.close1).GetTotalSec() - MorLib::Time(s.open1).GetTotalSec()) / 60;
  if (last >= 0 && (latest.time.GetInt() > kMorningClose || !today || phase == kNoon))
    padTo(morningMinutes / step + 1, GetPrice(&slotRecord(last), kind));
  for (; slot < slots; slot += step) {
    out.push_back(GetPrice(&slotRecord(slot), kind));
    last = slot;
  }
  if (last != slots - 1)
    out.push_back(GetPrice(&slotRecord(slots - 1), kind));
  // Once the day is over its points reach 15:00.
  if (latest.time.GetInt() < kAfternoonClose &&
      (!today || phase == kFinished || phase == kAfterFinished || phase == kBeforeBefore))
    padTo(sessionMinutes / step + 1, GetPrice(&latest, kind));
  return true;
}

bool TradeDetail::ExportTradeDetail(const CString& code) {
  if (m_nCount == 0)
    return false;
  const auto line = [](CString& text, const TradeDetailData& r) {
    text.AppendFormat(u"Time:%s\tPrice:%.4f\tVolume:%.4f\tAmount:%.4f\n",
                      FormatString(u"%d:%d:%d", r.time.GetHour(), r.time.GetMinute(), r.time.GetSecond()), r.price,
                      r.volume, r.amount);
  };
  CString records;
  for (int i = 0; i < m_nCount; ++i) {
    records.AppendFormat(u"No.%d\t", i);
    line(records, Record(i));
  }
  const CString folder = Core::SystemPath::GetInstance()->GetSystemDataPath();
  if (!Drive::IO::File::WriteText(DumpFileName(folder, code, u"_TradeDetail.txt"), records))
    return false;
  if (m_minuteIndex.empty())
    return true;
  CString minutes;
  for (int slot = 0; slot < GetMinuteCount(); ++slot) {
    minutes.AppendFormat(u"No.%d[%d]\t", slot, m_minuteIndex[slot]);
    line(minutes, Record(m_minuteIndex[slot]));
  }
  return Drive::IO::File::WriteText(DumpFileName(folder, code, u"_TradeDetail1m.txt"), minutes) != 0;
}

}  // namespace Qn::Data
