#pragma once
// One demo indicator table as its piece files hold it: the key parts of each
// record and, per indicator, column 1 of each record of its value file.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

// The columns most demo tables are made of.
inline constexpr PieceColumn kIntColumn{'I', 4};
inline constexpr PieceColumn kDoubleColumn{'D', 8};
inline constexpr PieceColumn kTextColumn{'S', 32};
// The field of a double that has no value.
inline constexpr double kNoDouble = std::numeric_limits<double>::lowest();

struct DemoValueFile {
  int32_t indicator = 0;
  int32_t fileId = 0;
  PieceColumn column;
  std::vector<std::string> fields;  // may stop before the key index file's end
};

struct DemoTable {
  int32_t tableId = 0;
  int32_t keyFileId = 0;
  std::vector<PieceColumn> keyParts;
  std::vector<std::string> keys;  // each record's key parts
  std::vector<std::string> tags;  // each record's 4-byte column 0 in the value files
  std::vector<DemoValueFile> values;
  uint8_t keyKind = 0;  // of its indicators: DemoIndicatorEntry::keyKind
};

// A table of key index file id × 1000 with the value files of the
// indicators in order, numbered after it, and no records.
inline DemoTable DemoTableOf(int32_t id, std::vector<PieceColumn> keyParts,
                             const std::vector<std::pair<int32_t, PieceColumn>>& columns) {
  DemoTable table{id, id * 1000, std::move(keyParts), {}, {}, {}};
  for (const auto& [indicator, column] : columns)
    table.values.push_back({indicator, table.keyFileId + 1 + static_cast<int32_t>(table.values.size()), column, {}});
  return table;
}

// Appends a record: its key parts, its tag (the record's place) and one
// field per value file.
inline void AddDemoRecord(DemoTable& table, std::string key, std::vector<std::string> fields) {
  table.keys.push_back(std::move(key));
  table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
  for (size_t file = 0; file < fields.size() && file < table.values.size(); ++file)
    table.values[file].fields.push_back(std::move(fields[file]));
}

// The tables keyed by two and three int parts and by a text part, the
// ex-dividend table (DemoExdividendTable.h), the ready-made figures
// (DemoReadyMadeTable.h), the fund NAV tables (DemoFundNavs.h), and the
// fee schedules, periodic reports, report ids, holding lists, fund events
// and stock events of the later generators. Made once for the universe last
// asked for: writing and serving a universe ask for them many times.
std::shared_ptr<const std::vector<DemoTable>> DemoKeyedTables(const DemoUniverse& universe);

}  // namespace Qn::Services
