#include "app/DataFileUpdate.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/HttpClient.h"
#include "app/common/Base64Content.h"
#include "app/common/Logger.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

namespace fs = std::filesystem;

constexpr char16_t kLocalList[] = u"DataFileList.dat";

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
