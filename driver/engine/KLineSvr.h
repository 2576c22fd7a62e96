#pragma once
// The K-line service: keeps the daily K-line files of securities current,
// {root}{securityId}.day, a 32-byte blk_KLine_File_Header followed by 48-byte
// bars. Its index (Kindex.dat) gives every security's file version and size;
// the timer refreshes it every 600 seconds. A caller asks for a security's
// bytes either synchronously (fetched on its thread) or asynchronously: it
// gets the local copy at once, the download thread fetches the newest
// request only and raises EVT_KLINE_DOWNLOADED, and the next asynchronous
// request for that security gets the new bytes once.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "driver/engine/FileHeads.h"
#include "driver/engine/TimerMission.h"
#include "driver/engine/UpdateIndex.h"
#include "driver/mem/MemSlice.h"
#include "driver/threading/Queue.h"
#include "driver/threading/Thread.h"
#include "platform/base/CString.h"

namespace Qn::Drive::Engine::FileSvr {

// Raised after an asynchronous download, sub id the security, value 0 (new
// bytes merged and saved), -1 (the answer could not be used, or the merged
// bytes could not be saved) or -2 (the download failed).
constexpr uint32_t EVT_KLINE_DOWNLOADED = 100;

enum KLineCacheState : int32_t {
  KLINE_QUEUED = 0,       // waits for the download thread
  KLINE_DOWNLOADING = 1,  // the download thread fetches it
  KLINE_READY = 2,        // merged bytes not handed out yet
};

struct KLineCacheEntry {
  int32_t securityId = 0;
  Mem::MemSlice data;  // a whole day file, head included; may be empty
  int32_t state = KLINE_QUEUED;
};

class KLineSvr {
 public:
  static constexpr int32_t kMissionPeriod = 600;  // seconds between index refreshes

  // The process-wide service, never destroyed (the timer mission keeps a pointer to it).
  static KLineSvr& GetInstance();

  KLineSvr() = default;
  ~KLineSvr() { Stop(); }
  KLineSvr(const KLineSvr&) = delete;
  KLineSvr& operator=(const KLineSvr&) = delete;

  // Starts the download thread, keeps the folder (a trailing '\' added) and
  // the service's address, registers the index refresh one period from now
  // (once per missions list), then refreshes the index from disk up to 3
  // times. False when the thread cannot start (nothing changed or registered
  // then) or every refresh failed; requests are served from then on either way.
  bool Start(const WCHAR* root, const WCHAR* address, TimerMissions& missions);
  // The same with the HisHqPath and KLineUrl entries of the configuration table.
  bool Start(TimerMissions& missions);
  // Refuses requests from now on, forgets index, cache and queue, and joins
  // the download thread (after the request it is sending, if any).
  void Stop();

  // The bytes of the security's day file, head included, into `data`.
  // *status -3 (or no status) asks for a synchronous request, any other
  // value for an asynchronous one. 0 while stopped (status untouched); 0
  // with status -1 when the index does not list the security; otherwise 1
  // with status 0, or -2 when a synchronous download or its merge failed
  // (data is then the valid local copy, or empty).
  int GetBuf(int32_t securityId, Mem::MemSlice& data, int* status);

  // The timer's refresh: up to 5 tries, fewer once stopped. Any thread may
  // refresh while another starts, stops or refreshes the service: an answer
  // is taken only while the index it was asked for is still held (otherwise
  // the try is made again, with the index held then).
  void RefreshOnTimer();

 private:
  enum class IndexSource { Disk, Memory };
  enum class MergeResult { Failed, Saved, NotSaved };

  static void RunMission(void* service);
  static DWORD DownloadLoop(void* service);

  bool RefreshIndex(IndexSource source);
  // One turn of the download thread: the queued security fetched and merged.
  void DownloadNext();
  // The valid local day file of the security; empty when there is none.
  Mem::MemSlice ReadLocal(int32_t securityId) const;
  // The answer to a file request merged with the local bytes into `merged`
  // and saved; under the lock.
  MergeResult Merge(int32_t securityId, const Mem::MemSlice& local, const Mem::MemSlice& body,
                    Mem::MemSlice& merged);
  MergeResult Save(int32_t securityId, const Mem::MemSlice& data, const WCHAR* failure) const;

  std::atomic<bool> m_stopped{true};

  std::mutex m_lock;  // guards everything below
  CString m_root;
  CString m_address;
  // Moves on at each change of the index, the folder or the address (a
  // start, a stop, a refresh taken): a refresh takes its answer only while
  // the turn it asked in lasts.
  uint64_t m_indexTurn = 0;
  int32_t m_currentSecurity = 0;
  UpdateIndex<KLineIndexEntry> m_index;
  std::unordered_map<int32_t, KLineCacheEntry> m_cache;
  TL::Queue<int32_t> m_queue;  // never more than one id: each request empties it first

  Threading::Thread m_thread;  // manual-reset event
};

}  // namespace Qn::Drive::Engine::FileSvr
