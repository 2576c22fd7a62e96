/*
 * Settings are read from and written to one INI file whose path is fixed when the single instance
 * is built. GetInstance makes sure the file exists and has CreateDefaultFile fill it when it does
 * not. The readers then go through one helper that trims the text, and each decides for itself
 * what an empty value means: a default written back, a default used silently, or simply empty.
 */
#include "app/INI4AllUsers.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/UnicodeIniFile.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

constexpr char16_t kStarLine[] = u";**********************************************************\r\n";
constexpr char16_t kDefaultServerList[] = u"ServerList0.ini";

using Keys = std::vector<std::pair<const char16_t*, const char16_t*>>;

// The fallback stands in for a missing key. A key that holds only blanks comes back empty after
// the trim, so callers can treat the two alike by passing an empty fallback. The buffer bounds a
// value to 2045 characters and the terminator.
CString Read(const CString& path, const char16_t* section, const char16_t* key, const char16_t* fallback) {
  std::vector<char16_t> buffer(2046);
  GetPrivateProfileString(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), path);
  return CString(buffer.data()).Trim();
}

}  // namespace

// The file is looked for on each call, not just the first, so one deleted while the program runs
// is created again at the next call.
INI4AllUsers* INI4AllUsers::GetInstance() {
  static INI4AllUsers instance;
  if (!std::filesystem::exists(ToLinuxPath(instance.m_iniPath.View())))
    instance.CreateDefaultFile();
  return &instance;
}

// The path is built from m_programFolder, which must therefore stay declared before m_iniPath:
// members are initialised in declaration order.
INI4AllUsers::INI4AllUsers() : m_programFolder(::GetProgramFolder()), m_iniPath(m_programFolder + u"AllUsers.INI") {}

void INI4AllUsers::CreateDefaultFile() {
  CreateUnicodeIniFile(m_iniPath);
  const CString blockA = CString(u"\r\n") + kStarLine +
                         u";字段：ApplicationUpdates，应用程序更新策略。\r\n;可选值说明：\r\n"
                         u";    0，自动安装更新(推荐)。\r\n;    1，从不检查更新(不推荐)。\r\n;\r\n"
                         u";字段：AutomaticUpdates，自动更新策略。\r\n;可选值说明：\r\n"
                         u";    0，应用程序启动前(推荐)。\r\n;    1，应用程序启动后。\r\n" +
                         kStarLine + u"\r\n";
  const CString blockB = CString(u"\r\n") + kStarLine +
                         u";字段：ProxySet，代理设置。\r\n;可选值说明：\r\n;    0，不使用代理。（默认值）\r\n"
                         u";    1，使用计算机范围的代理设置。\r\n;    2，使用自定义的代理设置。\r\n" +
                         kStarLine + u"\r\n";
  // The third element is the text that follows a section, so an explanation sits with the section
  // before the one it describes: blockA after General stands above Deployment, and blockB after
  // Authentication stands above Network.
  const std::vector<std::tuple<const char16_t*, Keys, CString>> sections = {
      {u"General", {{u"Version", u"0.0.0.0"}, {u"IsFirstRun", u"1"}}, blockA},
      {u"Deployment",
       {{u"ProductId", u"60"},
        {u"ProductName", u"青禾基金理财终端"},
        {u"Provider", u"http://127.0.0.1/Update/LaunchServer"},
        {u"CacheFolder", u"Update\\UpdateCache"},
        {u"BackupFolder", u"Update\\Backup"},
        {u"ApplicationUpdates", u"0"},
        {u"AutomaticUpdates", u"0"}},
       u"\r\n"},
      {u"Authentication", {{u"SignKey", u""}}, blockB},
      {u"Network",
       {{u"ServerConfigSrouce", kDefaultServerList},
        {u"ProxySet", u"0"},
        {u"OpenTimeout", u"00:01:00"},
        {u"CloseTimeout", u"00:01:00"},
        {u"SendTimeout", u"00:01:00"},
        {u"ReceiveTimeout", u"00:01:00"},
        {u"MaxBytesPerSend", u"512"},
        {u"MaxBytesPerRead", u"4096"}},
       u"\r\n"},
      {u"LastUsedProxy",
       {{u"Host", u""}, {u"Port", u"80"}, {u"AuthEnabled", u"0"}, {u"Name", u""}, {u"Password", u""}, {u"Domain", u""}},
       u""},
  };
  // All keys of a section go in before its text is appended at the file's end; the next section
  // then starts below that text. Changing this order would separate the explanations from their
  // sections.
  for (const auto& [section, keys, after] : sections) {
    for (const auto& [key, value] : keys)
      WritePrivateProfileString(section, key, value, m_iniPath);
    if (!after.IsEmpty())
      AppendUnicodeText(m_iniPath, after);
  }
}

CString INI4AllUsers::ReadServerListName() const {
  const CString name = Read(m_iniPath, u"Network", u"ServerConfigSrouce", u"");
  if (!name.IsEmpty())
    return name;
  // Reached for a missing and for an empty key alike. The default is returned whether or not the
  // write succeeds.
  WritePrivateProfileString(u"Network", u"ServerConfigSrouce", kDefaultServerList, m_iniPath);
  return kDefaultServerList;
}

int32_t INI4AllUsers::ReadReceiveTimeoutMs() const {
  const std::string text = ToUtf8(Read(m_iniPath, u"Network", u"ReceiveTimeout", u"").View());
  // These values stand for whatever the text does not supply: an empty text leaves one minute,
  // which is 60000 ms.
  int hours = 0, minutes = 1, seconds = 0;
  if (!text.empty())
    std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds);
  // For "00:01:30" this is 60000 + 30000 = 90000. The sum is 64-bit so that large minutes cannot
  // wrap before the range check: 40000 minutes make 2400000000, above INT32_MAX, and fall back to
  // 60000.
  const int64_t ms = static_cast<int64_t>(minutes) * 60000 + static_cast<int64_t>(seconds) * 1000;
  return ms < 0 || ms > INT32_MAX ? 60000 : static_cast<int32_t>(ms);
}

CString INI4AllUsers::ReadSignKey() const { return Read(m_iniPath, u"Authentication", u"SignKey", u""); }

}  // namespace Qn::App
