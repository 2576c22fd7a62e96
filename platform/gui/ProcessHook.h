#pragma once
// A process-wide replaceable function (the answer to a dialog), set and read
// under a lock from any thread.
#include <mutex>
#include <utility>

template <class Hook>
class ProcessHook {
 public:
  // Answers the previous hook.
  Hook Set(Hook hook) {
    std::lock_guard<std::mutex> guard(m_lock);
    return std::exchange(m_hook, std::move(hook));
  }
  Hook Get() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_hook;
  }

 private:
  std::mutex m_lock;
  Hook m_hook;
};
