#pragma once
// The messages of a system log file, as the tests read them.
#include <string>
#include <vector>

// Writes the queued lines now, as a pass of the log's writer would.
void FlushLog();
// The messages of the log file's bytes, without their time stamps; a
// message with line breaks of its own is one message.
std::vector<std::u16string> LogMessagesOf(const std::string& fileBytes);
