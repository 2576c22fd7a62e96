#include "driver/http/NetMissionManage.h"

#include "driver/http/CHttpGet.h"
#include "driver/http/CHttpPost.h"
#include "driver/io/CLog.h"
#include "driver/io/LogRedact.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Drive::Http {

using IO::CLog;

NetMissionManage& NetMissionManage::GetInstance() {
  // Never destroyed: the engine stop's UnInit ends the threads, and a
  // program that exits without it neither waits for them nor pulls the
  // manager from under them.
  static NetMissionManage& instance = *new NetMissionManage;
  return instance;
}

int32_t NetMissionManage::NextMissionId(int32_t last) {
  const uint32_t next = static_cast<uint32_t>(last) + 1u;
  return next == 0 ? 1 : static_cast<int32_t>(next);
}

int NetMissionManage::Init() {
  if (!m_stopping)
    return 0;
  {
    const std::lock_guard lock(m_lock);
    m_stopping = 0;
  }
  if (!m_threads.Init(NetThread, this, kNetThreads)) {
    CLog::Write(u"fail to init net-thread.");
    m_stopping = 1;
    return 0;
  }
  if (!m_sessions.StartMonitor()) {
    CLog::Write(u"fail to init session monitor.");
    UnInit();
    return 0;
  }
  return 1;
}

int NetMissionManage::AddMission(NetMission& mission) {
  {
    const std::lock_guard lock(m_lock);
    if (m_stopping)
      return 0;
    NetMission queued = mission;
    if (!queued.request.callback)
      queued.completion = std::make_shared<Threading::Event>(true, false);
    // After a wrap an id may still be in use: a mission still in the table,
    // or one whose callback runs.
    do
      m_lastId = NextMissionId(m_lastId);
    while (m_missions.count(m_lastId) || m_callbacks.count(m_lastId));
    queued.id = m_lastId;
    queued.status = 0;
    m_pending.push_back(queued.id);
    m_missions.insert_or_assign(queued.id, std::move(queued));
    mission.id = m_lastId;
  }
  // After the lock, so that the woken thread does not wait for it at once.
  m_queued.notify_one();
  return 1;
}

bool NetMissionManage::WaitMission(int32_t id, CHttpRsp& response) {
  response.Dispose();
  std::shared_ptr<Threading::Event> completion;
  int32_t timeout = -1;
  {
    const std::lock_guard lock(m_lock);
    const auto found = m_missions.find(id);
    if (found == m_missions.end() || !found->second.completion)
      return false;
    completion = found->second.completion;
    timeout = found->second.request.timeout;
  }
  completion->Wait(timeout);
  const std::lock_guard lock(m_lock);
  const auto found = m_missions.find(id);
  if (found == m_missions.end())
    return false;
  const int32_t status = found->second.status;
  if (status == 2)
    response = found->second.response;
  else if (status == 1)
    CLog::Write(u"Remove net-mission %ld.(timeout).", id);
  else
    CLog::Write(u"Remove net-mission(%ld) before handle.", id);
  m_missions.erase(found);
  return status == 2;
}

void NetMissionManage::CancelMission(int32_t id) {
  std::unique_lock lock(m_lock);
  if (const auto found = m_missions.find(id); found != m_missions.end()) {
    switch (found->second.status) {
      case 0:
        RemoveMission(found);
        break;
      case 1:
        m_sessions.CancelSession(id);
        RemoveMission(found);
        CLog::Write(u"Cancel net-Mission:%d.", id);
        break;
      default:
        break;  // done: its synchronous caller collects it
    }
  }
  // With the mission gone no callback of it starts; one under way on
  // another thread still touches its context until it returns.
  const auto runsElsewhere = [&] {
    const auto running = m_callbacks.find(id);
    return running != m_callbacks.end() && running->second != std::this_thread::get_id();
  };
  if (!runsElsewhere())
    return;
  CLog::Write(u"net-Mission %d waits for its callback.", id);
  m_callbackEnded.wait(lock, [&] { return !runsElsewhere(); });
}

void NetMissionManage::UnInit() {
  {
    const std::lock_guard lock(m_lock);
    if (m_stopping)
      return;
    m_stopping = 1;
    // A synchronous caller is released at once. An asynchronous mission
    // stays: the network threads give each its answer, failed, before they
    // end, so that its callback frees what it holds.
    for (auto mission = m_missions.begin(); mission != m_missions.end();)
      mission = mission->second.completion ? RemoveMission(mission) : std::next(mission);
  }
  // Closed once the manager is marked stopping: a thread the closing frees
  // then drops the queued missions rather than starting them.
  m_sessions.CloseAll();
  m_queued.notify_all();
  m_threads.UnInit();
  m_sessions.StopMonitor();
}

std::unordered_map<int32_t, NetMission>::iterator NetMissionManage::RemoveMission(
    std::unordered_map<int32_t, NetMission>::iterator mission) {
  if (mission->second.completion)
    mission->second.completion->Set();  // its waiting caller finds it gone
  return m_missions.erase(mission);
}

DWORD NetMissionManage::NetThread(void* manager) {
  NetMissionManage& self = *static_cast<NetMissionManage*>(manager);
  // Between missions the thread keeps no pointer a callback was handed.
  while (self.RunNext())
    LetGoOfThreadHolds();
  return 0;
}

bool NetMissionManage::RunNext() {
  int32_t id = 0;
  NetRequest request;
  CHttpRsp response;
  {
    std::unique_lock lock(m_lock);
    m_queued.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
    if (m_pending.empty())
      return false;  // stopping, and every queued mission answered
    id = m_pending.front();
    m_pending.pop_front();
    const auto found = m_missions.find(id);
    if (found == m_missions.end())
      return true;  // cancelled while queued, or a synchronous one the stop released
    if (m_stopping) {
      lock.unlock();
      CLog::Write(u"(No.%d)dropped: the manager stops.", id);
      Deliver(id, response);  // empty: status 0, no body
      return true;
    }
    found->second.status = 1;
    request = found->second.request;
    response = found->second.response;
  }
  // The data callback runs only while the mission is there, as its answer does.
  DataGate gate{this, id, request.progress.dataCallback, request.progress.dataContext};
  if (gate.callback) {
    request.progress.dataCallback = &NetMissionManage::GatedDataCallback;
    request.progress.dataContext = &gate;
  }
  if (NetSession* session = m_sessions.RequestSession(id, request.timeout)) {
    const NetProxy proxy = m_sessions.GetProxy();
    const auto failed = [&](const WCHAR* format) {
      CLog::Write(format, id, Log::RedactUrl(request.url), static_cast<uint32_t>(response.StatusCode()));
      // An answer that broke off after its 200 status is no answer: its
      // empty body would pass for current data.
      if (response.IsSuccess())
        response.Dispose();
    };
    if (request.post) {
      CHttpPost exchange;
      if (!exchange.OnOpen(session, request, proxy, response, request.body.DataPtr(), request.body.Size()))
        failed(u"(No.%d), fail to post: %s.(%u)");
      exchange.Close();
    } else {
      CHttpGet exchange;
      if (!exchange.OnOpen(session, request, proxy, response))
        failed(u"(No.%d), fail to get: %s.(%u)");
      exchange.Close();
    }
    m_sessions.ReleaseSession(id);
  } else {
    CLog::Write(u"(No.%d)fail to alloc session.", id);
  }
  Deliver(id, response);
  return true;
}

void NetMissionManage::Deliver(int32_t id, CHttpRsp& response) {
  std::unique_lock lock(m_lock);
  const auto found = m_missions.find(id);
  if (found == m_missions.end())
    return;  // cancelled, given up or shut down meanwhile
  NetMission& mission = found->second;
  if (const ResultCallback callback = mission.request.callback) {
    void* const context = mission.request.context;
    EnterCallback(id);
    m_missions.erase(found);
    lock.unlock();
    callback(response, context);
    LeaveCallback(id);
    return;
  }
  mission.response = response;
  mission.status = 2;
  // Set after the lock, which the woken caller takes first; the event
  // outlives the mission that caller then removes.
  const std::shared_ptr<Threading::Event> completion = mission.completion;
  lock.unlock();
  completion->Set();
}

bool NetMissionManage::EnterCallback(int32_t id) {
  if (!m_missions.count(id))
    return false;
  m_callbacks[id] = std::this_thread::get_id();
  return true;
}

void NetMissionManage::LeaveCallback(int32_t id) {
  {
    const std::lock_guard lock(m_lock);
    m_callbacks.erase(id);
  }
  m_callbackEnded.notify_all();
}

int32_t NetMissionManage::GatedDataCallback(void* gate, uint32_t received, int32_t length) {
  const auto& [manager, id, callback, context] = *static_cast<const DataGate*>(gate);
  {
    const std::lock_guard lock(manager->m_lock);
    if (!manager->EnterCallback(id))
      return 0;  // cancelled: the transfer stops
  }
  const int32_t answer = callback(context, received, length);
  manager->LeaveCallback(id);
  return answer;
}

}  // namespace Qn::Drive::Http
