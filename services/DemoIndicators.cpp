/*
 * Derives the indicator dictionary from the demo tables themselves, so that the declared types
 * follow the table columns. One entry is made per value file, the entries are sorted by id and
 * each is encoded as a fixed-width record. The parameter descriptions are gathered from the same
 * entries and written to a second file.
 */
#include "services/DemoIndicators.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>

#include "services/DataFileRecords.h"
#include "services/DemoTable.h"
#include "services/DemoTables.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

// The column type codes of the tables (bool 0 ... ansi string 19).
uint8_t TypeCode(const PieceColumn& column) {
  switch (column.type) {
    case 'I':
      return column.size == 1 ? 2 : column.size == 2 ? 3 : column.size == 8 ? 7 : 5;
    case 'U':
      return column.size == 1 ? 2 : column.size == 2 ? 4 : column.size == 8 ? 8 : 6;
    case 'F':
      return 9;
    case 'D':
      return 10;
    case 'C':
      return 18;  // a short text, read into string columns
    default:
      return 19;
  }
}

// The type of a value file: its texts are UTF-16, which the engine reads into
// unicode-string columns.
uint8_t ValueTypeCode(const PieceColumn& column) { return column.type == 'S' ? 20 : TypeCode(column); }

// Cuts or zero-pads the CP936 bytes to exactly width, which must be at least 1. The last byte is
// always zero, so a field of 80 holds at most 79 bytes of text.
std::string Text(const std::string& utf8, size_t width) {
  std::string text = ToCp936(utf8);
  text.resize(width, '\0');
  text[width - 1] = '\0';
  return text;
}

// Leaves unit, ratio, precision and keyKind at their defaults; a caller with another key kind sets
// it afterwards.
DemoIndicatorEntry Entry(int32_t id, int32_t tableId, uint8_t valueType, const std::vector<PieceColumn>& keyParts) {
  DemoIndicatorEntry entry{id, "指标" + std::to_string(id), valueType, {}, {}};
  for (size_t part = 0; part < keyParts.size(); ++part) {
    entry.paramTypes.push_back(TypeCode(keyParts[part]));
    entry.paramDescIds.push_back(DemoParamDescId(tableId, part));
  }
  return entry;
}

}  // namespace

// The field widths add up to the record size: 4 + 80 + 1 + 1 + 32 + 128 + 1 + 80 + 64 + 8 + 64 + 1
// = 464. Unused parameter slots are zero, and parameters beyond the 32nd are dropped.
std::string EncodeIndicatorRecord(const DemoIndicatorEntry& entry) {
  std::string bytes;
  AppendLittleEndian(bytes, entry.id);
  bytes += Text(entry.name, 80);
  bytes += static_cast<char>(entry.valueType);
  bytes += static_cast<char>(entry.keyKind);
  for (size_t i = 0; i < 32; ++i)
    bytes += static_cast<char>(i < entry.paramTypes.size() ? entry.paramTypes[i] : 0);
  for (size_t i = 0; i < 32; ++i)
    AppendLittleEndian(bytes, i < entry.paramDescIds.size() ? entry.paramDescIds[i] : int32_t{0});
  bytes += '\0';
  bytes += Text(entry.name, 80);
  bytes += Text(entry.unit, 64);
  AppendLittleEndian(bytes, std::bit_cast<uint64_t>(entry.ratio));
  bytes += Text("%.2f", 64);
  bytes += static_cast<char>(entry.precision);
  return bytes;
}

// Table 43 gives 431 for its first part and 432 for its second. Ids stay distinct between tables
// up to ten parts each.
int32_t DemoParamDescId(int32_t tableId, size_t part) { return tableId * 10 + static_cast<int32_t>(part) + 1; }

std::vector<DemoIndicatorEntry> DemoIndicatorEntries(const DemoUniverse& universe) {
  std::vector<DemoIndicatorEntry> entries;
  // The basics table is keyed by the security id; each figure has the type of its value file.
  for (const DemoIndicator& basic : DemoBasicsIndicators())
    entries.push_back(Entry(basic.indicator, kBasicsTable, ValueTypeCode(basic.column), {{'I', 4}}));
  for (const DemoTable& table : *DemoKeyedTables(universe))
    for (const DemoValueFile& value : table.values) {
      entries.push_back(Entry(value.indicator, table.tableId, ValueTypeCode(value.column), table.keyParts));
      entries.back().keyKind = table.keyKind;
    }
  // The entries arrive grouped by table, so the id order has to be made here.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return entries;
}

bool WriteDemoIndicators(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string indicators;
  // Indicators of one table share their description ids; the map keeps one text for each and sorts
  // them.
  std::map<int32_t, std::string> descriptions;
  for (const DemoIndicatorEntry& entry : DemoIndicatorEntries(universe)) {
    indicators += EncodeIndicatorRecord(entry);
    for (size_t part = 0; part < entry.paramDescIds.size(); ++part)
      descriptions[entry.paramDescIds[part]] = "参数" + std::to_string(part + 1);
  }
  std::string descriptionFile;
  for (const auto& [id, text] : descriptions) {
    AppendLittleEndian(descriptionFile, id);
    descriptionFile += Text(text, 200);
  }
  const std::filesystem::path folder(dataFolder);
  // If the first write fails the second is not tried; if the second fails the first file stays.
  if (!WriteWholeFile(folder / kIndicatorFile, indicators) ||
      !WriteWholeFile(folder / kIndicatorParamDescFile, descriptionFile)) {
    error = "cannot write the indicator dictionary into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
