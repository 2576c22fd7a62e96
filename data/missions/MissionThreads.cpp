#include "data/missions/MissionThreads.h"

#include <utility>

#include "data/missions/SecurityDataSrv.h"
#include "data/missions/SecurityDataSrvMulti.h"
#include "driver/io/CLog.h"

namespace Qn::Data {

namespace {

using Drive::IO::CLog;

// Threads that did not end when asked. They are never freed, since their
// loops still use them; a process that exits does not wait for them.
void Leave(MissionThreadPtr thread) {
  static auto* lock = new std::mutex;
  static auto* left = new std::vector<MissionThreadPtr>;
  const std::lock_guard hold(*lock);
  left->push_back(std::move(thread));
}

}  // namespace

bool MissionThreads::Start(const CString& iniPath) {
  const MissionIni ini(iniPath);
  {
    const std::lock_guard hold(m_lock);
    m_stopping = false;
  }
  switch (ini.Number(u"thread_mode", u"mode")) {
    case 0:
      StartMissionThreads(ini);
      return true;
    case 1:
      StartListThreads(ini);
      return true;
    default:
      return false;
  }
}

void MissionThreads::StartMissionThreads(const MissionIni& ini) {
  const int32_t count = ini.Number(u"mission", u"count");
  for (int32_t n = 1; n <= count; ++n) {
    MissionThreadSettings settings;
    if (!ReadSingleMission(ini, n, settings))
      continue;
    if (MissionThreadPtr thread = SecurityDataSrv::Create(settings, this))
      Put(std::move(thread), true);
  }
}

void MissionThreads::StartListThreads(const MissionIni& ini) {
  const int32_t count = ini.Number(u"thread", u"count");
  for (int32_t n = 1; n <= count; ++n) {
    MissionThreadSettings settings;
    if (!ReadListThread(ini, n, settings))
      continue;
    if (MissionThreadPtr thread = SecurityDataSrvMulti::Create(settings, this))
      Put(std::move(thread), true);
  }
}

void MissionThreads::Put(MissionThreadPtr thread, bool keepDuplicate) {
  MissionThreadPtr refused;
  {
    const std::lock_guard hold(m_lock);
    auto& map = m_maps[static_cast<size_t>(thread->Type())];
    const int32_t index = thread->Index();
    if (!map.contains(index))
      map.emplace(index, std::move(thread));
    else if (keepDuplicate)
      m_aside.push_back(std::move(thread));
    else
      refused = std::move(thread);
  }
  // Stopped and joined outside the lock.
}

MissionThreadPtr MissionThreads::Take(const SecurityDataThread* thread) {
  const std::lock_guard hold(m_lock);
  auto& map = m_maps[static_cast<size_t>(thread->Type())];
  const auto held = map.find(thread->Index());
  if (held != map.end() && held->second.get() == thread) {
    MissionThreadPtr taken = std::move(held->second);
    map.erase(held);
    return taken;
  }
  for (auto aside = m_aside.begin(); aside != m_aside.end(); ++aside)
    if (aside->get() == thread) {
      MissionThreadPtr taken = std::move(*aside);
      m_aside.erase(aside);
      return taken;
    }
  return nullptr;
}

SecurityDataThread* MissionThreads::Find(int32_t type, int32_t index) {
  if (type < 0 || type >= kSlots)
    return nullptr;
  const std::lock_guard hold(m_lock);
  const auto& map = m_maps[static_cast<size_t>(type)];
  const auto held = map.find(index);
  return held == map.end() ? nullptr : held->second.get();
}

int32_t MissionThreads::Count() {
  const std::lock_guard hold(m_lock);
  size_t count = m_aside.size();
  for (const auto& map : m_maps)
    count += map.size();
  return static_cast<int32_t>(count);
}

void MissionThreads::Restart(SecurityDataThread& failing) {
  MissionThreadSettings settings = failing.Settings();
  const std::lock_guard hold(m_lock);
  if (m_stopping)
    return;
  m_workers.emplace_back([this, thread = &failing, settings = std::move(settings)] { RestartWorker(thread, settings); });
}

void MissionThreads::RestartWorker(const SecurityDataThread* failing, MissionThreadSettings settings) {
  MissionThreadPtr taken = Take(failing);
  if (!taken)
    return;
  const bool ended = taken->Join(kJoinMs);
  if (!ended)
    CLog::Write(u"pfnThreadProcResetRoot[%d]", settings.index);
  CLog::Write(u"盘中实时任务线程超时，重新启动[SecurityDataThread][%d]", settings.index);
  bool stopping = false;
  {
    const std::lock_guard hold(m_lock);
    stopping = m_stopping;
  }
  MissionThreadPtr fresh = stopping ? nullptr : taken->Recreate(settings);
  if (!ended)
    Leave(std::move(taken));
  if (fresh)
    Put(std::move(fresh), false);
}

void MissionThreads::StopAll() {
  std::vector<std::thread> workers;
  {
    const std::lock_guard hold(m_lock);
    m_stopping = true;
    workers.swap(m_workers);
  }
  for (std::thread& worker : workers)
    worker.join();
  std::vector<std::pair<int32_t, MissionThreadPtr>> threads;
  {
    const std::lock_guard hold(m_lock);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      for (auto& [index, thread] : m_maps[static_cast<size_t>(slot)])
        threads.emplace_back(slot, std::move(thread));
      m_maps[static_cast<size_t>(slot)].clear();
    }
    for (MissionThreadPtr& thread : m_aside)
      threads.emplace_back(thread->Type(), std::move(thread));
    m_aside.clear();
  }
  // All are asked first, so that their waits run together.
  for (auto& [slot, thread] : threads)
    thread->RequestStop();
  for (auto& [slot, thread] : threads)
    JoinOrLeave(std::move(thread), u"SecurityDataMem::SecurityOnlyEndTrade[%d] 强制停止盘中实时任务线程", slot);
}

void MissionThreads::JoinOrLeave(MissionThreadPtr thread, const char16_t* lateLine, int32_t number) {
  if (thread->Join(kJoinMs))
    return;
  CLog::Write(lateLine, number);
  Leave(std::move(thread));
}

}  // namespace Qn::Data
