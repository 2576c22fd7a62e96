#include "updater/core/InstallStateFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/UnicodeIniFile.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "updater/core/InstallFiles.h"

namespace Qn::Updater {

namespace {

constexpr char16_t kStatus[] = u"STATUS";
constexpr char16_t kSequence[] = u"COMMAND SEQUENCE";
constexpr size_t kMaxLine = 1024;

CString Escape(const CString& path) {
  CString escaped;
  for (const char16_t c : path.View()) {
    if (c == u'%' || c == u',' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
      escaped += FormatString(u"%%%02X", static_cast<int>(c));
    else
      escaped += c;
  }
  return escaped;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= u'A' && c <= u'F')
    return c - u'A' + 10;
  if (c >= u'a' && c <= u'f')
    return c - u'a' + 10;
  return -1;
}

std::optional<CString> Unescape(std::u16string_view text) {
  CString path;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      path += text[i];
      continue;
    }
    if (i + 2 >= text.size())
      return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0)
      return std::nullopt;
    path += static_cast<char16_t>(high * 16 + low);
    i += 2;
  }
  return path;
}

CString Position(int32_t top) { return FormatString(u"%08X", static_cast<uint32_t>(top)); }

}  // namespace

CString StateLineText(const Command& command) {
  return FormatString(u"%08X ID=%d CMD=%s %s,%s", static_cast<uint32_t>(command.Sequence()), command.Id(),
                      command.Name().GetString(), Escape(command.Source()).GetString(),
                      Escape(command.Target()).GetString());
}

std::optional<StateLine> ParseStateLine(const CString& text) {
  const std::string line = ToUtf8(text.View());
  unsigned int sequence = 0;
  int id = 0;
  char name[17] = {};
  int consumed = 0;
  if (line.size() > kMaxLine * 3 ||
      std::sscanf(line.c_str(), "%08X ID=%d CMD=%16s %n", &sequence, &id, name, &consumed) != 3 || consumed == 0)
    return std::nullopt;
  const CString rest = FromUtf8(line.substr(static_cast<size_t>(consumed)));
  const std::u16string_view paths = rest.View();
  const size_t comma = paths.find(u',');
  if (comma == std::u16string_view::npos)
    return std::nullopt;
  const std::optional<CString> source = Unescape(paths.substr(0, comma));
  const std::optional<CString> target = Unescape(paths.substr(comma + 1));
  if (!source || !target || source->IsEmpty() || target->IsEmpty())
    return std::nullopt;
  return StateLine{static_cast<int32_t>(sequence), id, FromUtf8(name), *source, *target};
}

HRESULT InstallStateFile::Open(const CString& path) {
  m_path = path;
  m_top = 0;
  if (FileExists(path))
    return S_OK;
  App::CreateUnicodeIniFile(path);
  if (!FileExists(path))
    return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  FileOperationDone();
  if (!WritePrivateProfileString(kStatus, u"TOP", u"0x00000000", path))
    return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  FileOperationDone();
  return S_OK;
}

HRESULT InstallStateFile::WriteTop() {
  if (!WritePrivateProfileString(kStatus, u"TOP", Position(m_top), m_path))
    return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  FileOperationDone();
  return S_OK;
}

HRESULT InstallStateFile::Push(const Command& command) {
  // A step is run only when its record reads back as it: the restore must
  // never touch another file.
  const CString line = StateLineText(command);
  const std::optional<StateLine> back = ParseStateLine(line);
  if (static_cast<size_t>(line.GetLength()) >= kMaxLine || !back || back->source != command.Source() ||
      back->target != command.Target())
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  ++m_top;
  if (!WritePrivateProfileString(kSequence, Position(m_top), line, m_path)) {
    --m_top;
    return HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
  }
  FileOperationDone();
  const HRESULT written = WriteTop();
  if (FAILED(written))
    --m_top;
  return written;
}

int32_t InstallStateFile::ReadTop() {
  std::vector<char16_t> buffer(9);
  GetPrivateProfileString(kStatus, u"TOP", u"00000000", buffer.data(), static_cast<DWORD>(buffer.size()), m_path);
  unsigned int top = 0;
  const std::string text = ToUtf8(std::u16string_view(buffer.data()));
  std::sscanf(text.c_str(), "%08X", &top);
  m_top = static_cast<int32_t>(top);
  return m_top;
}

std::optional<StateLine> InstallStateFile::Peek() const {
  std::vector<char16_t> buffer(kMaxLine);
  GetPrivateProfileString(kSequence, Position(m_top), u"", buffer.data(), static_cast<DWORD>(buffer.size()), m_path);
  return ParseStateLine(CString(buffer.data()));
}

HRESULT InstallStateFile::Pop() {
  --m_top;
  const HRESULT written = WriteTop();
  if (FAILED(written))
    ++m_top;
  return written;
}

void InstallStateFile::Delete() const {
  std::error_code error;
  std::filesystem::remove(ToLinuxPath(m_path.View()), error);
  FileOperationDone();
}

}  // namespace Qn::Updater
