#pragma once
// The ex-file service: keeps the ex-files {root}{kind}\{id}.dat current
// against a two-level index. The ex-file index (exindex.dat) lists every kind
// with the version of its per-kind index ({kind}\{kind}.tat), which lists
// every file of the kind with the stamps its head must carry. The timer
// refreshes the ex-file index every 900 seconds; a file is checked only when
// asked for, on the caller's thread, and fetched whole or extended by a tail.
//
// Status of a check: 0 the file is current; -1 final: the kind or the id is
// not listed in a valid index, or the service sent a tail for a file that is
// not there; -2 worth a retry: a download failed, or an answer failed its
// check or could not be unpacked or saved.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "driver/engine/UpdateIndex.h"
#include "platform/base/CString.h"

namespace Qn::Drive::Engine::FileSvr {

class ExFileSvr {
 public:
  static constexpr int32_t kMissionPeriod = 900;  // seconds
  static constexpr int kStartTries = 3;
  static constexpr int kTimerTries = 4;

  // The process-wide service, never destroyed: the timer mission holds it.
  static ExFileSvr& GetInstance();

  // Takes the root and the address from the configuration table, makes the
  // root folder, registers the timer mission (once per process) and loads
  // the ex-file index from disk, then asks the service for a newer one, up to
  // 3 times. False, logged, when the folder cannot be made (no mission then)
  // or every try failed (the mission retries on schedule).
  bool Start();
  // Forgets both indexes; the timer mission gives up its tries.
  void Stop();

  // Brings file id of the kind current. A file of the loaded kind's index
  // found current is answered without holding the service lock; any other
  // check holds it throughout, downloads included. `path` is {root}{kind}\{id}.dat, or empty
  // when the check failed and no file of that name exists; `status` (may be
  // null) gets the status above.
  void CheckFile(int32_t kind, int32_t id, CString& path, int32_t* status);
  // The status of the last check.
  int32_t LastStatus() const { return m_lastStatus; }

 private:
  ExFileSvr() = default;

  enum class IndexSource { kDisk, kMemory };
  static void OnTimer(void* service);
  // One refresh of the ex-file index; from disk, the index held is first
  // read again from exindex.dat.
  bool RefreshIndex(IndexSource source);
  // Under the lock: the per-kind index of the kind loaded and current; the status.
  int32_t CheckKindIndex(int32_t kind);
  // Under the lock: the file current against the loaded per-kind index; the status.
  int32_t CheckData(int32_t kind, int32_t id, const CString& path);

  mutable std::mutex m_lock;  // everything below but m_stopped
  CString m_root;
  CString m_address;
  UpdateIndex<ExIndexEntry> m_exIndex;
  UpdateIndex<KindIndexEntry> m_kindIndex;
  std::optional<int32_t> m_loadedKind;  // the kind m_kindIndex belongs to
  std::atomic<int32_t> m_lastStatus{0};
  std::atomic<bool> m_stopped{true};
};

}  // namespace Qn::Drive::Engine::FileSvr
