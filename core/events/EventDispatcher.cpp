#include "core/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace Qn::Core {

EventDispatcher* EventDispatcher::GetInstance() {
  static EventDispatcher* const instance = new EventDispatcher;
  return instance;
}

void EventDispatcher::FollowerList::Compact() {
  std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
}

EventDispatcher::ListPtr& EventDispatcher::ListOf(uint32_t id) {
  ListPtr& list = m_table[id];
  if (!list)
    list = std::make_shared<FollowerList>();
  return list;
}

bool EventDispatcher::Follow(uint32_t id, const Follower& follower) {
  std::lock_guard lock(m_lock);
  if (id == m_currentId)
    m_pending.push_back(follower);
  else
    ListOf(id)->entries.push_back({follower});
  return true;
}

bool EventDispatcher::OmitFunction(uint32_t id, const Follower& follower) {
  std::lock_guard lock(m_lock);
  const auto found = m_table.find(id);
  if (found == m_table.end())
    return false;
  FollowerList& list = *found->second;
  bool omitted = false;
  for (Entry& entry : list.entries) {
    if (!entry.removed && entry.follower == follower)
      entry.removed = omitted = true;
  }
  // A list being walked keeps its places until the walk ends.
  if (list.walks == 0)
    list.Compact();
  return omitted;
}

void EventDispatcher::Stimulate(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3) {
  std::lock_guard lock(m_lock);
  // Each raise has its own pending followers, so a nested raise neither takes
  // nor appends the outer one's.
  const uint32_t outerId = std::exchange(m_currentId, id);
  std::vector<Follower> outerPending = std::exchange(m_pending, {});
  const ListPtr list = ListOf(id);
  ++list->walks;

  // Runs also when a follower throws.
  struct Finish {
    EventDispatcher& bus;
    const ListPtr& list;
    uint32_t id;
    uint32_t outerId;
    std::vector<Follower>& outerPending;
    ~Finish() {
      if (--list->walks == 0)
        list->Compact();
      bus.m_currentId = outerId;
      const std::vector<Follower> added = std::exchange(bus.m_pending, std::move(outerPending));
      if (!added.empty()) {
        std::vector<Entry>& entries = bus.ListOf(id)->entries;
        for (const Follower& follower : added)
          entries.push_back({follower});
      }
    }
  } finish{*this, list, id, outerId, outerPending};

  // Followers added during the walk are not called in it; the entries are
  // copied because a follower may grow the list.
  const size_t count = list->entries.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = list->entries[i];
    if (!entry.removed && !entry.follower.empty())
      entry.follower(id, value1, value2, value3);
  }
}

bool EventDispatcher::RegisterID(uint32_t id) {
  std::lock_guard lock(m_lock);
  if (m_table.contains(id))
    return false;
  ListOf(id);
  return true;
}

bool EventDispatcher::IsRegisted(uint32_t id) {
  std::lock_guard lock(m_lock);
  return m_table.contains(id);
}

void EventDispatcher::UnRegisterID(uint32_t id) {
  std::lock_guard lock(m_lock);
  const auto found = m_table.find(id);
  if (found == m_table.end())
    return;
  // A raise walking the list calls none of its followers from now on.
  for (Entry& entry : found->second->entries)
    entry.removed = true;
  m_table.erase(found);
}

void EventDispatcher::testfuncFollow(uint32_t id, uint32_t, uint64_t, int64_t) {
  std::lock_guard lock(m_lock);
  m_testFollower = Follower(this, &EventDispatcher::testfunc3);
  Follow(id, m_testFollower);
}

void EventDispatcher::testfuncStimulate(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3) {
  Stimulate(id, value1, value2, value3);
}

void EventDispatcher::testfunc3(uint32_t, uint32_t, uint64_t, int64_t) {}

void EventDispatcher::testfunc4(uint32_t, uint32_t, uint64_t, int64_t) {}

}  // namespace Qn::Core
