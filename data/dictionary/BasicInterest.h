#pragma once
// The benchmark interest rates (ex-file 30007/30007001), split by their type
// into three series, In (1), Out (2) and Basic (3), each in file order. It
// answers the record of a series that starts on a date, and the rate of a
// code in force on a date. The risk statistics and the portfolio ledger read
// it; records are returned as pointers into the table (null when absent),
// valid until the next Clear or load.
//
// The process-wide table loads on first use and then never changes. After a
// failed load GetInstance asks the data engine again only after
// kRetryDelayMs of the program's clock, since each question may wait for a
// download and callers ask once per trading day.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "data/dictionary/BasicInterestData.h"

namespace Qn::Data {

class BasicInterest {
 public:
  static constexpr int32_t kFileKind = 30007;
  static constexpr int32_t kFileId = 30007001;
  static constexpr uint64_t kRetryDelayMs = 60'000;

  // The table, loaded when it can be.
  static BasicInterest* GetInstance();

  BasicInterest(const BasicInterest&) = delete;
  BasicInterest& operator=(const BasicInterest&) = delete;
  virtual ~BasicInterest();

  // True when the table is (now) loaded. Fails, leaving the table empty,
  // when the file cannot be had or read whole or holds no whole record;
  // bytes after the last whole record are ignored.
  bool Load();
  // Empties the table; it is no longer loaded, and GetInstance may try at once.
  void Clear();

  int GetInCount() const { return Count(m_series[kIn]); }
  int GetOutCount() const { return Count(m_series[kOut]); }
  int GetBasicCount() const { return Count(m_series[kBasic]); }
  // The record at a position of the series.
  BasicInterestData* GetInByIndex(int position) { return At(m_series[kIn], position); }
  BasicInterestData* GetOutByIndex(int position) { return At(m_series[kOut], position); }
  BasicInterestData* GetBasicByIndex(int position) { return At(m_series[kBasic], position); }
  // The series record that starts on exactly the date (the last in file order).
  BasicInterestData* GetInByStartDate(int date) { return ByStartDate(m_series[kIn], date); }
  BasicInterestData* GetOutByStartDate(int date) { return ByStartDate(m_series[kOut], date); }
  BasicInterestData* GetBasicByStartDate(int date) { return ByStartDate(m_series[kBasic], date); }
  // The record index of the rate of the code in force on the date in the
  // series of the type: the last in file order that has started by then;
  // -1 when none, or when the type is not 1, 2 or 3.
  int GetIndexByDate(int date, int code, int type) const;
  // The record at an index of the whole file.
  BasicInterestData* GetDataByIndex(int index);

 private:
  struct Series {
    std::vector<int32_t> indexes;                  // record indexes, file order
    std::unordered_map<int32_t, int32_t> byStart;  // start date -> position
  };

  // Series type t lives at t - 1.
  static constexpr size_t kIn = 0, kOut = 1, kBasic = 2;

  BasicInterest() = default;

  bool LoadLocked();
  void ClearLocked();
  // Puts each record into its series, in file order, until a record of
  // another type, which ends the series (false).
  bool DealMap();
  const Series* SeriesOf(int type) const {
    return type >= 1 && type <= 3 ? &m_series[static_cast<size_t>(type - 1)] : nullptr;
  }
  Series* SeriesOf(int type) { return type >= 1 && type <= 3 ? &m_series[static_cast<size_t>(type - 1)] : nullptr; }
  static int Count(const Series& series) { return static_cast<int>(series.indexes.size()); }
  BasicInterestData* At(const Series& series, int position);
  BasicInterestData* ByStartDate(const Series& series, int date);

  std::mutex m_lock;  // loading and clearing
  std::atomic<bool> m_loaded{false};
  std::vector<BasicInterestData> m_records;
  std::array<Series, 3> m_series;  // In, Out, Basic
  uint64_t m_retryAt = 0;          // clock milliseconds before which GetInstance does not load
};

}  // namespace Qn::Data
