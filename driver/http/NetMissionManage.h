#pragma once
// The process-wide HTTP mission manager: missions queue in arrival order
// and six network threads carry them out, each on an internet session of
// its own. A synchronous caller waits for its mission's answer; an
// asynchronous mission's answer goes to its callback on the network thread.
// A mission's callbacks (its answer and its data callback) never run once
// its cancel has returned, so their context may go then. A callback must
// not wait for a thread that may cancel its mission.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "driver/http/CHttpRsp.h"
#include "driver/http/NetRequest.h"
#include "driver/http/NetSessionManage.h"
#include "driver/threading/Event.h"
#include "driver/threading/ThreadPoolEx.h"

namespace Qn::Drive::Http {

struct NetMission {
  int32_t id = 0;
  int32_t status = 0;  // 0 queued, 1 running, 2 done
  // Synchronous missions only: set when the answer is there or the mission is removed.
  std::shared_ptr<Threading::Event> completion;
  NetRequest request;
  CHttpRsp response;
};

class NetMissionManage {
 public:
  static constexpr int kNetThreads = 6;

  static NetMissionManage& GetInstance();

  // Starts the network threads and the session monitor; 0, logged, when
  // either cannot start, and 0 when the manager runs already.
  int Init();
  // Queues a copy of the mission and writes its id into it; 0 while stopping.
  int AddMission(NetMission& mission);
  // Waits for a synchronous mission's answer up to its time-out (a negative
  // time-out waits until the answer) and removes the mission. False when
  // the mission is gone, was cancelled, or did not finish in time.
  bool WaitMission(int32_t id, CHttpRsp& response);
  // Removes a queued or running mission; its answer is dropped. A callback
  // of the mission already running on another thread ends before this
  // returns; one running on this thread (the caller) runs to its end.
  void CancelMission(int32_t id);
  // Closes every session, drops every mission and stops the threads. A
  // waiting caller is released. An asynchronous mission not cancelled
  // meanwhile still gets its answer on a network thread before this
  // returns: a running exchange fails at its closed session, a queued
  // mission gets an empty answer (status 0). Init may start the manager again.
  void UnInit();

  NetSessionManage& Sessions() { return m_sessions; }

  // The id issued after last: last + 1 in 32-bit two's complement, with 1
  // instead of 0, so ids run 1, 2, ... through the negative range.
  static int32_t NextMissionId(int32_t last);

 protected:
  // A test derives a manager of its own to move the id counter, and stops
  // it before it ends. The process's manager is never destroyed.
  NetMissionManage() = default;
  ~NetMissionManage() = default;

  int32_t m_lastId = 0;  // the id issued last; with m_lock

 private:
  static DWORD NetThread(void* manager);
  // Waits for a queued mission, carries it out and delivers its answer;
  // once stopping, gives each queued mission a failed answer. False once
  // stopping with no mission queued.
  bool RunNext();
  void Deliver(int32_t id, CHttpRsp& response);
  // Marks a callback of the mission as running on this thread; false, and
  // nothing marked, when the mission is gone. The caller holds m_lock.
  bool EnterCallback(int32_t id);
  // Ends the mark and wakes the cancels that wait for it.
  void LeaveCallback(int32_t id);
  // A mission's data callback, run by GatedDataCallback on its network thread.
  struct DataGate {
    NetMissionManage* manager;
    int32_t id;
    DataCallback callback;
    void* context;
  };
  static int32_t GatedDataCallback(void* gate, uint32_t received, int32_t length);
  // The caller holds m_lock. The mission after it.
  std::unordered_map<int32_t, NetMission>::iterator RemoveMission(
      std::unordered_map<int32_t, NetMission>::iterator mission);

  std::mutex m_lock;
  std::deque<int32_t> m_pending;
  std::unordered_map<int32_t, NetMission> m_missions;
  // The missions whose callback runs, and on which thread.
  std::unordered_map<int32_t, std::thread::id> m_callbacks;
  std::condition_variable m_callbackEnded;  // with m_lock
  std::atomic<int> m_stopping{1};
  std::condition_variable m_queued;  // with m_lock: one thread per queued mission, all when stopping
  Threading::ThreadPoolEx m_threads;
  NetSessionManage m_sessions;
};

}  // namespace Qn::Drive::Http
