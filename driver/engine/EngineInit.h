#pragma once
// The start and stop sequence of the data engine: system log, buffer pool,
// HTTP sessions and network threads, timer thread, configuration table and
// the update services.
#include <cstdint>

namespace Qn::Drive::Engine {

class CEngineInit {
 public:
  // The buffer pool's first block; it grows by further blocks up to the memory limit.
  static constexpr unsigned kArenaSize = 16'777'216;
  static constexpr int32_t kDefaultMemoryLimitMB = 2048;
  static constexpr int32_t kLogSizeLimit = 2'097'152;

  // The most megabytes the buffer pool may take, from the next Init on (the
  // program's [Engine] MemoryLimitMB); below 16 the pool keeps to its first block.
  static void SetMemoryLimitMB(int32_t megabytes);

  // 1 when the engine runs. 0 when the buffer pool or the network layer
  // cannot start (logged); nothing is left started then, so the start may be
  // tried again. A timer thread or a service that cannot start is only
  // logged. Ends by asking the timer thread to look at its missions.
  static int Init();
  // Stops the network layer (once) and then the timer thread, after the mission it is running.
  static void UnInit_Net();
  // Stops the update services, releases the buffer pool and closes the system log.
  static void UnInt_Service();

 private:
  static void StartServices();
  static void StopServices();
};

}  // namespace Qn::Drive::Engine
