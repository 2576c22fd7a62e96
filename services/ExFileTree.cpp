#include "services/ExFileTree.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include "services/DataFileRecords.h"
#include "services/DataFormats.h"
#include "services/FileStore.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTreeFolder = "QnExFile";
constexpr size_t kStampFrom = 8;  // version and revision are not part of what they stamp

// "{id}.dat" with the extension in any case.
std::optional<int32_t> FileId(const std::string& name) {
  constexpr std::string_view kExtension = ".dat";
  if (name.size() <= kExtension.size() ||
      !SameNoCase(std::string_view(name).substr(name.size() - kExtension.size()), kExtension))
    return std::nullopt;
  return NameNumber(name.substr(0, name.size() - kExtension.size()));
}

ExFileEntry EntryOf(int32_t id, const std::string& content) {
  return {id, GetInt32(content, 0), GetInt32(content, 4), GetInt32(content, 8)};
}

}  // namespace

int32_t Stamp(std::string_view bytes) {
  const auto crc =
      static_cast<int32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  return crc == 0 || crc == -1 ? 1 : crc;
}

void StampExFile(std::string& content) {
  PutInt32(content, 0, Stamp(std::string_view(content).substr(kStampFrom)));
  PutInt32(content, 4, static_cast<int32_t>(content.size()));
}

bool WriteExFile(const std::string& dataFolder, int32_t kind, int32_t id, int32_t structId,
                 std::string_view records) {
  std::string content = EncodeExFileHead({0, 0, structId});
  content += records;
  StampExFile(content);
  return WriteWholeFile(fs::path(dataFolder) / kTreeFolder / std::to_string(kind) / (std::to_string(id) + ".dat"),
                        content);
}

bool WritePerSecurity(const std::string& dataFolder, int32_t kind, const std::vector<int32_t>& ids,
                      const std::function<std::string(int32_t)>& records) {
  for (const int32_t id : ids) {
    const std::string bytes = records(id);
    if (!bytes.empty() && !WriteExFile(dataFolder, kind, id, kind, bytes)) return false;
  }
  return true;
}

bool WriteDivided(const std::string& dataFolder, int32_t kind, int32_t fileId, const std::vector<int32_t>& ids,
                  size_t recordSize, const std::function<std::string(int32_t)>& records) {
  std::string blocks;
  for (const int32_t id : ids) {
    const std::string bytes = records(id);
    if (!bytes.empty()) blocks += EncodeSharedBlock(id, static_cast<int32_t>(bytes.size() / recordSize), bytes);
  }
  return WriteExFile(dataFolder, kind, fileId, kind, blocks);
}

ExFileTree::ExFileTree(const std::string& dataFolder)
    : m_folder(dataFolder.empty() ? std::string() : (fs::path(dataFolder) / kTreeFolder).string()) {}

std::vector<int32_t> ExFileTree::Kinds() const {
  std::vector<int32_t> kinds;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(m_folder, error))
    if (const auto kind = NameNumber(item.path().filename().string()); kind && item.is_directory(error))
      kinds.push_back(*kind);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

std::vector<ExFileEntry> ExFileTree::Entries(int32_t kind) {
  std::map<int32_t, fs::path> files;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(fs::path(m_folder) / std::to_string(kind), error))
    if (const auto id = FileId(item.path().filename().string()); id && item.is_regular_file(error))
      files.emplace(*id, item.path());  // of two spellings, the first listed counts
  std::vector<ExFileEntry> entries;
  const std::lock_guard guard(m_lock);
  for (const auto& [id, path] : files)
    if (const Known* known = Note(kind, id, ReadWholeFile(path)))
      entries.push_back(EntryOf(id, known->content));
  return entries;
}

std::optional<ExFileTree::File> ExFileTree::Read(int32_t kind, int32_t id) {
  const fs::path folder = fs::path(m_folder) / std::to_string(kind);
  fs::path path = folder / (std::to_string(id) + ".dat");
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    for (const auto& item : fs::directory_iterator(folder, error))
      if (FileId(item.path().filename().string()) == id) {
        path = item.path();
        break;
      }
  }
  const std::lock_guard guard(m_lock);
  const Known* known = Note(kind, id, ReadWholeFile(path));
  if (!known)
    return std::nullopt;
  return File{EntryOf(id, known->content), known->content, known->tailFrom};
}

const ExFileTree::Known* ExFileTree::Note(int32_t kind, int32_t id, std::optional<std::string> content) {
  const auto key = std::make_pair(kind, id);
  if (!content || content->size() < kExFileHeadSize) {
    m_known.erase(key);
    return nullptr;
  }
  StampExFile(*content);
  Known& known = m_known[key];
  if (known.content == *content)
    return &known;
  const size_t before = known.content.size();
  if (before >= kExFileHeadSize && content->size() > before &&
      content->compare(kStampFrom, before - kStampFrom, known.content, kStampFrom) == 0)
    known.tailFrom.insert(before);
  else
    known.tailFrom.clear();
  known.content = std::move(*content);
  return &known;
}

}  // namespace Qn::Services
