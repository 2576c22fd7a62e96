/*
 * Encodes two per-security record files from the demo universe and writes them into the data
 * folder. One loop builds both: it walks the securities in universe order and asks a record
 * function for the bytes of each, so the files differ only in that function and its record size.
 * The information dates are taken from a security's cookies.
 */
#include "services/DemoSystemBigFiles.h"

#include <filesystem>

#include "services/DataFileRecords.h"
#include "services/DataFormats.h"
#include "services/DemoSecurityRecords.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

// A head, then one block per security that has records.
std::string BigFile(const DemoUniverse& universe, size_t recordSize, std::string (*records)(const DemoUniverse&, int32_t)) {
  std::string file = EncodeExFileHead({});
  for (const DemoSecurity& security : universe.securities) {
    const std::string bytes = records(universe, security.id);
    // The count is derived from the byte length, so the record size passed in must equal what the
    // record function appends: 12 bytes of 4-byte dates give n = 3.
    if (!bytes.empty())
      file += EncodeSharedBlock(security.id, static_cast<int32_t>(bytes.size() / recordSize), bytes);
  }
  return file;
}

std::string Events(const DemoUniverse& universe, int32_t id) {
  std::string bytes;
  for (const ExdividendEvent& event : DemoExdividendEvents(universe, id))
    bytes += EncodeExdividendEvent(event);
  return bytes;
}

std::string InfoDates(const DemoUniverse& universe, int32_t id) {
  std::string bytes;
  for (const int32_t date : DemoInfoDates(universe, id))
    AppendLittleEndian(bytes, date);
  return bytes;
}

}  // namespace

std::vector<int32_t> DemoInfoDates(const DemoUniverse& universe, int32_t securityId) {
  std::vector<int32_t> dates;
  // Cookies dated -1 are left out, so a security with only such cookies gets no block.
  for (const CookieRecord& cookie : DemoCookies(universe, securityId))
    if (cookie.date != -1)
      dates.push_back(cookie.date);
  return dates;
}

bool WriteDemoSystemBigFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  const std::filesystem::path folder(dataFolder);
  if (!WriteWholeFile(folder / kSystemExdividendFile, BigFile(universe, 20, Events)) ||
      !WriteWholeFile(folder / kSystemInfoDatesFile, BigFile(universe, 4, InfoDates))) {
    error = "cannot write the System big files into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
