/*
 * A background thread saves the market clock at once and then about every second until Stop wakes
 * it, joins it and saves a last time.
 */
#include "services/ClockKeeper.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "services/KeptClock.h"

namespace Qn::Services {

// The thread is the last member declared, so Keep starts with the others already built.
ClockKeeper::ClockKeeper(const MarketClockService& clock, std::string dataFolder)
    : m_clock(clock), m_folder(std::move(dataFolder)), m_thread([this] { Keep(); }) {}

ClockKeeper::~ClockKeeper() { Stop(); }

void ClockKeeper::Stop() {
  if (!m_thread.joinable())
    return;
  {
    const std::lock_guard guard(m_lock);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
  Write();
}

void ClockKeeper::Keep() {
  for (;;) {
    Write();
    std::unique_lock hold(m_lock);
    if (m_wake.wait_for(hold, std::chrono::seconds(1), [this] { return m_stop; }))
      return;
  }
}

void ClockKeeper::Write() {
  const MarketClock now = m_clock.Clock();
  const std::string text = ClockText(now);
  // A failed write leaves m_written alone, so the next round tries again.
  if (text == m_written)
    return;
  if (WriteKeptClock(m_folder, now)) {
    m_written = text;
  } else if (!m_failed) {
    m_failed = true;
    std::fprintf(stderr, "qn_services: cannot keep the quote clock in %s\n", m_folder.c_str());
  }
}

}  // namespace Qn::Services
