/*
 * Reads, writes and lists whole day files as byte strings, keeping no state between calls. Reading
 * ends in one validity check, and appending and listing both go through it, so a damaged file is
 * neither extended nor indexed. Writing and appending compose the full content in memory before
 * handing it to the file store.
 */
#include "services/KLineFiles.h"

#include <algorithm>

#include "services/FileStore.h"

namespace Qn::Services {

namespace {

namespace fs = std::filesystem;

constexpr const char* kKLineFolder = "HisHq";
constexpr const char* kKLineExtension = ".day";
constexpr size_t kVersionOffset = 28;
constexpr size_t kCountOffset = 16;

bool IsKLineFile(const std::string& content) {
  // The size test stands first, so that the head fields are read only from content long enough to
  // hold them.
  if (content.size() < kKLineHeadSize || GetInt32(content, 0) != static_cast<int32_t>(kKLineHeadSize) ||
      GetInt32(content, 12) != static_cast<int32_t>(kKLineBarSize))
    return false;
  const int64_t count = GetInt32(content, kCountOffset);
  // A negative count is refused before the cast would turn it into a huge one. Two bars, for
  // example, need 2 * 48 + 32 = 128 bytes exactly; a torn or padded file fails.
  return count >= 0 && static_cast<uint64_t>(count) * kKLineBarSize + kKLineHeadSize == content.size();
}

std::string Bars(const std::vector<KLineBar>& bars) {
  std::string bytes;
  for (const KLineBar& bar : bars)
    bytes += EncodeKLineBar(bar);
  return bytes;
}

}  // namespace

// Checks nothing itself: the content must hold a full head, as whatever ReadKLineFile returns
// does.
int32_t KLineFileVersion(const std::string& content) { return GetInt32(content, kVersionOffset); }

fs::path KLineFilePath(const std::string& dataFolder, int32_t securityId) {
  return fs::path(dataFolder) / kKLineFolder / (std::to_string(securityId) + kKLineExtension);
}

bool WriteKLineFile(const std::string& dataFolder, int32_t securityId, int32_t version,
                    const std::vector<KLineBar>& bars) {
  const std::string content =
      EncodeKLineHead({static_cast<int32_t>(kKLineBarSize), static_cast<int32_t>(bars.size()), version}) + Bars(bars);
  return WriteWholeFile(KLineFilePath(dataFolder, securityId), content);
}

bool AppendKLineBars(const std::string& dataFolder, int32_t securityId, const std::vector<KLineBar>& bars) {
  std::optional<std::string> content = ReadKLineFile(dataFolder, securityId);
  if (!content)
    return false;
  // The count has to grow with the bars, or the next read would refuse the file for its length.
  PutInt32(*content, kCountOffset, GetInt32(*content, kCountOffset) + static_cast<int32_t>(bars.size()));
  *content += Bars(bars);
  return WriteWholeFile(KLineFilePath(dataFolder, securityId), *content);
}

std::optional<std::string> ReadKLineFile(const std::string& dataFolder, int32_t securityId) {
  std::optional<std::string> content = ReadWholeFile(KLineFilePath(dataFolder, securityId));
  if (!content || !IsKLineFile(*content))
    return std::nullopt;
  return content;
}

std::vector<KLineEntry> ListKLineFiles(const std::string& dataFolder) {
  std::vector<KLineEntry> entries;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& item : fs::directory_iterator(fs::path(dataFolder) / kKLineFolder, error)) {
    if (item.path().extension() != kKLineExtension)
      continue;
    const auto id = NameNumber(item.path().stem().string());
    const auto content = id ? ReadKLineFile(dataFolder, *id) : std::nullopt;
    if (content)
      entries.push_back({*id, KLineFileVersion(*content), static_cast<int32_t>(content->size())});
  }
  // Directory order is unspecified; sorting makes the same files give the same index, on which its
  // version stamp relies.
  std::sort(entries.begin(), entries.end(),
            [](const KLineEntry& a, const KLineEntry& b) { return a.securityId < b.securityId; });
  return entries;
}

}  // namespace Qn::Services
