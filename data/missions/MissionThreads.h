#pragma once
// The intraday mission threads of the data layer, in 256 maps (one per type
// slot) from the thread's index to the thread, with the caches the missions
// fill. The holder of the data layer (SecurityDataMem) keeps one and calls
// Start from StartMissions and StopAll from StopMissionThreads.
//
// The maps own their threads. A second mode-0 mission with a type and index
// already held is started too and kept aside, so that StopAll stops it with
// the others. A thread that fails too often is replaced by a restart worker
// (Restart), which joins the failing thread before it makes the new one.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "data/missions/BondValuationCache.h"
#include "data/missions/SecurityDataThread.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class MissionThreads {
 public:
  static constexpr int32_t kSlots = 256;
  static constexpr int32_t kJoinMs = 30000;

  MissionThreads() = default;
  ~MissionThreads() { StopAll(); }
  MissionThreads(const MissionThreads&) = delete;
  MissionThreads& operator=(const MissionThreads&) = delete;

  // Starts the threads "data_mission.ini" at the path describes: [thread_mode]
  // mode "0" one per mission, "1" one per mission list. False for any other mode.
  bool Start(const CString& iniPath);
  // Asks every thread to stop, then joins each for up to 30 s; a thread still
  // alive then is logged and left running (never ended by force). The maps are
  // empty afterwards; restart workers are joined first and make no new thread.
  void StopAll();
  // Replaces the failing thread, on a worker thread, by a new one of its
  // class with its settings, unless stopping.
  void Restart(SecurityDataThread& failing);

  // The thread of the slot under the index; null when none.
  SecurityDataThread* Find(int32_t type, int32_t index);
  // Threads held, those kept aside included.
  int32_t Count();
  BondValuationCache& BondValuations() { return m_bonds; }

 private:
  void StartMissionThreads(const MissionIni& ini);
  void StartListThreads(const MissionIni& ini);
  // Into the map of its type under its index, or aside when the key holds one.
  void Put(MissionThreadPtr thread, bool keepDuplicate);
  // Takes the thread out of the maps (or from aside); null when not held.
  MissionThreadPtr Take(const SecurityDataThread* thread);
  void RestartWorker(const SecurityDataThread* failing, MissionThreadSettings settings);
  // Joins the thread for up to 30 s; logs and leaves it running when it does not end.
  static void JoinOrLeave(MissionThreadPtr thread, const char16_t* lateLine, int32_t number);

  std::mutex m_lock;  // guards everything below
  std::array<std::map<int32_t, MissionThreadPtr>, kSlots> m_maps;
  std::vector<MissionThreadPtr> m_aside;
  std::vector<std::thread> m_workers;
  bool m_stopping = false;
  BondValuationCache m_bonds;
};

}  // namespace Qn::Data
