/*
 * Makes the two exchange-rate files from the trade dates and can put either into a faulty state on
 * request. Records turns DemoExRates into file bytes for both WriteDemoExRates and SetExRateFault,
 * so a restored file has the same contents as the first one written.
 */
#include "services/DemoExRates.h"

#include <bit>
#include <filesystem>
#include <system_error>

#include "services/ExFileTree.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

// Covers the four bytes of the date and one of the rate, so the length after the head is no
// multiple of 12.
constexpr size_t kPartialRecord = 5;

bool IsRateFile(int32_t fileId) { return fileId == kUsDollarRateFileId || fileId == kHongKongDollarRateFileId; }

std::string Records(const DemoUniverse& universe, int32_t fileId) {
  std::string records;
  for (const ExRateRecord& record : DemoExRates(universe, fileId))
    records += EncodeExRateRecord(record);
  return records;
}

}  // namespace

std::string EncodeExRateRecord(const ExRateRecord& record) {
  std::string bytes;
  // The fields are appended one by one because the struct in memory may have padding between them,
  // which the 12-byte record has not.
  AppendLittleEndian(bytes, record.date);
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(record.rate));
  return bytes;
}

std::vector<ExRateRecord> DemoExRates(const DemoUniverse& universe, int32_t fileId) {
  if (!IsRateFile(fileId))
    return {};
  // A slow saw-tooth below the defaults (6.84 and 0.883).
  const bool dollar = fileId == kUsDollarRateFileId;
  // The dollar runs from 6.70 to 6.778 over 40 trade dates and then drops back to 6.70; the other
  // rate runs from 0.86 to 0.8678.
  const double base = dollar ? 6.70 : 0.86;
  const double step = dollar ? 0.002 : 0.0002;
  std::vector<ExRateRecord> records;
  records.reserve(universe.tradeDates.size());
  for (size_t day = 0; day < universe.tradeDates.size(); ++day)
    records.push_back({universe.tradeDates[day], base + static_cast<double>(day % 40) * step});
  return records;
}

bool WriteDemoExRates(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  for (const int32_t id : {kUsDollarRateFileId, kHongKongDollarRateFileId})
    if (!WriteExFile(dataFolder, kExRateFileKind, id, kExRateFileKind, Records(universe, id))) {
      error = "cannot write the exchange-rate file " + std::to_string(id) + " into " + dataFolder;
      return false;
    }
  return true;
}

bool SetExRateFault(ExFileService& service, const DemoUniverse& universe, const std::string& dataFolder,
                    int32_t fileId, ExRateFault fault) {
  if (!IsRateFile(fileId))
    return false;
  // Called for every fault, so that choosing another one also lifts an earlier download failure.
  service.FailFile(kExRateFileKind, fileId, fault == ExRateFault::kDownloadFails);
  std::string records = Records(universe, fileId);
  switch (fault) {
    case ExRateFault::kMissing: {
      std::error_code failed;
      const auto file = std::filesystem::path(dataFolder) / "QnExFile" / std::to_string(kExRateFileKind) /
                        (std::to_string(fileId) + ".dat");
      // Removing a file that is already gone sets no error, so asking for this fault twice
      // succeeds both times.
      std::filesystem::remove(file, failed);
      return !failed;
    }
    case ExRateFault::kBrokenLength:
      records += EncodeExRateRecord({20991231, 1.0}).substr(0, kPartialRecord);
      break;
    // Both write the sound file, which also repairs an earlier missing or broken one; a failing
    // download differs only by the FailFile call above.
    case ExRateFault::kNone:
    case ExRateFault::kDownloadFails:
      break;
  }
  return WriteExFile(dataFolder, kExRateFileKind, fileId, kExRateFileKind, records);
}

}  // namespace Qn::Services
