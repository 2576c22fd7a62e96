// A security's daily history and trade calendar: which history it has, the
// queries by index, date and period, the ex-dividend scale, the past-day
// files, the halt test and the K-line switch.
#include <climits>

#include "data/dictionary/TypeMapManage.h"
#include "data/records/Exdividend.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadHolds.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// Custom-index types of "ExtIndex\<n>.ini" that have no daily bars.
bool IsTypeWithoutBars(int type) {
  switch (type) {
    case 3: case 5: case 7: case 8: case 9: case 10:
      return true;
    default:
      return false;
  }
}

// The type map that IsKLine asks with the index's id; the value 1 there means the index has no
// bars.
constexpr int kIndexWithoutBarsTable = 43;

// Fills a calendar from the dates of the history's bars or NAV records. A
// calendar asked for before the bars arrive has no date and is not kept, so
// a later question builds it from the bars.
auto CalendarFromHistory(HisTrade* history) {
  // Captures the raw history pointer, so the filler must run while that history is alive; both
  // callers hand it straight to EnsureCalendar.
  return [history](SecurityTradeDate& calendar) {
    return history->LoadTradeDate(&calendar) && calendar.GetTradeDateCount(SecurityTradeDate::kDay) > 0;
  };
}

}  // namespace

// Creates the history on first use, so the result is never null, though it may have no bars yet.
// It passes through HeldForThread because ClearHisTrade can drop the member while a caller still
// works with the raw pointer.
HisTrade* Security::History() {
  const std::lock_guard hold(m_historyLock);
  if (!m_pHisTrade)
    m_pHisTrade = std::make_shared<HisTrade>();
  return HeldForThread(m_pHisTrade);
}

// Hands out a shared snapshot: ClearTradeDate drops only the member's reference, and a caller
// keeps the calendar it got. Without a calendar the answer is an empty one, so callers need no
// null test.
std::shared_ptr<const SecurityTradeDate> Security::Calendar() {
  {
    const std::lock_guard hold(m_historyLock);
    if (m_pTradeDate)
      return m_pTradeDate;
  }
  return std::make_shared<const SecurityTradeDate>();
}

// Runs the filler without holding m_historyLock. Two threads may therefore fill at the same time;
// the first to store wins, the other copy is dropped, and both report true.
template <class Fill>
bool Security::EnsureCalendar(Fill fill) {
  {
    const std::lock_guard hold(m_historyLock);
    if (m_pTradeDate)
      return true;
  }
  // Filled aside: a reader never meets a calendar half built.
  auto calendar = std::make_shared<SecurityTradeDate>();
  // Nothing is stored after a failed fill, so the next call tries again.
  if (!fill(*calendar))
    return false;
  const std::lock_guard hold(m_historyLock);
  if (!m_pTradeDate)
    m_pTradeDate = std::move(calendar);
  return true;
}

bool Security::IsNavHistory() { return !IsIndexCustomByCode() && (IsFund_Open_Normal() || IsFund_QDII()); }

// The exact opposite of IsNavHistory; a change to the condition belongs in both.
bool Security::HaveHisTrade() { return IsIndexCustomByCode() || !(IsFund_Open_Normal() || IsFund_QDII()); }

// The queries below call this first. A NAV fund's history is built from its NAV file, any other
// from its own history file, and a change of the bars drops the calendar made for the old ones.
bool Security::LoadHisTrade(bool download) {
  if (IsNavHistory())
    return FundNAV2HisData();
  HisTrade* history = History();
  // Read before the load, because the comparison of versions, not the result of Load, decides
  // whether the calendar goes.
  const uint64_t shown = history->BarsVersion();
  // A custom index is computed here: its file is local and never downloaded.
  const bool loaded = IsIndexCustomByCode() ? history->Load(m_lSecurityId, false, false)
                                            : history->Load(m_lSecurityId, download, true);
  // A reload swapped in (at once, or later for a download) brings other dates.
  if (history->BarsVersion() != shown)
    ClearTradeDate();
  return loaded;
}

// LoadHisTrade comes here only when IsNavHistory is true, and this method calls LoadHisTrade only
// when it is false, so the two cannot call each other in a circle. A security that is no fund gets
// false.
bool Security::FundNAV2HisData() {
  if (!IsFund())
    return false;
  const std::shared_ptr<SecurityDataObject> object = SharedDataObject(tag_DataFile_type{2}, true);
  if (!object)
    return false;
  HeldForThread(object);
  if (!IsNavHistory()) {
    LoadHisTrade(false);
    LoadTradeDate(true);
    return true;
  }
  HisTrade* history = History();
  const uint64_t shown = history->BarsVersion();
  // The shared pointer made here points at the typed file but shares ownership with the whole data
  // object, so the object lives as long as the history keeps the pointer.
  history->DealFundOpenHisTrade(
      std::shared_ptr<SecurityDataFileOf<2>>(object, static_cast<SecurityDataFileOf<2>*>(object->Pointer())));
  // The calendar, while there is none, comes from the NAV dates: those of a
  // NAV file loaded again may be others.
  if (history->BarsVersion() != shown)
    ClearTradeDate();
  EnsureCalendar(CalendarFromHistory(history));
  return true;
}

// Two sources for one calendar: the security's own calendar data, or the dates of a history
// already loaded. Whichever succeeds first stays until ClearTradeDate, since EnsureCalendar does
// not replace a calendar that is there.
bool Security::LoadTradeDate(bool fromHistory) {
  if (!fromHistory) {
    {
      const std::lock_guard hold(m_historyLock);
      // After a failed load the next attempt waits kCalendarRetryMs, so frequent questions do not
      // repeat it each time. A calendar that came from the history meanwhile makes the wait
      // irrelevant.
      if (!m_pTradeDate && GetClock().Milliseconds() < m_calendarRetryAt)
        return false;
    }
    if (EnsureCalendar([this](SecurityTradeDate& calendar) { return calendar.Load(m_lSecurityId); }))
      return true;
    const std::lock_guard hold(m_historyLock);
    m_calendarRetryAt = GetClock().Milliseconds() + kCalendarRetryMs;
    return false;
  }
  // A NAV fund's calendar is filled in FundNAV2HisData; the answer here is false even when that
  // calendar exists.
  if (IsNavHistory())
    return false;
  HisTrade* history;
  {
    const std::lock_guard hold(m_historyLock);
    // The member is read directly and not through History(), which would create an empty history
    // just to find no dates in it.
    history = HeldForThread(m_pHisTrade);
  }
  return history && EnsureCalendar(CalendarFromHistory(history));
}

// Answers -1 when there is no history object, which differs from a history with 0 records.
int Security::GetTradeDataCount() {
  LoadHisTrade(false);
  const std::lock_guard hold(m_historyLock);
  return m_pHisTrade ? m_pHisTrade->GetDataCount() : -1;
}

// With period 0 the index counts days. Otherwise it counts periods, and the calendar turns it into
// the day index that stands for that period, with "start" passed on to choose the day.
HisTradeData* Security::GetTradeDataByIndex(long index, int period, bool start) {
  LoadHisTrade(false);
  int day = static_cast<int>(index);
  if (period != 0) {
    LoadTradeDate(true);
    day = Calendar()->GetIndexByDurationIndex(day, 0, period, start);
  }
  HisTrade* history = History();
  // Outside the history there is no bar (a NAV history would answer its first record).
  if (day < 0 || day >= history->GetDataCount())
    return nullptr;
  return history->GetDataByIndex(day, Invalid_Index_None);
}

// Unlike GetTradeDataByIndex this makes no range test: a day index outside the history is left to
// the caller's policy.
HisTradeData* Security::GetTradeDataByNatureDate(long date, tag_Data_Invalid_index policy, int period, bool start) {
  LoadHisTrade(false);
  LoadTradeDate(true);
  const int day = Calendar()->GetIndexByDurationDate(static_cast<int>(date), 0, period, start, true);
  return History()->GetDataByIndex(day, policy);
}

HisTradeData* Security::GetTradeDataByDate(int date) {
  LoadHisTrade(false);
  return History()->GetDataByDate(date, Invalid_Index_First);
}

// Period 0 takes the date from the bar itself, other periods take it from the calendar; both
// answer -1 when there is none.
int Security::GetTradeDateByIndex(long index, int period, bool start) {
  LoadHisTrade(false);
  if (period != 0) {
    LoadTradeDate(true);
    // The calendar answers 0 for an index outside it; callers look for -1.
    const int date = Calendar()->GetDateByDurationIndex(static_cast<int>(index), 0, period, start);
    return date > 0 ? date : -1;
  }
  const HisTradeData* bar = GetTradeDataByIndex(index, 0, start);
  return bar ? bar->date : -1;
}

int Security::GetTradeDateIndex(int date, int offset, int period, bool start) {
  // Date 0 answers index 0 without loading anything, so it looks the same as the first day of the
  // calendar. An unknown period, by contrast, gives -1.
  if (date == 0)
    return 0;
  LoadHisTrade(false);
  LoadTradeDate(true);
  const std::shared_ptr<const SecurityTradeDate> calendar = Calendar();
  switch (period) {
    case SecurityTradeDate::kDay:
      return calendar->GetIndex(date, offset);
    case SecurityTradeDate::kWeek:
      return calendar->GetIndexByWeekNatureDate(date, offset, start);
    case SecurityTradeDate::kMonth:
      return calendar->GetIndexByMonthNatureDate(date, offset, start);
    case SecurityTradeDate::kQuarter:
      return calendar->GetIndexByQuarterNatureDate(date, offset, start);
    case SecurityTradeDate::kYear:
      return calendar->GetIndexByYearNatureDate(date, offset, start);
    case SecurityTradeDate::kHalfYear:
      return calendar->GetIndexByHalfYearNatureDate(date, offset, start);
    default:
      return -1;
  }
}

int Security::GetTradeDateCount(int period) {
  LoadHisTrade(false);
  LoadTradeDate(true);
  return Calendar()->GetTradeDateCount(period);
}

int Security::GetTradeDateOffset(int date, int offset, int period, bool start) {
  LoadHisTrade(false);
  LoadTradeDate(true);
  return Calendar()->GetDate(date, offset, period, start);
}

// Loads nothing: it is false until some other call has brought a calendar.
bool Security::GetDate(int from, int to, int cycle, std::vector<int>& out, int step) {
  const std::lock_guard hold(m_historyLock);
  return m_pTradeDate && m_pTradeDate->GetDate(from, to, cycle, out, step);
}

// Asks for the security's own calendar, but one already built from the history serves as well. If
// neither exists, the empty calendar is searched.
bool Security::IsTradeDate(int date) {
  LoadTradeDate(false);
  return Calendar()->GetDateIndex(date) >= 0;
}

// INT_MIN means no record, so callers must test the date before using it.
int Security::GetTradeDateLatest() {
  const StopedSecurityLastDate* record = GlobalRecordOnDemand<11>(m_lSecurityId);
  return record ? record->latestTradeDate : INT_MIN;
}

// Only trade status 3 has such a date here; a custom index or another status gets INT_MIN without
// a record being fetched.
int Security::GetStopedLastDate() {
  if (IsIndexCustomByCode() || GetTradeStatus() != 3)
    return INT_MIN;
  const StopedSecurityLastDate* record = GlobalRecordOnDemand<9>(m_lSecurityId);
  return record ? record->latestTradeDate : INT_MIN;
}

void Security::ClearTradeDate() {
  const std::lock_guard hold(m_historyLock);
  m_pTradeDate.reset();
  // Lifts the retry wait too, so the next LoadTradeDate(false) may load at once.
  m_calendarRetryAt = 0;
}

void Security::ClearHisTrade() {
  const std::lock_guard hold(m_historyLock);
  m_pHisTrade.reset();
}

void Security::ClearTradeDateData() { ClearTradeDate(); }

TradeDetail* Security::GetHisTradeDetailData(long date, bool download, bool) {
  const std::lock_guard hold(m_historyLock);
  if (!m_pHisTradeDetail)
    m_pHisTradeDetail = std::make_unique<HisTradeDetail>();
  if (!m_pHisTradeDetail->Load(m_lSecurityId, static_cast<int>(date), IsIndexCustomByCode(), download))
    return nullptr;
  return m_pHisTradeDetail->GetDetail();
}

void Security::ClearHisTradeDetail() {
  const std::lock_guard hold(m_historyLock);
  m_pHisTradeDetail.reset();
}

// Resets the history object in place, where ClearHisTrade drops it. False also when there is no
// history.
bool Security::ClearHisTradeData() {
  const std::lock_guard hold(m_historyLock);
  return m_pHisTrade && m_pHisTrade->Reset();
}

// Each kind has one slot that serves one day at a time. The raw pointer returned outlives the
// local shared pointer through HeldForThread.
SecurityDataObject* Security::PastDayFile(tag_DataFile_type kind, long date) {
  std::shared_ptr<SecurityDataObject> object = SharedDataObject(kind, true);
  // Another date goes into a new object: loading it into this one would free
  // the records its readers hold.
  if (object && object->IsOfAnotherDay(static_cast<int32_t>(date))) {
    {
      const std::lock_guard hold(m_dataFileLock);
      std::shared_ptr<SecurityDataObject>& slot = m_pDataFile[static_cast<size_t>(kind)];
      // Another thread may have put a new object into the slot since it was read, so only the
      // object found to be of another day is removed.
      if (slot == object)
        slot.reset();
    }
    object = SharedDataObject(kind, true);
  }
  if (!object || !HeldForThread(object)->LoadDay(!IsIndexCustomByCode(), m_lSecurityId, static_cast<int32_t>(date)))
    return nullptr;
  return object.get();
}

// On null "count" keeps its old value; otherwise it tells how many records the returned first one
// begins.
HisTradeDataCustomStruct* Security::GetHisTradeDataCustom(long date, long& count, bool) {
  SecurityDataObject* object = PastDayFile(tag_DataFile_type{1}, date);
  if (!object)
    return nullptr;
  count = object->Query(0, DataFileReturn_Count, true);
  return static_cast<SecurityDataFileOf<1>*>(object->Pointer())->GetDataByIndex(0);
}

HisTradeLatestDataOfaDayStruct* Security::GetHisTradeLatestDataOfaDay(long date) {
  SecurityDataObject* object = PastDayFile(tag_DataFile_type{0}, date);
  return object ? static_cast<SecurityDataFileOf<0>*>(object->Pointer())->GetDataByIndex(0) : nullptr;
}

// Multiplies the factors of the events after "from" up to and including "to". From 20240105 to
// 20240110 an event on the 5th is left out and one on the 10th counts; factors 0.5 and 0.9 give
// 0.45. Without events, or with "from" after "to", the scale is 1.
double Security::GetExdividendScale(int from, int to, bool ahead) {
  if (from < 1 || to < 1)
    return 1;
  double scale = 1;
  const int count = GetDataIntValue(tag_DataFile_type{7}, 0, DataFileReturn_Count);
  for (int i = 0; i < count; ++i) {
    const ExdividendData* event = GetExdividendDataByIndex(i);
    // An event on the start date is already in the start price.
    if (event && event->date > from && event->date <= to)
      scale *= ExdividendFactor(*event, ahead);
  }
  return scale;
}

// Scales one day's close by the events between the two dates: the close at "from" when "ahead" is
// true, the one at "to" otherwise. Without a bar the result is 0, not an unscaled price.
float Security::GetAheadFQ(int from, int to, bool ahead) {
  const double scale = GetExdividendScale(from, to, ahead);
  LoadHisTrade(false);
  LoadTradeDate(true);
  const std::shared_ptr<const SecurityTradeDate> calendar = Calendar();
  const int date = calendar->GetDate(calendar->GetIndex(ahead ? from : to, 0));
  const HisTradeData* bar = History()->GetDataByIndex(calendar->GetDateIndex(date), Invalid_Index_None);
  return bar ? static_cast<float>(bar->close * scale) : 0;
}

bool Security::GetExdividend(Core::Table_Indicator& table) {
  if (!gpTableDataManager)
    return false;
  // The underlying entity keys the table: refreshed while unknown.
  return gpTableDataManager->GetExdividend(GetSecurity1Id(), table);
}

int Security::GetOneDaySecurityCount(int date) {
  return gpTableDataManager ? gpTableDataManager->GetOneDayCount(date) : 0;
}

DAY_HQ_ITEM* Security::GetOneDayTradeData(int date) {
  return gpTableDataManager ? gpTableDataManager->GetOneDayTradeDataById(date, m_lSecurityId) : nullptr;
}

DAY_HQ_ITEM* Security::GetOneDayTradeData(int date, int index) {
  return gpTableDataManager ? gpTableDataManager->GetOneDayTradeData(date, index) : nullptr;
}

bool Security::IsHalt() {
  const HaltData* halt = GetHaltData();
  if (!halt)
    return false;
  const int today = GetCurDataDate();
  // Both ends belong to the halt: with a first day 5 and a last day 8, days 5 and 8 are halted and
  // 9 is not. Today is the date of the current data.
  return halt->firstDay <= today && today <= halt->lastDay;
}

// Reads the first record only, and gives null until the file is loaded, so IsHalt answers false in
// that time.
HaltData* Security::GetHaltData() {
  SecurityDataObject* object = DataObject(tag_DataFile_type{10}, true);
  if (!object || !object->IsLoaded())
    return nullptr;
  return static_cast<SecurityDataFileOf<10>*>(object->Pointer())->GetDataByIndex(0);
}

// Narrows step by step: anything but an index has bars, then the type map can deny them, and only
// a custom index with a folder given is judged by its ini file.
bool Security::IsKLine(CString folder) {
  if (!IsIndex())
    return true;
  if (TypeMapManage::GetInstance()->GetValueByIDITI(kIndexWithoutBarsTable, m_lSecurityId) == 1)
    return false;
  if (!IsIndexCustomByCode() || folder.IsEmpty())
    return true;
  const CString iniFolder =
      FormatString(u"%s\\%s\\ExtIndex", Core::SystemPath::GetInstance()->GetUserPath(), folder);
  // The file is numbered from the first custom id, so that id itself reads "0.ini".
  const CString file = FormatString(u"%d.ini", m_lSecurityId - IndexSearch::kFirstId);
  // Types that IsTypeWithoutBars does not list count as having bars: type 7 gives false, type 4
  // gives true.
  return !IsTypeWithoutBars(DataStatus::GetIntDataFromIni(iniFolder, file, u"parameter_set", u"index_type"));
}

}  // namespace Qn::Data
