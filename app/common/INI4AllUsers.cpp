/*
 * Reads and writes the program-wide settings file through the profile functions, one key at a time
 * and without a cache. The readers start from a default-constructed record and pass its fields as
 * fallbacks to Section, which applies the rule of the chosen form: in the terminal form a read may
 * therefore also write. The writers use the same section and key texts, and CreateDefaultFile
 * calls them with default records to build a new file. The proxy password takes its own path,
 * through Base64 into a per-user file. UseForm sets state shared by the whole process and has to
 * run before the first GetInstance.
 */
#include "app/common/INI4AllUsers.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/common/Base64.h"
#include "app/common/Logger.h"
#include "app/common/PerUserFile.h"
#include "app/common/UnicodeIniFile.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

// Consulted on each read and write, not copied into the instance, so it applies to the whole
// process.
SettingsForm g_form = SettingsForm::kTerminal;
// Null when the program has no keys of its own; CreateDefaultFile tests for that.
void (*g_addDefaults)(const CString& iniPath) = nullptr;

// What the profile functions give for a key that is not there: no setting
// holds a control character.
constexpr char16_t kAbsent[] = u"\x01";

// Trims the result, so a value of nothing but blanks counts as empty for the write-back rule.
CString Read(const CString& path, const char16_t* section, const char16_t* key, const char16_t* fallback) {
  std::vector<char16_t> buffer(2046);
  GetPrivateProfileString(section, key, fallback, buffer.data(), static_cast<DWORD>(buffer.size()), path);
  return CString(buffer.data()).Trim();
}

CString NumberText(int32_t value) { return FormatString(u"%d", static_cast<int>(value)); }

// Pads to two digits, so 0, 1 and 5 give "00:01:05", a form that Section::Time parses back.
CString TimeText(const TimeSetting& time) {
  return FormatString(u"%.2d:%.2d:%.2d", time.hours, time.minutes, time.seconds);
}

// One section of a settings file, read by the program's rule.
struct Section {
  // A reference, so a Section must not outlive the path it was built with.
  const CString& path;
  const char16_t* name;
  bool writesBack;

  // The key's text, none when the key is absent.
  std::optional<CString> Value(const char16_t* key) const {
    // The sentinel as fallback is what tells an absent key from one present but empty; with an
    // empty fallback both would look the same.
    const CString value = Read(path, name, key, kAbsent);
    return value == kAbsent ? std::nullopt : std::optional<CString>(value);
  }
  // With write-back, absent and empty are treated alike: the fallback is stored and returned.
  // Without it, an empty value is returned as it is and the file stays untouched.
  CString Text(const char16_t* key, const CString& fallback) const {
    const std::optional<CString> value = Value(key);
    if (!writesBack)
      return value.value_or(fallback);
    if (value && !value->IsEmpty())
      return *value;
    WritePrivateProfileString(name, key, fallback, path);
    return fallback;
  }
  // Text that starts with no number gives 0, not the fallback, and "12abc" gives 12. Without
  // write-back a key that is present but empty also reaches strtol and gives 0.
  int32_t Number(const char16_t* key, int32_t fallback) const {
    const std::optional<CString> value = Value(key);
    if (!value || (writesBack && value->IsEmpty())) {
      if (writesBack)
        WritePrivateProfileString(name, key, NumberText(fallback), path);
      return fallback;
    }
    return static_cast<int32_t>(std::strtol(ToUtf8(value->View()).c_str(), nullptr, 10));
  }
  // Takes no fallback and never writes back. Parts that sscanf doesn't reach keep TimeSetting's
  // initial values: "00:01:30" sets all three, "5" sets only the hours.
  TimeSetting Time(const char16_t* key) const {
    TimeSetting time;
    const std::string value = ToUtf8(Value(key).value_or(CString()).View());
    if (!value.empty())
      std::sscanf(value.c_str(), "%d:%d:%d", &time.hours, &time.minutes, &time.seconds);
    return time;
  }
};

// The proxy password as the settings keep it: Base64 of its UTF-16LE bytes.
CString EncodePassword(const CString& password) {
  // Low byte first: "A" becomes the bytes 41 00, which encode to "QQA=". DecodePassword must undo
  // exactly this order.
  std::string bytes;
  for (const char16_t c : password.View()) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return FromUtf8(EncodeBase64(bytes));
}

std::optional<CString> DecodePassword(const CString& stored) {
  const std::optional<std::string> bytes = DecodeBase64(ToUtf8(stored.View()));
  // An odd number of bytes can't be UTF-16, so it is refused like bad Base64. The log line carries
  // fixed text only, never the stored value.
  if (!bytes || bytes->size() % 2 != 0) {
    Logger::GetInstance()->Error(u"解密代理密码失败，%s。", u"Base64 编码无效");
    return std::nullopt;
  }
  std::u16string text;
  // The casts to uint8_t stop a byte of 0x80 or more from being sign-extended and spilling ones
  // into the other half of the unit.
  for (size_t i = 0; i < bytes->size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>((*bytes)[i]) | static_cast<uint8_t>((*bytes)[i + 1]) << 8);
  return CString(text);
}

// The user's own copy of the proxy password; an empty one is removed.
void StorePassword(const CString& password) {
  const CString path = PerUserPath();
  // Without the file there is nothing to remove, and the check avoids a pointless write. A null
  // value deletes the key instead of leaving it empty.
  if (password.IsEmpty()) {
    if (std::filesystem::exists(ToLinuxPath(path.View())))
      WritePrivateProfileString(u"LastUsedProxy", u"Password", nullptr, path);
    return;
  }
  // Has to come before the write, so that the password isn't put into the file until access to it
  // has been restricted.
  MakeOwnerOnly(path);
  WritePrivateProfileString(u"LastUsedProxy", u"Password", EncodePassword(password), path);
}

}  // namespace

int32_t TimeSetting::Milliseconds() const {
  // Summed in 64 bits, since 600 hours alone are 2,160,000,000 ms, beyond int32_t. That total,
  // like zero or a negative one, gives 60000, while 00:01:30 gives 90000. Callers therefore always
  // get a positive timeout.
  const int64_t ms = static_cast<int64_t>(hours) * 3600000 + static_cast<int64_t>(minutes) * 60000 +
                     static_cast<int64_t>(seconds) * 1000;
  return ms <= 0 || ms > INT32_MAX ? 60000 : static_cast<int32_t>(ms);
}

// Called later than the first GetInstance, it could find a file already created with the
// terminal's [Network] keys and without the program's own defaults.
void INI4AllUsers::UseForm(SettingsForm form, void (*addDefaults)(const CString& iniPath)) {
  g_form = form;
  g_addDefaults = addDefaults;
}

// The single place that ties the form to the write-back rule; the readers pass its answer on to
// their Section.
bool INI4AllUsers::WritesBack() const { return g_form == SettingsForm::kTerminal; }

// Construction happens once, but the existence check runs on each call, so a file deleted while
// the program runs is created again on the next call.
INI4AllUsers* INI4AllUsers::GetInstance() {
  static INI4AllUsers instance;
  if (!std::filesystem::exists(ToLinuxPath(instance.m_iniPath.View())))
    instance.CreateDefaultFile();
  return &instance;
}

// Members are initialized in the order the class declares them, and the later paths are built from
// the earlier ones, so that order must stay. The `::` picks the free function; the member of the
// same name would return the folder that is just being set. File names are attached directly, so
// the folder text has to end in a separator. The paths keep Windows form and go through
// ToLinuxPath where the file system is asked.
INI4AllUsers::INI4AllUsers()
    : m_programFolder(::GetProgramFolder()),
      m_iniPath(m_programFolder + u"AllUsers.INI"),
      m_updateFolder(m_programFolder + u"Update"),
      m_manifestPath(m_updateFolder + u"\\DeploymentManifest.XML"),
      m_installStatePath(m_updateFolder + u"\\InstallState.INI") {}

// The order of the calls is the layout of the file. A new section goes to the end, so a comment
// block appended just before a writer lands above the section it explains: blockA above
// [Deployment], blockB above [Network]. Moving a writer without its block would separate the two.
void INI4AllUsers::CreateDefaultFile() {
  CreateUnicodeIniFile(m_iniPath);
  const CString blockA = CString(u"\r\n") + kIniStarLine +
                         u";字段：ApplicationUpdates，应用程序更新策略。\r\n;可选值说明：\r\n"
                         u";    0，自动安装更新(推荐)。\r\n;    1，从不检查更新(不推荐)。\r\n;\r\n"
                         u";字段：AutomaticUpdates，自动更新策略。\r\n;可选值说明：\r\n"
                         u";    0，应用程序启动前(推荐)。\r\n;    1，应用程序启动后。\r\n" +
                         kIniStarLine + u"\r\n";
  const CString blockB = CString(u"\r\n") + kIniStarLine +
                         u";字段：ProxySet，代理设置。\r\n;可选值说明：\r\n;    0，不使用代理。（默认值）\r\n"
                         u";    1，使用计算机范围的代理设置。\r\n;    2，使用自定义的代理设置。\r\n" +
                         kIniStarLine + u"\r\n";
  WriteGeneral({});
  AppendUnicodeText(m_iniPath, blockA);
  WriteDeployment({});
  AppendUnicodeText(m_iniPath, u"\r\n");
  // Leaves the SignKey key in the file with an empty value, ready to be filled in.
  WriteAuthentication(CString());
  AppendUnicodeText(m_iniPath, u"\r\n");
  WriteMachineKey({});
  AppendUnicodeText(m_iniPath, blockB);
  WriteNetwork({});
  AppendUnicodeText(m_iniPath, u"\r\n");
  WriteProxyKeys({});
  AppendUnicodeText(m_iniPath, u"\r\n");
  // Last, so the program's own keys follow the shared sections.
  if (g_addDefaults)
    g_addDefaults(m_iniPath);
}

// Each field is passed as its own fallback, which keeps the defaults in the record alone. In the
// terminal form this const method can still change the file, by storing defaults for missing or
// empty keys.
DeploymentSettings INI4AllUsers::ReadDeployment() const {
  DeploymentSettings deployment;
  const Section section{m_iniPath, u"Deployment", WritesBack()};
  deployment.productId = section.Number(u"ProductId", deployment.productId);
  deployment.productName = section.Text(u"ProductName", deployment.productName);
  deployment.provider = section.Text(u"Provider", deployment.provider);
  deployment.cacheFolder = section.Text(u"CacheFolder", deployment.cacheFolder);
  deployment.backupFolder = section.Text(u"BackupFolder", deployment.backupFolder);
  deployment.applicationUpdates = section.Number(u"ApplicationUpdates", deployment.applicationUpdates);
  deployment.automaticUpdates = section.Number(u"AutomaticUpdates", deployment.automaticUpdates);
  return deployment;
}

NetworkSettings INI4AllUsers::ReadNetwork() const {
  NetworkSettings network;
  const Section section{m_iniPath, u"Network", WritesBack()};
  // The key text has to match the one in WriteNetwork letter for letter, otherwise a written value
  // would never be read back.
  network.serverConfigSource = section.Text(u"ServerConfigSrouce", network.serverConfigSource);
  network.proxySet = section.Number(u"ProxySet", network.proxySet);
  // The four times get no fallback from the record: a missing key replaces the field with a plain
  // TimeSetting.
  network.openTimeout = section.Time(u"OpenTimeout");
  network.closeTimeout = section.Time(u"CloseTimeout");
  network.sendTimeout = section.Time(u"SendTimeout");
  network.receiveTimeout = section.Time(u"ReceiveTimeout");
  network.maxBytesPerSend = section.Number(u"MaxBytesPerSend", network.maxBytesPerSend);
  network.maxBytesPerRead = section.Number(u"MaxBytesPerRead", network.maxBytesPerRead);
  // In the updater's form the remaining fields keep the record's defaults, whatever the file
  // holds.
  if (g_form == SettingsForm::kUpdater)
    return network;  // the keys of the terminal's own work
  network.runDiagnosticsAlways = section.Number(u"RunDiagnosticsAlways", network.runDiagnosticsAlways);
  network.diagnosticsUrl = section.Text(u"DiagnosticsUrl", network.diagnosticsUrl);
  network.downloadSpeed = section.Text(u"DownloadSpeed", network.downloadSpeed);
  return network;
}

// Looks for the password in two places. One in the shared file comes first: without write-back it
// is used directly and the user's file isn't consulted; with write-back it is moved to the user's
// file and then read from there. With none in the shared file, both forms read the user's copy.
ProxySettings INI4AllUsers::ReadLastUsedProxy() const {
  ProxySettings proxy;
  const Section section{m_iniPath, u"LastUsedProxy", WritesBack()};
  proxy.host = section.Text(u"Host", proxy.host);
  proxy.port = section.Number(u"Port", proxy.port);
  proxy.authEnabled = section.Number(u"AuthEnabled", proxy.authEnabled);
  proxy.name = section.Text(u"Name", proxy.name);
  proxy.domain = section.Text(u"Domain", proxy.domain);
  // Read directly and not through Section, since Text would write a fallback for an empty password
  // back into the shared file.
  const CString shared = Read(m_iniPath, u"LastUsedProxy", u"Password", u"");
  if (!shared.IsEmpty() && !WritesBack()) {
    proxy.password = DecodePassword(shared).value_or(CString());
    return proxy;
  }
  if (!shared.IsEmpty()) {
    // Left by an older version in the file every user reads.
    if (const std::optional<CString> password = DecodePassword(shared))
      StorePassword(*password);
    // Runs after StorePassword, so an interruption between the two leaves the password in both
    // files rather than in neither. It also clears a text that could not be decoded.
    WritePrivateProfileString(u"LastUsedProxy", u"Password", u"", m_iniPath);
  }
  // If decoding fails, the password keeps the record's default and the rest of the proxy settings
  // are still returned.
  if (const std::optional<CString> password = DecodePassword(Read(PerUserPath(), u"LastUsedProxy", u"Password", u"")))
    proxy.password = *password;
  return proxy;
}

MachineKeySettings INI4AllUsers::ReadMachineKey() const {
  MachineKeySettings keys;
  const Section section{m_iniPath, u"MachineKey", WritesBack()};
  keys.decryption = section.Text(u"Decryption", keys.decryption);
  keys.decryptionKey = section.Text(u"DecryptionKey", keys.decryptionKey);
  keys.validation = section.Text(u"Validation", keys.validation);
  keys.validationKey = section.Text(u"ValidationKey", keys.validationKey);
  return keys;
}

// Goes through Section, so the write-back and strtol rules for the fixed settings hold for these
// keys too.
int32_t INI4AllUsers::ReadNumber(const char16_t* section, const char16_t* key, int32_t fallback) const {
  return Section{m_iniPath, section, WritesBack()}.Number(key, fallback);
}

// Reads the whole [Network] section for one field, so in the terminal form it can also store
// defaults for the other keys there.
CString INI4AllUsers::ReadServerListName() const { return ReadNetwork().serverConfigSource; }

// Looks up the list's name afresh, so a changed ServerConfigSrouce takes effect on the next call.
// The list file itself is only read; a missing key is not written back to it.
CString INI4AllUsers::ReadServerListAddress(const char16_t* key) const {
  std::vector<char16_t> buffer(1024);
  GetPrivateProfileString(u"Update", key, u"", buffer.data(), static_cast<DWORD>(buffer.size()),
                          m_programFolder + ReadServerListName());
  return CString(buffer.data()).Trim();
}

// Inherits the rule of Milliseconds: a timeout of 00:00:00 comes back as 60000, not as 0.
int32_t INI4AllUsers::ReadReceiveTimeoutMs() const { return ReadNetwork().receiveTimeout.Milliseconds(); }

// Bypasses Section, so a missing key isn't created by reading it, not even in the terminal form.
CString INI4AllUsers::ReadSignKey() const { return Read(m_iniPath, u"Authentication", u"SignKey", u""); }

void INI4AllUsers::WriteGeneral(const GeneralSettings& general) const {
  const uint32_t v = general.version;
  WritePrivateProfileString(u"General", u"Version",
                            FormatString(u"%d.%d.%d.%d", static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                                         static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)),
                            m_iniPath);
  WritePrivateProfileString(u"General", u"IsFirstRun", NumberText(general.isFirstRun), m_iniPath);
}

// Writes each field as given, empty texts included; the terminal's next read would replace an
// empty one with its default.
void INI4AllUsers::WriteDeployment(const DeploymentSettings& deployment) const {
  const char16_t* section = u"Deployment";
  WritePrivateProfileString(section, u"ProductId", NumberText(deployment.productId), m_iniPath);
  WritePrivateProfileString(section, u"ProductName", deployment.productName, m_iniPath);
  WritePrivateProfileString(section, u"Provider", deployment.provider, m_iniPath);
  WritePrivateProfileString(section, u"CacheFolder", deployment.cacheFolder, m_iniPath);
  WritePrivateProfileString(section, u"BackupFolder", deployment.backupFolder, m_iniPath);
  WritePrivateProfileString(section, u"ApplicationUpdates", NumberText(deployment.applicationUpdates), m_iniPath);
  WritePrivateProfileString(section, u"AutomaticUpdates", NumberText(deployment.automaticUpdates), m_iniPath);
}

void INI4AllUsers::WriteAuthentication(const CString& signKey) const {
  WritePrivateProfileString(u"Authentication", u"SignKey", signKey, m_iniPath);
}

void INI4AllUsers::WriteMachineKey(const MachineKeySettings& keys) const {
  const char16_t* section = u"MachineKey";
  WritePrivateProfileString(section, u"Decryption", keys.decryption, m_iniPath);
  WritePrivateProfileString(section, u"DecryptionKey", keys.decryptionKey, m_iniPath);
  WritePrivateProfileString(section, u"Validation", keys.validation, m_iniPath);
  WritePrivateProfileString(section, u"ValidationKey", keys.validationKey, m_iniPath);
}

void INI4AllUsers::WriteNetwork(const NetworkSettings& network) const {
  const char16_t* section = u"Network";
  WritePrivateProfileString(section, u"ServerConfigSrouce", network.serverConfigSource, m_iniPath);
  WritePrivateProfileString(section, u"ProxySet", NumberText(network.proxySet), m_iniPath);
  WritePrivateProfileString(section, u"OpenTimeout", TimeText(network.openTimeout), m_iniPath);
  WritePrivateProfileString(section, u"CloseTimeout", TimeText(network.closeTimeout), m_iniPath);
  WritePrivateProfileString(section, u"SendTimeout", TimeText(network.sendTimeout), m_iniPath);
  WritePrivateProfileString(section, u"ReceiveTimeout", TimeText(network.receiveTimeout), m_iniPath);
  WritePrivateProfileString(section, u"MaxBytesPerSend", NumberText(network.maxBytesPerSend), m_iniPath);
  WritePrivateProfileString(section, u"MaxBytesPerRead", NumberText(network.maxBytesPerRead), m_iniPath);
  // Keeps these keys out of an updater's new file; ReadNetwork stops at the same point, and the
  // two must stay in step.
  if (g_form == SettingsForm::kUpdater)
    return;
  WritePrivateProfileString(section, u"RunDiagnosticsAlways", NumberText(network.runDiagnosticsAlways), m_iniPath);
  WritePrivateProfileString(section, u"DiagnosticsUrl", network.diagnosticsUrl, m_iniPath);
  WritePrivateProfileString(section, u"DownloadSpeed", network.downloadSpeed, m_iniPath);
}

void INI4AllUsers::WriteProxyKeys(const ProxySettings& proxy) const {
  const char16_t* section = u"LastUsedProxy";
  WritePrivateProfileString(section, u"Host", proxy.host, m_iniPath);
  WritePrivateProfileString(section, u"Port", NumberText(proxy.port), m_iniPath);
  WritePrivateProfileString(section, u"AuthEnabled", NumberText(proxy.authEnabled), m_iniPath);
  WritePrivateProfileString(section, u"Name", proxy.name, m_iniPath);
  // Ignores proxy.password and writes an empty value, which also clears a password still stored in
  // the shared file.
  WritePrivateProfileString(section, u"Password", u"", m_iniPath);
  WritePrivateProfileString(section, u"Domain", proxy.domain, m_iniPath);
}

// The shared keys are written first, which empties the password there; then the user's copy is
// replaced, or removed when the password is empty.
void INI4AllUsers::WriteLastUsedProxy(const ProxySettings& proxy) const {
  WriteProxyKeys(proxy);
  StorePassword(proxy.password);
}

}  // namespace Qn::App
