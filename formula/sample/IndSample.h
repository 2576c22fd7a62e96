#pragma once
// Samples and blocks of the calculations. A sample is one security a
// calculation can cover; the sample list holds every fund of the data layer
// (or, without a fund table, the securities of security.xml in the Fund
// configuration folder) under row numbers that may have gaps. A block is the
// set of samples one calculation covers, kept sorted by code.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Core {
class Table_Indicator;
}

class IndSample {
 public:
  IndSample() = default;
  IndSample(int id, const CString& code, const CString& name) : m_id(id), m_code(code), m_name(name) {}

  int GetId() const { return m_id; }
  // Without the market suffix.
  CString GetCode() const { return m_code; }
  CString GetName() const { return m_name; }

 private:
  int m_id = 0;
  CString m_code;
  CString m_name;
};

// The process-wide sample list, built on first use. A list first used while
// the data layer builds its tables starts empty and fills from the fund table
// on its first read after the build marks the tables complete; it is never
// refreshed after that.
class IndSampleManager {
 public:
  static IndSampleManager* GetInstance();
  virtual ~IndSampleManager();
  IndSampleManager(const IndSampleManager&) = delete;
  IndSampleManager& operator=(const IndSampleManager&) = delete;

  int GetCount() const;
  // Every sample in row order, one per row that has one.
  std::vector<const IndSample*> GetSamples() const;
  // The number of ids for an absent id: one past the last row only while the
  // rows have no gaps, so it may name another sample's row then.
  int GetRowById(int id) const;
  // Null for a row without a sample.
  const IndSample* GetSecurity(int row) const;
  // Null for an absent id, whatever the rows.
  const IndSample* GetSampleById(int id) const;

 protected:
  // The data layer's fund table when it has one, read once the data layer's
  // tables are complete; else security.xml of the Fund configuration folder.
  IndSampleManager();
  // One sample per row of the table whose first-column id the data layer
  // knows; the other rows stay empty.
  explicit IndSampleManager(const Qn::Core::Table_Indicator& funds);
  // One sample per child element of the file's root, under its child index;
  // empty when the file is missing or does not parse.
  explicit IndSampleManager(const CString& securityXml);

 private:
  // Every read calls it first: a list that waits for the fund table fills
  // from it once the tables are complete, and waits no more. False while it
  // waits: the read then answers as for an empty list without touching the
  // maps, which another thread may be filling.
  bool FillOnceFundsAreComplete() const;
  void LoadTable(const Qn::Core::Table_Indicator& funds) const;
  void LoadXml(const CString& path);
  // Files the sample under the row and the id under the row; a repeated row
  // or id keeps its first entry.
  void Add(int row, int id, const IndSample& sample) const;

  // Mutable because a waiting list fills on a read; they change only then
  // and at construction.
  mutable std::map<int, std::unique_ptr<IndSample>> m_samples;  // by row
  mutable std::map<int, int> m_rows;                            // id -> row
  // Set while the list waits for the data layer's tables; the lock keeps two
  // first readers from filling it twice.
  mutable std::atomic<bool> m_awaitingFunds{false};
  mutable std::mutex m_fillLock;
};

// A block's samples belong to the sample list; the block only points at them.
class IndBlock {
 public:
  IndBlock() = default;
  // The number is not used: the block starts empty.
  explicit IndBlock(int) {}
  explicit IndBlock(const std::vector<int>& ids) { LoadBlock(ids); }

  // Empties the block and marks it unloaded.
  void Clear();
  // Replaces the contents with the listed ids' samples (a repeated id twice,
  // an id without a sample skipped), sorted by code, and marks the block
  // loaded. Always true.
  bool LoadBlock(const std::vector<int>& ids);
  // Adds the listed ids that have a sample and are not yet in the block,
  // then sorts by code again. False for an empty list or nothing added; the
  // loaded mark does not change.
  bool Merge(const std::vector<int>& ids);
  // False while unloaded. Without `includeST` the samples whose current
  // security's name contains "ST" are left out (a sample the data layer no
  // longer knows stays); block order either way.
  bool GetBlock(std::vector<const IndSample*>& out, bool includeST) const;
  // The samples' ids in block order; the list is emptied first.
  void GetSampleId(std::vector<int>& out) const;
  int GetCount() const { return static_cast<int>(m_samples.size()); }

 protected:
  // A block over another sample list than the process's, which must outlive it.
  explicit IndBlock(const IndSampleManager& samples) : m_list(&samples) {}

 private:
  const IndSampleManager& Samples() const;
  void SortByCode();

  const IndSampleManager* m_list = nullptr;  // null: the process's sample list, looked up on use
  std::vector<const IndSample*> m_samples;
  bool m_loaded = false;
};
