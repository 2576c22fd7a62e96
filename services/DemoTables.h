#pragma once
// The indicator tables of the demo universe, as table piece files, each with
// one value file per indicator: the securities' basic figures keyed by
// security id (every security has a record; a figure that does not apply to
// its class is the type's no-value: INT32_MIN, the most negative double or
// float), and tables keyed by more parts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

inline constexpr int32_t kBasicsTable = 1;
inline constexpr int32_t kBasicsKeyFile = 1000;

// Some indicators of the basics table, by id.
inline constexpr int32_t kAbShareIndicator = 30000042;         // 'I' of 1 byte: 1 A share, 0 not a stock
inline constexpr int32_t kIssueDateIndicator = 30001085;       // 'I' of 4 bytes: yyyymmdd
inline constexpr int32_t kFirstIssuePriceIndicator = 30000063;  // 'D'

// Table 2, by security id and report date (the four quarter ends of 2024),
// has value files of every field type the terminal reads. (31000001 and on
// are the fee-rate table's, DemoFeeRateTable.h.)
inline constexpr int32_t kReportTable = 2;
inline constexpr int32_t kReportKeyFile = 2000;
inline constexpr int32_t kHoldersIndicator = 31010001;      // 'I' of 2 bytes
inline constexpr int32_t kTotalSharesIndicator = 31010002;  // 'I' of 8 bytes
inline constexpr int32_t kRatingIndicator = 31010003;       // 'U' of 1 byte
inline constexpr int32_t kBranchesIndicator = 31010004;     // 'U' of 2 bytes
inline constexpr int32_t kAccountsIndicator = 31010005;     // 'U' of 4 bytes
inline constexpr int32_t kTurnoverIndicator = 31010006;     // 'U' of 8 bytes
inline constexpr int32_t kNetAssetsIndicator = 31010007;    // 'D'
inline constexpr int32_t kReturnIndicator = 31010008;       // 'F', percent
inline constexpr int32_t kManagerIndicator = 31010009;      // 'S' of 16 bytes
// Table 3, by fund id, report date and held stock id (three per fund).
inline constexpr int32_t kHoldingTable = 3;
inline constexpr int32_t kHoldingKeyFile = 3000;
inline constexpr int32_t kWeightIndicator = 31100001;      // 'D'
inline constexpr int32_t kHeldSharesIndicator = 31100002;  // 'I' of 8 bytes; its file lacks the last records
inline constexpr size_t kHeldSharesMissing = 5;
// Table 4, by security code ("600001.SH"): 'S' of 20 bytes.
inline constexpr int32_t kCodeTable = 4;
inline constexpr int32_t kCodeKeyFile = 4000;
inline constexpr int32_t kCodeIdIndicator = 31200001;  // 'I' of 4 bytes
// A double figure whose value file holds 4-byte floats: the file is not fit
// for its indicator's type.
inline constexpr int32_t kNarrowIndicator = 31200002;

// An indicator of the basics table, the file id of its values and their column.
struct DemoIndicator {
  int32_t indicator = 0;
  int32_t fileId = 0;
  PieceColumn column;
};
std::vector<DemoIndicator> DemoBasicsIndicators();

// The indicator list: {indicator id, file id, table id} of every table.
std::vector<std::vector<int32_t>> DemoIndicatorList(const DemoUniverse& universe);

// Writes one table's piece files: the key index file, then each value file
// (column 0 the record's tag, column 1 its field), stamped with the dates.
bool WriteDemoTable(const DemoTable& table, const std::vector<int32_t>& dates, const std::string& dataFolder);

// Writes the tables and the indicator list into the data folder. False, with
// the reason, when a file cannot be written.
bool WriteDemoTables(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
