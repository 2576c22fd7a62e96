#pragma once
// The process-wide store of the values the calculation service returned:
// one text column per cache key (an indicator with its translated
// parameters), one row per sample id. It is built on first use from the
// sample list and config.ini's [Store] switch and limit, lives until the
// process ends and is emptied only as a whole.
//
// Each operation but FindColumn sets a busy flag while it runs and does
// nothing, answering false, 0 or empty text, when the flag is already set:
// a caller who finds the store busy is refused rather than made to wait.
// The flag is taken atomically, and a lock guards the keys and values, so
// the sync's clearing on a network thread can meet the calculation's
// lookups: FindColumn ignores the flag but waits for the lock.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "formula/table/IndSampleTable.h"
#include "platform/base/CString.h"

class IndSampleManager;

class ResultStore {
 public:
  static ResultStore* Instance();
  ResultStore(const ResultStore&) = delete;
  ResultStore& operator=(const ResultStore&) = delete;

  // The key's column; -1 while disabled, and for a new key unless `add` and
  // the store still has room. At most max + 1 columns are ever made.
  int FindColumn(const CString& key, bool add);
  // Stores one value (nothing for a column outside the store); an unknown id
  // gets a new row at the end first. The row; 0, storing nothing, when busy.
  int Put(int sampleId, int column, const CString& text);
  // Empty for an unknown id or while busy.
  CString Get(int sampleId, int column);
  // Get for many cells: the store rows of the ids (-1 for an unknown id),
  // then each non-empty text of a column at those rows, handed to `visit`
  // with its index among them. False, visiting nothing, while busy.
  std::vector<int> RowsOf(const std::vector<int>& sampleIds);
  bool ReadColumn(int column, const std::vector<int>& rows,
                  const std::function<void(size_t index, const CString& text)>& visit);
  // Forgets every key, id and value; rows come back one by one through Put.
  // False, changing nothing, when busy.
  bool Clear();
  // Writes the key's stored values into a caller's column by its type
  // (integer, boolean and date as integer readings, real as a floating-point
  // reading, anything else as the text) and clears the written cells'
  // invalid marks; an empty value, or a real one without a figure
  // (CalcReplyReal), leaves its cell alone. False when busy, disabled, the
  // key is not stored or there is no table.
  bool FillColumn(const CString& key, IndSampleTable* target, int column);
  // Keeps a caller's column under a new key: its valid cells as "%d"
  // (integer, boolean, date), "%f" (real) or their text, its invalid cells as their
  // reasons; only the rows whose sample id the store knows are kept. False
  // when busy, disabled, the key is already stored or there is no table.
  bool StoreColumn(const CString& key, IndSampleTable* source, int column);

 protected:
  // One row per sample id of the list, in the list's row order; the list
  // must outlive the store. Without `enabled` every key is refused.
  ResultStore(const IndSampleManager& samples, bool enabled, int max);
  ~ResultStore() = default;

  // Set while an operation runs.
  std::atomic<bool> m_busy{false};

 private:
  // The process's sample list and config.ini.
  ResultStore();

  // Takes the busy flag for one operation; `taken` is false when it was set.
  class BusyScope {
   public:
    BusyScope(std::atomic<bool>& busy, std::mutex& lock) : m_busy(busy), m_taken(!busy.exchange(true)) {
      if (m_taken) m_lock = std::unique_lock(lock);
    }
    ~BusyScope() {
      if (!m_taken) return;
      m_lock.unlock();
      m_busy = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool taken() const { return m_taken; }

   private:
    std::atomic<bool>& m_busy;
    const bool m_taken;
    std::unique_lock<std::mutex> m_lock;
  };

  // FindColumn for a caller that holds m_lock.
  int FindColumnLocked(const CString& key, bool add);

  // The index of a new text column at the end.
  int AppendTextColumn();
  // The store row of the id, -1 when unknown.
  int RowOf(int sampleId) const;

  std::mutex m_lock;  // the columns, rows and values
  int m_max;
  std::map<CString, int> m_columns;  // cache key -> column
  std::unordered_map<int, int> m_rows;  // sample id -> row
  bool m_enabled;
  IndSampleTable m_table;
};
