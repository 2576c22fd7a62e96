#pragma once
// The table piece files that the stand-in serves, kept in its data folder as
// stock/{tableId}/{fileId}.dat (names in decimal), with the indicator list
// stock/PFIndex.dat: an update index of {indicator id, file id, table id}.
// The indexes are made from the files at every look, so they follow any change
// of the folder: a table lists its files with a 24-byte head, its key index
// file being the lowest id of kind 1, and the versions are stamps of the
// index entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/DataFormats.h"

namespace Qn::Services {

// Writes one piece file or the indicator list into a data folder (through a
// temporary file renamed over it). False when it cannot be written.
bool WritePieceFile(const std::string& dataFolder, int32_t tableId, int32_t fileId, std::string_view content);
bool WriteIndicatorList(const std::string& dataFolder, const std::vector<IndexEntry>& entries);

// The PF index: the indicator list's entries under their stamp.
std::string PfIndex(const std::string& dataFolder);
// The table-update index: {table id, key index file id, table index version}
// of each table folder, by ascending id; a table without a key index file has
// index file id -1.
std::string TableUpdateIndex(const std::string& dataFolder);
// A table's index: {e0, e1, file id, 0, e4, 0, 0} of each piece file, where
// e4, e0 and e1 are the file's stamps at offsets 0, 16 and 20. None for a
// table without a folder.
std::optional<std::string> TableIndex(const std::string& dataFolder, int32_t tableId);
// One piece file; none when it is missing.
std::optional<std::string> ReadPieceFile(const std::string& dataFolder, int32_t tableId, int32_t fileId);

}  // namespace Qn::Services
