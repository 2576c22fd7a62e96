#pragma once
// The code tables: the system's small vocabularies, each an ex-file of kind
// 30118 whose id is the table number. A table is int-to-text (id and name)
// or int-to-int (id and value); which one is fixed by its number here, since
// the files carry no mark. A table is loaded through the data engine the
// first time it is asked for and kept for the life of the process.
//
// Text lookups answer the empty text and value lookups INT_MIN (the no-value
// mark) for a number of the other shape or of no table, a table that cannot
// be loaded, and an absent id. Thread-safe: every operation holds the
// manager's lock, so a table is created and loaded by one caller only.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "data/datafile/DataFileNormal.h"
#include "data/dictionary/CodeTableRecords.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/CString.h"

class ServedExFilesTest;

namespace Qn::Data {

// Code table 33: a fund's indicative-NAV entry.
inline constexpr int kIopvEntries = 33;

class TypeMapManage {
 public:
  static constexpr int32_t kCodeTableKind = 30118;

  static TypeMapManage* GetInstance();

  TypeMapManage(const TypeMapManage&) = delete;
  TypeMapManage& operator=(const TypeMapManage&) = delete;

  // Adds every (id, trimmed name) of an int-to-text table to `out`; an id
  // already in `out` keeps its text, so of repeated ids the first wins.
  void GetTypeMap(int table, std::map<int, CString>& out);
  // The trimmed name of the id; id 0 names the table's first record.
  CString GetDatByID(int table, int id);
  // Adds every (id, value) of an int-to-int table to `out`, never overwriting.
  void GetTypeMapITI(int table, std::map<int, int>& out);
  // The value of the id in an int-to-int table.
  int GetValueByIDITI(int table, int id);
  // The id of the first record in file order whose value is `value` (a linear scan).
  int GetIDByValueITI(int table, int value);

 private:
  friend class ::ServedExFilesTest;  // empties the tables between tests

  using TextTable = DataFileNormal<blk_QnExFile_FileHead, DataFileListITS>;
  using IntTable = DataFileNormal<blk_QnExFile_FileHead, DataFileListITI>;

  TypeMapManage() = default;
  ~TypeMapManage() { ClearDataFileMap(); }

  // Under the lock: creates and loads the table's file object unless it
  // exists (kept even when its load failed, which its own tries repeat).
  // The load's answer; true for a number of no table; false when the object
  // cannot be had.
  bool CreateDataFileMap(int table);
  // Under the lock: the bodies of GetDatByID and of the int-to-int lookups
  // (by id when `byId`, else the first id of the value `key`).
  CString GetData(int table, int id);
  int GetData(int table, int key, bool byId);
  // Under the lock: the loaded table of the number, or null.
  TextTable* Text(int table);
  IntTable* Int(int table);
  static bool IsInt2String(int table);
  static bool IsInt2Int(int table);
  // Drops every table; always true.
  bool ClearDataFileMap();

  std::mutex m_lock;
  std::unordered_map<int, std::unique_ptr<TextTable>> m_textTables;
  std::unordered_map<int, std::unique_ptr<IntTable>> m_intTables;
};

}  // namespace Qn::Data
