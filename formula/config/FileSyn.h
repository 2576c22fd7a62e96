#pragma once
// The service configuration sync and the dates it publishes to the library:
// the latest data date and the latest report-period dates (yyyymmdd), and
// the calculation service's address of the last answer. They start at 0 (the
// address empty) in every run, whatever config.ini records; only an answer
// changes them. Readers read the date fields directly, from any thread.
//
// Once started, the worker thread posts the logged-in user's id to the
// service-list endpoint at the first tick and then once a period, with at
// most one request on its way; the answer, on a network thread, goes into
// config.ini and the fields (SaveCfg). Nothing in the library starts it.
#include <atomic>
#include <chrono>
#include <mutex>

#include "driver/http/CAsyncUpload.h"
#include "driver/http/CHttpRsp.h"
#include "driver/threading/Event.h"
#include "driver/threading/Thread.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class ResultStore;

class FileSyn {
 public:
  // Made on the first call and never destroyed: an answer may still reach
  // it from a network thread while the program ends.
  static FileSyn* GetInstance();

  FileSyn(const FileSyn&) = delete;
  FileSyn& operator=(const FileSyn&) = delete;
  // Stops the worker when it runs (EndWork).
  virtual ~FileSyn();

  // Runs proc (GetFile for the sync) on the worker thread with this object,
  // the first tick due at once. False, changing nothing, while a worker runs
  // or when none can start.
  bool StartWork(Qn::Drive::Threading::ThreadRoutine proc);
  // Asks the worker to stop, wakes it and joins it, then cancels the
  // request on its way, whose answer is then dropped. Nothing is killed, and
  // StartWork may run the sync again; the dates stay.
  void EndWork();
  // The worker: at each tick without a request on its way, posts
  // GetReq(userId); returns 1 once EndWork asks it to stop.
  static DWORD GetFile(void* instance);
  // Moves the next tick `seconds` from now (0: at once); the ticks after it
  // follow a period apart. StartWork sets it anew.
  void SetTimer(int seconds);

  // The request text <data><user id="id"/></data> of the XML wrapper; empty
  // for an empty id.
  CString GetReq(const CString& id);
  // Posts the text as UTF-16LE (an empty text as an empty body) to the
  // service-list endpoint; the answer goes to the callback on a network
  // thread. True when queued.
  bool GetAsyRet(const CString& request, Qn::Drive::Http::ResultCallback callback, void* context);
  // Posts the text and waits for the answer: its text, empty for an empty
  // request, a failed post, a status other than 200 or an empty body.
  CString DownLoad(const CString& request);
  // The answer to GetFile's request (context: the FileSyn): a body with
  // status 200 goes to SaveCfg; either way the next tick may post again.
  static void AsyncCallback(const Qn::Drive::Http::CHttpRsp& response, void* context);
  // Applies an answer text: the root's elements ip, fiscal to fiscal4 and
  // latest, each with its value in `val`, go into config.ini and the fields
  // (ip only when it is an http or https URL of at most 255 characters; the
  // dates as integer readings). A missing element or an empty val changes
  // nothing. When latest advances a date already published, the result
  // store is emptied first; a busy store postpones latest to the next
  // answer. False for an empty text or one that is no XML.
  bool SaveCfg(const CString& answer);

  // The calculation service's address of the last answer; empty until then.
  CString ServerAddress() const;

  std::atomic<int> latestDate{0};
  std::atomic<int> fiscalStand{0};             // business types 9 and 10
  std::atomic<int> fiscalBonus{0};             // 25
  std::atomic<int> fiscalForecast{0};          // 26
  std::atomic<int> fiscalPerformanceCast{0};   // 27
  std::atomic<int> fiscalExpress{0};           // 28

 protected:
  // The user of the saved login and [Dns] Address of config.ini.
  FileSyn();

  // The store that an advancing latest date empties.
  virtual ResultStore& Results();

  CString dnsAddress;  // the service-list endpoint
  Qn::Drive::Threading::Thread workerThread;
  CString userId;
  // Wakes the worker: set by EndWork, and by SetTimer so that the worker
  // takes the new tick; the worker resets it.
  Qn::Drive::Threading::Event stopEvent{true, false};
  // The time of the next tick; the worker's wait on stopEvent ends there.
  std::atomic<std::chrono::steady_clock::time_point> syncTimer{std::chrono::steady_clock::time_point{}};
  std::chrono::milliseconds syncPeriod{600000};
  std::atomic<int> requestPending{0};  // 1 while GetFile's request is on its way
  std::atomic<bool> stopRequested{false};
  Qn::Drive::Http::CAsyncUpload uploader;

 private:
  void Init();
  // [Dns] Address of config.ini, up to 255 characters.
  CString GetDnsAddress();
  // The worker's turn at a tick.
  void Tick();

  // The address is written on a network thread and read anywhere.
  mutable std::mutex addressLock;
  CString serverAddress;
};
