#pragma once
// The messages of a system log file, as the tests read them.
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"

// Writes the queued lines now, as a pass of the log's writer would.
void FlushLog();
// The messages of the log file's bytes, without their time stamps; a
// message with line breaks of its own is one message.
std::vector<std::u16string> LogMessagesOf(const std::string& fileBytes);

// The system log in a temporary folder for one test; afterwards it writes nowhere.
class TempLog {
 public:
  TempLog();
  ~TempLog();
  TempLog(const TempLog&) = delete;
  TempLog& operator=(const TempLog&) = delete;

  // The messages so far, the queued ones written first.
  std::vector<std::u16string> Messages() const;

 private:
  TempFolder m_folder;
};
