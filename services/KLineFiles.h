#pragma once
// The daily K-line files that the stand-in serves, kept in its data folder as
// HisHq/{securityId}.day: a 32-byte head, then 48-byte bars. The file's
// `version` is its own: rewriting the file gives it a new one, appending bars
// keeps it, so that a client holding that version holds a prefix of the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/DataFormats.h"

namespace Qn::Services {

std::filesystem::path KLineFilePath(const std::string& dataFolder, int32_t securityId);

// Writes a whole file of the bars with `version`, which is neither 0 nor -1
// (the clients' "none"). False when it cannot be written.
bool WriteKLineFile(const std::string& dataFolder, int32_t securityId, int32_t version,
                    const std::vector<KLineBar>& bars);

// Appends bars to a valid file, keeping its version. False when there is no
// valid file or it cannot be written.
bool AppendKLineBars(const std::string& dataFolder, int32_t securityId, const std::vector<KLineBar>& bars);

// A file's content when it is a valid K-line file: head length 32, bars of
// 48 bytes, and as many as its length holds.
std::optional<std::string> ReadKLineFile(const std::string& dataFolder, int32_t securityId);

// The `version` in a K-line file's head (at offset 28).
int32_t KLineFileVersion(const std::string& content);

// One entry of the K-line index.
struct KLineEntry {
  int32_t securityId = 0;
  int32_t version = 0;
  int32_t size = 0;  // of the file in bytes
};
// The valid files of the folder, by ascending security id.
std::vector<KLineEntry> ListKLineFiles(const std::string& dataFolder);

}  // namespace Qn::Services
