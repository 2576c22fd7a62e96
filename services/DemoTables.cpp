#include "services/DemoTables.h"

#include <climits>
#include <limits>
#include <vector>

#include "services/ExFileTree.h"
#include "services/PieceFiles.h"
#include "services/TableFiles.h"

namespace Qn::Services {

namespace {

constexpr int32_t kNoDate = INT32_MIN;
constexpr double kNoPrice = std::numeric_limits<double>::lowest();

bool IsStock(const DemoSecurity& security) { return security.id >= 1000001 && security.id < 2000001; }

// An issue date from the first half of the calendar, drawn from the id.
int32_t IssueDate(const DemoSecurity& security, const std::vector<int32_t>& dates) {
  return dates[static_cast<size_t>(security.id) * 37 % (dates.size() / 2)];
}

// The stamps: the records' own, the last trade date and the record count.
PieceHead HeadOf(uint8_t kind, std::string_view records, size_t count, const std::vector<int32_t>& dates) {
  return {Stamp(records), kind, dates.back(), static_cast<int32_t>(count)};
}

}  // namespace

bool WriteDemoTables(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  const auto& dates = universe.tradeDates;
  std::string keys, abShare, issueDate, firstIssueDate, firstIssuePrice;
  int32_t row = 0;
  for (const DemoSecurity& security : universe.securities) {
    const std::string id = PieceInteger(security.id, 4);
    keys += PieceInteger(row++, 4) + PieceInteger(0, 8) + id;
    abShare += id + PieceInteger(IsStock(security) ? 1 : 0, 1);
    issueDate += id + PieceInteger(IssueDate(security, dates), 4);
    firstIssueDate += id + PieceInteger(IsStock(security) ? IssueDate(security, dates) : kNoDate, 4);
    firstIssuePrice += id + PieceDouble(IsStock(security) ? 1.0 + security.id % 40 * 0.25 : kNoPrice);
  }
  const size_t count = universe.securities.size();
  const PieceColumn id{'I', 4};
  const std::pair<int32_t, std::string> files[] = {
      {kBasicsKeyFile, EncodePieceFile(HeadOf(kKeyIndexPiece, keys, count, dates), {{'I', 4}, {'I', 8}, id}, keys)},
      {kAbShareFile, EncodePieceFile(HeadOf(kValuePiece, abShare, count, dates), {id, {'I', 1}}, abShare)},
      {kIssueDateFile, EncodePieceFile(HeadOf(kValuePiece, issueDate, count, dates), {id, {'I', 4}}, issueDate)},
      {kFirstIssueDateFile,
       EncodePieceFile(HeadOf(kValuePiece, firstIssueDate, count, dates), {id, {'I', 4}}, firstIssueDate)},
      {kFirstIssuePriceFile,
       EncodePieceFile(HeadOf(kValuePiece, firstIssuePrice, count, dates), {id, {'D', 8}}, firstIssuePrice)},
  };
  for (const auto& [fileId, content] : files)
    if (!WritePieceFile(dataFolder, kBasicsTable, fileId, content)) {
      error = "cannot write the piece file " + std::to_string(fileId) + " into " + dataFolder;
      return false;
    }
  const std::vector<IndexEntry> indicators = {
      {kAbShareIndicator, kAbShareFile, kBasicsTable},
      {kIssueDateIndicator, kIssueDateFile, kBasicsTable},
      {kFirstIssueDateIndicator, kFirstIssueDateFile, kBasicsTable},
      {kFirstIssuePriceIndicator, kFirstIssuePriceFile, kBasicsTable},
  };
  if (!WriteIndicatorList(dataFolder, indicators)) {
    error = "cannot write the indicator list into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
