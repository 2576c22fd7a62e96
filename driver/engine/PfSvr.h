#pragma once
// The table-update service: keeps the table piece files current,
// {root}{tableId}\{fileId}.dat, and answers the id translations the data
// engine needs to find them. The PF index maps each indicator to the file
// that holds its values and each file to its table; the table-update index
// lists every table with its key index file and the version of its table
// index {tableId}\{tableId}.tat, which lists the stamps each piece file's
// head must carry (e4, e0 and e1 at offsets 0, 16 and 20). The timer
// refreshes both indexes every 1800 seconds; a file is checked only when
// asked for, on the caller's thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "driver/engine/UpdateIndex.h"
#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"

namespace Qn::Drive::Engine::FileSvr {

class PfSvr {
 public:
  static constexpr int32_t kMissionPeriod = 1800;  // seconds
  static constexpr int kStartTries = 3;
  static constexpr int kTimerTries = 5;

  // The process-wide service, never destroyed: the timer mission holds it.
  static PfSvr& GetInstance();

  // Takes the root (StockRoot) and the address (PfUrl) from the
  // configuration table, registers the refresh one period from now (once
  // per process) and refreshes the indexes up to 3 times, asking for them
  // whole. False, logged, when every try failed (the mission retries).
  bool Start();
  // Forgets every index; the timer mission gives up its tries.
  void Stop();

  // The path of the piece file when it is current or was brought up to
  // date; empty otherwise, and at once for a file no index maps to a table.
  CString DataFilePath(int32_t fileId);
  // DataFilePath of the table's key index file; empty when the table is not listed.
  CString IndexFilePath(int32_t tableId);
  // -1 when the indexes do not list the key.
  int32_t FileIdOf(int32_t indicatorId) const;
  int32_t TableIdOf(int32_t fileId) const;

  // One refresh of the PF index and the table-update index: each is taken
  // only when its answer parses; false when either request or parse failed.
  bool RefreshIndex();

 private:
  PfSvr() = default;

  struct PfIndex {
    int32_t version = 0;
    std::unordered_map<int32_t, int32_t> iidToFile;
    std::unordered_map<int32_t, int32_t> fileToTable;
  };
  enum class IndexKind { kPf, kTabUpdate };

  static void OnTimer(void* service);
  // Asks for one index; true with the unpacked content, or with none when
  // the index held is current.
  bool RequestIndex(IndexKind kind, int32_t held, Mem::MemSlice& content);
  // The table's index made current; true with the file's entry in it, or
  // none when it does not list the file. The entry is looked up in the
  // index that was checked, under the same hold of the lock.
  bool CheckTableIndex(int32_t tableId, int32_t fileId, std::optional<TableIndexEntry>& entry);
  bool RequestTableIndex(int32_t tableId, int32_t held, int32_t fileId, std::optional<TableIndexEntry>& entry);
  // The piece file fetched whole or extended by a tail.
  bool RequestData(int32_t tableId, int32_t fileId, const CString& path, const TableIndexEntry& entry,
                   int32_t localVersion, uint32_t localLength);
  // Under m_lock: each listed table's key index file mapped to the table.
  void MapIndexFiles();
  // Under m_lock: the file's entry in the table index held for the table.
  std::optional<TableIndexEntry> FindEntry(int32_t tableId, int32_t fileId) const;

  mutable std::mutex m_lock;  // everything below but m_stopped and m_update
  CString m_root;
  CString m_address;
  PfIndex m_pf;
  UpdateIndex<TabUpdateIndexEntry> m_tabUpdate;
  UpdateIndex<TableIndexEntry> m_tableIndex;
  int32_t m_tableId = 0;  // whose table index m_tableIndex is; 0 none
  std::atomic<bool> m_stopped{true};
  // Held across a file's check and download, so that two updates of a file
  // never run at once (a tail applied twice would spoil it).
  std::mutex m_update;
};

}  // namespace Qn::Drive::Engine::FileSvr
