#pragma once
// The intraday-history service: for each security an index of the days
// with intraday history (index\{securityId}.dat, int32 dates yyyymmdd), and
// for each day three files, the deals (.deal), a per-interval series (.hr5)
// and a further series (.mik), under {root}\{yyyy}\{m}\{d}\{securityId}\.
// Files are fetched whole, once: a local file is used as it is, and so is a
// local index that reads. A synchronous request downloads on the caller's
// thread; an asynchronous one answers from the local files at once and
// queues the missing ones for the service's worker thread.
//
// Statuses: 0 available (or queued), -1 a date the index does not cover or
// an answer that cannot be stored, -2 a failed download. A service without
// its folder or its address (not started, or none in the program's folders
// or the server list) downloads nothing and answers -2.
#include <cstdint>
#include <mutex>
#include <vector>

#include "driver/threading/Queue.h"
#include "driver/threading/Thread.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine::FileSvr {

// One queued background request.
struct HisRealReq {
  static constexpr int32_t kOneFile = 1;
  static constexpr int32_t kWholeDay = 2;

  int32_t securityId = 0;
  int32_t kind = -1;  // 0 index, 1 .deal, 2 .hr5, 3 .mik; -1 for a whole day
  int32_t date = 0;   // yyyymmdd
  int32_t type = kOneFile;
};

class HisRealSvr {
 public:
  // The entry value of a status that asks for a download on the caller's thread.
  static constexpr int kSynchronous = -3;

  // The process-wide service.
  static HisRealSvr* GetInstance();

  HisRealSvr() = default;
  ~HisRealSvr() { Stop(); }
  HisRealSvr(const HisRealSvr&) = delete;
  HisRealSvr& operator=(const HisRealSvr&) = delete;

  // Takes the intraday-history folder of the program's folders and the
  // history-quote address of the user's server list, and starts the worker.
  bool Start();
  // The same with the folder and address given. False when the worker cannot
  // start; a running worker is kept.
  bool Start(const CString& root, const CString& address);
  // Stops the worker after the request it is serving; the queue is kept.
  void Stop();

  // 1 and the local index path when the security's index is available;
  // 0 and an empty path otherwise.
  int IndexPath(int32_t securityId, CString& path);
  // One file of kind 0 to 3 of the day. Synchronous (null status, or
  // kSynchronous on entry): 1 with the path when the index holds some
  // positive date not after `date` and the file is there or fetched; 0 with
  // an empty path and the status otherwise. Asynchronous: 1 and status 0,
  // with the path when the file is there, else an empty path and the file
  // queued; the index is not consulted.
  int FilePath(int32_t kind, int32_t securityId, int32_t date, CString& path, int* status);
  // The .deal, .hr5 and .mik files of the day as elements 1 to 3 of four
  // (element 0 empty); the index must be available but is not searched for
  // the date. Asynchronous: 1, status 0, no paths, the day queued. On
  // failure 0, no paths and the status.
  int DayPaths(int32_t securityId, int32_t date, CStringArray& paths, int* status);

 private:
  static DWORD WorkerLoop(void* service);
  void Serve(const HisRealReq& request);
  void Enqueue(const HisRealReq& request);

  bool Configured() const { return !m_root.IsEmpty() && !m_address.IsEmpty(); }
  // Whether the service can answer at all; -2 into the status when it cannot.
  bool Answers(int* status) const;
  // The start of every synchronous call: the service answers and the
  // security's index is available; otherwise logged, with the status set.
  bool IndexReady(int32_t securityId, int* status);
  // The security's index loaded, from disk or the service; sets m_lastStatus.
  bool CheckIndex(int32_t securityId);
  // The file of the kind and date there, or fetched; sets m_lastStatus.
  bool CheckFile(int32_t kind, int32_t securityId, int32_t date);
  // The kind's answer to the query, checked and unpacked to the path; sets m_lastStatus on failure.
  bool Fetch(int32_t kind, int32_t securityId, const CString& url, const CString& path);

  CString m_root;  // ends in '\'; set before the worker starts
  CString m_address;

  std::mutex m_lock;  // the synchronous calls, downloads included
  std::vector<int32_t> m_dates;  // the loaded index; never empty when m_indexOf is set
  int32_t m_indexOf = 0;         // whose index m_dates is; 0 none
  int m_lastStatus = 0;

  std::mutex m_queueLock;
  TL::Queue<HisRealReq> m_queue;
  Threading::Thread m_worker;  // its event wakes it for the queue
};

}  // namespace Qn::Drive::Engine::FileSvr
