/*
 * Reads and writes the piece files of a data folder and builds the three kinds of index from them.
 * The public functions share no state: each one finds its paths from the data folder it is given
 * and looks at the disk anew. PieceFiles reads the heads of a table, TableEntries turns them into
 * entries and Stamped adds the version. TableUpdateIndex and TableIndex both go this way, so the
 * version listed for a table equals the one in its own index while the files stay the same.
 */
#include "services/TableFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "services/ExFileTree.h"
#include "services/FileStore.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIndicatorFields = 3;

fs::path StockFolder(const std::string& dataFolder) { return fs::path(dataFolder) / "stock"; }

fs::path TableFolder(const std::string& dataFolder, int32_t tableId) {
  return StockFolder(dataFolder) / std::to_string(tableId);
}

// An index of the entries under their stamp.
std::string Stamped(const std::vector<IndexEntry>& entries) {
  // The stamp is taken over the encoding with 0 in the version's place, so it depends on the
  // entries alone; the second encoding then carries it.
  return EncodeIndex(Stamp(EncodeIndex(0, entries)), entries);
}

// The heads of a table's piece files, by ascending id. Only the heads are
// read: the market's tables hold about a gigabyte.
std::map<int32_t, std::string> PieceFiles(const std::string& dataFolder, int32_t tableId) {
  std::map<int32_t, std::string> files;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives no items, and the map stays empty.
  for (const auto& item : fs::directory_iterator(TableFolder(dataFolder, tableId), error)) {
    const fs::path& path = item.path();
    if (path.extension() != ".dat" || !item.is_regular_file(error))
      continue;
    const auto id = NameNumber(path.stem().string());
    auto head = ReadFileHead(path, kPieceHeadSize);
    // A file without a whole head is left out, because TableEntries and TableUpdateIndex read at
    // fixed offsets in the head without checking its size.
    if (id && head && head->size() == kPieceHeadSize)
      files.emplace(*id, std::move(*head));
  }
  return files;
}

std::vector<IndexEntry> TableEntries(const std::map<int32_t, std::string>& files) {
  std::vector<IndexEntry> entries;
  for (const auto& [id, content] : files)
    entries.push_back({GetInt32(content, 16), GetInt32(content, 20), id, 0, GetInt32(content, 0), 0, 0});
  return entries;
}

}  // namespace

bool WritePieceFile(const std::string& dataFolder, int32_t tableId, int32_t fileId, std::string_view content) {
  return WriteWholeFile(TableFolder(dataFolder, tableId) / (std::to_string(fileId) + ".dat"), content);
}

bool WriteIndicatorList(const std::string& dataFolder, const std::vector<IndexEntry>& entries) {
  return WriteWholeFile(StockFolder(dataFolder) / "PFIndex.dat", EncodeIndex(0, entries));
}

std::string PfIndex(const std::string& dataFolder) {
  std::vector<IndexEntry> entries;
  const auto list = ReadWholeFile(StockFolder(dataFolder) / "PFIndex.dat");
  const size_t entrySize = 4 * kIndicatorFields;
  // The entries are counted by size, not by the count in the head. At 12 bytes each, 36 bytes
  // after the head give three entries; 40 give none, as for a missing list.
  if (list && list->size() >= kIndexHeadSize && (list->size() - kIndexHeadSize) % entrySize == 0)
    for (size_t at = kIndexHeadSize; at < list->size(); at += entrySize)
      entries.push_back({GetInt32(*list, at), GetInt32(*list, at + 4), GetInt32(*list, at + 8)});
  return Stamped(entries);
}

std::string TableUpdateIndex(const std::string& dataFolder) {
  std::vector<int32_t> tables;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(StockFolder(dataFolder), error))
    if (const auto id = NameNumber(item.path().filename().string()); id && item.is_directory(error))
      tables.push_back(*id);
  // A folder lists its items in no fixed order, and another order of entries would change the
  // stamp.
  std::sort(tables.begin(), tables.end());
  std::vector<IndexEntry> entries;
  for (const int32_t table : tables) {
    const auto files = PieceFiles(dataFolder, table);
    // The map ascends by id, so the first match is the lowest.
    const auto key = std::find_if(files.begin(), files.end(), [](const auto& file) {
      return static_cast<uint8_t>(file.second[kPieceKindOffset]) == kKeyIndexPiece;
    });
    const int32_t keyFile = key == files.end() ? -1 : key->first;
    entries.push_back({table, keyFile, GetInt32(Stamped(TableEntries(files)), 8)});
  }
  return Stamped(entries);
}

std::optional<std::string> TableIndex(const std::string& dataFolder, int32_t tableId) {
  std::error_code error;
  // A missing folder gives none, while an empty one gives an index without entries.
  if (!fs::is_directory(TableFolder(dataFolder, tableId), error))
    return std::nullopt;
  return Stamped(TableEntries(PieceFiles(dataFolder, tableId)));
}

std::optional<std::string> ReadPieceFile(const std::string& dataFolder, int32_t tableId, int32_t fileId) {
  return ReadWholeFile(TableFolder(dataFolder, tableId) / (std::to_string(fileId) + ".dat"));
}

}  // namespace Qn::Services
