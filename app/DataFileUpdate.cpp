#include "app/DataFileUpdate.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/Base64.h"
#include "app/HttpClient.h"
#include "app/Logger.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

namespace fs = std::filesystem;

constexpr char16_t kLocalList[] = u"DataFileList.dat";

int32_t Int32At(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<int32_t>(value);
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes beside the target and renames, so a failed write leaves the old file.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      return false;
  }
  fs::rename(temporary, path, error);
  return !error;
}

}  // namespace

bool IsSafeRelativeName(const CString& name) {
  if (name.IsEmpty() || name[0] == u'\\' || name[0] == u'/' || name.Find(u':') >= 0)
    return false;
  for (const char16_t unit : name.View())
    if (unit < 0x20)
      return false;
  CString normal = name;
  normal.Replace(u"/", u"\\");
  int start = 0;
  while (start <= normal.GetLength()) {
    int end = normal.Find(u'\\', start);
    if (end < 0)
      end = normal.GetLength();
    const CString part = normal.Mid(start, end - start);
    if (part.IsEmpty() || part == u"." || part == u"..")
      return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<DataFileListEntry>> ParseDataFileList(std::string_view bytes) {
  if (bytes.size() <= 8 || bytes.size() < 9)
    return std::nullopt;
  const int32_t count = Int32At(bytes, 1);
  if (count < 0 || (bytes.size() - 9) % kDataFileEntrySize != 0 ||
      (bytes.size() - 9) / kDataFileEntrySize != static_cast<size_t>(count))
    return std::nullopt;
  std::vector<DataFileListEntry> entries;
  for (int32_t i = 0; i < count; ++i) {
    const std::string_view entry = bytes.substr(9 + kDataFileEntrySize * static_cast<size_t>(i), kDataFileEntrySize);
    const std::string_view field = entry.substr(4, 256);
    const size_t zero = field.find('\0');
    if (zero == std::string_view::npos)
      return std::nullopt;
    DataFileListEntry parsed{Int32At(entry, 0), FromAnsi(field.substr(0, zero)), Int32At(entry, 260),
                             Int32At(entry, 264)};
    if (!IsSafeRelativeName(parsed.name) || parsed.size < 0)
      return std::nullopt;
    entries.push_back(std::move(parsed));
  }
  return entries;
}

std::optional<std::string> ExtractBase64Content(std::string_view xml) {
  size_t start = 0;
  while ((start = xml.find('>', start)) != std::string_view::npos && start > 0 && xml[start - 1] == '?')
    ++start;
  const size_t end = xml.rfind("</");
  if (start == std::string_view::npos || end == std::string_view::npos || end <= start)
    return std::nullopt;
  return DecodeBase64(xml.substr(start + 1, end - start - 1));
}

DataFileUpdater::DataFileUpdater(const CString& programAddress, const CString& programFolder, int timeoutMs)
    : m_address(ToUtf8(programAddress.View())), m_folder(programFolder), m_timeoutMs(timeoutMs) {
  if (!m_address.empty() && m_address.back() != '/')
    m_address += '/';
}

std::optional<std::string> DataFileUpdater::Fetch(int32_t seq) const {
  HttpReply reply;
  const std::string url = m_address + "Service.asmx/GetFile?iSeq=" + std::to_string(seq);
  if (!HttpExchange(url, nullptr, m_timeoutMs, kMaxDataFileBytes / 3 * 4 + 4096, reply)) {
    Logger::GetInstance()->Error(u"下载数据文件 %d 失败：%s", seq, FromUtf8(reply.error).GetString());
    return std::nullopt;
  }
  auto bytes = ExtractBase64Content(reply.body);
  if (!bytes)
    Logger::GetInstance()->Error(u"数据文件 %d 的应答无法识别", seq);
  return bytes;
}

bool DataFileUpdater::Update(const std::function<void(int, int)>& progress, CString& error) {
  if (m_address.empty()) {
    error = u"服务器列表中没有数据文件服务器的地址。";
    return false;
  }
  const auto listBytes = Fetch(kDataFileListSeq);
  const auto list = listBytes ? ParseDataFileList(*listBytes) : std::nullopt;
  if (!list) {
    error = u"数据文件列表下载失败。";
    return false;
  }
  const fs::path folder = ToLinuxPath(m_folder.View());
  std::map<int32_t, int32_t> versions;
  if (const auto local = ReadFile(folder / ToUtf8(kLocalList)))
    if (const auto entries = ParseDataFileList(*local))
      for (const DataFileListEntry& entry : *entries)
        versions[entry.id] = entry.version;
  std::vector<const DataFileListEntry*> changed;
  for (const DataFileListEntry& entry : *list) {
    const fs::path path = ToLinuxPath((m_folder + entry.name).View());
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    const auto known = versions.find(entry.id);
    if (known == versions.end() || known->second != entry.version || sizeError ||
        size != static_cast<uintmax_t>(entry.size))
      changed.push_back(&entry);
  }
  Logger::GetInstance()->Info(u"数据文件列表：%d 个文件，%d 个需要更新", static_cast<int>(list->size()),
                              static_cast<int>(changed.size()));
  for (size_t i = 0; i < changed.size(); ++i) {
    const DataFileListEntry& entry = *changed[i];
    const auto bytes = Fetch(entry.id);
    if (!bytes || bytes->size() != static_cast<size_t>(entry.size) ||
        !WriteFile(ToLinuxPath((m_folder + entry.name).View()), *bytes)) {
      error = FormatString(u"数据文件 %s 更新失败。", entry.name.GetString());
      return false;
    }
    if (progress)
      progress(static_cast<int>(i + 1), static_cast<int>(changed.size()));
  }
  if (!WriteFile(folder / ToUtf8(kLocalList), *listBytes)) {
    error = u"数据文件列表无法保存。";
    return false;
  }
  return true;
}

}  // namespace Qn::App
