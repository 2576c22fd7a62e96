#pragma once
// Keeps the quote clock of every market in the data folder while the
// stand-in runs (KeptClock.h): a thread writes it once a second when it has
// moved, and Stop writes it a last time, so that a run ended hard loses at
// most the last second, which the next run's margin covers.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "services/MarketClockService.h"

namespace Qn::Services {

class ClockKeeper {
 public:
  // Starts keeping; `clock` outlives the keeper.
  ClockKeeper(const MarketClockService& clock, std::string dataFolder);
  ~ClockKeeper();
  ClockKeeper(const ClockKeeper&) = delete;
  ClockKeeper& operator=(const ClockKeeper&) = delete;

  // Ends the thread and writes the clock as it stands now. Once is enough;
  // the destructor stops a keeper still running.
  void Stop();

 private:
  void Keep();
  void Write();  // the clock, when it differs from the last written

  const MarketClockService& m_clock;
  const std::string m_folder;
  std::mutex m_lock;  // guards m_stop
  std::condition_variable m_wake;
  bool m_stop = false;
  std::string m_written;  // the text last written; only the keeping thread and Stop after the join touch it
  bool m_failed = false;  // a failed write was reported
  std::thread m_thread;
};

}  // namespace Qn::Services
