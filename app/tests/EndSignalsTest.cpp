// Ctrl+C and SIGTERM end the thread's message loop with 128 + the signal;
// a second signal while it ends asks again and never ends the process
// itself; afterwards the signals are handled as before.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "app/EndSignals.h"
#include "driver/tests/EngineHome.h"
#include "platform/gui/MessageQueue.h"

namespace {

using Qn::App::EndSignals;

// The loop's end: the quit's status; -1 when none came in ten seconds.
int QuitStatusOfEndSignal() {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT)
        return static_cast<int>(msg.wParam);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(EndSignalsTest, ASignalEndsTheLoopAndTheFormerHandlingComesBack) {
  EngineHome();  // the log's folder
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    struct sigaction before{};
    sigaction(signal, nullptr, &before);
    {
      const EndSignals handled;
      raise(signal);
      EXPECT_EQ(QuitStatusOfEndSignal(), 128 + signal);
    }
    struct sigaction after{};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

// A second signal while the program ends (the Ctrl+C of an impatient user)
// asks for the end again, with the first one's status, for a loop that
// kept the first request to itself. It once ended the process at once,
// before the exit's logout.
TEST(EndSignalsTest, ASecondSignalAsksAgainAndNeverCutsTheEndShort) {
  EngineHome();
  const EndSignals handled;
  raise(SIGTERM);
  EXPECT_EQ(QuitStatusOfEndSignal(), 128 + SIGTERM);
  raise(SIGINT);
  EXPECT_EQ(QuitStatusOfEndSignal(), 128 + SIGTERM);
}

}  // namespace
