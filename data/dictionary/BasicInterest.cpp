/*
 * Loads the rate file into one vector of records and splits it into series that hold record
 * indexes rather than copies. GetInstance triggers the load and spaces out the retries. A lookup
 * goes from a date or position to a record index and then to the record. Loading and clearing hold
 * the lock; the lookups take none and rely on the table not changing under them.
 */
#include "data/dictionary/BasicInterest.h"

#include <new>
#include <string>

#include "data/dictionary/ExFileBody.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

BasicInterest* BasicInterest::GetInstance() {
  static BasicInterest table;
  // The acquire pairs with the release store in LoadLocked: a thread that sees true here also sees
  // the finished records and series, and skips the lock.
  if (!table.m_loaded.load(std::memory_order_acquire)) {
    const std::lock_guard lock(table.m_lock);
    const uint64_t now = GetClock().Milliseconds();
    // The flag is tested again because another thread may have loaded while this one waited for
    // the lock. Only a failed attempt moves the retry time: one begun at 5,000 ms blocks the next
    // until 65,000 ms.
    if (!table.m_loaded && now >= table.m_retryAt && !table.LoadLocked())
      table.m_retryAt = now + kRetryDelayMs;
  }
  return &table;
}

BasicInterest::~BasicInterest() { Clear(); }

bool BasicInterest::Load() {
  const std::lock_guard lock(m_lock);
  return LoadLocked();
}

void BasicInterest::Clear() {
  const std::lock_guard lock(m_lock);
  ClearLocked();
  m_retryAt = 0;
}

// The caller must hold m_lock. The mutex is not recursive, so this calls ClearLocked; Clear would
// lock it a second time.
bool BasicInterest::LoadLocked() {
  if (m_loaded)
    return true;
  ClearLocked();
  std::string body;
  if (!ReadExFileBody(kFileKind, kFileId, 1, body))
    return false;
  try {
    m_records = WholeRecords<BasicInterestData>(body);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (m_records.empty())
    return false;
  // The result does not decide the load: records placed before an unknown type stay usable, and
  // the whole vector remains reachable by index.
  DealMap();
  m_loaded.store(true, std::memory_order_release);
  return true;
}

void BasicInterest::ClearLocked() {
  m_loaded = false;
  m_records = {};
  m_series = {};
}

bool BasicInterest::DealMap() {
  for (size_t i = 0; i < m_records.size(); ++i) {
    const BasicInterestData& record = m_records[i];
    Series* series = SeriesOf(record.type);
    if (!series)
      return false;
    const int32_t start = record.startDate;  // packed: no reference into the record
    // Counted before the push below, so it is the position this record is about to take. A later
    // record with the same start date overwrites it.
    series->byStart[start] = Count(*series);
    series->indexes.push_back(static_cast<int32_t>(i));
  }
  return true;
}

BasicInterestData* BasicInterest::At(const Series& series, int position) {
  if (position < 0 || position >= Count(series))
    return nullptr;
  return GetDataByIndex(series.indexes[static_cast<size_t>(position)]);
}

BasicInterestData* BasicInterest::ByStartDate(const Series& series, int date) {
  const auto found = series.byStart.find(date);
  return found == series.byStart.end() ? nullptr : At(series, found->second);
}

int BasicInterest::GetIndexByDate(int date, int code, int type) const {
  const Series* series = SeriesOf(type);
  if (!series)
    return -1;
  // Walking backwards makes the first match the last in file order. If a code has rates starting
  // 20200101 and 20210101, in that order, the date 20201231 passes over the second and returns the
  // first.
  for (auto at = series->indexes.rbegin(); at != series->indexes.rend(); ++at) {
    if (*at < 0 || static_cast<size_t>(*at) >= m_records.size())
      continue;
    const BasicInterestData& record = m_records[static_cast<size_t>(*at)];
    if (record.startDate <= date && record.code == code)
      return *at;
  }
  return -1;
}

BasicInterestData* BasicInterest::GetDataByIndex(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_records.size())
    return nullptr;
  return &m_records[static_cast<size_t>(index)];
}

}  // namespace Qn::Data
