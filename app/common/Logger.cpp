/*
 * Writes log entries into an INI file grouped by day, with a fast path for the usual case. Write
 * formats the day, key and text, then lets Append add raw bytes at the end of the file. When that
 * isn't possible, it uses the profile functions, and FindEnd rereads the file to learn whether the
 * next entry can be appended. The remembered end, m_end, links the calls; it is used only under
 * the lock and is dropped whenever the file may no longer match it.
 */
#include "app/common/Logger.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <mutex>
#include <vector>

#include "app/common/UnicodeIniFile.h"
#include "platform/base/Clock.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::App {

namespace {

// Indexed by Level, so the order must follow the enum.
constexpr const char16_t* kLevelNames[] = {u"信息", u"警告", u"错误"};

// The profile functions read and rewrite the whole file: one writer at a time.
std::mutex& LogLock() {
  // Built on first use, so logging also works while other static objects are being constructed.
  static std::mutex lock;
  return lock;
}

bool FileExists(const CString& path) {
  std::error_code error;
  return std::filesystem::exists(ToLinuxPath(path.View()), error);
}

// Gives no value on an error, which never equals a remembered size, so Append then declines.
std::optional<uintmax_t> FileSize(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? std::nullopt : std::optional<uintmax_t>(size);
}

void AppendUtf16(std::string& bytes, std::u16string_view text) {
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
}

// Must give the same bytes as the profile functions write, or FindEnd won't recognize the last
// line.
std::string EntryLine(const CString& key, const CString& text) {
  std::string line;
  AppendUtf16(line, (key + u"=" + text + u"\r\n").View());
  return line;
}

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
    // Ten characters is the length of "yyyy-mm-dd"; sections with names of another length are
    // never pruned.
    if (name.GetLength() == 10)
      days.push_back(name);
    i += static_cast<DWORD>(name.GetLength()) + 1;
  }
  // With fixed-width dates, text order is date order, so the oldest come first. Of 32 days,
  // indexes 0 and 1 are deleted; with 30 or fewer, none.
  std::sort(days.begin(), days.end());
  for (size_t i = 0; i + kKeptDays < days.size(); ++i)
    WritePrivateProfileString(days[i], nullptr, nullptr, m_path);
}

void Logger::Write(Level level, const CString& message) {
  const std::lock_guard guard(LogLock());
  if (!FileExists(m_path)) {
    CreateUnicodeIniFile(m_path);
    // The remembered end belonged to the file that is gone.
    m_end.reset();
  }
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const CString day = FormatString(u"%.4d-%.2d-%.2d", now.wYear, now.wMonth, now.wDay);
  const CString key = FormatString(u"%.2d:%.2d:%.2d:%.3d<%s>", now.wHour, now.wMinute, now.wSecond,
                                   now.wMilliseconds, kLevelNames[std::clamp(static_cast<int>(level), 0, 2)]);
  // Line breaks would end the INI entry early.
  CString text = message.Left(kMaxMessage);
  text.Replace(u"\r", u" ");
  text.Replace(u"\n", u" ");
  if (Append(day, key, text))
    return;
  WritePrivateProfileString(day, key, text, m_path);
  m_end = FindEnd(day, key, text);
}

bool Logger::Append(const CString& day, const CString& key, const CString& text) {
  const std::string path = ToLinuxPath(m_path.View());
  // A new day needs a section header, and a different size means something else wrote to the file;
  // both need the profile functions.
  if (!m_end || m_end->day != day || FileSize(path) != m_end->size)
    return false;
  if (m_end->key == key) {
    // The same millisecond and level: this entry replaces the last line.
    std::error_code error;
    // A keyLine of 0 means the key's line isn't at the end, so it can't be cut off. The comma
    // expression runs the resize, then tests its error.
    if (m_end->keyLine == 0 || (std::filesystem::resize_file(path, m_end->size - m_end->keyLine, error), error)) {
      m_end.reset();
      return false;
    }
    m_end->size -= m_end->keyLine;
  }
  const std::string line = EntryLine(key, text);
  std::ofstream file(path, std::ios::binary | std::ios::app);
  // The flush makes a write failure show here, while Write can still fall back to the profile
  // functions.
  if (!file.write(line.data(), static_cast<std::streamsize>(line.size())).flush()) {
    m_end.reset();
    return false;
  }
  m_end->key = key;
  m_end->size += line.size();
  m_end->keyLine = line.size();
  return true;
}

std::optional<Logger::End> Logger::FindEnd(const CString& day, const CString& key, const CString& text) const {
  const std::string path = ToLinuxPath(m_path.View());
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  // The last section header must be today's, with nothing but its keys after.
  std::string header;
  AppendUtf16(header, (u"\r\n[" + day + u"]\r\n").View());
  const size_t at = bytes.rfind(header);
  std::string anyHeader;
  AppendUtf16(anyHeader, u"\n[");
  // Today's header must exist, the file must end in a UTF-16 line break, and no later line may
  // start with "[". Otherwise an appended line could join another line or land in another section.
  if (at == std::string::npos || bytes.size() < 4 || bytes.compare(bytes.size() - 4, 4, std::string("\r\0\n\0", 4)) != 0 ||
      bytes.find(anyHeader, at + header.size()) != std::string::npos)
    return std::nullopt;
  const std::string line = EntryLine(key, text);
  // False when the profile functions replaced a key further up; keyLine is then 0, and repeating
  // that key takes the slow path again.
  const bool last = bytes.size() >= line.size() && bytes.compare(bytes.size() - line.size(), line.size(), line) == 0;
  return End{day, key, bytes.size(), last ? line.size() : 0};
}

}  // namespace Qn::App
