#pragma once
// The process-wide event bus: followers register for numbered events and are
// called synchronously, on the raising thread, before the raise returns.
//
// Every operation runs under one recursive lock, and a raise holds it while
// its followers run: raises from different threads are serialised, and a
// follower may call back into the bus (follow, omit, raise) on its own thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/events/FastDelegate.h"

namespace Qn::Core {

class EventDispatcher {
 public:
  // Called with the event id and the event's three values.
  using Follower = Delegate::FastDelegate4<uint32_t, uint32_t, uint64_t, int64_t>;

  // Created on first use and never destroyed, so that destructors running at
  // process exit can still omit their followers.
  static EventDispatcher* GetInstance();

  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Adds the follower at the end of the id's list (registering the id); a
  // follower added to the id being raised joins after that raise. Always true.
  bool Follow(uint32_t id, const Follower& follower);
  // Removes every copy of the follower from the id's list; true when there was one.
  bool OmitFunction(uint32_t id, const Follower& follower);
  // Calls the id's followers in order. An id nobody registered is registered
  // and nobody is called. A follower's exception ends the raise and reaches
  // the raiser, with the bus left consistent and unlocked.
  void Stimulate(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  // False, changing nothing, for a registered id.
  bool RegisterID(uint32_t id);
  bool IsRegisted(uint32_t id);
  // Drops the id with its followers.
  void UnRegisterID(uint32_t id);

  // Self-check: follows the id with testfunc3.
  void testfuncFollow(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void testfuncStimulate(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void testfunc3(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void testfunc4(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);

 protected:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;

 private:
  struct Entry {
    Follower follower;
    bool removed = false;  // omitted while a raise walks the list
  };
  // Shared with the raises walking it, so that unregistering the id during a
  // raise never frees the list under the walk.
  struct FollowerList {
    std::vector<Entry> entries;
    int walks = 0;
    void Compact();
  };
  using ListPtr = std::shared_ptr<FollowerList>;

  ListPtr& ListOf(uint32_t id);

  std::recursive_mutex m_lock;
  uint32_t m_currentId = 0;       // the id being raised; 0 when none is
  std::vector<Follower> m_pending;  // followers added for m_currentId during its raise
  std::map<uint32_t, ListPtr> m_table;
  Follower m_testFollower;
};

}  // namespace Qn::Core
