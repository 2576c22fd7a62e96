#pragma once
// The program folder of the tests that build the process-wide folders and
// user records, and the user's server list in it.
#include <string>

#include "platform/base/tests/TempFolder.h"

// A temporary folder that QN_HOME names from the first call on, so that the
// process-wide SystemPath is built inside it; removed at exit.
const TempFolder& EngineHome();
// Writes the server list of network 0 with the file, K-line, intraday-history
// and update services at the address and loads it as the logged-on user's.
void LoadServerList(const std::string& url);
