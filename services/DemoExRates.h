#pragma once
// The exchange-rate files of the demo, one record per demo trade date, in
// ascending date order: file kind 30007, id 30253 the US dollar (Shanghai B
// shares), id 30254 the Hong Kong dollar (Shenzhen B shares). A record is 12
// packed bytes: int32 date yyyymmdd, float64 yuan per unit of the currency.
// The demo rates never equal the client's default rates, so a reader can tell
// a rate from the file from its default.
//
// Faults on purpose, one per file: the file missing from the data folder, the
// file with a length after its head that is not a multiple of 12 (the sound
// records and the first 5 bytes of one more), or the file listed but its
// download answered 404, which the client counts as a failed download (-2).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/ExFileService.h"

namespace Qn::Services {

inline constexpr int32_t kExRateFileKind = 30007;
inline constexpr int32_t kUsDollarRateFileId = 30253;
inline constexpr int32_t kHongKongDollarRateFileId = 30254;
inline constexpr size_t kExRateRecordSize = 12;

struct ExRateRecord {
  int32_t date = 0;
  double rate = 0;
};
std::string EncodeExRateRecord(const ExRateRecord& record);

// The records of a rate file; empty for any other id.
std::vector<ExRateRecord> DemoExRates(const DemoUniverse& universe, int32_t fileId);

// Writes both files. False, with the reason, when one cannot be written.
bool WriteDemoExRates(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

enum class ExRateFault {
  kNone,           // the sound file, downloadable
  kMissing,        // no file
  kBrokenLength,   // a partial record at the end
  kDownloadFails,  // listed, its download answered 404
};

// Puts one rate file of the data folder that `service` serves into the state
// of the fault; kNone restores the sound file. False for an id that is no
// rate file or a file that cannot be written or removed.
bool SetExRateFault(ExFileService& service, const DemoUniverse& universe, const std::string& dataFolder,
                    int32_t fileId, ExRateFault fault);

}  // namespace Qn::Services
