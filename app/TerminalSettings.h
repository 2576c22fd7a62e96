#pragma once
// The terminal's own keys of "AllUsers.INI", beside the ones it shares with
// the updater (app/common/INI4AllUsers.h).
//
// [Engine] MemoryLimitMB is the most megabytes the data engine's buffer pool
// may grow to for large data files (default 2048; at least its first 16 MB).
// [Quotes] MinuteService names the minute-bar service; a new file carries the
// key empty for the deployment to fill in.
#include <cstdint>

namespace Qn::App {

class INI4AllUsers;

// Chooses the terminal's form of the shared settings; before the first
// INI4AllUsers::GetInstance.
void UseTerminalSettings();
int32_t ReadEngineMemoryLimitMB(const INI4AllUsers& ini);

}  // namespace Qn::App
