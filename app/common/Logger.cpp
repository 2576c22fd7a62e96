#include "app/common/Logger.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/common/UnicodeIniFile.h"
#include "platform/base/Clock.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::App {

namespace {

constexpr const char16_t* kLevelNames[] = {u"信息", u"警告", u"错误"};

// The profile functions read and rewrite the whole file: one writer at a time.
std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

bool FileExists(const CString& path) { return std::filesystem::exists(ToLinuxPath(path.View())); }

}  // namespace

Logger* Logger::GetInstance() {
  static Logger instance;
  return &instance;
}

Logger::Logger() : m_path(GetProgramFolder() + u"LOG.TXT") {
  if (!FileExists(m_path))
    return;
  std::vector<char16_t> names(1024);
  const DWORD length = GetPrivateProfileSectionNames(names.data(), static_cast<DWORD>(names.size()), m_path);
  std::vector<CString> days;
  for (DWORD i = 0; i < length;) {
    const CString name(names.data() + i);
    if (name.IsEmpty())
      break;
    if (name.GetLength() == 10)
      days.push_back(name);
    i += static_cast<DWORD>(name.GetLength()) + 1;
  }
  std::sort(days.begin(), days.end());
  for (size_t i = 0; i + kKeptDays < days.size(); ++i)
    WritePrivateProfileString(days[i], nullptr, nullptr, m_path);
}

void Logger::Write(Level level, const CString& message) {
  const std::lock_guard guard(LogLock());
  if (!FileExists(m_path))
    CreateUnicodeIniFile(m_path);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const CString day = FormatString(u"%.4d-%.2d-%.2d", now.wYear, now.wMonth, now.wDay);
  const CString key = FormatString(u"%.2d:%.2d:%.2d:%.3d<%s>", now.wHour, now.wMinute, now.wSecond,
                                   now.wMilliseconds, kLevelNames[std::clamp(static_cast<int>(level), 0, 2)]);
  // Line breaks would end the INI entry early.
  CString text = message.Left(kMaxMessage);
  text.Replace(u"\r", u" ");
  text.Replace(u"\n", u" ");
  WritePrivateProfileString(day, key, text, m_path);
}

}  // namespace Qn::App
