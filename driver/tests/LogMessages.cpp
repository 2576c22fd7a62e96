#include "driver/tests/LogMessages.h"

#include <cstdint>

#include "driver/io/CLog.h"

namespace {

class LogProbe : public Qn::Drive::IO::CLog {
 public:
  using CLog::Dump;
};

constexpr size_t kStampLength = 20;  // "yyyy-mm-dd hh:mm:ss "

}  // namespace

void FlushLog() { LogProbe::Dump(); }

std::vector<std::u16string> LogMessagesOf(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  // A message with a line break of its own goes on in a line without stamp.
  std::vector<std::u16string> messages;
  for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    const std::u16string line = text.substr(start, end - start);
    const bool stamped = line.size() >= kStampLength && line[4] == u'-' && line[kStampLength - 1] == u' ';
    if (stamped || messages.empty())
      messages.push_back(stamped ? line.substr(kStampLength) : line);
    else
      messages.back() += u"\r\n" + line;
  }
  return messages;
}

TempLog::TempLog() {
  // Lines queued before this test go where they were meant to, not here.
  FlushLog();
  Qn::Drive::IO::CLog::Init(-1, m_folder.Windows(u"system.log"));
}

TempLog::~TempLog() { Qn::Drive::IO::CLog::Init(-1, u""); }

std::vector<std::u16string> TempLog::Messages() const {
  FlushLog();
  return LogMessagesOf(m_folder.ReadFile("system.log"));
}
