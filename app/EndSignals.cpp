#include "app/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/common/Logger.h"
#include "platform/base/Thread.h"
#include "platform/gui/MessageQueue.h"

namespace Qn::App {

namespace {

constexpr unsigned char kStopWatching = 0;

// Where the handler hands the signal to the watching thread.
volatile sig_atomic_t g_signalPipe = -1;

// Only writes the signal's number: the watching thread does the rest.
void HandOver(int signal) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  if (write(g_signalPipe, &byte, 1) < 0) {
    // A full pipe holds signals enough already.
  }
  errno = saved;
}

}  // namespace

EndSignals::EndSignals() {
  if (pipe2(m_pipe, O_CLOEXEC) != 0)
    return;
  MSG msg;
  ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before the watcher posts
  const DWORD thread = GetCurrentThreadId();
  fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);  // the handler never waits
  g_signalPipe = m_pipe[1];
  m_watcher = std::thread([this, thread] { Watch(thread); });
  struct sigaction action{};
  action.sa_handler = HandOver;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &m_formerInt);
  sigaction(SIGTERM, &action, &m_formerTerm);
}

EndSignals::~EndSignals() {
  if (!m_watcher.joinable())
    return;
  sigaction(SIGINT, &m_formerInt, nullptr);
  sigaction(SIGTERM, &m_formerTerm, nullptr);
  const unsigned char stop = kStopWatching;
  while (write(m_pipe[1], &stop, 1) < 0 && errno == EINTR) {
  }
  m_watcher.join();
  g_signalPipe = -1;
  close(m_pipe[0]);
  close(m_pipe[1]);
}

void EndSignals::Watch(DWORD thread) {
  int first = 0;
  for (;;) {
    unsigned char signal = 0;
    const ssize_t got = read(m_pipe[0], &signal, 1);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0 || signal == kStopWatching)
      return;
    if (!first)
      first = signal;
    Logger::GetInstance()->Info(u"收到结束信号 %d，程序退出", static_cast<int>(signal));
    ::PostThreadMessage(thread, WM_QUIT, 128 + first, 0);
  }
}

}  // namespace Qn::App
