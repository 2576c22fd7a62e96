/*
 * Builds the table of basic figures in memory, joins it with the keyed tables and writes them all
 * as piece files plus one indicator list. A static list of figures drives the basics table: a
 * row's place gives its file id, its figure the column type and value, its holder class whether a
 * security gets a real value. Writing and listing go through the same visitor, so the list written
 * to disk and the one returned to callers have the same entries in the same order. Both need a
 * universe with trade dates and base information for each security.
 */
#include "services/DemoTables.h"

#include <climits>
#include <limits>
#include <map>

#include "services/DemoBaseInfo.h"
#include "services/DemoTable.h"
#include "services/ExFileTree.h"
#include "services/PieceFiles.h"
#include "services/TableFiles.h"

namespace Qn::Services {

namespace {

// Used for the 4-byte integer figures in general, such as type and bourse ids, and not just for
// dates.
constexpr int32_t kNoDate = INT32_MIN;
constexpr float kNoFloat = std::numeric_limits<float>::lowest();
// Counted in places of the trade calendar, not in calendar days.
constexpr size_t kDaysToListing = 10;

enum class Holder { kAll, kStock, kFund, kOther };  // the securities a figure applies to


bool Holds(Holder holder, const DemoSecurity& security) {
  switch (holder) {
    case Holder::kAll:
      return true;
    case Holder::kStock:
      return IsStock(security);
    case Holder::kFund:
      return IsFund(security);
    case Holder::kOther:
      return !IsStock(security) && !IsFund(security);
  }
  return false;
}

enum class Figure {
  kAbShare, kIssueDate, kListedDate, kIssuePrice, kOpen, kClose, kChangePercent, kHigh, kLow, kChange, kVolume,
  kAmount, kTurnover, kShares, kSecurity1, kName, kTypeId, kInstitution, kBourse,
};

// One row of the basics table's layout. The holder does not drop records: a security outside it
// still gets a field, filled with the no-value.
struct Basic {
  int32_t indicator;
  Figure figure;
  Holder holder;
};

// In file-id order from kBasicsKeyFile + 1.
const Basic kBasics[] = {
    {kAbShareIndicator, Figure::kAbShare, Holder::kAll},
    {kIssueDateIndicator, Figure::kIssueDate, Holder::kAll},
    {30001086, Figure::kListedDate, Holder::kStock},    // listing date
    {30001198, Figure::kListedDate, Holder::kFund},     // fund listing date
    {30001196, Figure::kIssueDate, Holder::kFund},      // fund's first issue date
    {30000062, Figure::kIssueDate, Holder::kOther},     // first issue date of the others
    {kFirstIssuePriceIndicator, Figure::kIssuePrice, Holder::kStock},
    {30000064, Figure::kOpen, Holder::kStock},          // first day's open
    {30000065, Figure::kClose, Holder::kStock},         // first day's close
    {30000069, Figure::kChangePercent, Holder::kStock},  // first day's change, percent
    {30000066, Figure::kHigh, Holder::kStock},          // first day's high
    {30000067, Figure::kLow, Holder::kStock},           // first day's low
    {30000068, Figure::kChange, Holder::kStock},        // first day's change
    {30000070, Figure::kVolume, Holder::kStock},        // first day's volume
    {30000071, Figure::kAmount, Holder::kStock},        // first day's amount
    {30000072, Figure::kTurnover, Holder::kStock},      // first day's turnover, percent
    {30301150, Figure::kShares, Holder::kOther},        // institution share of what is neither stock nor fund
    // The base information as the server sees it.
    {30001090, Figure::kSecurity1, Holder::kAll},
    {30001091, Figure::kName, Holder::kAll},
    {30001212, Figure::kTypeId, Holder::kAll},
    {30000048, Figure::kInstitution, Holder::kAll},
    {30001197, Figure::kBourse, Holder::kFund},         // a fund's bourse
    {30001093, Figure::kBourse, Holder::kAll},          // any security's bourse
    {30000061, Figure::kName, Holder::kStock},          // first day's name
    {30000073, Figure::kShares, Holder::kStock},        // shares issued
    {30000074, Figure::kAmount, Holder::kStock},        // amount raised
};

constexpr uint8_t kNameSize = 40;  // 20 UTF-16 units

// The type and width here must agree with the field FieldOf encodes for the same figure, since the
// records are joined without separators and a different width would shift what follows. Figures
// not named fall to the 8-byte double, so a new integer or text figure needs its own case.
PieceColumn ColumnOf(Figure figure) {
  switch (figure) {
    case Figure::kAbShare:
      return {'I', 1};
    case Figure::kIssueDate:
    case Figure::kListedDate:
      return {'I', 4};
    case Figure::kChangePercent:
      return {'F', 4};
    case Figure::kSecurity1:
    case Figure::kTypeId:
    case Figure::kInstitution:
    case Figure::kBourse:
      return {'I', 4};
    case Figure::kName:
      return {'S', kNameSize};
    default:
      return {'D', 8};
  }
}

// The figure's field: drawn from the id, dates from the first half of the
// calendar, base facts from the security's base information; the no-value
// where it does not apply.
std::string FieldOf(const Basic& basic, const DemoSecurity& security, const BaseInfoRecord& base,
                    const std::vector<int32_t>& dates) {
  const bool holds = Holds(basic.holder, security);
  // Drawing from the first half leaves room for the listing date ten places later. With 1,000
  // dates, id 1000001 gives 37,000,037 % 500 = 37, so it is issued at place 37 and listed at place
  // 47. The calendar needs at least 19 dates for the later place to exist, and fewer than two
  // would make the divisor zero.
  const size_t issue = static_cast<size_t>(security.id) * 37 % (dates.size() / 2);
  // Prices run from 1.00 to 10.75 in steps of 0.25; id 1000001 gets 1.25. The first-day figures
  // are multiples of this issue price, which keeps them consistent: open 1.5, low 1.375, high
  // 1.875, close 1.8, a change of 0.55 and thus 44 percent.
  const double price = 1.0 + security.id % 40 * 0.25;
  const double volume = 1e6 + security.id % 100 * 1e4;
  const auto figure = [holds](double value) { return PieceDouble(holds ? value : kNoDouble); };
  const auto integer = [holds](int32_t value) { return PieceInteger(holds ? value : kNoDate, 4); };
  switch (basic.figure) {
    case Figure::kAbShare:
      // The holder is not consulted here: a security that is no stock gets 0 rather than a
      // no-value.
      return PieceInteger(IsStock(security) ? 1 : 0, 1);
    case Figure::kIssueDate:
      return integer(dates[issue]);
    case Figure::kListedDate:
      return integer(dates[issue + kDaysToListing]);
    case Figure::kIssuePrice:
      return figure(price);
    case Figure::kOpen:
      return figure(price * 1.2);
    case Figure::kClose:
      return figure(price * 1.44);
    case Figure::kChangePercent:
      return PieceFloat(holds ? 44.0f : kNoFloat);
    case Figure::kHigh:
      return figure(price * 1.5);
    case Figure::kLow:
      return figure(price * 1.1);
    case Figure::kChange:
      return figure(price * 0.44);
    case Figure::kVolume:
      return figure(volume);
    case Figure::kAmount:
      // The factor 1.3 lies between the low's 1.1 and the high's 1.5, so amount divided by volume
      // is a price within the day's range.
      return figure(volume * price * 1.3);
    case Figure::kTurnover:
      return figure(60.5);
    case Figure::kShares:
      return figure(1e8 + security.id % 100 * 1e6);
    case Figure::kSecurity1:
      return integer(base.security1Id);
    case Figure::kName:
      // Text has no special no-value; where the figure does not apply the field is encoded from an
      // empty string.
      return PieceText(holds ? Utf16(base.name) : std::u16string(), kNameSize);
    case Figure::kTypeId:
      return integer(base.typeId);
    case Figure::kInstitution:
      return integer(base.institutionId);
    case Figure::kBourse:
      return integer(base.marketId);
  }
  return {};
}

// The stamps: the records' own, the last trade date and the record count.
PieceHead HeadOf(uint8_t kind, std::string_view records, size_t count, const std::vector<int32_t>& dates) {
  // The calendar must not be empty, because its last entry is read unconditionally.
  return {Stamp(records), kind, dates.back(), static_cast<int32_t>(count)};
}

// Makes one record per security, in universe order. Key and tag are both the security id, unlike
// records added with AddDemoRecord, whose tag is the record's place.
DemoTable BasicsTable(const DemoUniverse& universe) {
  DemoTable table{kBasicsTable, kBasicsKeyFile, {{'I', 4}}, {}, {}, {}};
  const std::vector<DemoIndicator> listed = DemoBasicsIndicators();
  // Value files are added in the order of kBasics, so the same index later selects the figure and
  // the file its field goes to.
  for (size_t basic = 0; basic < std::size(kBasics); ++basic)
    table.values.push_back({listed[basic].indicator, listed[basic].fileId, listed[basic].column, {}});
  std::map<int32_t, BaseInfoRecord> bases;
  for (const BaseInfoRecord& base : DemoBaseInfo(universe))
    bases.try_emplace(base.id, base);
  for (const DemoSecurity& security : universe.securities) {
    table.keys.push_back(PieceInteger(security.id, 4));
    table.tags.push_back(PieceInteger(security.id, 4));
    // A security without a base record makes the lookup throw std::out_of_range.
    for (size_t basic = 0; basic < std::size(kBasics); ++basic)
      table.values[basic].fields.push_back(
          FieldOf(kBasics[basic], security, bases.at(security.id), universe.tradeDates));
  }
  return table;
}

// Calls `visit` with the basics table, then with each keyed table, until one answers false.
template <class Visit>
bool VisitTables(const DemoUniverse& universe, Visit visit) {
  if (!visit(BasicsTable(universe)))
    return false;
  for (const DemoTable& table : *DemoKeyedTables(universe))
    if (!visit(table))
      return false;
  return true;
}

// The entry order is indicator, file, table, as the indicator list stores it.
void AddIndicators(const DemoTable& table, std::vector<IndexEntry>& list) {
  for (const DemoValueFile& file : table.values)
    list.push_back({file.indicator, file.fileId, table.tableId});
}

}  // namespace

bool WriteDemoTable(const DemoTable& table, const std::vector<int32_t>& dates, const std::string& dataFolder) {
  std::string keys;
  // A key record is the row number in 4 bytes, 8 bytes of zero, then the key parts. For the basics
  // table that is 4 + 8 + 4 = 16 bytes. The two leading columns declared below describe this
  // prefix and have to change with it.
  for (size_t row = 0; row < table.keys.size(); ++row)
    keys += PieceInteger(static_cast<int64_t>(row), 4) + PieceInteger(0, 8) + table.keys[row];
  std::vector<PieceColumn> keyColumns = {{'I', 4}, {'I', 8}};
  keyColumns.insert(keyColumns.end(), table.keyParts.begin(), table.keyParts.end());
  if (!WritePieceFile(dataFolder, table.tableId, table.keyFileId,
                      EncodePieceFile(HeadOf(kKeyIndexPiece, keys, table.keys.size(), dates), keyColumns, keys)))
    return false;
  for (const DemoValueFile& file : table.values) {
    std::string records;
    // The loop and the head's count follow the value file's own length, which may be shorter than
    // the key index. Rows are matched from the start, so there must be at least as many tags as
    // fields.
    for (size_t row = 0; row < file.fields.size(); ++row)
      records += table.tags[row] + file.fields[row];
    const std::string content = EncodePieceFile(HeadOf(kValuePiece, records, file.fields.size(), dates),
                                                {{'I', 4}, file.column}, records);
    if (!WritePieceFile(dataFolder, table.tableId, file.fileId, content))
      return false;
  }
  return true;
}


std::vector<DemoIndicator> DemoBasicsIndicators() {
  std::vector<DemoIndicator> indicators;
  // Incremented before use, so the first indicator gets file 1001 and the key index keeps 1000.
  // Inserting a row into kBasics renumbers the files after it.
  int32_t fileId = kBasicsKeyFile;
  for (const Basic& basic : kBasics)
    indicators.push_back({basic.indicator, ++fileId, ColumnOf(basic.figure)});
  return indicators;
}

std::vector<std::vector<int32_t>> DemoIndicatorList(const DemoUniverse& universe) {
  std::vector<IndexEntry> list;
  // This visitor does not stop early, so the result needs no check.
  VisitTables(universe, [&](const DemoTable& table) {
    AddIndicators(table, list);
    return true;
  });
  return list;
}

bool WriteDemoTables(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::vector<IndexEntry> list;
  // A table's indicators are listed only once its files are written, and the first failure ends
  // the walk. Files written before that stay in the folder.
  const bool written = VisitTables(universe, [&](const DemoTable& table) {
    if (!WriteDemoTable(table, universe.tradeDates, dataFolder)) {
      error = "cannot write the piece files of table " + std::to_string(table.tableId) + " into " + dataFolder;
      return false;
    }
    AddIndicators(table, list);
    return true;
  });
  if (!written)
    return false;
  // Written last, so a failed table leaves the indicator list untouched.
  if (!WriteIndicatorList(dataFolder, list)) {
    error = "cannot write the indicator list into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
