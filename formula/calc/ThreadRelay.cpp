#include "formula/calc/ThreadRelay.h"

#include <map>
#include <mutex>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

constexpr const char16_t* kRelayClass = u"QnThreadRelay";
constexpr UINT kRunTasksMessage = WM_APP + 0x130;

// The relay of every current ticket; its lock also guards the relays'
// tickets and queues.
struct RelayRegistry {
  std::mutex lock;
  std::map<uintptr_t, ThreadRelay*> relays;
  uintptr_t lastTicket = 0;
};

RelayRegistry& Registry() {
  static RelayRegistry registry;
  return registry;
}

void RegisterRelayClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASS wc{};
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = kRelayClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

ThreadRelay::ThreadRelay(void* owner) : m_owner(owner) {
  RegisterRelayClass(&ThreadRelay::WindowProc);
  // Never shown: it only receives the wake-ups.
  m_window = CreateWindowEx(0, kRelayClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ThreadRelay::~ThreadRelay() {
  Withdraw();
  if (m_window) DestroyWindow(m_window);
}

uintptr_t ThreadRelay::Renew() {
  RelayRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  registry.relays.erase(m_ticket);
  m_tasks.clear();
  m_ticket = ++registry.lastTicket;
  registry.relays.emplace(m_ticket, this);
  return m_ticket;
}

void ThreadRelay::Withdraw() {
  RelayRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  registry.relays.erase(m_ticket);
  m_tasks.clear();
  m_ticket = 0;
}

bool ThreadRelay::Post(uintptr_t ticket, Task task) {
  RelayRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  const auto found = registry.relays.find(ticket);
  if (found == registry.relays.end()) return false;
  ThreadRelay& relay = *found->second;
  // One wake-up for a batch: with tasks queued, one is pending already.
  if (relay.m_tasks.empty()) PostMessage(relay.m_window, kRunTasksMessage, 0, 0);
  relay.m_tasks.emplace_back(ticket, std::move(task));
  return true;
}

bool ThreadRelay::Stopped(uintptr_t ticket) {
  RelayRegistry& registry = Registry();
  const std::lock_guard guard(registry.lock);
  return registry.relays.count(ticket) == 0;
}

void ThreadRelay::RunTasks() {
  for (;;) {
    Task task;
    {
      RelayRegistry& registry = Registry();
      const std::lock_guard guard(registry.lock);
      if (m_tasks.empty()) return;
      if (m_tasks.front().first == m_ticket) task = std::move(m_tasks.front().second);
      m_tasks.pop_front();
    }
    // A task may renew or withdraw the ticket; the relay itself stays.
    if (task) task(m_owner);
  }
}

LRESULT ThreadRelay::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunTasksMessage) return DefWindowProc(hwnd, message, wParam, lParam);
  if (auto* relay = reinterpret_cast<ThreadRelay*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) relay->RunTasks();
  return 0;
}
